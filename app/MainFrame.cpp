// The main frame's creation and layout, its documents and services, the
// message filter and the idle handler.
#include "MainFrame.h"

#include <shellapi.h>

#include <algorithm>
#include <set>
#include <string>

#include "AppMessages.h"
#include "EncodingCodes.h"
#include "AppPreferences.h"
#include "AutoHideManager.h"
#include "ConsolePane.h"
#include "DocumentFrameOwner.h"
#include "MainFrameExplorer.h"
#include "MainFrameFindInFiles.h"
#include "MainFrameLayout.h"
#include "MainFrameSymbols.h"
#include "MainFrameTemplates.h"
#include "RunningTool.h"
#include "FontSchemes.h"
#include "InstanceGuard.h"
#include "MenuState.h"
#include "MessageLoop.h"
#include "PreferencesCodec.h"
#include "RegexSearch.h"
#include "ResourceText.h"
#include "SaveFlushMessage.h"
#include "SizeText.h"
#include "StatusBar.h"
#include "UiSeams.h"

namespace {

const int kMdiClientId = 0xE900;
const UINT kFirstMdiChildId = 0xFF00;
const int kPackBufBlockSize = 4096;
// How often a batch of opens answers what was sent to the window meanwhile:
// a caller waits at most this and one document's open (a few milliseconds
// for a source file; 300 of them take about 4 s) and the batch pays one
// server request for each answer.
const DWORD kAnswerAmidBatchMs = 50;

BOOL CALLBACK SendToWindow(HWND window, LPARAM message) {
    const MSG* msg = (const MSG*)message;
    ::SendMessageA(window, msg->message, msg->wParam, msg->lParam);
    return TRUE;
}

bool HasVisibleStyle(HWND window) { return window && (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE); }

bool FocusHasSelection() {
    HWND focus = ::GetFocus();
    if (!focus) return false;
    DWORD start = 0, end = 0;
    ::SendMessageA(focus, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    return start != end;
}

}  // namespace

CMainFrame::CMainFrame(CAppPreferences& settings)
    : m_settings(settings),
      m_languageSource(settings),
      m_saveFlushMessage(::RegisterWindowMessageA(kLastSaveFlushMessageName)),
      m_packBuf(::PackBufCreate(kPackBufBlockSize)) {
    if (g_instanceGuard) m_instanceMessage = g_instanceGuard->Message();
}

CMainFrame::~CMainFrame() {
    if (m_accelerators) ::DestroyAcceleratorTable(m_accelerators);
    // Taken off the window, so the window did not destroy it.
    if (m_menu) ::DestroyMenu(m_menu);
}

WindowClassInfo CMainFrame::GetWindowClassInfo() const {
    WindowClassInfo info;
    info.name = kMainFrameClassName;
    info.background = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    info.icon = ::LoadIconA(ResourceModule(), MAKEINTRESOURCEA(IDI_MAINFRAME));
    info.iconSmall = (HICON)::LoadImageA(ResourceModule(), MAKEINTRESOURCEA(IDI_MAINFRAME), IMAGE_ICON, 16, 16, 0);
    return info;
}

bool CMainFrame::CreateMainWindow() {
    std::string title = LoadText(IDS_PRODUCT_NAME);
    if (title.empty()) title = "Tarnwick";
    HMENU menu = ::LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(IDR_MENU_MAIN));
    if (!Create(nullptr, nullptr, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, menu)) {
        if (menu && menu != m_menu) ::DestroyMenu(menu);
        return false;
    }
    return true;
}

// ---- creation, layout, close ------------------------------------------------

