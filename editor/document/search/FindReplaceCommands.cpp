/*
 * Runs the find-next, find-word and tab conversion commands of one view from a static command
 * table. Finds build their request from the shared preferences, so a word taken at the caret stays
 * the find text for later finds; an empty find text, or no word, opens the find dialog instead.
 * Tabs to spaces rewrites leading blanks line by line, and spaces to tabs repeats a
 * regular-expression Replace All, each inside one undo action.
 */
#include "FindReplaceCommands.h"

#include <algorithm>

#include "EditorView.h"
#include "resource.h"

CSearchHooks::CSearchHooks(CEditorView& view, SearchPreferences& preferences, unsigned ansiCodePage)
    : m_search(view, ansiCodePage), m_preferences(preferences) {}

CommandTable<CSearchHooks> CSearchHooks::Commands() {
    using S = CSearchHooks;
    static const CommandRow<CSearchHooks> kCommands[] = {
        {ID_SEARCH_FIND_NEXT, ID_SEARCH_FIND_PREV, &S::OnFindNext},
        {ID_SEARCH_NEXT_WORD, ID_SEARCH_PREV_WORD, &S::OnFindWord},
        {ID_EDIT_TABS_TO_SPACES, &S::TabsToSpaces},
        {ID_EDIT_SPACES_TO_TABS, &S::SpacesToTabs},
    };
    return kCommands;
}

// The hooks search their own view.
bool CSearchHooks::OnCommand(CEditorView&, WORD id) { return RunCommand(Commands(), *this, id); }

CommandState CSearchHooks::StateOfCommand(CEditorView&, WORD id) { return CommandStateOf(Commands(), *this, id); }

void CSearchHooks::OnFindNext(WORD id) { FindNext(id == ID_SEARCH_FIND_PREV); }

void CSearchHooks::OnFindWord(WORD id) { FindWord(id == ID_SEARCH_PREV_WORD); }

// The main frame's Find command opens the find dialog.
void CSearchHooks::OpenFindDialog() const {
    // The command is posted to the top-level window, so this returns before the dialog opens.
    const HWND frame = ::GetAncestor(m_search.View().Window(), GA_ROOT);
    if (frame) ::PostMessageA(frame, WM_COMMAND, ID_SEARCH_FIND, 0);
}

void CSearchHooks::FindNext(bool flip) {
    if (m_preferences.findText.empty()) {
        OpenFindDialog();
        return;
    }
    SearchRequest request = RequestFrom(m_preferences);
    if (flip) request.down = !request.down;
    const Expected<FindResult> result = m_search.Find(request);
    // A failed find has already shown its own notice, and a wrap is told by Find, so only not
    // found is told here.
    if (result && *result == FindResult::NotFound)
        m_search.Notify(IDS_STRING_NOT_FOUND, m_preferences.findText.c_str(), MB_OK);
}

void CSearchHooks::FindWord(bool flip) {
    std::optional<std::string> word = m_search.WordAsFindText();
    if (!word) {
        OpenFindDialog();
        return;
    }
    m_preferences.findText = std::move(*word);
    FindNext(flip);
}

// Per line, so that each tab reaches the next tab stop.
void CSearchHooks::TabsToSpaces() {
    CEditorView& view = m_search.View();
    const sptr_t width = view.Send(SCI_GETTABWIDTH);
    if (width < 1) return;
    const sptr_t lines = view.Send(SCI_GETLINECOUNT);
    view.Send(SCI_BEGINUNDOACTION);
    for (sptr_t line = 0; line < lines; ++line) {
        const sptr_t start = view.Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line));
        sptr_t position = start, column = 0;
        bool tab = false;
        // Stops at the first character that is neither space nor tab, the line end included.
        for (;; ++position) {
            const sptr_t ch = view.Send(SCI_GETCHARAT, static_cast<uptr_t>(position));
            if (ch == ' ') {
                ++column;
            } else if (ch == '\t') {
                // A tab moves to the next multiple of width: with width 4, column 2 becomes 4, and
                // column 4 becomes 8.
                column = (column / width + 1) * width;
                tab = true;
            } else {
                break;
            }
        }
        // A line indented with spaces alone is left as it is.
        if (!tab) continue;
        const std::string blanks(static_cast<size_t>(column), ' ');
        // The whole leading run, its spaces too, becomes blanks up to the final column.
        view.Send(SCI_SETTARGETRANGE, static_cast<uptr_t>(start), position);
        view.Send(SCI_REPLACETARGET, blanks.size(), reinterpret_cast<sptr_t>(blanks.data()));
    }
    view.Send(SCI_ENDUNDOACTION);
}

void CSearchHooks::SpacesToTabs() {
    CEditorView& view = m_search.View();
    const sptr_t width = view.Send(SCI_GETTABWIDTH);
    // A width of 0 would match empty and add tabs for ever.
    if (width < 1) return;
    SearchRequest own;
    own.regex = true;
    own.wrap = true;
    own.findText = "^\\(\t*\\)" + std::string(static_cast<size_t>(width), ' ');
    // Kept within the find-text size, with room for its NUL.
    own.findText.resize(std::min(own.findText.size(), kFindTextSize - 1));
    own.replaceText = "\\1\t";
    view.Send(SCI_BEGINUNDOACTION);
    // Each pass turns one width of spaces after the leading tabs into a tab: with width 4, eight
    // spaces become a tab and four spaces, then two tabs; the third pass replaces nothing and the
    // loop ends, as it does on a stopped search.
    for (;;) {
        const Expected<int> replaced = m_search.ReplaceAll(own);
        if (!replaced || *replaced <= 0) break;
    }
    view.Send(SCI_ENDUNDOACTION);
}
