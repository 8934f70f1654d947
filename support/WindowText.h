#pragma once
// The one read of a window's whole text (its caption, an edit's or a
// combo's contents), however long, in the ANSI code page.
#include <windows.h>

#include <string>

// "" for a window without text or no window at all.
std::string WindowText(HWND window);
