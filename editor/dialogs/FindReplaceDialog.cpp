/*
 * Runs the modeless find and replace dialogs. Open makes the object, takes the find text from the
 * editor and shows the window; WM_INITDIALOG fills the boxes from the shared SearchPreferences and
 * the MRU histories. Each button reads the boxes back into those preferences, records the texts in
 * the histories, and hands a request built from them to the active view's search. Replace stores
 * the options without ReadOptions, so the view keeps the replacement its last find left pending.
 * The token and tag buttons pop up menus whose commands insert text into the combo boxes.
 */
#include "FindReplaceDialog.h"

#include <cstring>
#include <string>

#include "CenterOnOwner.h"
#include "EditorView.h"
#include "ResourceText.h"
#include "SearchHistory.h"
#include "UiSeams.h"

CFindReplaceDialog::CFindReplaceDialog(Kind kind, ISearchHost& host, CSearchButtonsGate& gate,
                                       SearchPreferences& preferences)
    : CSearchDialog(host, gate), m_kind(kind), m_preferences(preferences) {}

HWND CFindReplaceDialog::Open(Kind kind, HWND owner, ISearchHost& host, CSearchButtonsGate& gate,
                              SearchPreferences& preferences) {
    // From here on the object is held by its window, not by the caller; the header says it deletes
    // itself once the window is gone.
    auto* dialog = new CFindReplaceDialog(kind, host, gate, preferences);
    // The selection, or the word at the caret, is what to find.
    TakeFindTextFromEditor(host, preferences);
    // The kind picks the template: IDD_FIND, or IDD_REPLACE with its extra replace box and scope
    // buttons.
    return Show(dialog, owner, kind == kFind ? IDD_FIND : IDD_REPLACE);
}

LRESULT CFindReplaceDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    AttachToMessageLoop();
    CenterOnOwner(m_hWnd);
    const SearchPreferences& options = m_preferences;
    m_findHistory = FillComboFromMru(kFindHistoryKey, GetDlgItem(IDC_SEARCH_FIND_TEXT));
    if (m_kind == kReplace) {
        m_replaceHistory = FillComboFromMru(kReplaceHistoryKey, GetDlgItem(IDC_SEARCH_REPLACE_TEXT));
        // A scope no dialog sets shows as the document.
        const int scope = options.scope == ReplaceScope::Selection      ? IDC_SEARCH_SCOPE_SELECTION
                          : options.scope == ReplaceScope::AllDocuments ? IDC_SEARCH_SCOPE_ALL
                                                                        : IDC_SEARCH_SCOPE_FILE;
        ::CheckRadioButton(m_hWnd, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, scope);
        if (!options.replaceText.empty())
            ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_REPLACE_TEXT, options.replaceText.c_str());
    }
    if (!options.findText.empty()) ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_FIND_TEXT, options.findText.c_str());
    const auto check = [this](int id, bool on) { ::CheckDlgButton(m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); };
    check(IDC_SEARCH_MATCH_CASE, options.matchCase);
    check(IDC_SEARCH_WHOLE_WORD, options.wholeWord);
    check(IDC_SEARCH_REGEX, options.regex);
    check(IDC_SEARCH_BACKSLASH, options.backslashEscapes);
    check(IDC_SEARCH_UP, !options.down);
    bool handled = true;
    // The regex box's handler is called directly, so the token and tag buttons start enabled only
    // when the regex box is checked.
    OnRegexBox(0, 0, nullptr, handled);
    ::SetFocus(GetDlgItem(IDC_SEARCH_FIND_TEXT));
    ::ShowWindow(m_hWnd, SW_SHOW);
    return FALSE;  // the focus is set
}

void CFindReplaceDialog::ReadOptions() {
    StoreOptions();
    // The options are stored first; only then does the active view, if there is one, drop its
    // pending replacement.
    if (CViewSearch* search = m_searchHost.ActiveSearch()) search->ForgetReplacement();
}

SearchRequest CFindReplaceDialog::StoreOptions() {
    SearchPreferences& options = m_preferences;
    const auto checked = [this](int id) { return ::IsDlgButtonChecked(m_hWnd, id) != 0; };
    // A search from a dialog comes round the document's end.
    options.wrap = true;
    options.matchCase = checked(IDC_SEARCH_MATCH_CASE);
    options.wholeWord = checked(IDC_SEARCH_WHOLE_WORD);
    options.regex = checked(IDC_SEARCH_REGEX);
    options.backslashEscapes = checked(IDC_SEARCH_BACKSLASH);
    options.down = !checked(IDC_SEARCH_UP);
    // The All button wins over Selection, and neither checked gives Document.
    if (m_kind == kReplace) {
        options.scope = checked(IDC_SEARCH_SCOPE_ALL)         ? ReplaceScope::AllDocuments
                        : checked(IDC_SEARCH_SCOPE_SELECTION) ? ReplaceScope::Selection
                                                              : ReplaceScope::Document;
        options.replaceText = ReadComboText(GetDlgItem(IDC_SEARCH_REPLACE_TEXT), kFindTextSize);
    }
    // The find text is read last; RequestFrom then builds the request from every option just
    // stored.
    options.findText = ReadComboText(GetDlgItem(IDC_SEARCH_FIND_TEXT), kFindTextSize);
    return RequestFrom(options);
}

void CFindReplaceDialog::Message(UINT id, const char* text, int number) const {
    // With text, the resource is formatted with that text; with null text, the number is formatted
    // in decimal instead. For example, IDS_REPLACED_COUNT with 3 formats "3".
    const std::string message = text ? FormatText(id, {text}) : FormatText(id, {std::to_string(number)});
    ShowMessage(m_hWnd, message, MB_ICONINFORMATION);
}

