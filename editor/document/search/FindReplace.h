#pragma once
// Find, replace and mark-all in one editor view, each for one search
// request. The view's search keeps the run state: the run of finds, so that
// it can tell when a run comes back to its first match, and whether the
// selection is a match the next Replace may replace.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Outcome.h"
#include "RegexSearch.h"
#include "SearchRequest.h"

class CEditorView;

// What a find found.
enum class FindResult {
    EmptyText,  // nothing to find
    NotFound,
    Found,    // and selected
    Wrapped,  // back at the first match of the run (IDS_FIND_WRAPPED shown)
};

class CViewSearch {
public:
    // The texts of a request are in ansiCodePage; notices are the editor's
    // message boxes (ShowMessage).
    explicit CViewSearch(CEditorView& view, unsigned ansiCodePage = ::GetACP());

    // A failure is a regular-expression search the user stopped, that the
    // text changed under, or whose pattern does not compile: nothing was
    // changed, and the notice was shown. Likewise for the others.
    Expected<FindResult> Find(const SearchRequest& request);
    // Replaces the selection when the last find selected it and it still is
    // a match, then finds.
    Expected<FindResult> ReplaceOnce(const SearchRequest& request);
    // Bookmarks every line holding a match, once; a stop is told.
    void MarkAll(const SearchRequest& request);
    // The number of replacements, in one undo action.
    Expected<int> ReplaceAll(const SearchRequest& request);
    // Whether the next Replace may replace the selection: the last find
    // found it, and the find dialog has not read new options since.
    bool ReplacePending() const { return m_replacePending; }
    void ForgetReplacement() { m_replacePending = false; }

    // The search or replacement text as the component holds it: in UTF-8
    // for a UTF-8 document, then unescaped.
    std::string SearchBytes(const std::string& text, const SearchRequest& request) const;
    // A text of the document (the word at the caret) in the ANSI code page,
    // cut to fit size bytes with its NUL.
    void ToAnsi(const std::string& documentText, char* buffer, size_t size) const;
    // The selection, or the word at the caret, as a find text: in the ANSI
    // code page and cut to fit; none when there is neither.
    std::optional<std::string> WordAsFindText() const;

    // Shows string id formatted with argument, captioned "Tarnwick".
    void Notify(UINT id, const char* argument, UINT flags) const;

    CEditorView& View() const { return m_view; }

private:
    bool IsUtf8() const;
    // IDS_SEARCH_STOPPED, IDS_SEARCH_ABANDONED, or IDS_REGEX_INVALID with
    // the find text as the user wrote it.
    void NotifyStopped(std::optional<SearchStop> reason, const SearchRequest& request) const;

    CEditorView& m_view;
    unsigned m_ansiCodePage;
    int m_flags = 0;
    bool m_down = true;
    FindResult m_result = FindResult::NotFound;
    int m_foundPosition = -1;
    int m_seriesStart = -1;
    bool m_replacePending = false;
};
