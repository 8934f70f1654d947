/*
 * A pane that browses the shell namespace, with a path combo on top, a toolbar under it, a hosted
 * shell view, and a filter combo at the bottom. Content is built lazily: creation only sets the
 * icon, and the first show or paint posts a message whose handler calls BuildContent. BuildContent
 * makes the controls, reads the stored filter and folder, and browses there. Every change of
 * folder goes through BrowseTo, which binds the folder, updates the buttons, swaps the view window
 * and shows the path, while back and forward rings keep the lists left behind. The shell view
 * calls back through DefaultCommand, StateChange and Include. SaveState writes the folder and
 * filter back and releases the shell objects.
 */
#include "ExplorerPane.h"

#include <shlwapi.h>
#include <windowsx.h>

#include <cstdio>
#include <cwchar>

#include "FavoriteStore.h"
#include "FileFilter.h"
#include "IniKeys.h"
#include "ResourceText.h"
#include "SettingsStore.h"
#include "SettingsWriteFailure.h"
#include "UiSeams.h"
#include "UnspellableName.h"
#include "WideText.h"
#include "WindowText.h"

namespace {

constexpr DWORD kComboStyle = 0x50210042;    // child, visible, vscroll, tabstop, drop-down, auto-hscroll
constexpr DWORD kToolbarStyle = 0x50008943;  // child, visible, transparent, flat, tooltips, no divider, top

// One toolbar button. Its fields are copied in table order into the TBBUTTON records built in
// CreateToolbar.
struct ButtonSpec {
    int image;  // -1: separator
    int id;
    BYTE state;
    BYTE style;
};
// Back and Forward start disabled until UpdateButtons enables them, and their arrows open history
// menus. View and Favorites open only a menu.
constexpr ButtonSpec kButtons[] = {
    {0, ID_EXPLORER_BACK, 0, BTNS_DROPDOWN},
    {1, ID_EXPLORER_FORWARD, 0, BTNS_DROPDOWN},
    {2, ID_EXPLORER_UP, TBSTATE_ENABLED, BTNS_BUTTON},
    {-1, 0, 0, BTNS_SEP},
    {3, ID_EXPLORER_DELETE, TBSTATE_ENABLED, BTNS_BUTTON},
    {4, ID_EXPLORER_NEW_FOLDER, TBSTATE_ENABLED, BTNS_BUTTON},
    {5, ID_EXPLORER_VIEW, TBSTATE_ENABLED, BTNS_WHOLEDROPDOWN},
    {-1, 0, 0, BTNS_SEP},
    {6, ID_EXPLORER_FAVORITES, TBSTATE_ENABLED, BTNS_WHOLEDROPDOWN},
    {7, ID_EXPLORER_ADD_FAVORITE, TBSTATE_ENABLED, BTNS_BUTTON},
};

struct TipSpec {
    int id;
    UINT text;
};
// Tooltip text for each button, looked up by command id in OnToolTip.
constexpr TipSpec kTips[] = {
    {ID_EXPLORER_BACK, IDS_EXPLORER_BACK},         {ID_EXPLORER_FORWARD, IDS_EXPLORER_FORWARD},
    {ID_EXPLORER_UP, IDS_EXPLORER_UP},             {ID_EXPLORER_DELETE, IDS_EXPLORER_DELETE},
    {ID_EXPLORER_NEW_FOLDER, IDS_EXPLORER_NEW_FOLDER}, {ID_EXPLORER_VIEW, IDS_EXPLORER_VIEW},
    {ID_EXPLORER_FAVORITES, IDS_EXPLORER_FAVORITES}, {ID_EXPLORER_ADD_FAVORITE, IDS_EXPLORER_ADD_FAVORITE},
};

// The same table builds the View menu with its check mark and maps a menu id to its FVM mode.
constexpr struct {
    int id;
    UINT text;
    UINT mode;
} kViewModes[] = {
    {ID_EXPLORER_VIEW_ICONS, IDS_EXPLORER_VIEW_ICONS, FVM_ICON},
    {ID_EXPLORER_VIEW_SMALL_ICONS, IDS_EXPLORER_VIEW_SMALL_ICONS, FVM_SMALLICON},
    {ID_EXPLORER_VIEW_LIST, IDS_EXPLORER_VIEW_LIST, FVM_LIST},
    {ID_EXPLORER_VIEW_DETAILS, IDS_EXPLORER_VIEW_DETAILS, FVM_DETAILS},
};

HIMAGELIST LoadToolbarImages(UINT bitmap) {
    // The list holds 16 by 16 images, 32-bit with a mask, with room for 8 to start.
    HIMAGELIST images = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 8, 0);
    HBITMAP strip = static_cast<HBITMAP>(
        ::LoadImageA(ResourceModule(), MAKEINTRESOURCEA(bitmap), IMAGE_BITMAP, 0, 0,
                     LR_CREATEDIBSECTION));
    // Magenta pixels of the strip become transparent.
    if (images && strip) ::ImageList_AddMasked(images, strip, RGB(255, 0, 255));
    // The image list keeps its own copy of the images, so the strip can be deleted here.
    if (strip) ::DeleteObject(strip);
    return images;
}

}  // namespace

// The host and the store are held by reference and must outlive the pane.
CExplorerPane::CExplorerPane(IExplorerPaneHost& host, CSettingsStore& store) : m_host(host), m_store(store) {}

