// The main frame's menus, its command table and the commands it handles
// itself.
#include "MainFrame.h"

#include <ole2.h>

#include <algorithm>
#include <string>

#include "AppPreferences.h"
#include "ClipboardText.h"
#include "ComRef.h"
#include "DbcsText.h"
#include "DocumentFrame.h"
#include "PreferencesCodec.h"
#include "MenuState.h"
#include "RegexSearch.h"
#include "ResourceText.h"
#include "UiSeams.h"

namespace {

// The number of ids in the inclusive window-list range; RebuildWindowList adds no more items than
// this and OnWindowListItem maps an id back to an index below it.
const int kWindowListMax = ID_WINDOW_LIST_LAST - ID_WINDOW_LIST_FIRST + 1;

// The help viewer's automation class and interface.
const CLSID kHelpViewerClass = {0x854D7AC5, 0xBC3D, 0x11D0, {0xB4, 0x21, 0x00, 0xA0, 0xC9, 0x0F, 0x9D, 0xC4}};
const IID kHelpViewerInterface = {0x854D7AC0, 0xBC3D, 0x11D0, {0xB4, 0x21, 0x00, 0xA0, 0xC9, 0x0F, 0x9D, 0xC4}};

}  // namespace

// ---- the command table ----------------------------------------------------------

CommandTable<CMainFrame> CMainFrame::Commands() {
    using F = CMainFrame;
    // Each row gives one id or an inclusive range of ids, the handler, and an optional rule method
    // for the menus and the command query. The array is static so that it outlives this call and
    // is built only once.
    static const CommandRow<CMainFrame> kCommands[] = {
        {ID_FILE_NEW, &F::OnFileNew},
        {ID_FILE_OPEN, &F::OnFileOpen},
        {ID_FILE_CLOSE_OTHERS, &F::OnCloseOthers, &F::HasActiveDocument},
        {ID_FILE_CLOSE_ALL, &F::OnCloseAll, &F::HasActiveDocument},
        {ID_FILE_SAVE_ALL, &F::OnSaveAll, &F::HasActiveDocument},
        {ID_FILE_LOAD_WORKSPACE, &F::OnOpenSessionFile, &F::HasActiveDocument},
        {ID_FILE_SAVE_WORKSPACE, &F::OnSaveSessionAs, &F::HasActiveDocument},
        {ID_FILE_EXPORT_HTML, ID_FILE_EXPORT_TEX, &F::OnExport, &F::HasActiveEditor},
        {ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &F::OnRecentFile, &F::HasRecentFile},
        {ID_APP_EXIT, &F::OnExit},
        {ID_EDIT_CUT, ID_EDIT_COPY, &F::OnClipboardCommand, &F::ActiveEditorHasSelection},
        {ID_EDIT_PASTE, &F::OnClipboardCommand, &F::CanPaste},
        {ID_EDIT_COPY_RTF, &F::OnCopyAsRtf, &F::ActiveEditorHasSelection},
        {ID_VIEW_MENUBAR, ID_VIEW_TOOLBAR, &F::OnToggleBar},
        {ID_VIEW_STATUS_BAR, &F::OnToggleStatusBar},
        {ID_VIEW_HIDE_TITLE, ID_VIEW_FULL_SCREEN, &F::OnScreenMode},
        {ID_SEARCH_FIND, ID_SEARCH_REPLACE, &F::OnFindReplace, &F::HasActiveDocument},
        {ID_SEARCH_FIND_IN_FILES, &F::OnFindInFiles},
        {ID_SEARCH_HELP, &F::OnContextHelp, &F::HasActiveEditor},
        {ID_TOOL_FIRST, ID_TOOL_LAST, &F::OnTool, &F::CanRunTool},
        {ID_TOOLS_FILE_PROPERTIES, &F::OnFileStatistics, &F::HasActiveEditor},
        {ID_OPTIONS_FIRST, ID_OPTIONS_LAST, &F::OnOptions},
        {ID_LANGUAGE_HEX, &F::OnLanguageHex, &F::HasActiveFile},
        {ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST, &F::OnLanguage, &F::HasActiveDocument},
        {ID_WINDOW_NEXT, ID_WINDOW_PREV, &F::OnNextPreviousTab, &F::HasActiveDocument},
        {ID_PANE_EXPLORER, ID_PANE_FIND_RESULTS2, &F::OnTogglePane},
        {ID_WINDOW_TOPMOST, &F::OnTopmost},
        {ID_WINDOW_CASCADE, ID_WINDOW_ARRANGE, &F::OnArrangeWindows, &F::HasActiveDocument},
        {ID_LAYOUT_LOAD, ID_LAYOUT_SAVE, &F::OnLayoutFile},
        {ID_LAYOUT_FIRST, ID_LAYOUT_LAST, &F::OnLayoutFromMenu},
        {ID_WINDOW_LIST_FIRST, ID_WINDOW_LIST_LAST, &F::OnWindowListItem},
        {ID_HELP_TOPICS, ID_HELP_HOME_PAGE, &F::OnOpenWebLink},
        {ID_HELP_CHECK_UPDATE, &F::OnCheckForUpdate},
        {ID_HELP_FEEDBACK, ID_HELP_DONATE, &F::OnOpenWebLink},
        {ID_APP_ABOUT, &F::OnAbout},
        {ID_FONT_SCHEME_FIRST, ID_FONT_SCHEME_LAST, &F::OnFontScheme},
    };
    return kCommands;
}

