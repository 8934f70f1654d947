#pragma once
// Regular-expression searches of a view's text with the component's own
// engine, run here instead of inside the component: the component would run
// a backtracking pattern over a long line to its end on the window thread.
// Here the engine reads the text through a watch that, once a search has
// taken long, lets the window answer and paint, and stops the search when
// the user presses Esc, when the text changes under it, or when the
// document or the main window is asked to close.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "EditorView.h"
#include "Outcome.h"

// Why a search was stopped: by the user (Esc), because the text changed
// under it, or because a close of the document or the main window was asked
// for meanwhile (which is carried out once the search is gone); BadPattern:
// the regular expression does not compile, and no search started.
enum class SearchStop { User, TextChanged, BadPattern, Closing };

// Whether this thread is inside a watched search that lets the window work
// (a message handled now came through it): a close asked for now must not
// take the view from under the search.
bool IsSearchRunning();
// Asks that search to stop at once, for a close: it ends without a notice,
// and the caller asks for the close again after it (posts it).
void StopRunningSearch();
// What would close a document while a search runs in it (a close, a command
// sent by another program or thread) waits until the search has stopped:
// when one runs, it is stopped and the message posted to window again, and
// the answer is true.
bool DeferUntilSearchStops(HWND window, UINT message, WPARAM wParam = 0);

// The clock and the stop of one search operation (all its searches).
class CSearchWatch {
public:
    // onSlow runs once, when the operation first lets the window work.
    explicit CSearchWatch(const CEditorView& view, std::function<void()> onSlow = {});
    ~CSearchWatch();
    CSearchWatch(const CSearchWatch&) = delete;
    CSearchWatch& operator=(const CSearchWatch&) = delete;

    // Counts one read of the text and, every so many reads, looks at the
    // clock and, once the search has taken long, at the queue; true when it
    // looked (messages may have been handled meanwhile, and the search may
    // have to stop: StopReason).
    bool CountRead() {
        if (--m_reads > 0) return false;
        m_reads = kReadsPerCheck;
        Check();
        return true;
    }
    // Why a search of the operation stopped; nothing while none has.
    std::optional<SearchStop> StopReason() const { return m_stop; }
    // The first reason is kept.
    void Stop(SearchStop reason) {
        if (!m_stop) m_stop = reason;
    }

private:
    // Reads between two looks at the clock, counted over every search of the
    // operation: one line, or the way to one match, is often far fewer, and a
    // count that started again at each would never look.
    static constexpr int kReadsPerCheck = 1 << 16;

    // Called now and then while the engine reads.
    void Check();
    bool EscapePressed() const;
    // A close of the view's document or of the main window waits in the
    // queue: posted by the window manager's close button, Close, Close all
    // or Exit while the search ran.
    bool CloseRequested() const;
    void Pump();

    const CEditorView& m_view;
    std::function<void()> m_onSlow;
    ULONGLONG m_start;
    bool m_slow = false;
    bool m_closing = false;  // StopRunningSearch
    int m_reads = kReadsPerCheck;
    std::optional<SearchStop> m_stop;

    friend void StopRunningSearch();
};

// One compiled pattern over one view, with the groups of its last match.
class CRegexFinder {
public:
    // flags: the component's search flags (case and POSIX are read).
    CRegexFinder(const CEditorView& view, int flags, CSearchWatch& watch);
    ~CRegexFinder();
    CRegexFinder(const CRegexFinder&) = delete;
    CRegexFinder& operator=(const CRegexFinder&) = delete;

    // False when the pattern does not compile; an empty one finds nothing.
    bool Compile(const std::string& pattern);
    // As the component's search of [start, end) (backwards when start >
    // end): the match start or -1, the target set to the match; a failure
    // when the watch stopped the search (its StopReason says why).
    Expected<sptr_t> Search(sptr_t start, sptr_t end);
    // Group n (0 the whole match) of the last match: [begin, end), or begin
    // -1 when it took no part.
    std::pair<sptr_t, sptr_t> Group(int n) const;

private:
    struct Engine;
    // Search without the watch's stop, which comes out as an exception.
    sptr_t SearchLines(sptr_t start, sptr_t end);

    const CEditorView& m_view;
    const int m_flags;
    std::string m_pattern;
    bool m_valid = false;
    CSearchWatch& m_watch;
    std::unique_ptr<Engine> m_engine;
};

// The searches of one operation with its search flags: the component's own
// for plain text, the watched engine for a regular expression.
class CViewFinder {
public:
    // flags: SCFIND_* of the request, also set as the component's own. A
    // regular expression that does not compile is a failure, the watch
    // stopped with BadPattern. Without a watch the search is the component's
    // own, which nothing stops.
    static Expected<CViewFinder> Make(const CEditorView& view, const std::string& pattern, int flags,
                                      CSearchWatch* watch);
    // [start, end), backwards when start > end: the match start or -1, the
    // match in the target; a failure when the watch stopped the search.
    Expected<sptr_t> Search(sptr_t start, sptr_t end) const;
    bool IsRegex() const { return m_regex != nullptr; }
    // Group n of the last regular-expression match, as CRegexFinder::Group.
    std::pair<sptr_t, sptr_t> Group(int n) const { return m_regex->Group(n); }
    const std::string& Pattern() const { return m_pattern; }

private:
    CViewFinder(const CEditorView& view, const std::string& pattern) : m_view(view), m_pattern(pattern) {}

    const CEditorView& m_view;
    std::string m_pattern;
    std::unique_ptr<CRegexFinder> m_regex;
};