CExplorerPane::~CExplorerPane() {
    // ReleaseView does nothing when no view is held, so running after OnDestroy is harmless.
    ReleaseView();
}

// ---- creation and layout ---------------------------------------------------------

LRESULT CExplorerPane::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    // handled is false so the base class also handles WM_CREATE.
    handled = false;
    // Only what the tab shows at once; the rest waits until the pane is seen.
    m_icon.reset(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_EXPLORER_PANE),
                                                 IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0)));
    if (m_icon) ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon.get()));
    return 0;
}

void CExplorerPane::EnsureContent() {
    // Building and Built both block this, so the EnsureContent calls that BrowseTo and
    // ApplyPattern make during MakeContent do not start a second build.
    if (m_content == Content::Missing && m_hWnd) BuildContent();
}

void CExplorerPane::RequestContent() {
    // At most one build message is in flight at a time.
    if (m_content != Content::Missing || m_buildRequested) return;
    m_buildRequested = true;
    PostMessage(kBuildContentMessage);
}

void CExplorerPane::BuildContent() {
    // The state is set before MakeContent so nested EnsureContent calls see a build in progress.
    m_content = Content::Building;
    MakeContent();
    // Built is set even when MakeContent returned early, so a failed build is never retried.
    m_content = Content::Built;  // tried once, whatever came of it
    // The first Layout normally runs from CreateView. If no view was made but the toolbar exists,
    // the controls are placed here.
    if (m_firstLayout && m_toolbar) Layout();  // no view placed the controls
}

void CExplorerPane::MakeContent() {
    // The boxes in the system's dialog font, as a dialog's boxes have.
    const HFONT guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const bool pathMade = m_pathCombo.Create(m_hWnd, kPathComboId, kComboStyle, guiFont);
    m_filterCombo = ::CreateWindowExA(0, WC_COMBOBOXEXA, nullptr, kComboStyle, 0, 0, 100, 300, m_hWnd,
                                      (HMENU)(INT_PTR)kFilterComboId, ::GetModuleHandleA(nullptr), nullptr);
    // Without both combos nothing more is built and m_toolbar stays null, so Layout and the button
    // updates in OnSize never run.
    if (!pathMade || !m_filterCombo) return;
    if (guiFont) ::SendMessageA(m_filterCombo, WM_SETFONT, (WPARAM)guiFont, FALSE);

    // The choices are filled before the stored text is set. The pattern is applied before any view
    // exists, so the first view filters at once.
    FillFilterCombo();
    const std::string filter = m_store.ReadString(ini::kUser, ini::kUserFilter, ini::kDefaultFilter);
    ::SetWindowTextA(m_filterCombo, filter.c_str());
    ApplyFilter(filter);

    HIMAGELIST small = nullptr;
    // The system's small icon list gives the path combo its item icons.
    if (::Shell_GetImageLists(nullptr, &small) && small)
        ::SendMessageA(m_pathCombo.Window(), CBEM_SETIMAGELIST, 0, (LPARAM)small);
    ::SHGetDesktopFolder(m_desktop.Put());
    m_documentsList = SpecialFolderList(CSIDL_PERSONAL);
    m_desktopList = SpecialFolderList(CSIDL_DESKTOP);
    if (!CreateToolbar()) return;

    // recordHistory is false, so the first folder is not put on the back ring.
    BrowseTo(ParseStoredPath(m_store.ReadString(ini::kUser, ini::kUserPath, "")), false);
}

LRESULT CExplorerPane::OnPosChanged(UINT, WPARAM, LPARAM lParam, bool& handled) {
    handled = false;  // the pane base follows its float rectangle here
    // Being shown is what triggers the build.
    if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) RequestContent();
    return 0;
}

LRESULT CExplorerPane::OnPaint(UINT, WPARAM, LPARAM, bool& handled) {
    // Once built, painting is left to the default handling.
    if (m_content == Content::Built) {
        handled = false;
        return 0;
    }
    // Seen without being shown itself: its container was. Built next; the
    // background meanwhile.
    if (m_content == Content::Missing) RequestContent();
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CExplorerPane::OnBuildContent(UINT, WPARAM, LPARAM, bool&) {
    m_buildRequested = false;
    // Shown and hidden again before this arrived (a tab that was in front
    // only for a moment): still nothing to build.
    if (::IsWindowVisible(m_hWnd)) EnsureContent();
    return 0;
}

ItemIdList CExplorerPane::ParseStoredPath(const std::string& path) const {
    ItemIdList list;
    if (!path.empty() && m_desktop) {
        std::wstring wide = ToWide(path);
        LPITEMIDLIST parsed = nullptr;
        if (SUCCEEDED(m_desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &parsed, nullptr)))
            list.reset(parsed);
    }
    // An empty or unparsable path, or no desktop, gives the Documents folder.
    if (!list) return CloneIdList(m_documentsList.get());
    // The desktop directory itself is the desktop.
    ItemIdList relative = DesktopRelativeIdList(list.get());
    // A desktop-relative list whose first item has cb 0 is the desktop itself, so the desktop's
    // own list replaces it.
    if (relative && !relative->mkid.cb) return CloneIdList(m_desktopList.get());
    return list;
}

