#pragma once
// The checks every place read from a layout file, and every place written
// to one, passes: a float rectangle or main window on the screen at a size a
// user can work with, docked sizes above zero, auto-hide entries that name a
// place on their bar. A place that fails takes the pane's default, so a
// damaged file, or one written with a monitor that is gone, never loses a
// pane; a good file passes unchanged.
#include <windows.h>

#include <vector>

#include "PaneLayoutRecord.h"

// What a pane falls back to where its record's place cannot be used.
struct PaneDefaults {
    RECT floatRect{};  // screen coordinates, usable
    LONG size = 0;     // docked: the slot's thickness; auto-hidden: the slid-out size
    LONG length = 0;   // docked: the pane's length in its slot
    SIZE minimum{};    // the smallest float rectangle that counts as usable
};

// A bar holds an entry for each pane at most and a group a tab for each:
// six panes, so an auto-hide position or index from 0 to 5.
constexpr LONG kMostAutoHideEntries = 6;

// Float rectangles: one smaller than the minimum (inverted and empty ones
// too) becomes the default; then on screen. The empty rectangle of a docked
// pane that never floated stays empty. Docked and auto-hidden places: sizes
// and lengths above zero, a ratio from 0 to 1; an auto-hide record whose
// position or index names no place on its bar is docked at its side.
void CheckPaneRecord(PaneLayoutRecord& record, const PaneDefaults& defaults, const std::vector<RECT>& areas);

// The main window's normal rectangle: one smaller than the minimum becomes
// the fallback; then on screen.
RECT CheckWindowRect(const RECT& r, const RECT& fallback, SIZE minimum, const std::vector<RECT>& areas);

// Whether a work-area size stored in a layout file can be the size of a
// real screen next to the current one: above zero and within a factor of
// kMostScreenRatio of it (a file from a 1024-pixel screen read on an 8K one,
// 7680 pixels, is 7.5 apart). Only then are coordinates scaled by it.
constexpr int kMostScreenRatio = 8;
bool IsPlausibleScreenSize(int stored, int current);