bool CMainFrame::CreateBars() {
    m_toolbarImages = CreateToolbarImageList(ResourceModule(), IDB_TOOLBAR);
    m_toolbarDisabledImages = CreateToolbarImageList(ResourceModule(), IDB_TOOLBAR_DISABLED);
    ToolbarTemplate buttons;
    if (!LoadToolbarTemplate(ResourceModule(), IDR_TOOLBAR_MAIN, buttons)) return false;
    m_toolbar = CreateMainToolbar(m_hWnd, kBarsId, buttons, m_toolbarImages.get(), m_toolbarDisabledImages.get());
    m_rebar = CreateMainRebar(m_hWnd, kBarsId);
    if (!m_toolbar || !m_rebar) return false;
    // The menu bar is band 0, the toolbar band 1 on a row of its own.
    if (!m_commandBar.CreateBar(m_rebar, m_hWnd) || !m_commandBar.AttachMenu(m_menu) || !m_commandBar.AddToRebar(0))
        return false;
    AddRebarBand(m_rebar, m_toolbar);
    // The layout store finds the bands by id: each keeps its start-up index.
    for (int i = 0, n = (int)::SendMessageA(m_rebar, RB_GETBANDCOUNT, 0, 0); i < n; ++i) {
        REBARBANDINFOA band{};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_ID;
        band.wID = (UINT)i;
        ::SendMessageA(m_rebar, RB_SETBANDINFOA, i, (LPARAM)&band);
    }
    m_statusBar = CreateFrameStatusBar(m_hWnd, kStatusBarId);
    return m_statusBar != nullptr;
}

LRESULT CMainFrame::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    // The command bar shows the menu from here on; the frame keeps it.
    m_menu = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, nullptr);
    for (int i = 0; i <= MENU_POS_WINDOW; ++i) m_menuPopups[i] = m_menu ? ::GetSubMenu(m_menu, i) : nullptr;
    if (!CreateBars()) return -1;
    // The Tools menu's items, then the keyboard map with their shortcuts.
    RebuildToolsMenu();
    m_fontScheme = CFontSchemes(m_settings.Store()).Chosen();
    LoadStyleFont(m_fontScheme);
    m_windowMenuOwnItems = m_menuPopups[MENU_POS_WINDOW] ? ::GetMenuItemCount(m_menuPopups[MENU_POS_WINDOW]) : 0;

    if (!ReadStatusBarVisible(m_settings.Store())) ::ShowWindow(m_statusBar, SW_HIDE);

    // The frame draws its own window list, so the client gets no Window menu.
    CLIENTCREATESTRUCT client{};
    client.idFirstChild = kFirstMdiChildId;
    m_mdiClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL | WS_HSCROLL,
                                    0, 0, 0, 0, m_hWnd, (HMENU)(INT_PTR)kMdiClientId, ResourceModule(), &client);
    if (!m_mdiClient) return -1;
    const Preferences& preferences = m_settings.Values();
    if (preferences.window.tabsAtBottom) TabOwner().ModifyStripStyle(0, CMdiTabOwner::kTabsAtBottom);
    m_tabbedClient.SubclassWindow(m_mdiClient);
    if (preferences.window.hideTabs) TabOwner().SetTabsHidden(true);
    AddTabImages();
    SetMdiClient(m_mdiClient);
    m_commandBar.SetMdiClient(m_mdiClient);
    SetDefaultProc(DefaultProc::Frame);
    m_updateUI.UIAddToolBar(m_toolbar);
    // The bars come first: a pane pinned before them would have nowhere to go.
    SetAutoHideBars(std::make_unique<CAutoHideManager>());
    InitDocking(4, &m_mdiClient);
    CreateConsolePane();
    CreateFindResultsPanes();
    CreateSymbolPane();
    CreateExplorerPane();
    CreateTemplatePane();
    GroupLeftPanes();
    if (CMessageLoop* loop = g_module.GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }
    UpdateLayout();
    AttachRecentFiles();
    FillLanguageMenu();
    BuildLayoutMenu();
    ::DragAcceptFiles(m_hWnd, TRUE);
    m_clipboardListened = ::AddClipboardFormatListener(m_hWnd) != FALSE;
    m_clipboardHasText = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    if (preferences.update.checkAtStart) CheckForUpdate(false, true);
    PostMessage(WM_RESTORESESSION);
    return 0;
}

