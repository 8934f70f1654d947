#pragma once
// The check marks of the frame's top-level menus, applied as a menu opens
// (its command items are enabled from the command tables, CommandTable.h).
#include <windows.h>

#include "FrameDocument.h"

struct MenuContext {
    const FrameDocumentState* document = nullptr;  // the active document; null for none
    bool hideTitleBar = false;
    bool menuBarVisible = true;
    bool toolbarVisible = true;
    bool statusBarVisible = true;
    bool paneVisible[6] = {};  // ID_PANE_EXPLORER to ID_PANE_FIND_RESULTS2
};

// menuIndex is the position of popup in the menu bar (0 File ... 7 Window).
void ApplyMenuChecks(int menuIndex, HMENU popup, const MenuContext& context);
