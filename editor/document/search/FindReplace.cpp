#include "FindReplace.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "EditorView.h"
#include "FindReplaceEscapes.h"
#include "QuietChanges.h"
#include "RegexSearch.h"
#include "ReplaceAllBatches.h"
#include "ReplaceAllUndo.h"
#include "ResourceText.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

int SearchFlags(const SearchRequest& request) {
    int flags = 0;
    if (request.wholeWord) flags |= SCFIND_WHOLEWORD;
    if (request.matchCase) flags |= SCFIND_MATCHCASE;
    if (request.regex) flags |= SCFIND_REGEXP;
    return flags;
}

// Runs search with a watch of its own, which is gone (with the status text
// of a long search) before the stop's notice is shown; stop: why it stopped.
template <class Result, class Search>
Result Watched(const CEditorView& view, std::optional<SearchStop>& stop, const Search& search) {
    CSearchWatch watch(view);
    Result result = search(watch);
    stop = watch.StopReason();
    return result;
}

}  // namespace

CViewSearch::CViewSearch(CEditorView& view, unsigned ansiCodePage) : m_view(view), m_ansiCodePage(ansiCodePage) {}

bool CViewSearch::IsUtf8() const { return m_view.Send(SCI_GETCODEPAGE) == SC_CP_UTF8; }

// The conversion comes first, so that escapes stay raw bytes.
std::string CViewSearch::SearchBytes(const std::string& text, const SearchRequest& request) const {
    std::string bytes(text);
    if (IsUtf8()) bytes = ::ToAnsi(ToWide(bytes, m_ansiCodePage), CP_UTF8);
    return UnescapePattern(bytes, request.backslashEscapes, request.regex);
}

std::optional<std::string> CViewSearch::WordAsFindText() const {
    char word[kFindTextSize];
    if (!m_view.GetSelectedOrWordText(word, sizeof(word))) return std::nullopt;
    // The word is in the document's encoding; the find text is ANSI text.
    char text[kFindTextSize];
    ToAnsi(word, text, sizeof(text));
    return std::string(text);
}