void CMainFrame::AddTabImages() {
    // The document states of the tabs: normal, modified, read-only.
    HIMAGELIST images = TabOwner().GetImageList();
    if (!images) return;
    for (int icon : {IDI_TAB_NORMAL, IDI_TAB_MODIFIED, IDI_TAB_READONLY}) {
        int cx = 0, cy = 0;
        ::ImageList_GetIconSize(images, &cx, &cy);
        HICON image = (HICON)::LoadImageA(ResourceModule(), MAKEINTRESOURCEA(icon), IMAGE_ICON, cx, cy, 0);
        if (!image) continue;
        ::ImageList_AddIcon(images, image);
        ::DestroyIcon(image);
    }
}

RECT CMainFrame::DockingRect() {
    RECT client{};
    GetClientRect(&client);
    RECT rc{};
    if (HasVisibleStyle(m_rebar)) {
        ::GetWindowRect(m_rebar, &rc);
        client.top += rc.bottom - rc.top;
    }
    if (HasVisibleStyle(m_statusBar)) {
        ::GetWindowRect(m_statusBar, &rc);
        client.bottom -= rc.bottom - rc.top;
    }
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

void CMainFrame::UpdateLayout() {
    // The bars place themselves; the docking areas and the MDI client share the rest.
    if (HasVisibleStyle(m_rebar)) ::SendMessageA(m_rebar, WM_SIZE, 0, 0);
    if (HasVisibleStyle(m_statusBar)) ::SendMessageA(m_statusBar, WM_SIZE, 0, 0);
    CDockSiteFrame::UpdateLayout();
}

LRESULT CMainFrame::OnSize(UINT, WPARAM wParam, LPARAM, bool&) {
    // Not to the default: it would stretch the MDI client over the bars.
    if (wParam != SIZE_MINIMIZED) UpdateLayout();
    return 0;
}

LRESULT CMainFrame::OnRebarHeightChange(int, NMHDR*, bool&) {
    UpdateLayout();
    return 0;
}

LRESULT CMainFrame::OnRestoreSession(UINT, WPARAM, LPARAM, bool&) {
    // The layout shows the frame.
    RestoreLayout();
    OpenStartFiles();
    if (!GetActiveMdiChild()) {
        if (m_settings.Values().window.newDocumentAtStart) SendMessage(WM_COMMAND, ID_FILE_NEW);
        LoadSession(DefaultSessionPath());
    }
    // Closed while a box of the start was up.
    if (!IsWindow()) return 0;
    m_starting = false;
    ShowActiveSymbols();
    if (!m_startNotice.empty()) {
        const std::string notice = std::move(m_startNotice);
        m_startNotice.clear();
        ShowMessage(m_hWnd, notice, MB_OK | MB_ICONWARNING);
    }
    return 0;
}

void CMainFrame::AnswerSentMessages() {
    // Only sent messages: the posted ones (input, the batch's own follow-ups)
    // wait for the loop. Each look is a request to the Wine server, so it
    // is made once in a while rather than before every document.
    const DWORD now = ::GetTickCount();
    if (m_answeringAmidBatch || now - m_lastAnswered < kAnswerAmidBatchMs) return;
    m_answeringAmidBatch = true;
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    m_answeringAmidBatch = false;
    m_lastAnswered = ::GetTickCount();
}

bool CMainFrame::DeferAmidBatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // The batch goes on after the answer with what it had: a close, another
    // batch or a session load in its middle would pull its documents (and
    // its held drawing and layout) from under it.
    if (!m_answeringAmidBatch) return false;
    PostMessage(message, wParam, lParam);
    return true;
}

LRESULT CMainFrame::OnCommandAmidBatch(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (!DeferAmidBatch(WM_COMMAND, wParam, lParam)) handled = false;
    return 0;
}