// The rule for rows that need any active document, whatever its kind.
bool CMainFrame::HasActiveDocument() const { return FrameDocumentOf(GetActiveMdiChild()) != nullptr; }

bool CMainFrame::HasActiveEditor() const {
    const IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    return document && document->Describe().kind == DocumentKind::Editor;
}

// Describe is called once and its result is copied, so the kind and the selection flag come from
// the same snapshot.
bool CMainFrame::ActiveEditorHasSelection() const {
    const IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    if (!document) return false;
    const FrameDocumentState state = document->Describe();
    return state.kind == DocumentKind::Editor && state.hasSelection;
}

// Cut and Copy need a selection, but Paste needs only an active editor and text on the clipboard.
bool CMainFrame::CanPaste() const { return HasActiveEditor() && ClipboardHoldsText(); }

// An empty path, or one that starts with '<', counts as no file. For example, "C:\a.txt" passes,
// while any path beginning with '<' does not.
bool CMainFrame::HasActiveFile() const {
    const IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    if (!document) return false;
    const std::string path = document->Describe().path;
    return !path.empty() && path[0] != '<';
}

// The id's offset within the MRU range is compared with the list's size. ID_FILE_MRU_FIRST + 2 is
// enabled only when the list holds at least 3 entries.
bool CMainFrame::HasRecentFile(WORD id) const { return id - ID_FILE_MRU_FIRST < m_recentFiles.Count(); }

// QueryCommand answers from the frame's table or from the active document (the forwarded query). A
// document command that nobody handles is greyed rather than left enabled when no document can
// take it.
CommandState CMainFrame::MenuCommandState(WORD id) const {
    const CommandState state = QueryCommand(m_hWnd, id);
    if (state == CommandState::Unhandled && CDocumentFrame::IsDocumentCommand(id)) return CommandState::Disabled;
    return state;
}

// ---- menus --------------------------------------------------------------------

