#pragma once
// The editor view's display options (highlighting, wrap, line numbers,
// blanks, line ends, indentation guides): each one's command, its view
// option bit and its editor preference, in the one table that the view, its
// toggle, the document frame and the menu state read.
#include <windows.h>

#include <cstdint>

#include "Preferences.h"

// A view's option bits (CEditorView::Options).
enum ViewOptionBits : uint32_t {
    kViewWrap = 0x1,
    kViewHighlight = 0x2,
    kViewLineNumbers = 0x4,
    kViewWhiteSpace = 0x8,
    kViewLineEnds = 0x10,
    kViewIndentGuides = 0x20,
    kViewModified = 0x40,
};

struct DisplayOption {
    WORD command;      // the View menu's toggle, ID_VIEW_*
    uint32_t viewBit;  // ViewOptionBits
    bool EditorPreferences::*preference;  // what a new view starts with
};

// In the View menu's order.
extern const DisplayOption kDisplayOptions[6];

// The option toggled by command; null for any other command.
const DisplayOption* DisplayOptionOfCommand(WORD command);
// A new view's option bits from the editor preferences.
uint32_t ViewOptionsOf(const EditorPreferences& preferences);
