/*
 * Walks a popup menu and its submenus, enabling or graying each command item by the state stateOf
 * returns for its id.
 */
#include "CommandTable.h"

void EnableMenuCommands(HMENU popup, const std::function<CommandState(WORD)>& stateOf) {
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        // Looked up by position, so i also serves MF_BYPOSITION below; separators and unreadable
        // items are skipped.
        if (!::GetMenuItemInfoA(popup, i, TRUE, &item) || (item.fType & MFT_SEPARATOR)) continue;
        // A submenu item's own id is never asked; only its items are.
        if (item.hSubMenu) {
            EnableMenuCommands(item.hSubMenu, stateOf);
            continue;
        }
        const CommandState state = stateOf(static_cast<WORD>(item.wID));
        // Unhandled leaves the item as it was.
        if (state == CommandState::Unhandled) continue;
        ::EnableMenuItem(popup, i, MF_BYPOSITION | (state == CommandState::Enabled ? MF_ENABLED : MF_GRAYED));
    }
}