bool CExplorerPane::CreateToolbar() {
    m_toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, kToolbarStyle, 0, 0, 100, 24, m_hWnd,
                                  (HMENU)(INT_PTR)kToolbarId, ::GetModuleHandleA(nullptr), nullptr);
    if (!m_toolbar) return false;
    ::SendMessageA(m_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(m_toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageA(m_toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 16));
    ::SendMessageA(m_toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(16, 16));
    m_images.reset(LoadToolbarImages(IDB_EXPLORER_TOOLBAR));
    m_disabledImages.reset(LoadToolbarImages(IDB_EXPLORER_TOOLBAR_DISABLED));
    ::SendMessageA(m_toolbar, TB_SETIMAGELIST, 0, (LPARAM)m_images.get());
    ::SendMessageA(m_toolbar, TB_SETDISABLEDIMAGELIST, 0, (LPARAM)m_disabledImages.get());
    TBBUTTON buttons[std::size(kButtons)] = {};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        // For a separator, iBitmap is its width, and 0 gives the default width.
        buttons[i].iBitmap = kButtons[i].image < 0 ? 0 : kButtons[i].image;
        buttons[i].idCommand = kButtons[i].id;
        buttons[i].fsState = kButtons[i].state;
        buttons[i].fsStyle = kButtons[i].style;
    }
    ::SendMessageA(m_toolbar, TB_ADDBUTTONSA, std::size(buttons), (LPARAM)buttons);
    ::SendMessageA(m_toolbar, TB_AUTOSIZE, 0, 0);
    return true;
}

void CExplorerPane::FillFilterCombo() {
    // Each item's index equals its position in m_filterChoices, which OnFilterChosen relies on
    // when it uses the current selection as an index.
    m_filterChoices = ParseFilterChoices(ReadFilterLines(m_store));
    for (size_t i = 0; i < m_filterChoices.size(); ++i) {
        COMBOBOXEXITEMA item{};
        item.mask = CBEIF_TEXT | CBEIF_LPARAM;
        item.iItem = (INT_PTR)i;
        item.pszText = const_cast<char*>(m_filterChoices[i].description.c_str());
        item.lParam = (LPARAM)i;
        ::SendMessageA(m_filterCombo, CBEM_INSERTITEMA, 0, (LPARAM)&item);
    }
}

// Stacks the children from the top: the path combo, the toolbar, the view filling the rest, and
// the filter combo at the bottom. The height of 300 is each combo's drop-down height. With a path
// combo 22 high, a toolbar 26, a client bottom of 400 and a filter 22, the view runs from 48 to
// 378.
void CExplorerPane::Layout() {
    RECT client{};
    GetClientRect(&client);
    // Auto-sized before it is placed: its style's position bits (CCS_TOP with
    // CCS_NOMOVEY) read as CCS_BOTTOM, so auto-sizing moves it to the pane's
    // bottom edge, over the filter combo.
    ::SendMessageA(m_toolbar, TB_AUTOSIZE, 0, 0);
    RECT bar{};
    ::GetWindowRect(m_toolbar, &bar);
    RECT filter{};
    ::GetWindowRect(m_filterCombo, &filter);
    const int barHeight = bar.bottom - bar.top, filterHeight = filter.bottom - filter.top;
    // All windows are deferred so they move together in one EndDeferWindowPos.
    HDWP batch = ::BeginDeferWindowPos(4);
    batch = ::DeferWindowPos(batch, m_pathCombo.Window(), nullptr, 0, 0, client.right, 300,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    batch = ::DeferWindowPos(batch, m_toolbar, nullptr, 0, m_pathCombo.Height(), 0, 0,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    m_viewRect = RECT{0, m_pathCombo.Height() + barHeight, client.right, client.bottom - filterHeight};
    // A client too short for the controls gives the view zero height instead of a negative one.
    if (m_viewRect.bottom < m_viewRect.top) m_viewRect.bottom = m_viewRect.top;
    if (m_viewWindow)
        batch = ::DeferWindowPos(batch, m_viewWindow, nullptr, 0, m_viewRect.top, client.right,
                                 m_viewRect.bottom - m_viewRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    batch = ::DeferWindowPos(batch, m_filterCombo, nullptr, 0, client.bottom - filterHeight, client.right, 300,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    ::EndDeferWindowPos(batch);
}

LRESULT CExplorerPane::OnSize(UINT, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    // Layout is skipped while minimized and before the toolbar exists.
    if (wParam != SIZE_MINIMIZED && m_toolbar) Layout();
    return 0;
}

LRESULT CExplorerPane::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    // A minimum track size of zero lets the pane shrink to nothing.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{0, 0};
    return 0;
}

LRESULT CExplorerPane::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // A list still open owns its items' records.
    if (m_pathCombo.Window()) {
        m_currentList.reset();
        m_pathCombo.Clear(nullptr);
    }
    // The view window is destroyed while the pane window still exists.
    ReleaseView();
    handled = false;
    return 0;
}

// ---- browsing ------------------------------------------------------------------

bool CExplorerPane::IsButtonEnabled(int id) const {
    return m_toolbar && ::SendMessageA(m_toolbar, TB_ISBUTTONENABLED, id, 0) != 0;
}

void CExplorerPane::UpdateButtons(LPCITEMIDLIST list) {
    ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_BACK, m_back.HasCurrent());
    ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_FORWARD, m_forward.HasCurrent());
    // The desktop is a null list, an empty list (the root), or the desktop's own list. Up is
    // disabled there.
    const bool atDesktop = !list || !list->mkid.cb || (m_desktopList && ::ILIsEqual(list, m_desktopList.get()));
    ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_UP, !atDesktop);
    // attributes goes in as the bits asked for and comes back as the answer.
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    const SFGAOF all = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    // New Folder needs all three bits set, which holds for real file-system folders only.
    const bool canMake = !atDesktop && GetItemAttributes(list, attributes) && (attributes & all) == all;
    ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_NEW_FOLDER, canMake);
}

