// Window layouts: "default.ui" restored at start and written at close, and
// the layout files of the Window menu's layouts submenu.
#include "MainFrameLayout.h"

#include <commdlg.h>

#include "AppPreferences.h"
#include "DamagedSettings.h"
#include "DockPane.h"
#include "EncodingFileDialog.h"
#include "MainFrame.h"
#include "PaneLayout.h"
#include "ResourceText.h"
#include "UiSeams.h"
#include "WindowLayoutItems.h"

namespace {

// The filter has its display text, a null, then its pattern. The array's own terminating null
// supplies the second null that ends the list.
const char kLayoutFilter[] = "Tarnwick window position file (*.ui)\0*.ui\0";
// It begins with a backslash, so it is appended directly to the data folder.
const char kDefaultLayout[] = "\\default.ui";
// The buttons a document frame enables for its document.
const UINT kDocumentButtons[] = {ID_FILE_PRINT, ID_SEARCH_FIND, ID_SEARCH_REPLACE, ID_VIEW_ZOOM_IN,
                                 ID_VIEW_ZOOM_OUT, ID_VIEW_WRAP, ID_VIEW_LINE_ENDS};

// Both paths are compared through their short names, so two spellings of one folder match. If
// either name cannot be shortened, for example because the folder does not exist, the paths are
// compared as given, ignoring case.
bool SameFolder(const std::string& a, const std::string& b) {
    char shortA[MAX_PATH] = "", shortB[MAX_PATH] = "";
    if (!::GetShortPathNameA(a.c_str(), shortA, MAX_PATH) || !::GetShortPathNameA(b.c_str(), shortB, MAX_PATH))
        return ::lstrcmpiA(a.c_str(), b.c_str()) == 0;
    return ::lstrcmpiA(shortA, shortB) == 0;
}

}  // namespace

// Only file names are returned, without the folder, in the order the search yields them.
// Directories are skipped, and the search stops once kMaxLayoutFiles names are found.
std::vector<std::string> ListLayoutFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "\\*.ui").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while ((int)names.size() < kMaxLayoutFiles && ::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

std::string CMainFrame::DefaultLayoutPath() const { return m_settings.Folders().Of(kFolderData) + kDefaultLayout; }

void CMainFrame::RestoreLayout() {
    if (!m_layout) m_layout.reset(new CMainFrameLayout);
    // The panes first, then the rebar and the group under the main window.
    auto* group = new CPaneLayoutGroup(m_hWnd);
    // The group is built from m_paneOfCommand as it stands now. A pane created after RestoreLayout
    // is therefore not part of the layout.
    for (CDockPaneBase* pane : m_paneOfCommand) group->AddPane(pane);
    // The main window item is the root, with the rebar and the pane group as its children. The
    // manager adopts that root.
    auto* root = new CMainWindowLayoutItem(m_hWnd, SW_SHOWDEFAULT);
    auto* rebar = new CRebarLayoutItem(m_rebar);
    root->AddChild(rebar);
    root->AddChild(group);
    rebar->Release();
    group->Release();
    m_layout->manager = std::make_unique<CLayoutStateManager>(CLayoutItemPtr::Adopt(root));
    m_layout->manager->RestoreOrCreate(DefaultLayoutPath());
    // The document buttons are disabled after the restore.
    for (UINT id : kDocumentButtons) ::SendMessageA(m_toolbar, TB_ENABLEBUTTON, id, FALSE);
    UpdateLayout();
}

void CMainFrame::SaveLayout() {
    // Without a manager, because RestoreLayout never ran, nothing is written. A failed write is
    // reported as a warning.
    if (!m_layout || !m_layout->manager) return;
    const std::string path = DefaultLayoutPath();
    if (const Status written = WriteSettingsAtExit(path, [&] { return m_layout->manager->SaveToFile(path); }); !written)
        ShowMessage(m_hWnd, SettingsWriteFailureMessage(path, written.Error()), MB_OK | MB_ICONWARNING);
}

void CMainFrame::RestoreLayoutFile(const std::string& path) {
    if (!m_layout || !m_layout->manager) return;
    CLayoutFile file(path);
    m_layout->manager->Restore(file);
    UpdateLayout();
}

void CMainFrame::BuildLayoutMenu() {
    HMENU window = m_menuPopups[MENU_POS_WINDOW];
    HMENU layouts = window ? ::GetSubMenu(window, MENU_POS_WINDOW_LAYOUTS) : nullptr;
    if (!layouts) return;
    if (!m_layout) m_layout.reset(new CMainFrameLayout);
    // Keeps the load and save commands.
    while (::GetMenuItemCount(layouts) > 2) ::DeleteMenu(layouts, 2, MF_BYPOSITION);
    m_layout->files = ListLayoutFiles(m_settings.Folders().Of(kFolderUi));
    // An empty folder adds no separator and no items.
    if (m_layout->files.empty()) return;
    ::AppendMenuA(layouts, MF_SEPARATOR, 0, nullptr);
    // Item k gets ID_LAYOUT_FIRST + k, which OnLayoutFromMenu maps back to an index into
    // m_layout->files.
    for (size_t k = 0; k < m_layout->files.size(); ++k)
        ::AppendMenuA(layouts, MF_STRING, ID_LAYOUT_FIRST + k, m_layout->files[k].c_str());
}

void CMainFrame::OnLayoutFile(WORD id) {
    if (!m_layout || !m_layout->manager) return;
    // ID_LAYOUT_SAVE shows the save dialog, and any other id shows the open dialog.
    const bool save = id == ID_LAYOUT_SAVE;
    std::string folder = m_settings.Folders().Of(kFolderUi);
    // The program folder ships it; one taken away is made again, so that a
    // layout saved there is listed in the menu.
    if (save) ::CreateDirectoryA(folder.c_str(), nullptr);
    char path[MAX_PATH] = "";
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_hWnd;
    dialog.lpstrFilter = kLayoutFilter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = "ui";
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    FileDialogRunner runner = CurrentFileDialogRunner();
    // When a runner is set, it replaces both common dialogs.
    BOOL chosen = runner ? runner(&dialog) : save ? ::GetSaveFileNameA(&dialog) : ::GetOpenFileNameA(&dialog);
    if (!chosen) return;
    if (!save) {
        RestoreLayoutFile(path);
        return;
    }
    // On failure, the error is shown and the menu is left unchanged.
    if (!m_layout->manager->SaveToFile(path)) {
        ShowMessage(m_hWnd, FormatText(IDS_LAYOUT_SAVE_FAILED, {path}), MB_OK | MB_ICONERROR);
        return;
    }
    // The menu is rebuilt only when the file was saved directly in the layouts folder. The part
    // before the last backslash is compared with that folder.
    std::string written(path);
    size_t slash = written.find_last_of('\\');
    if (slash != std::string::npos && SameFolder(written.substr(0, slash), folder)) BuildLayoutMenu();
}

void CMainFrame::OnLayoutFromMenu(WORD id) {
    // An id below ID_LAYOUT_FIRST becomes a huge index and fails the size check.
    size_t k = id - ID_LAYOUT_FIRST;
    // The list is refreshed only by BuildLayoutMenu, so a file removed since then is still passed
    // to RestoreLayoutFile.
    if (m_layout && k < m_layout->files.size()) RestoreLayoutFile(m_settings.Folders().Of(kFolderUi) + "\\" + m_layout->files[k]);
}