LRESULT CMainFrame::OnInitMenuPopup(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The popup arrives in wParam; the high word of lParam is nonzero when it is a window's system
    // menu, which the frame leaves to the default handling.
    HMENU popup = (HMENU)wParam;
    // By handle, not by position: a maximised document puts its system menu
    // in front of the menu bar's own items.
    auto found = std::find(std::begin(m_menuPopups), std::end(m_menuPopups), popup);
    if (HIWORD(lParam) || !popup || found == std::end(m_menuPopups)) {
        handled = false;
        return 0;
    }
    // The popup's position in m_menuPopups, which ApplyMenuChecks uses to pick that menu's check
    // marks and which is compared with MENU_POS_WINDOW below.
    int index = (int)(found - std::begin(m_menuPopups));
    EnableMenuCommands(popup, [this](WORD id) { return MenuCommandState(id); });
    // Kept outside the if so that context.document can point at it until ApplyMenuChecks has run;
    // without an active document, context.document stays unset.
    FrameDocumentState state;
    MenuContext context;
    if (IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild())) {
        state = document->Describe();
        context.document = &state;
    }
    context.hideTitleBar = m_hideTitleBar;
    context.menuBarVisible = IsMenuBarVisible();
    context.toolbarVisible = IsToolbarVisible();
    context.statusBarVisible = IsStatusBarVisible();
    // The six pane commands are consecutive ids from ID_PANE_EXPLORER, in the same order as
    // m_paneOfCommand: explorer is i = 0 and find results 2 is i = 5.
    for (int i = 0; i < 6; ++i) context.paneVisible[i] = IsPaneShown(ID_PANE_EXPLORER + i);
    ApplyMenuChecks(index, popup, context);
    if (index == MENU_POS_WINDOW) RebuildWindowList(popup);
    return 0;
}

// Every item past the menu's own items is the list built the last time. Deleting at that one
// position repeatedly removes them all, because each later item shifts down into it.
void CMainFrame::RebuildWindowList(HMENU windowMenu) {
    while (::GetMenuItemCount(windowMenu) > m_windowMenuOwnItems) {
        ::DeleteMenu(windowMenu, m_windowMenuOwnItems, MF_BYPOSITION);
    }
    std::vector<HWND> windows = DocumentWindows();
    // With no documents, not even the separator is added.
    if (windows.empty()) return;
    ::AppendMenuA(windowMenu, MF_SEPARATOR, 0, nullptr);
    HWND active = GetActiveMdiChild();
    // The ids end at 958; documents past them get no item.
    size_t count = std::min(windows.size(), (size_t)kWindowListMax);
    for (size_t i = 0; i < count; ++i) {
        IFrameDocument* document = FrameDocumentOf(windows[i]);
        // An untitled or non-document window falls back to its window text. Only the part after
        // the last backslash is shown, so "C:\src\a.cpp" becomes "a.cpp".
        std::string path = document ? document->Describe().path : CWindowHandle(windows[i]).GetWindowText();
        const char* slash = FindLastChar(path.c_str(), '\\');
        const std::string name = slash ? std::string(slash + 1) : path;
        UINT flags = MF_STRING | (windows[i] == active ? MF_CHECKED : MF_UNCHECKED);
        ::AppendMenuA(windowMenu, flags, ID_WINDOW_LIST_FIRST + i, name.c_str());
    }
}