void CExplorerPane::BrowseTo(ItemIdList list, bool recordHistory) {
    // Called during MakeContent, this does nothing because the state is Building.
    EnsureContent();
    if (!list || !m_desktop) return;
    // Ownership of the current list passes to the back ring only when history is recorded.
    if (recordHistory && m_currentList) m_back.Push(m_currentList.release());
    ComRef<IShellFolder> folder;
    // If the list cannot be bound, the desktop folder is used in its place.
    if (FAILED(BindToFolder(m_desktop.Get(), list.get(), IID_IShellFolder, folder.PutVoid())))
        m_desktop->QueryInterface(IID_IShellFolder, folder.PutVoid());
    UpdateButtons(list.get());
    // m_folder changes only when a new view was made. The current list and the path box change
    // either way.
    if (folder && CreateView(folder.Get())) m_folder = std::move(folder);
    m_currentList = std::move(list);
    m_pathCombo.ShowPath(m_currentList.get());
}

bool CExplorerPane::CreateView(IShellFolder* folder) {
    // A new view starts in details mode with snap to grid. An existing view passes its settings
    // on, so the mode carries from folder to folder.
    FOLDERSETTINGS settings{FVM_DETAILS, FWF_SNAPTOGRID};
    if (m_view) m_view->GetCurrentInfo(&settings);
    ComRef<IShellView> view;
    if (FAILED(folder->CreateViewObject(m_hWnd, IID_IShellView, view.PutVoid())) || !view) return false;
    RECT rect = m_viewRect;
    HWND window = nullptr;
    // The old view and the pane's browser are passed so the new window can take the old one's
    // state.
    if (FAILED(view->CreateViewWindow(m_view.Get(), &settings, m_browser.Browser(), &rect, &window)) || !window) {
        // When the window fails, the new view is torn down and the old view stays in place.
        view->UIActivate(SVUIA_DEACTIVATE);
        view->DestroyViewWindow();
        return false;
    }
    view->UIActivate(SVUIA_INPLACEACTIVATE);
    // The old view is released only after the new window exists.
    ReleaseView();
    m_view = std::move(view);
    m_viewWindow = window;
    // The first view triggers a full Layout, which places the toolbar and combos too. Later views
    // only move the view window.
    if (m_firstLayout) {
        m_firstLayout = false;
        Layout();
    } else {
        ::SetWindowPos(m_viewWindow, nullptr, m_viewRect.left, m_viewRect.top, m_viewRect.right - m_viewRect.left,
                       m_viewRect.bottom - m_viewRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

void CExplorerPane::ReleaseView() {
    if (m_view) {
        m_view->UIActivate(SVUIA_DEACTIVATE);
        m_view->DestroyViewWindow();
        m_view.Reset();
    }
    // The window handle is cleared even when no view was held.
    m_viewWindow = nullptr;
}

bool CExplorerPane::BrowseToPath(const std::string& path) {
    // A path that leads nowhere leaves the box showing the folder shown.
    const auto refuse = [this] {
        if (m_currentList) m_pathCombo.ShowPath(m_currentList.get());
        return false;
    };
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // Only an existing directory is accepted; a file path is refused with a message.
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        TellUser(IDS_FOLDER_NOT_FOUND, path.c_str(), MB_ICONERROR);
        return refuse();
    }
    EnsureContent();
    std::wstring wide = ToWide(NormalizeFolderPath(path));
    LPITEMIDLIST parsed = nullptr;
    if (!m_desktop ||
        FAILED(m_desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &parsed, nullptr)))
        return refuse();
    // A typed path is browsed without recording history.
    BrowseTo(ItemIdList(parsed), false);
    return true;
}

void CExplorerPane::SelectFile(const std::string& path) {
    // The path is split at its last backslash: "C:\\a\\b.txt" browses "C:\\a\\" and selects
    // "b.txt". A path with no backslash does nothing.
    const size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return;
    if (!BrowseToPath(path.substr(0, slash + 1)) || !m_folder || !m_view) return;
    std::wstring wide = ToWide(path.substr(slash + 1));
    LPITEMIDLIST item = nullptr;
    // The name is parsed relative to the folder just browsed.
    if (FAILED(m_folder->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &item, nullptr)))
        return;
    // The item becomes the only selection, gets the focus and is scrolled into view.
    m_view->SelectItem(item, SVSI_SELECT | SVSI_ENSUREVISIBLE | SVSI_FOCUSED | SVSI_DESELECTOTHERS);
    ::ILFree(item);
}