LRESULT CMainFrame::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
    if (DeferAmidBatch(WM_CLOSE, 0, 0)) return 0;
    if (DeferUntilSearchStops(m_hWnd, WM_CLOSE)) return 0;
    // A tool still waited for: end it, leave it running, or (unless the
    // updater closes the editor) do not close.
    if (!AskAboutWaitedTool(!m_closingForUpdate)) return 0;
    // Refused when the user cancels saving; otherwise the default
    // processing destroys the frame.
    if (!SaveDefaultSession()) return 0;
    StopFindInFiles();
    if (CExplorerPane* explorer = GetExplorerPane()) explorer->SaveState();
    // The work area and the taskbar come back before the layout is written.
    LeaveScreenModes();
    SaveLayout();
    handled = false;
    return 0;
}

LRESULT CMainFrame::OnDestroy(UINT, WPARAM, LPARAM, bool&) {
    // Also when destroyed without a close: no search outlives the panes, and
    // no screen mode leaves the taskbar hidden.
    StopFindInFiles();
    LeaveScreenModes();
    StopWaitingForTool();
    if (m_clipboardListened) ::RemoveClipboardFormatListener(m_hWnd);
    m_clipboardListened = false;
    if (CMessageLoop* loop = g_module.GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
    ::PostQuitMessage(0);
    return 0;
}

LRESULT CMainFrame::OnActivate(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
        // A document that a waited-for tool works on is checked when the
        // tool ends, as its flags say, not while the tool still writes it.
        HWND active = GetActiveMdiChild();
        if (active && !IsWaitedToolDocument(active)) ::PostMessageA(active, WM_DOC_CHECKFILE, 0, 0);
    }
    handled = false;
    return 0;
}

// ---- the instance message -----------------------------------------------------

void CMainFrame::BringToFront() {
    if (::IsIconic(m_hWnd)) ShowWindow(SW_RESTORE);
    ::SetForegroundWindow(m_hWnd);
}

LRESULT CMainFrame::OnInstanceMessage(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    switch (wParam) {
    case kInstanceCloseForUpdate:
        if (HasModifiedDocument()) BringToFront();
        m_closingForUpdate = true;
        SendMessage(WM_CLOSE);
        break;
    case kInstanceOpenFiles: {
        // Copied out and answered at once: the sender frees the block once
        // we return, and the box of a name that fails to open must not hold
        // the sender (which would then take its names for lost).
        std::vector<std::string> files;
        if (g_instanceGuard) g_instanceGuard->ReadForwardedFiles(files, (size_t)lParam);
        if (!files.empty()) {
            m_handedOver.insert(m_handedOver.end(), files.begin(), files.end());
            PostMessage(WM_OPENHANDEDOVER);
        }
        BringToFront();
        break;
    }
    default:
        BringToFront();
        break;
    }
    return 0;
}

LRESULT CMainFrame::OnSaveFlushMessage(UINT, WPARAM, LPARAM, bool&) {
    return m_documentOwner ? static_cast<LRESULT>(m_documentOwner->LastSaveFlushMicroseconds()) : 0;
}

// ---- documents ------------------------------------------------------------------

bool CMainFrame::HasModifiedDocument() const {
    bool modified = false;
    ForEachDocument([&](IFrameDocument& document) {
        modified = document.Describe().modified;
        return !modified;
    });
    return modified;
}

HWND CMainFrame::GetActiveMdiChild() const { return ActiveMdiChild(m_mdiClient); }

std::vector<HWND> CMainFrame::DocumentWindows() const {
    // The tabs' order (the user may drag them); a window that has not been
    // activated yet has no tab and comes after them, oldest first.
    std::vector<HWND> windows;
    if (!m_mdiClient) return windows;
    const CDotNetTabCtrl& strip = TabOwner().Strip();
    std::set<HWND> tabbed;
    for (int i = 0; i < strip.GetItemCount(); ++i) {
        HWND window = (HWND)strip.GetItem(i)->data;
        if (::IsWindow(window) && ::GetParent(window) == m_mdiClient) {
            windows.push_back(window);
            tabbed.insert(window);
        }
    }
    std::vector<HWND> untabbed;
    for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::GetWindow(child, GW_OWNER) && !tabbed.count(child)) untabbed.push_back(child);
    }
    std::sort(untabbed.begin(), untabbed.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    windows.insert(windows.end(), untabbed.begin(), untabbed.end());
    return windows;
}

