#pragma once
// One modified document as the save-modified dialog lists it: the main frame
// collects them by value before it closes, each document frame fills its
// own, and after Yes the collection holds only the ticked ones.
#include <windows.h>

#include <optional>
#include <string>

struct CModifiedDocument {
    HWND window = nullptr;                   // the document frame, which saves it
    std::string displayName;                 // the File column; empty shows "(New)"
    std::string fullPath;                    // the Full path column
    std::optional<SYSTEMTIME> lastModified;  // local time, when known
};