void CExplorerPane::SaveState() {
    // Never seen: the stored folder and filter stay as they were.
    if (m_content == Content::Missing) return;
    // A state not stored only shows the folder and filter of before at the
    // next start: not worth a message while the program closes.
    if (m_currentList) {
        // The Documents folder is stored as kDocumentsPath, not as its path.
        if (m_documentsList && ::ILIsEqual(m_currentList.get(), m_documentsList.get())) {
            IgnoreFailure(m_store.WriteString(ini::kUser, ini::kUserPath, kDocumentsPath));
        } else {
            // The ini holds the code page's text: a name it cannot spell would
            // come back as another folder or none, so the stored one stays.
            const std::wstring name = GetWideDisplayName(m_desktop.Get(), m_currentList.get(), SHGDN_FORPARSING);
            // An empty name, or one the code page cannot spell, leaves the stored path as it was.
            if (!name.empty() && CodePageSpells(name))
                IgnoreFailure(m_store.WriteString(ini::kUser, ini::kUserPath, ToAnsi(name).c_str()));
        }
    }
    // After this the desktop is gone, so later BrowseTo calls stop at once.
    ReleaseView();
    m_folder.Reset();
    m_desktop.Reset();
    if (m_filterCombo) {
        // The buffer holds 259 characters; longer filter text is cut.
        char filter[260] = {};
        ::GetWindowTextA(m_filterCombo, filter, sizeof(filter));
        IgnoreFailure(m_store.WriteString(ini::kUser, ini::kUserFilter, filter));
    }
}

// ---- the view's questions --------------------------------------------------------

HRESULT CExplorerPane::DefaultCommand(IShellView* view) {
    // Calls for any other view, or with no folder, are refused.
    if (view != m_view.Get() || !m_folder) return E_INVALIDARG;
    const ShellSelection selection = SelectedItems(view);
    if (!selection.items.empty()) {
        // Only the first selected item is acted on.
        LPCITEMIDLIST child = selection.items[0].get();
        ItemIdList full(::ILCombine(selection.parent.get(), child));
        wchar_t path[MAX_PATH] = {};
        // A browsable folder is entered with history recorded. Anything else with a file-system
        // path is opened by the host.
        if (IsBrowsableFolder(m_folder.Get(), child)) {
            if (full) BrowseTo(std::move(full), true);
        } else if (full && ::SHGetPathFromIDListW(full.get(), path) && path[0]) {
            // In the code page a name it cannot spell is another name, or none.
            if (CodePageSpells(path))
                m_host.OpenDocument(ToAnsi(path).c_str());
            else
                m_host.TellUnspelled(path);
        }
    }
    return S_OK;  // the view never runs its own default action
}

void CExplorerPane::StateChange(IShellView* view, ULONG change) {
    // Losing the focus disables Delete, a rename enables it, and a selection change asks the
    // folder.
    if (change == CDBOSC_KILLFOCUS) {
        ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_DELETE, FALSE);
    } else if (change == CDBOSC_RENAME) {
        ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_DELETE, TRUE);
    } else if (change == CDBOSC_SELCHANGE && view && m_folder) {
        const ShellSelection selection = SelectedItems(view);
        std::vector<LPCITEMIDLIST> items;
        for (const ItemIdList& item : selection.items) items.push_back(item.get());
        SFGAOF attributes = SFGAO_CANDELETE;
        // GetAttributesOf leaves only the bits common to every item, so Delete is enabled only
        // when every selected item can be deleted.
        const bool canDelete = !items.empty() &&
                               SUCCEEDED(m_folder->GetAttributesOf((UINT)items.size(), items.data(), &attributes)) &&
                               (attributes & SFGAO_CANDELETE);
        ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, ID_EXPLORER_DELETE, canDelete);
    }
}

bool CExplorerPane::Include(IShellView*, LPCITEMIDLIST item) {
    // With no folder, every item is shown.
    if (!m_folder) return true;
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;
    // known is false when the query fails, and IncludeItem decides with that.
    const bool known = SUCCEEDED(m_folder->GetAttributesOf(1, &item, &attributes));
    // The in-folder parsing name is used, for a file its name with the extension.
    const std::string name = GetDisplayName(m_folder.Get(), item, SHGDN_INFOLDER | SHGDN_FORPARSING);
    return IncludeItem(known, attributes, name, m_pattern);
}

// ---- the filter ----------------------------------------------------------------

void CExplorerPane::ApplyFilter(const std::string& text) { ApplyPattern(FilterPatternOfText(text)); }

void CExplorerPane::ApplyPattern(const std::string& pattern) {
    EnsureContent();
    m_pattern = pattern;
    // A refresh makes the view ask Include again for every item.
    if (m_view) m_view->Refresh();
}

LRESULT CExplorerPane::OnFilterChosen(WORD, WORD, HWND, bool&) {
    // CB_GETCURSEL gives -1 when nothing is selected, which the range check skips.
    const int index = (int)::SendMessageA(m_filterCombo, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < (int)m_filterChoices.size()) ApplyPattern(m_filterChoices[index].pattern);
    return 0;
}