void CViewSearch::ToAnsi(const std::string& documentText, char* buffer, size_t size) const {
    if (size == 0) return;
    std::wstring wide = ToWide(documentText, IsUtf8() ? CP_UTF8 : m_ansiCodePage);
    std::string text = ::ToAnsi(wide, m_ansiCodePage);
    // Drop whole characters until it fits.
    while (text.size() >= size && !wide.empty()) {
        wide.pop_back();
        text = ::ToAnsi(wide, m_ansiCodePage);
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = '\0';
}

void CViewSearch::Notify(UINT id, const char* argument, UINT flags) const {
    const std::string text = argument ? FormatText(id, {argument}) : LoadText(id);
    ShowMessage(m_view.Window(), text, flags);
}

void CViewSearch::NotifyStopped(std::optional<SearchStop> reason, const SearchRequest& request) const {
    switch (reason.value_or(SearchStop::User)) {
    case SearchStop::User: Notify(IDS_SEARCH_STOPPED, nullptr, MB_ICONINFORMATION); break;
    case SearchStop::TextChanged: Notify(IDS_SEARCH_ABANDONED, nullptr, MB_ICONINFORMATION); break;
    case SearchStop::BadPattern: Notify(IDS_REGEX_INVALID, request.findText.c_str(), MB_ICONWARNING); break;
    // The close that stopped it follows, and says all there is to say.
    case SearchStop::Closing: break;
    }
}

Expected<FindResult> CViewSearch::Find(const SearchRequest& request) {
    const std::string pattern = SearchBytes(request.findText, request);
    if (pattern.empty()) return FindResult::EmptyText;
    const auto [selectionStart, selectionEnd] = m_view.GetSelection();
    const int flags = SearchFlags(request);
    const bool down = request.down;
    const bool run = flags == m_flags && down == m_down && selectionStart == m_foundPosition;

    const sptr_t length = m_view.Send(SCI_GETLENGTH);
    // Upward the component finds only a match that lies wholly inside the
    // target: it starts at the selection start, so that a match ending there
    // (the one right before a selected match too) is found. An empty match
    // would be the selection again: then from one before.
    const auto search = [&](CSearchWatch& watch) -> Expected<sptr_t> {
        Expected<CViewFinder> finder = CViewFinder::Make(m_view, pattern, flags, &watch);
        if (!finder) return finder.Reason();
        Expected<sptr_t> found = down ? finder->Search(selectionEnd, length) : finder->Search(selectionStart, 0);
        if (found && !down && *found == selectionStart && m_view.Send(SCI_GETTARGETEND) == selectionEnd)
            found = selectionStart > 0 ? finder->Search(selectionStart - 1, 0) : Expected<sptr_t>(-1);
        if (found && *found < 0 && request.wrap) found = down ? finder->Search(0, length) : finder->Search(length, 0);
        return found;
    };
    std::optional<SearchStop> stop;
    const Expected<sptr_t> found = Watched<Expected<sptr_t>>(m_view, stop, search);
    if (!found) {
        // As if the find had not been asked for: selection, run and the
        // pending replacement stay.
        NotifyStopped(stop, request);
        return found.Reason();
    }

    m_replacePending = false;
    if (!run) {
        m_result = FindResult::NotFound;
        m_foundPosition = -1;
        m_flags = flags;
        m_down = down;
    }
    FindResult result = FindResult::NotFound;
    if (*found >= 0) {
        const int start = static_cast<int>(m_view.Send(SCI_GETTARGETSTART));
        const int end = static_cast<int>(m_view.Send(SCI_GETTARGETEND));
        if (run && m_result == FindResult::Found && start == m_seriesStart) {
            result = FindResult::Wrapped;
        } else {
            m_view.EnsureLinesVisible(start, end);
            m_view.Send(SCI_SETSEL, static_cast<uptr_t>(start), end);
            result = FindResult::Found;
        }
        m_replacePending = true;
        m_foundPosition = start;
    } else {
        m_foundPosition = -1;
    }
    m_result = result;
    if (!run) m_seriesStart = m_view.GetSelection().first;
    if (result == FindResult::Wrapped) Notify(IDS_FIND_WRAPPED, nullptr, MB_ICONINFORMATION);
    return result;
}

Expected<FindResult> CViewSearch::ReplaceOnce(const SearchRequest& request) {
    if (m_replacePending) {
        const std::string pattern = SearchBytes(request.findText, request);
        const auto [start, end] = m_view.GetSelection();
        // The selection may have moved since the find: replace it only
        // while it still is a match, which also gives the regex groups.
        const auto replace = [&](CSearchWatch& watch) -> Status {
            Expected<CViewFinder> finder = CViewFinder::Make(m_view, pattern, SearchFlags(request), &watch);
            if (!finder) return finder.Reason();
            if (pattern.empty()) return Status::Done();
            const Expected<sptr_t> found = finder->Search(start, end);
            if (!found) return found.Reason();
            if (*found != start || m_view.Send(SCI_GETTARGETEND) != end) return Status::Done();
            const std::string text = Substitute(m_view, *finder, SearchBytes(request.replaceText, request));
            m_view.Send(SCI_REPLACETARGET, text.size(), reinterpret_cast<sptr_t>(text.data()));
            m_view.Send(SCI_SETSEL, static_cast<uptr_t>(start + static_cast<sptr_t>(text.size())), start);
            return Status::Done();
        };
        std::optional<SearchStop> stop;
        const Status replaced = Watched<Status>(m_view, stop, replace);
        if (replaced.Failed()) {
            NotifyStopped(stop, request);
            return replaced.Reason();
        }
        m_replacePending = false;
    }
    return Find(request);
}

void CViewSearch::MarkAll(const SearchRequest& request) {
    const std::string pattern = SearchBytes(request.findText, request);
    if (pattern.empty()) return;
    const sptr_t length = m_view.Send(SCI_GETLENGTH);
    const sptr_t lines = m_view.Send(SCI_GETLINECOUNT);
    // After a match the search moves on to the next line: one bookmark per
    // line, and the step never depends on the pattern's length. The lines
    // are marked once all are found, so that a stopped search marks none.
    std::vector<sptr_t> marked;
    const auto findLines = [&](CSearchWatch& watch) -> Status {
        Expected<CViewFinder> finder = CViewFinder::Make(m_view, pattern, SearchFlags(request), &watch);
        if (!finder) return finder.Reason();
        sptr_t from = 0;
        while (from <= length) {
            const Expected<sptr_t> found = finder->Search(from, length);
            if (!found) return found.Reason();
            if (*found < 0) break;
            const sptr_t line = m_view.Send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(*found));
            marked.push_back(line);
            if (line + 1 >= lines) break;
            from = m_view.Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line + 1));
        }
        return Status::Done();
    };
    std::optional<SearchStop> stop;
    const Status found = Watched<Status>(m_view, stop, findLines);
    if (found.Failed()) {
        NotifyStopped(stop, request);
        return;
    }
    for (const sptr_t line : marked)
        if (!(m_view.Send(SCI_MARKERGET, static_cast<uptr_t>(line)) & (1 << kBookmarkMarker)))
            m_view.Send(SCI_MARKERADD, static_cast<uptr_t>(line), kBookmarkMarker);
}