void CFindReplaceDialog::AddHistory(bool withReplace) {
    m_findHistory.Add(m_preferences.findText);
    if (withReplace) m_replaceHistory.Add(m_preferences.replaceText);
}

LRESULT CFindReplaceDialog::OnFind(WORD, WORD, HWND, bool&) {
    ReadOptions();
    // ReadOptions has just stored the boxes, so this request matches the one StoreOptions would
    // return.
    const SearchRequest request = RequestFrom(m_preferences);
    AddHistory(false);
    CViewSearch* search = m_searchHost.ActiveSearch();
    // With no active view the result counts as not found, so the not-found message still shows.
    const Expected<FindResult> result = search ? search->Find(request) : FindResult::NotFound;
    if (!result) return 0;  // stopped: the view has said so
    // A find that came round the document's end counts as found.
    if (*result == FindResult::Found || *result == FindResult::Wrapped) {
        if (m_searchHost.CloseFindDialogsAfterFind()) Close();
        return 0;
    }
    // An empty find text shows as "(empty)" in the message.
    Message(IDS_STRING_NOT_FOUND, request.findText.empty() ? "(empty)" : request.findText.c_str(), 0);
    ::SetFocus(GetDlgItem(IDC_SEARCH_FIND_TEXT));
    return 0;
}

LRESULT CFindReplaceDialog::OnMark(WORD, WORD, HWND, bool&) {
    ReadOptions();
    if (CViewSearch* search = m_searchHost.ActiveSearch()) search->MarkAll(RequestFrom(m_preferences));
    return 0;
}

LRESULT CFindReplaceDialog::OnReplace(WORD, WORD, HWND, bool&) {
    // The document keeps the replacement its last find left pending; the
    // search checks the selection itself before it replaces.
    const SearchRequest request = StoreOptions();
    AddHistory(true);
    if (CViewSearch* search = m_searchHost.ActiveSearch()) IgnoreFailure(search->ReplaceOnce(request));
    return 0;
}

LRESULT CFindReplaceDialog::OnReplaceAll(WORD, WORD, HWND, bool&) {
    ReadOptions();
    const SearchRequest request = RequestFrom(m_preferences);
    AddHistory(true);
    // For all documents, ForEachSearch gets false from the callback when a ReplaceAll fails, which
    // stops the walk. No count is shown in this case.
    if (request.scope == ReplaceScope::AllDocuments) {
        // A stop (Esc) in one document stops the whole command, not only
        // that document's part of it.
        m_searchHost.ForEachSearch([&request](CViewSearch& search) { return !search.ReplaceAll(request).Failed(); });
    } else if (CViewSearch* search = m_searchHost.ActiveSearch()) {
        const Expected<int> count = search->ReplaceAll(request);
        // A failed count shows no message.
        if (count) Message(IDS_REPLACED_COUNT, nullptr, *count);
    }
    // The dialog closes after Replace All in every case, including a failure.
    Close();
    return 0;
}

LRESULT CFindReplaceDialog::OnRegexBox(WORD, WORD, HWND, bool&) {
    const BOOL on = ::IsDlgButtonChecked(m_hWnd, IDC_SEARCH_REGEX) == BST_CHECKED;
    ::EnableWindow(GetDlgItem(IDC_SEARCH_FIND_TOKENS), on);
    // The tags button is enabled only where the dialog has one.
    if (const HWND tags = GetDlgItem(IDC_SEARCH_TAGS)) ::EnableWindow(tags, on);
    return 0;
}

LRESULT CFindReplaceDialog::OnTokenButton(WORD, WORD id, HWND button, bool&) {
    // The button that sent the command picks the menu: tags or regex tokens.
    const HMENU resource = ::LoadMenuA(::GetModuleHandleA(nullptr),
                                       MAKEINTRESOURCEA(id == IDC_SEARCH_TAGS ? IDR_MENU_TAGS : IDR_MENU_REGEX));
    if (!resource) return 0;
    RECT rect{};
    ::GetWindowRect(button ? button : GetDlgItem(id), &rect);
    ::TrackPopupMenu(::GetSubMenu(resource, 0), TPM_LEFTALIGN | TPM_TOPALIGN, rect.right, rect.top, 0, m_hWnd,
                     nullptr);
    ::DestroyMenu(resource);
    return 0;
}

LRESULT CFindReplaceDialog::OnToken(WORD, WORD id, HWND, bool&) {
    std::string token;
    // GetRegexToken fills token and returns an offset, which goes with it to InsertComboText.
    const int offset = GetRegexToken(id, token);
    if (!token.empty()) InsertComboText(GetDlgItem(IDC_SEARCH_FIND_TEXT), token.c_str(), offset);
    return 0;
}

LRESULT CFindReplaceDialog::OnTag(WORD, WORD id, HWND, bool&) {
    // Only the replace dialog has a replace box to insert into.
    if (m_kind != kReplace) return 0;
    char tag[4];
    ::wsprintfA(tag, "\\%d", id - ID_TAG_FIRST + 1);
    InsertComboText(GetDlgItem(IDC_SEARCH_REPLACE_TEXT), tag, 0);
    return 0;
}

void CFindReplaceDialog::CloseHistories() {
    // Both histories are closed, including the replace one that the find dialog never fills.
    m_findHistory.Close();
    m_replaceHistory.Close();
}