LRESULT CExplorerPane::OnEndEdit(int, NMHDR* header, bool& handled) {
    bool changed = false, enter = false;
    std::string text;
    // The notification comes in an ANSI or a wide form, and both become code-page text.
    if (header->code == CBEN_ENDEDITA) {
        auto* edit = reinterpret_cast<NMCBEENDEDITA*>(header);
        changed = edit->fChanged;
        enter = edit->iWhy == CBENF_RETURN;
        text = edit->szText;
    } else {
        auto* edit = reinterpret_cast<NMCBEENDEDITW*>(header);
        changed = edit->fChanged;
        enter = edit->iWhy == CBENF_RETURN;
        // The wide text is bounded by the field's size in case it has no terminator.
        text = ToAnsi(std::wstring_view(edit->szText, ::wcsnlen(edit->szText, CBEMAXSTRLEN)));
    }
    // Only Enter after a change acts on the text.
    if (!enter || !changed) return FALSE;
    if (header->hwndFrom == m_filterCombo) {
        ApplyFilter(text);
    } else if (header->hwndFrom == m_pathCombo.Window()) {
        // The box's edit keeps what was typed whole; the text above has '?'
        // where the code page has no form, which names no folder.
        const std::wstring typed = WideWindowText(m_pathCombo.EditWindow());
        // The wide edit text is checked for spellability; the ANSI text alone cannot tell a real
        // '?' from a lost character.
        if (CodePageSpells(typed)) {
            BrowseToPath(text);
        } else {
            if (m_currentList) m_pathCombo.ShowPath(m_currentList.get());
            m_host.TellUnspelled(typed);
        }
    } else {
        handled = false;
    }
    return FALSE;
}

// ---- the path combo ------------------------------------------------------------

LRESULT CExplorerPane::OnPathDropDown(WORD, WORD, HWND, bool&) {
    // The list is filled only when it drops down, with the current folder passed along.
    if (m_desktop && m_desktopList) m_pathCombo.Fill(m_desktop.Get(), m_desktopList.get(), m_currentList.get());
    return 0;
}

LRESULT CExplorerPane::OnPathChosen(WORD, WORD, HWND, bool&) {
    // An empty choice leaves any pending choice in place.
    if (ItemIdList chosen = m_pathCombo.Chosen()) m_chosenList = std::move(chosen);
    // Browsed once the list has closed and its items are gone.
    if (!m_pathCombo.IsDroppedDown()) PostMessage(kBrowseChosenMessage);
    return 0;
}

LRESULT CExplorerPane::OnPathCloseUp(WORD, WORD, HWND, bool&) {
    m_pathCombo.Clear(m_currentList.get());
    // Browsing is posted so the combo finishes closing before the folder changes.
    if (m_chosenList) PostMessage(kBrowseChosenMessage);
    return 0;
}

LRESULT CExplorerPane::OnBrowseChosen(UINT, WPARAM, LPARAM, bool&) {
    // The move empties m_chosenList, so a second posted message does nothing.
    if (m_chosenList) BrowseTo(std::move(m_chosenList), false);
    return 0;
}

// ---- commands ------------------------------------------------------------------

CommandTable<CExplorerPane> CExplorerPane::Commands() {
    using E = CExplorerPane;
    // A row holds one id or an inclusive range of ids. The history range runs from the first back
    // id to 49 past the first forward id.
    static const CommandRow<CExplorerPane> kCommands[] = {
        {ID_EXPLORER_BACK, &E::OnBack},
        {ID_EXPLORER_FORWARD, &E::OnForward},
        {ID_EXPLORER_UP, &E::OnUp},
        {ID_EXPLORER_DELETE, &E::OnDelete},
        {ID_EXPLORER_NEW_FOLDER, &E::OnNewFolder},
        {ID_EXPLORER_ADD_FAVORITE, &E::OnAddFavorite},
        {ID_EXPLORER_ORGANIZE, &E::OnOrganize},
        {ID_EXPLORER_VIEW_ICONS, ID_EXPLORER_VIEW_DETAILS, &E::OnViewMode},
        {ID_EXPLORER_FAVORITE_FIRST, ID_EXPLORER_FAVORITE_LAST, &E::OnFavorite},
        {ID_EXPLORER_BACK_FIRST, ID_EXPLORER_FORWARD_FIRST + 49, &E::OnHistoryItem},
    };
    return kCommands;
}

void CExplorerPane::StepHistory(HistoryRing& from, HistoryRing& to) {
    ItemIdList target(from.Pop());
    // With an empty ring, nothing moves.
    if (!target) return;
    if (m_currentList) to.Push(m_currentList.release());
    BrowseTo(std::move(target), false);
}

void CExplorerPane::OnBack(WORD) {
    StepHistory(m_back, m_forward);
}

void CExplorerPane::OnForward(WORD) {
    StepHistory(m_forward, m_back);
}

void CExplorerPane::OnHistoryItem(WORD id) {
    // Ids below the first forward id are back entries. The first forward id plus 3 is slot 3 of
    // the forward ring.
    const bool back = id < ID_EXPLORER_FORWARD_FIRST;
    HistoryRing& from = back ? m_back : m_forward;
    HistoryRing& to = back ? m_forward : m_back;
    const int slot = id - (back ? ID_EXPLORER_BACK_FIRST : ID_EXPLORER_FORWARD_FIRST);
    // The ring gives the chosen list up before the pane takes it.
    if (m_currentList) to.Push(m_currentList.release());
    ItemIdList target(from.PopTo(slot, to));
    if (target) BrowseTo(std::move(target), false);
}