Expected<int> CViewSearch::ReplaceAll(const SearchRequest& request) {
    const std::string pattern = SearchBytes(request.findText, request);
    if (pattern.empty()) return 0;
    const std::string replacement = SearchBytes(request.replaceText, request);
    const bool inSelection = request.scope == ReplaceScope::Selection;

    // Held back only once the edit begins; once it has taken long the window
    // is shown as it goes.
    std::optional<CQuietChanges> quiet;
    CSearchWatch watch(m_view, [&quiet] {
        if (quiet) quiet->ResumePainting();
    });
    sptr_t last = 0;
    sptr_t rangeStart = 0, rangeEnd = 0;
    bool replaced = false;  // the selection or the caret follows the replacements
    const auto replaceAll = [&]() -> Expected<int> {
        // A pattern that does not compile is told before anything else.
        Expected<CViewFinder> made = CViewFinder::Make(m_view, pattern, SearchFlags(request), &watch);
        if (!made) return made.Reason();
        const CViewFinder& finder = *made;
        // The component leaves a read-only text as it is but would still
        // answer each replacement as made.
        if (m_view.Send(SCI_GETREADONLY)) return 0;
        const auto [start, end] = m_view.GetSelection();
        rangeStart = start;
        rangeEnd = end;
        if (inSelection) {
            if (start == end) return 0;
        } else {
            rangeStart = request.wrap ? 0 : start;
            rangeEnd = m_view.Send(SCI_GETLENGTH);
        }
        last = rangeStart;
        quiet.emplace(m_view);
        if (!request.regex && CanKeepReplaceAllRecord(m_view)) {
            const Expected<sptr_t> first = finder.Search(rangeStart, rangeEnd);
            if (!first || *first < 0) return first ? Expected<int>(0) : Expected<int>(first.Reason());
            // The component's history would keep every replaced text twice.
            replaced = true;
            return ReplaceAllRecorded(m_view, finder, replacement, request.wholeWord, rangeStart, rangeEnd, &last);
        }
        m_view.Send(SCI_BEGINUNDOACTION);
        sptr_t written = -1;  // set by the first edit
        Expected<int> count = 0;
        if (const Expected<sptr_t> first = finder.Search(rangeStart, rangeEnd); !first)
            count = first.Reason();
        else if (*first >= 0)
            count = ReplaceAllInBatches(m_view, finder, replacement, request.wholeWord, rangeStart, rangeEnd, &written);
        m_view.Send(SCI_ENDUNDOACTION);
        if (!count) {
            // The edits made so far are one undo step: taken back whole.
            if (written >= 0) m_view.Send(SCI_UNDO);
            return count;
        }
        if (*count == 0) return 0;
        last = written;
        replaced = true;
        return count;
    };
    const Expected<int> count = replaceAll();
    if (!count) {
        NotifyStopped(watch.StopReason(), request);
        return count;
    }
    if (!replaced) return count;

    if (inSelection)
        m_view.Send(SCI_SETSEL, static_cast<uptr_t>(rangeStart), rangeEnd);
    else
        m_view.Send(SCI_GOTOPOS, static_cast<uptr_t>(last));
    return count;
}