void CMainFrame::ForEachDocument(const std::function<bool(IFrameDocument&)>& call) const {
    for (HWND window : DocumentWindows()) {
        IFrameDocument* document = FrameDocumentOf(window);
        if (document && !call(*document)) break;
    }
}

FrameDocumentState CMainFrame::DescribeOrEmpty(IFrameDocument* document) {
    return document ? document->Describe() : FrameDocumentState();
}

void CMainFrame::ActivateDocument(HWND document) {
    if (document) ::SendMessageA(m_mdiClient, WM_MDIACTIVATE, (WPARAM)document, 0);
}

std::vector<HWND> CMainFrame::DocumentWindowsInZOrder() const {
    std::vector<HWND> windows;
    if (!m_mdiClient) return windows;
    for (HWND child = ::GetWindow(m_mdiClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::GetWindow(child, GW_OWNER)) windows.push_back(child);
    }
    return windows;
}

void CMainFrame::CloseAllDocuments(bool markClosing) {
    std::vector<HWND> windows = DocumentWindowsInZOrder();
    // Closed without questions (the close-all mark), or each asking in turn.
    DocumentBatch batch(*this, markClosing && windows.size() > 1);
    // Bottom first, the active document last: a document closed under
    // another activates none, where closing the active one would activate
    // the next, and its tab, each time.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (markClosing) ::SendMessageA(*window, WM_DOC_CLOSE, 0, 0);
        if (::IsWindow(*window)) ::SendMessageA(*window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// ---- services -------------------------------------------------------------------

void CMainFrame::EnableSearchButtons(bool enable) {
    for (UINT id : {ID_SEARCH_FIND, ID_SEARCH_REPLACE, ID_SEARCH_FIND_IN_FILES}) {
        ::PostMessageA(m_toolbar, TB_ENABLEBUTTON, id, MAKELPARAM(enable ? TRUE : FALSE, 0));
    }
}

void CMainFrame::SetStatusMessage(const char* text) { SetStatusText(m_statusBar, kStatusMessage, text); }

void CMainFrame::UpdateStatusBar() {
    if (!m_statusBar) return;
    // Once for a whole batch of documents, at its end: each refill asks the
    // active document for all of its parts.
    if (m_documentBatches > 0) {
        m_statusBarStale = true;
        return;
    }
    IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    if (!document) {
        for (int part = 0; part < kStatusPartCount; ++part) SetStatusText(m_statusBar, static_cast<StatusPart>(part), "");
        return;
    }
    FrameDocumentState state = document->Describe();
    if (state.kind == DocumentKind::Hex) {
        char size[50];
        FormatByteSize(size, sizeof(size), state.fileSize);
        SetStatusText(m_statusBar, kStatusSize, size);
        SetStatusText(m_statusBar, kStatusEncoding, "Binary");
        SetStatusText(m_statusBar, kStatusMode, "OVR");
    } else {
        SetStatusText(m_statusBar, kStatusEncoding, EncodingStatusName(state.encoding));
        SetStatusText(m_statusBar, kStatusMode, state.overtype ? "OVR" : "INS");
    }
    document->FillStatusBar(m_statusBar);
}

bool CMainFrame::HandleEscape() {
    if (!m_hideTitleBar && !IsDocumentFullScreen()) return false;
    LeaveScreenModes();
    return true;
}

// ---- message filter and idle ------------------------------------------------

BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
    // Alt, F10 and Alt+mnemonic open the menus before any shortcut is looked up.
    if (m_commandBar.PreTranslateMessage(msg)) return TRUE;
    // The command pane takes every key, Ctrl+C included, as a console does.
    if (IsConsoleKey(*msg)) return FALSE;
    // Esc in the editor's window while a tool is waited for: the question what to do with it.
    if (m_waitedTool && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        AskAboutWaitedTool(true);
        return TRUE;
    }
    // The folder view first: F2 or Ctrl+C there rename or copy its items.
    // Wine's folder view takes no key through its translation, so its keys
    // go straight to it rather than to the document's shortcuts.
    if (m_explorer && m_explorer->TranslateViewAccelerator(msg)) return TRUE;
    if (m_explorer && m_explorer->IsViewKey(*msg)) return FALSE;
    if (m_accelerators && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        ::TranslateAcceleratorA(m_hWnd, m_accelerators, msg)) {
        return TRUE;
    }
    if (m_mdiClient && ::TranslateMDISysAccel(m_mdiClient, msg)) return TRUE;
    HWND active = GetActiveMdiChild();
    return active && ::SendMessageA(active, WM_FORWARDMSG, 0, (LPARAM)msg) != 0;
}

BOOL CMainFrame::OnIdle() {
    UpdatePaneChecks();
    IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    FrameDocumentState state = DescribeOrEmpty(document);
    bool editor = document && state.kind == DocumentKind::Editor;
    bool selection = editor ? state.hasSelection : FocusHasSelection();
    m_updateUI.UIEnable(ID_FILE_SAVE, document && state.modified);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE}) m_updateUI.UIEnable(id, selection);
    if (!m_clipboardListened) m_clipboardHasText = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    m_updateUI.UIEnable(ID_EDIT_PASTE, m_clipboardHasText);
    m_updateUI.UIEnable(ID_EDIT_UNDO, document && state.canUndo);
    m_updateUI.UIEnable(ID_EDIT_REDO, editor && state.canRedo);
    m_updateUI.UIUpdateToolBar();
    return FALSE;
}