void CExplorerPane::OnUp(WORD) {
    EnsureContent();
    // The root has no parent, so nothing happens there.
    if (!m_currentList || !m_currentList->mkid.cb) return;
    // Going up records history.
    BrowseTo(CloneParentIdList(m_currentList.get()), true);
}

void CExplorerPane::OnDelete(WORD) {
    // The selection's own "delete" verb: the key posted to the view does nothing under Wine.
    if (!m_view) return;
    ComRef<IContextMenu> menu;
    // With nothing selected, no menu is returned and nothing is deleted.
    if (FAILED(m_view->GetItemObject(SVGIO_SELECTION, IID_IContextMenu, menu.PutVoid())) || !menu) return;
    CMINVOKECOMMANDINFO invoke{};
    invoke.cbSize = sizeof(invoke);
    invoke.hwnd = m_hWnd;
    invoke.lpVerb = "delete";
    invoke.nShow = SW_SHOWNORMAL;
    // The view is refreshed so deleted items disappear.
    if (SUCCEEDED(menu->InvokeCommand(&invoke))) m_view->Refresh();
}

bool CExplorerPane::MakeNewFolder() {
    // In UTF-16: the code page may have no form for the folder's name.
    wchar_t folder[MAX_PATH] = {};
    // Folders without a file-system path make no folder.
    if (!m_currentList || !::SHGetPathFromIDListW(m_currentList.get(), folder) || !folder[0]) return false;
    // A backslash is added unless the path already ends in one, as "C:\\" does.
    const std::wstring base = std::wstring(folder) + (folder[std::wcslen(folder) - 1] == L'\\' ? L"" : L"\\") +
                              LoadWideText(IDS_EXPLORER_NEW_FOLDER);
    // The names tried are the base, then "base (2)" up to "base (999)". Any error other than an
    // existing name stops the loop.
    for (int n = 1; n < 1000; ++n) {
        const std::wstring path = n == 1 ? base : base + L" (" + std::to_wstring(n) + L")";
        if (::CreateDirectoryW(path.c_str(), nullptr)) return true;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

void CExplorerPane::OnNewFolder(WORD) {
    if (!m_view) return;
    bool made = false;
    ComRef<IContextMenu> menu;
    if (SUCCEEDED(m_view->GetItemObject(SVGIO_BACKGROUND, IID_IContextMenu, menu.PutVoid())) && menu) {
        HMENU popup = ::CreatePopupMenu();
        // The menu is queried into a popup with ids 1 to 256 before the verb is invoked.
        menu->QueryContextMenu(popup, 0, 1, 256, CMF_NORMAL);
        ComRef<IObjectWithSite> site;
        // The view is set as the menu's site for the call and cleared afterwards.
        if (SUCCEEDED(menu->QueryInterface(IID_IObjectWithSite, site.PutVoid())) && site) site->SetSite(m_view.Get());
        CMINVOKECOMMANDINFO invoke{};
        invoke.cbSize = sizeof(invoke);
        invoke.hwnd = m_hWnd;
        invoke.lpVerb = CMDSTR_NEWFOLDERA;
        invoke.nShow = SW_SHOWNORMAL;
        made = SUCCEEDED(menu->InvokeCommand(&invoke));
        if (site) site->SetSite(nullptr);
        ::DestroyMenu(popup);
    }
    // Where the view's menu has no such verb, a folder of our own.
    if (!made && MakeNewFolder()) m_view->Refresh();
}

UINT CExplorerPane::ViewMode() const {
    ComRef<IFolderView> folderView;
    // Without an IFolderView the mode stays 0, which matches no table entry, so no menu item is
    // checked.
    UINT mode = 0;
    if (m_view && SUCCEEDED(m_view->QueryInterface(IID_IFolderView, folderView.PutVoid())) && folderView)
        folderView->GetCurrentViewMode(&mode);
    return mode;
}

void CExplorerPane::SetViewMode(UINT mode) {
    EnsureContent();
    ComRef<IFolderView> folderView;
    if (m_view && SUCCEEDED(m_view->QueryInterface(IID_IFolderView, folderView.PutVoid())) && folderView)
        folderView->SetCurrentViewMode(mode);
}

void CExplorerPane::OnViewMode(WORD id) {
    for (const auto& mode : kViewModes)
        if (mode.id == id) SetViewMode(mode.mode);
}

void CExplorerPane::TellUser(UINT textId, const char* argument, UINT flags) {
    ::ShowMessage(m_hWnd, argument ? FormatText(textId, {argument}) : LoadText(textId), MB_OK | flags);
}

void CExplorerPane::OnAddFavorite(WORD) {
    EnsureContent();
    const std::wstring wide =
        m_currentList ? GetWideDisplayName(m_desktop.Get(), m_currentList.get(), SHGDN_FORPARSING) : std::wstring();
    // The ini could keep only '?' in place of what the code page cannot spell.
    if (!CodePageSpells(wide)) {
        ShowWideMessage(m_hWnd,
                        LoadWideText(IDS_FAVORITE_INVALID) + L"\n" + wide + L"\n\n" + ToWide(UnspellableNameReason()),
                        MB_OK | MB_ICONERROR);
        return;
    }
    const std::string name = ToAnsi(wide);
    Status written;
    // Invalid and Duplicate get their own messages. Otherwise only a failed settings write is
    // reported.
    switch (FavoriteStore::Over(m_store).Add(name, &written)) {
    case FavoriteStore::AddResult::Invalid: TellUser(IDS_FAVORITE_INVALID, nullptr, MB_ICONERROR); break;
    case FavoriteStore::AddResult::Duplicate:
        TellUser(IDS_FAVORITE_EXISTS, GetItemPath(m_currentList.get()).c_str(), MB_ICONWARNING);
        break;
    default:
        if (written.Failed()) ::ShowMessage(m_hWnd, SettingsWriteFailureMessage(written.Reason()), MB_OK | MB_ICONWARNING);
        break;
    }
}

void CExplorerPane::OnOrganize(WORD) {
    m_host.OrganizeFavorites();
}

void CExplorerPane::OnFavorite(WORD id) {
    EnsureContent();
    // Menu ids map to 1-based favorite indexes: the first favorite id gives 1, and first + 2 gives
    // 3.
    const std::string stored = FavoriteStore::Over(m_store).At(id - (ID_EXPLORER_FAVORITE_FIRST - 1));
    // An empty stored entry does nothing.
    if (!stored.empty()) BrowseTo(ParseStoredPath(stored), true);
}

// The menu opens below the button's bottom-left corner. MapWindowPoints with two points converts
// the whole RECT to screen coordinates.
void CExplorerPane::ShowMenuUnder(int buttonId, HMENU menu) {
    RECT rect{};
    ::SendMessageA(m_toolbar, TB_GETRECT, buttonId, (LPARAM)&rect);
    ::MapWindowPoints(m_toolbar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    ::TrackPopupMenu(menu, TPM_LEFTBUTTON, rect.left, rect.bottom, 0, m_hWnd, nullptr);
}

LRESULT CExplorerPane::OnToolbarDropDown(int, NMHDR* header, bool& handled) {
    if (header->hwndFrom != m_toolbar) {
        handled = false;
        return 0;
    }
    const int button = reinterpret_cast<NMTOOLBARA*>(header)->iItem;
    HMENU menu = ::CreatePopupMenu();
    if (button == ID_EXPLORER_BACK || button == ID_EXPLORER_FORWARD) {
        const bool back = button == ID_EXPLORER_BACK;
        (back ? m_back : m_forward).Walk([&](LPCITEMIDLIST list, int slot) {
            const std::string path = GetItemPath(list);
            ::AppendMenuA(menu, MF_STRING, (back ? ID_EXPLORER_BACK_FIRST : ID_EXPLORER_FORWARD_FIRST) + slot,
                          path.c_str());
        });
    } else if (button == ID_EXPLORER_VIEW) {
        // The current mode gets the check mark.
        const UINT current = ViewMode();
        for (const auto& mode : kViewModes)
            ::AppendMenuA(menu, MF_STRING | (mode.mode == current ? MF_CHECKED : 0), mode.id,
                          LoadText(mode.text).c_str());
    } else if (button == ID_EXPLORER_FAVORITES) {
        const std::vector<std::string> favorites = FavoriteStore::Over(m_store).List();
        for (size_t i = 0; i < favorites.size(); ++i) {
            ItemIdList list = ParseStoredPath(favorites[i]);
            char text[MAX_PATH + 16];
            // Entry i gets the mnemonic i + 1 and the id first + i, the same index OnFavorite
            // computes. snprintf cuts paths too long for the buffer.
            std::snprintf(text, sizeof(text), "&%d %s", (int)i + 1, GetItemPath(list.get()).c_str());
            ::AppendMenuA(menu, MF_STRING, ID_EXPLORER_FAVORITE_FIRST - 1 + i + 1, text);
        }
        // A separator goes between the favorites and Organize only when there are favorites.
        if (!favorites.empty()) ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, ID_EXPLORER_ORGANIZE, LoadText(IDS_ORGANIZE_FAVORITES).c_str());
    }
    // An empty menu, such as an empty history ring, is not shown.
    if (::GetMenuItemCount(menu) > 0) ShowMenuUnder(button, menu);
    ::DestroyMenu(menu);
    return TBDDRET_DEFAULT;
}

LRESULT CExplorerPane::OnToolbarCustomDraw(int, NMHDR* header, bool&) {
    // The toolbar is transparent and the pane erases nothing (its children
    // cover it), so the band behind the buttons is filled here before every
    // paint, erased or not; else old pixels of whatever lay there stay.
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
    // Only the pre-paint stage fills; the clip box is the area about to be painted.
    if (draw->dwDrawStage == CDDS_PREPAINT) {
        RECT band{};
        ::GetClipBox(draw->hdc, &band);
        ::FillRect(draw->hdc, &band, ::GetSysColorBrush(COLOR_BTNFACE));
    }
    return CDRF_DODEFAULT;
}

LRESULT CExplorerPane::OnToolTip(int, NMHDR* header, bool& handled) {
    auto* tip = reinterpret_cast<NMTTDISPINFOA*>(header);
    for (const TipSpec& spec : kTips) {
        // For a toolbar tooltip, idFrom is the button's command id.
        if ((UINT_PTR)spec.id == header->idFrom) {
            tip->hinst = ResourceModule();
            // The tooltip loads the string itself from hinst by resource id.
            tip->lpszText = MAKEINTRESOURCEA(spec.text);
            return 0;
        }
    }
    // Ids not in the table are left to other handlers.
    handled = false;
    return 0;
}
