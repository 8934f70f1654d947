/*
 * Runs the modeless find-in-files dialog: Open creates it on the heap, takes the editor's find
 * text into the shared preferences and shows it. OnInitDialog fills the find, types and folder
 * boxes from their MRU stores and adds defaults from the active document's path when a history is
 * empty. It also sets the check boxes and the pane choice from the preferences. Find reads the
 * controls back, records the histories, closes the dialog and hands a copy of the request to the
 * runner, which searches into the chosen results pane. Browse picks a folder with the shell's
 * browser, starting from the typed folder when it exists.
 */
#include "FindInFilesDialog.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <dovari.h>

#include <cstring>
#include <string>

#include "FindInFilesRunner.h"
#include "FindResultsPane.h"
#include "ResourceText.h"
#include "SearchDefaults.h"
#include "SearchHistory.h"
#include "UiSeams.h"

namespace {

// Returns the edit control inside a combo box, or null when the combo box does not answer
// CB_GETCOMBOBOXINFO; cbSize must be set before the call.
HWND ComboEdit(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return ::SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) ? info.hwndItem : nullptr;
}

void CheckBox(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Reaches the browser's callback through BROWSEINFOA::lParam; it lives on OnBrowse's stack, which
// outlasts the modal browse.
struct BrowseStart {
    std::string title;
    std::string folder;
};

// When the browser starts, it selects the given folder if one was set. On each selection change,
// its status text shows the title, a blank line and the chosen path, which stays empty when the
// item has no file-system path.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM lParam, LPARAM data) {
    const auto* start = reinterpret_cast<const BrowseStart*>(data);
    if (message == BFFM_INITIALIZED && !start->folder.empty()) {
        ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(start->folder.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH] = {};
        ::SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path);
        const std::string status = start->title + "\r\n\r\n" + path;
        ::SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(status.c_str()));
    }
    return 0;
}

}  // namespace

CFindInFilesDialog::CFindInFilesDialog(IFindInFilesHost& host, ISearchHost& searchHost, CSearchButtonsGate& gate,
                                       SearchPreferences& preferences)
    : CSearchDialog(searchHost, gate), m_host(host), m_preferences(preferences) {}

HWND CFindInFilesDialog::Open(HWND owner, IFindInFilesHost& host, ISearchHost& searchHost, CSearchButtonsGate& gate,
                              SearchPreferences& preferences) {
    auto* dialog = new CFindInFilesDialog(host, searchHost, gate, preferences);
    // The find text is put into the preferences before Show, so OnInitDialog finds it there.
    TakeFindTextFromEditor(searchHost, preferences);
    return Show(dialog, owner, IDD_FIND_IN_FILES);
}

LRESULT CFindInFilesDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    AttachToMessageLoop();
    const HWND find = GetDlgItem(IDC_SEARCH_FIND_TEXT);
    const HWND types = GetDlgItem(IDC_FIF_TYPES);
    const HWND folder = GetDlgItem(IDC_FIF_FOLDER);
    // Each box's list comes from its MRU store; the stores are kept so that OnFind can add new
    // entries and CloseHistories can close them.
    m_findHistory = FillComboFromMru(kFindHistoryKey, find);
    m_typesHistory = FillComboFromMru(kFindTypeHistoryKey, types);
    m_folderHistory = FillComboFromMru(kFindWhereHistoryKey, folder);
    if (const HWND edit = ComboEdit(folder)) ::SHAutoComplete(edit, SHACF_FILESYSTEM);

    const std::string document = m_host.ActiveDocumentPath();
    if (!document.empty()) {
        // Document defaults are offered only when a box's history is empty, so a used box keeps
        // its list; the folder default is skipped when DefaultFolder gives nothing.
        if (m_typesHistory.Entries().empty())
            ::SendMessageA(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DefaultFileTypes(document).c_str()));
        const std::string documentFolder = DefaultFolder(document);
        if (m_folderHistory.Entries().empty() && !documentFolder.empty())
            ::SendMessageA(folder, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(documentFolder.c_str()));
    }

    const SearchPreferences& options = m_preferences;
    CheckBox(m_hWnd, IDC_SEARCH_MATCH_CASE, options.matchCase);
    CheckBox(m_hWnd, IDC_SEARCH_WHOLE_WORD, options.wholeWord);
    CheckBox(m_hWnd, IDC_FIF_SUBFOLDERS, options.subfolders);
    ::CheckRadioButton(m_hWnd, IDC_FIF_PANE1, IDC_FIF_PANE2, options.secondPane ? IDC_FIF_PANE2 : IDC_FIF_PANE1);

    // A find text from the preferences takes precedence; otherwise the first history entry is
    // selected. The types and folder boxes always show their first entry.
    if (!options.findText.empty())
        ::SetWindowTextA(find, options.findText.c_str());
    else
        ::SendMessageA(find, CB_SETCURSEL, 0, 0);
    ::SendMessageA(types, CB_SETCURSEL, 0, 0);
    ::SendMessageA(folder, CB_SETCURSEL, 0, 0);
    ::SetFocus(find);
    ::ShowWindow(m_hWnd, SW_SHOW);
    return FALSE;  // the focus is set
}

