#pragma once
// Where a window can be reached: the work areas of the display monitors, and
// a rectangle moved and, where it is larger, cut into the one it belongs to.
// A place kept from another run (a layout written with a second monitor that
// is gone, or damaged) goes through here before a window is shown there.
#include <windows.h>

#include <vector>

// SPI_GETWORKAREA, or the full-screen size when that fails.
RECT PrimaryWorkArea();
// The monitors' work areas, the primary monitor's first. The primary one is
// PrimaryWorkArea: Wine keeps a work area set with SPI_SETWORKAREA there and
// not in the monitor's own information.
std::vector<RECT> MonitorWorkAreas();

// The smallest top-level window there is (SM_CXMIN by SM_CYMIN): a place
// below it cannot be a window a user sized.
SIZE SmallestWindow();

// True when r is not empty and lies whole inside one of the areas.
bool LiesOnScreen(const RECT& r, const std::vector<RECT>& areas);
// The area r belongs to: the one that holds it whole, else the one it
// overlaps most, else the one its centre lies nearest to. An empty rectangle
// when there are no areas.
RECT WorkAreaFor(const RECT& r, const std::vector<RECT>& areas);
// r cut to the area's size where it is larger, then moved the least that
// puts it inside the area.
RECT FitIntoArea(const RECT& r, const RECT& area);
// r as it is when it lies on screen; else fitted into its work area.
RECT FitOnScreen(const RECT& r, const std::vector<RECT>& areas);
// A window's place to show it at: at least the minimum size, on screen.
RECT ReachablePlace(const RECT& r, SIZE minimum, const std::vector<RECT>& areas);