LRESULT CMainFrame::OnClipboardUpdate(UINT, WPARAM, LPARAM, bool&) {
    m_clipboardHasText = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    return 0;
}

// By the bands' own state: IsWindowVisible also asks the frame, which is hidden until the session is restored.
bool CMainFrame::IsMenuBarVisible() const { return IsRebarBandVisible(m_rebar, m_commandBar.m_hWnd); }

bool CMainFrame::IsToolbarVisible() const { return IsRebarBandVisible(m_rebar, m_toolbar); }

bool CMainFrame::IsStatusBarVisible() const { return HasVisibleStyle(m_statusBar); }

// ---- other messages -------------------------------------------------------------

LRESULT CMainFrame::OnClientDoubleClick(UINT, WPARAM, LPARAM, bool&) {
    switch (m_settings.Values().window.clientDoubleClick) {
    case ClientDoubleClick::OpenDialog: SendMessage(WM_COMMAND, ID_FILE_OPEN); break;
    case ClientDoubleClick::NewDocument: SendMessage(WM_COMMAND, ID_FILE_NEW); break;
    case ClientDoubleClick::Nothing:
    case ClientDoubleClick::Unknown: break;
    }
    return 0;
}

LRESULT CMainFrame::OnSendToDescendants(UINT msg, WPARAM wParam, LPARAM lParam, bool&) {
    MSG message{m_hWnd, msg, wParam, lParam, 0, {0, 0}};
    ::EnumChildWindows(m_hWnd, SendToWindow, (LPARAM)&message);  // every descendant, not only children
    return 0;
}

LRESULT CMainFrame::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& handled) {
    auto* info = (MINMAXINFO*)lParam;
    // The window may be sized up to twice the screen (the hidden title bar
    // and full screen modes put caption and frame beyond it). Maximized it
    // fills its monitor's work area: the size and position the system fills
    // in stay, as it adapts them to the window's monitor only when they are
    // left as they came (Wine too; given twice the screen, Wine maximized
    // the window to 2560 by 2048 on a 1280 by 1024 screen).
    info->ptMaxTrackSize = POINT{2 * ::GetSystemMetrics(SM_CXSCREEN), 2 * ::GetSystemMetrics(SM_CYSCREEN)};
    handled = false;  // the docking part adds its minimum size
    return 0;
}