void CFindInFilesDialog::ReadOptions() {
    SearchPreferences& options = m_preferences;
    options.matchCase = ::IsDlgButtonChecked(m_hWnd, IDC_SEARCH_MATCH_CASE) != 0;
    options.wholeWord = ::IsDlgButtonChecked(m_hWnd, IDC_SEARCH_WHOLE_WORD) != 0;
    options.subfolders = ::IsDlgButtonChecked(m_hWnd, IDC_FIF_SUBFOLDERS) != 0;
    // The two pane choices are radio buttons, so pane 2 is read as "pane 1 not checked".
    options.secondPane = !::IsDlgButtonChecked(m_hWnd, IDC_FIF_PANE1);
    // Each box's text is read up to a fixed length: kFindTextSize for the find text, MAX_PATH for
    // the types and the folder.
    options.findText = ReadComboText(GetDlgItem(IDC_SEARCH_FIND_TEXT), kFindTextSize);
    m_fileTypes = ReadComboText(GetDlgItem(IDC_FIF_TYPES), MAX_PATH);
    m_folder = ReadComboText(GetDlgItem(IDC_FIF_FOLDER), MAX_PATH);
}

FindInFilesRequest CFindInFilesDialog::Request() const {
    FindInFilesRequest request;
    request.findText = m_preferences.findText;
    request.fileTypes = m_fileTypes;
    request.folder = m_folder;
    request.wholeWord = m_preferences.wholeWord;
    request.matchCase = m_preferences.matchCase;
    request.subfolders = m_preferences.subfolders;
    request.summaryFormat = LoadText(IDS_FIND_IN_FILES_DONE);
    request.skippedFormat = LoadText(IDS_FIND_IN_FILES_SKIPPED);
    return request;
}

LRESULT CFindInFilesDialog::OnFind(WORD, WORD, HWND, bool&) {
    ReadOptions();
    if (m_preferences.findText.empty()) {
        // Nothing to search for: said so, and the dialog stays.
        ShowMessage(m_hWnd, FormatText(IDS_STRING_NOT_FOUND, {"(empty)"}), MB_ICONINFORMATION);
        ::SetFocus(GetDlgItem(IDC_SEARCH_FIND_TEXT));
        return 0;
    }
    // Histories grow only for a search that goes ahead, that is, once the find text is known to be
    // non-empty.
    m_findHistory.Add(m_preferences.findText);
    m_folderHistory.Add(m_folder);
    m_typesHistory.Add(m_fileTypes);
    Close();
    // The worker gets its own copy; the pane is shown and emptied here, on
    // the thread that owns it.
    const FindInFilesRequest request = Request();
    // When no pane can be shown, nothing is searched.
    if (CFindResultsPane* pane = m_host.ShowFindResultsPane(m_preferences.secondPane)) {
        CFindInFilesRunner& runner = m_host.SearchRunner();
        // Stopping before Clear keeps the old search's lines out of the emptied pane; Start then
        // writes into the same pane window.
        runner.StopSearchesInto(pane->m_hWnd);
        pane->Clear();
        runner.Start(request, pane->m_hWnd);
    }
    return 0;
}

LRESULT CFindInFilesDialog::OnBrowse(WORD, WORD, HWND, bool&) {
    BrowseStart start{LoadText(IDS_BROWSE_FOLDER), {}};
    const std::string folder = ReadComboText(GetDlgItem(IDC_FIF_FOLDER), MAX_PATH);
    // The browser starts at the typed folder only when that folder exists.
    if (::CheckFileExists(folder.c_str())) start.folder = folder;
    BROWSEINFOA info{};
    info.hwndOwner = m_hWnd;
    info.lpszTitle = start.title.c_str();
    info.ulFlags = 0x241;  // file-system folders only, new dialog style, no new-folder button
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&start);
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&info);
    // Null means nothing was chosen, and the folder box is left as it was.
    if (!chosen) return 0;
    char path[MAX_PATH] = {};
    // The box changes only when the choice has a file-system path; the shell's item list is freed
    // with CoTaskMemFree either way.
    if (::SHGetPathFromIDListA(chosen, path)) ::SetDlgItemTextA(m_hWnd, IDC_FIF_FOLDER, path);
    ::CoTaskMemFree(chosen);
    return 0;
}

// Overrides CSearchDialog's hook to close the three MRU stores filled in OnInitDialog.
void CFindInFilesDialog::CloseHistories() {
    m_findHistory.Close();
    m_typesHistory.Close();
    m_folderHistory.Close();
}