LRESULT CMainFrame::OnToolbarContextMenu(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    // A click on the toolbar arrives with the toolbar's handle.
    HWND clicked = (HWND)wParam;
    // A context menu from any window other than the rebar or its children goes on to the other
    // handlers.
    if (!m_rebar || (clicked != m_rebar && !::IsChild(m_rebar, clicked))) {
        handled = false;
        return 0;
    }
    // When WM_CONTEXTMENU comes from the keyboard, lParam is -1 and holds no point, so the cursor
    // position is used instead.
    POINT at{(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (lParam == -1) ::GetCursorPos(&at);
    // The menu resource is loaded for each click and destroyed afterwards. TrackPopupMenu without
    // TPM_RETURNCMD sends the chosen command to the frame, where OnToggleBar handles it.
    HMENU menu = ::LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(IDR_MENU_REBAR));
    if (!menu) return 0;
    HMENU popup = ::GetSubMenu(menu, 0);
    ::CheckMenuItem(popup, ID_VIEW_MENUBAR, MF_BYCOMMAND | (IsMenuBarVisible() ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(popup, ID_VIEW_TOOLBAR, MF_BYCOMMAND | (IsToolbarVisible() ? MF_CHECKED : MF_UNCHECKED));
    ::TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return 0;
}

// ---- commands -------------------------------------------------------------------

void CMainFrame::OnCloseOthers(WORD id) {
    // When the call defers the command until a running search stops, nothing is closed now.
    if (DeferUntilSearchStops(m_hWnd, WM_COMMAND, id)) return;
    HWND active = GetActiveMdiChild();
    // Each changed document asks in turn: the documents stay drawn.
    DocumentBatch batch(*this, false);
    // The list is taken before any close. IsWindow skips a window that is already destroyed by the
    // time its turn comes.
    for (HWND window : DocumentWindows()) {
        if (window != active && ::IsWindow(window)) ::SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

void CMainFrame::OnExit(WORD) {
    // The message is posted rather than sent, so that closing (OnClose) runs after this command
    // handler has returned.
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnClipboardCommand(WORD id) {
    // The table is indexed by the id's offset from ID_EDIT_CUT, which relies on Cut, Copy and
    // Paste being consecutive ids: ID_EDIT_COPY gives index 1, which is WM_COPY. The message goes
    // to the window with the focus, whichever it is.
    static const UINT kMessages[] = {WM_CUT, WM_COPY, WM_PASTE};
    if (HWND focus = ::GetFocus()) ::PostMessageA(focus, kMessages[id - ID_EDIT_CUT], 0, 0);
}

void CMainFrame::OnToggleBar(WORD id) {
    const bool menuBar = id == ID_VIEW_MENUBAR;
    // The new state is the opposite of what the rebar band shows now.
    const bool show = !(menuBar ? IsMenuBarVisible() : IsToolbarVisible());
    ShowRebarBand(m_rebar, menuBar ? m_commandBar.m_hWnd : m_toolbar, show);
    ::CheckMenuItem(m_menu, id, MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
    UpdateLayout();
}

void CMainFrame::ShowStatusBar(bool show) {
    ::ShowWindow(m_statusBar, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    ::CheckMenuItem(m_menu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
    // A bar that shows differently at the next start is not worth a message.
    IgnoreFailure(WriteStatusBarVisible(m_settings.Store(), show));
    UpdateLayout();
}

void CMainFrame::OnToggleStatusBar(WORD) {
    ShowStatusBar(!IsStatusBarVisible());
}

void CMainFrame::OnContextHelp(WORD) {
    IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    if (!document) return;
    FrameDocumentState state = document->Describe();
    if (state.kind != DocumentKind::Editor) return;
    std::string keyword = document->HelpKeyword();
    // The keyword's bytes are widened as UTF-8 for a Unicode-encoded document, and as the ANSI
    // code page otherwise.
    UINT codePage = IsUnicodeEncoding(state.encoding) ? CP_UTF8 : CP_ACP;
    std::wstring wide = ToWide(keyword, codePage);
    ComRef<IUnknown> viewer;
    if (FAILED(::CoCreateInstance(kHelpViewerClass, nullptr, CLSCTX_SERVER, kHelpViewerInterface, viewer.PutVoid())) ||
        !viewer) {
        ShowMessage(m_hWnd, "Cannot register vshelp.dll", MB_OK, "");  // the empty caption is its own
        return;
    }
    // The viewer is not part of the editor: it is started and handed the
    // keyword through its automation interface; what it shows is its own matter.
    ::OleRun(viewer.Get());
    ComRef<IDispatch> automation;
    // The viewer is late-bound: the method name is resolved to a DISPID, then invoked with a
    // single BSTR argument, and the result is ignored.
    if (SUCCEEDED(viewer->QueryInterface(IID_IDispatch, automation.PutVoid())) && automation) {
        OLECHAR* method = const_cast<OLECHAR*>(L"DisplayTopicFromKeyword");
        DISPID id = 0;
        if (SUCCEEDED(automation->GetIDsOfNames(IID_NULL, &method, 1, LOCALE_USER_DEFAULT, &id))) {
            VARIANT argument;
            ::VariantInit(&argument);
            argument.vt = VT_BSTR;
            argument.bstrVal = ::SysAllocString(wide.c_str());
            // There is one positional argument and no named ones.
            DISPPARAMS parameters{&argument, nullptr, 1, 0};
            automation->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                               nullptr);
            ::VariantClear(&argument);
        }
    }
}

void CMainFrame::OnNextPreviousTab(WORD id) {
    // The tab strip holds the order: one step, however many documents are
    // open. Only a document without a tab (not activated yet) needs them all.
    const CMdiTabOwner& owner = TabOwner();
    // With a tab, the step wraps around modulo the tab count. With 4 tabs, Previous from tab 0
    // gives (0 + 4 - 1) % 4 = 3, and Next from tab 3 gives 0. Each tab's item data holds its
    // document window.
    if (const int tab = owner.FindTab(GetActiveMdiChild()); tab >= 0) {
        const int tabs = owner.Strip().GetItemCount();
        const int next = id == ID_WINDOW_NEXT ? (tab + 1) % tabs : (tab + tabs - 1) % tabs;
        ActivateDocument((HWND)owner.Strip().GetItemData(next));
        return;
    }
    // As a fallback, the same wrapping step is applied to DocumentWindows' order; an active window
    // that is not in that order does nothing.
    std::vector<HWND> windows = DocumentWindows();
    auto current = std::find(windows.begin(), windows.end(), GetActiveMdiChild());
    if (current == windows.end()) return;
    size_t count = windows.size();
    size_t index = (size_t)(current - windows.begin());
    index = id == ID_WINDOW_NEXT ? (index + 1) % count : (index + count - 1) % count;
    ActivateDocument(windows[index]);
}

void CMainFrame::OnTopmost(WORD) {
    // The check mark on the menu item is the only record of the state; this flips it and then
    // applies it.
    bool topmost = !(::GetMenuState(m_menu, ID_WINDOW_TOPMOST, MF_BYCOMMAND) & MF_CHECKED);
    ::CheckMenuItem(m_menu, ID_WINDOW_TOPMOST, MF_BYCOMMAND | (topmost ? MF_CHECKED : MF_UNCHECKED));
    SetWindowPos(topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CMainFrame::OnArrangeWindows(WORD id) {
    switch (id) {
    case ID_WINDOW_CASCADE: ::SendMessageA(m_mdiClient, WM_MDICASCADE, 0, 0); break;
    case ID_WINDOW_TILE_HORZ: ::SendMessageA(m_mdiClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case ID_WINDOW_TILE_VERT: ::SendMessageA(m_mdiClient, WM_MDITILE, MDITILE_VERTICAL, 0); break;
    // Any other id in the row's range, that is ID_WINDOW_ARRANGE, arranges the minimised
    // documents.
    default: ::SendMessageA(m_mdiClient, WM_MDIICONARRANGE, 0, 0); break;
    }
}

void CMainFrame::OnWindowListItem(WORD id) {
    std::vector<HWND> windows = DocumentWindows();
    // The index matches the order RebuildWindowList used (DocumentWindows) for as long as the
    // documents are unchanged; an index past the end is ignored.
    size_t index = id - ID_WINDOW_LIST_FIRST;
    if (index < windows.size()) ActivateDocument(windows[index]);
}

LRESULT CMainFrame::OnForwardCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    const HWND active = GetActiveMdiChild();
    // Without an active document the answer is 0.
    const LRESULT answer = active ? ::SendMessageA(active, message, wParam, lParam) : 0;
    // A command is then offered to the chained maps; the query has the document's answer.
    if (message == WM_COMMAND) handled = false;
    return answer;
}
