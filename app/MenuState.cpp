/*
 * Sets the check marks of one top-level menu as it opens. ApplyMenuChecks works out once whether
 * there is an active document and whether it is an editor or a hex view, then passes the popup to
 * the helper for its menu-bar position. Document checks come out unchecked when there is no
 * document or it is of the other kind.
 */
#include "MenuState.h"

#include "DisplayOptions.h"
#include "EncodingCodes.h"
#include "resource.h"

namespace {

void Check(HMENU menu, UINT id, bool checked) {
    ::CheckMenuItem(menu, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Both editor and hex are false when there is no document, and at most one is true, since each
// tests a different kind.
struct Facts {
    bool document, editor, hex;
};

void ViewMenu(HMENU menu, const Facts& f, const FrameDocumentState* d, const MenuContext& c) {
    Check(menu, ID_VIEW_HIDE_TITLE, c.hideTitleBar);
    Check(menu, ID_VIEW_MENUBAR, c.menuBarVisible);
    Check(menu, ID_VIEW_TOOLBAR, c.toolbarVisible);
    Check(menu, ID_VIEW_STATUS_BAR, c.statusBarVisible);
    for (const DisplayOption& option : kDisplayOptions)
        Check(menu, option.command, f.editor && (d->displayOptions & option.viewBit));
}

void DocumentMenu(HMENU menu, const Facts& f, const FrameDocumentState* d) {
    Check(menu, ID_DOC_READONLY, f.document && d->readOnly);
    Check(menu, ID_DOC_USE_TABS, f.editor && d->useTabs);
    for (UINT id = ID_DOC_ENC_ANSI; id <= ID_DOC_ENC_UTF8_NOBOM; ++id)
        Check(menu, id, f.editor && EncodingForCommand(id) == d->encoding);
}

void ToolsMenu(HMENU menu, const Facts& f, const FrameDocumentState* d) {
    Check(menu, ID_TOOLS_WATCH_CLIPBOARD, f.editor && d->watchesClipboard);
}

void LanguageMenu(HMENU menu, const Facts& f, const FrameDocumentState* d) {
    // Hex is checked while the hex view shows the document's file.
    Check(menu, ID_LANGUAGE_HEX, f.hex);
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id < ID_LANGUAGE_FIRST || id > ID_LANGUAGE_LAST) continue;
        // Scanned by position, so entries whose IDs fall outside the language range are skipped.
        // The item at ID_LANGUAGE_FIRST + 3 is checked only when an editor's language is 3.
        Check(menu, id, f.editor && d->language == (int)(id - ID_LANGUAGE_FIRST));
    }
}

void WindowMenu(HMENU menu, const MenuContext& c) {
    // Index i is command ID_PANE_EXPLORER + i, shown from paneVisible[i].
    for (int i = 0; i < 6; ++i) Check(menu, ID_PANE_EXPLORER + i, c.paneVisible[i]);
}

}  // namespace

void ApplyMenuChecks(int menuIndex, HMENU popup, const MenuContext& context) {
    const FrameDocumentState* d = context.document;
    Facts f{};
    f.document = d != nullptr;
    f.editor = d && d->kind == DocumentKind::Editor;
    f.hex = d && d->kind == DocumentKind::Hex;
    // Menus not listed here, such as File, get no checks.
    switch (menuIndex) {
    case MENU_POS_VIEW: ViewMenu(popup, f, d, context); break;
    case MENU_POS_DOCUMENT: DocumentMenu(popup, f, d); break;
    case MENU_POS_TOOLS: ToolsMenu(popup, f, d); break;
    case MENU_POS_LANGUAGE: LanguageMenu(popup, f, d); break;
    case MENU_POS_WINDOW: WindowMenu(popup, context); break;
    default: break;
    }
}
