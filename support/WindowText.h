#pragma once
// The one read of a window's whole text (its caption, an edit's or a
// combo's contents), however long, in the ANSI code page or in UTF-16.
#include <windows.h>

#include <string>

// "" for a window without text or no window at all.
std::string WindowText(HWND window);
// The same text whole where the code page has no form for some of it
// (typed, or pasted): the ANSI read gives '?' there.
std::wstring WideWindowText(HWND window);
