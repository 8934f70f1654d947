// Find, replace and mark-all on a real editor view, with the notices
// recorded instead of shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FindReplaceCommands.h"
#include "MessageBoxRecorder.h"
#include "ResourceText.h"
#include "SearchFlags.h"
#include "UiSeams.h"
#include "ViewFixture.h"
#include "resource.h"

namespace {

// The view's notices: the program's message boxes, recorded.
MessageBoxRecorder g_notices{SetMessageBoxHook};

// A view with the search hooks on it; the texts are ANSI in codePage.
class SearchView {
public:
    // The member order w, options, hooks matters, because hooks is built from the view and the
    // options, so both must exist first. The default code page 936 is the ANSI page that the find
    // and replace texts are read in.
    explicit SearchView(unsigned codePage = 936, bool utf8 = false)
        : hooks(*w.view, options, codePage) {
        // g_notices is shared by all views, so it is emptied here and each test starts with no
        // recorded boxes.
        g_notices.Clear();
        w.view->SetHooks(&hooks);
        if (utf8) w.view->Component().SetCodePage(SC_CP_UTF8);
    }
    // This runs before any member is destroyed, hooks first of all, so the view holds no hooks
    // pointer while it is torn down.
    ~SearchView() { w.view->SetHooks(nullptr); }

    // Emptying the undo buffer lets "one undo step" checks compare against exactly this text. The
    // empty selection at 0 makes a downward search start at the beginning.
    void Set(const std::string& text, uint32_t flags, const char* find, const char* replace = "") {
        w.SetText(text);
        w.Send(SCI_EMPTYUNDOBUFFER);
        w.Send(SCI_SETEMPTYSELECTION, 0);
        SetSearchFlags(options, flags);
        options.findText = find;
        options.replaceText = replace;
    }
    // The request the dialogs make of the options.
    SearchRequest Request() const { return RequestFrom(options); }
    std::pair<int, int> Selection() const { return w.view->GetSelection(); }
    CViewSearch& Search() { return hooks.Search(); }
    // A line is marked when the bookmark marker's bit is set in that line's marker mask.
    bool Marked(int line) const { return (w.Send(SCI_MARKERGET, line) & (1 << kBookmarkMarker)) != 0; }

    ViewWindow w;
    SearchPreferences options;
    CSearchHooks hooks;
};

// Downward with wrap. Rows that leave out kFlagDown search upward, as kFlagWrap alone does below.
constexpr uint32_t kDown = kFlagDown | kFlagWrap;

// Positions are byte offsets. Whole word skips the "cat" inside "concat" (7..10). Without
// kFlagBackslash, "\\t" matches the two characters backslash and t (1..3), and with it a single
// tab (1..2). In the GBK row each character takes two bytes, so 2..4 is the second character.
TEST(ViewFind, SelectsTheFirstMatch) {
    const struct {
        const char* text;
        const char* find;
        uint32_t mask;
        int start, end;  // -1: not found
    } table[] = {
        {"cat concat cat", "cat", kDown, 0, 3},
        {"concat cat", "cat", kDown | kFlagWholeWord, 7, 10},
        {"Cat cat", "cat", kDown | kFlagMatchCase, 4, 7},
        {"Cat", "cat", kDown, 0, 3},
        {"Cat", "cat", kDown | kFlagMatchCase, -1, -1},
        {"a1 b22", "[0-9][0-9]", kDown | kFlagRegex, 4, 6},
        {"x\ty", "\\t", kDown | kFlagBackslash, 1, 2},
        {"x\\ty", "\\t", kDown, 1, 3},
        {"x\ty", "\\011", kDown | kFlagRegex | kFlagBackslash, 1, 2},
        {"key=1", "\\(k..\\)=", kDown | kFlagRegex, 0, 4},
        {"\xD6\xD0\xCE\xC4 \xCE\xC4", "\xCE\xC4", kDown, 2, 4},  // GBK "中文 文"
    };
    // Each row gets a fresh view, so no selection, pending replace or notice carries over.
    for (const auto& row : table) {
        SearchView s;
        s.Set(row.text, row.mask, row.find);
        const Expected<FindResult> result = s.Search().Find(s.Request());
        EXPECT_EQ(row.start >= 0 ? FindResult::Found : FindResult::NotFound, *result) << row.text << " / " << row.find;
        if (row.start >= 0) {
            EXPECT_EQ(std::make_pair(row.start, row.end), s.Selection()) << row.text;
        }
    }
}

// A downward run starting at caret 0 over matches at 0..2 and 6..8.
TEST(ViewFind, ARunComesBackToItsFirstMatchOnce) {
    SearchView s;
    s.Set("ab xx ab", kDown, "ab");
    EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(0, 2), s.Selection());
    // The found match is remembered, so a later ReplaceOnce may replace it.
    EXPECT_TRUE(s.Search().ReplacePending());
    EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(6, 8), s.Selection());
    EXPECT_TRUE(g_notices.boxes.empty());
    // Past the last match the run would return to its first match. Instead the find answers
    // Wrapped, leaves the selection at 6..8 and shows one information notice.
    EXPECT_EQ(FindResult::Wrapped, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(6, 8), s.Selection());
    ASSERT_EQ(1u, g_notices.boxes.size());
    EXPECT_EQ(LoadText(IDS_FIND_WRAPPED), g_notices.boxes[0].text);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), g_notices.boxes[0].flags);
    // The next find then selects the first match, and no second notice is shown.
    EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(0, 2), s.Selection());
    EXPECT_EQ(1u, g_notices.boxes.size());
}

// Without kFlagDown the search goes upward. From caret 0 it wraps to the last match (6..8), then
// reaches 0..2.
TEST(ViewFind, UpwardWrapsAndFailuresReport) {
    SearchView s;
    s.Set("ab xx ab x", kFlagWrap, "ab");
    EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(6, 8), s.Selection());
    EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request()));
    EXPECT_EQ(std::make_pair(0, 2), s.Selection());

    s.Set("ab", kFlagDown, "ab");
    // The caret is at the text end and there is no wrap flag, so nothing lies ahead.
    s.w.Send(SCI_SETEMPTYSELECTION, 2);
    EXPECT_EQ(FindResult::NotFound, *s.Search().Find(s.Request()));  // no wrap

    s.Set("abc", kDown, "zz");
    // The command, unlike a direct Find, tells a failed search. The notice is the not-found text
    // formatted with the find text, and it has a plain OK button.
    s.w.Command(ID_SEARCH_FIND_NEXT);
    ASSERT_EQ(1u, g_notices.boxes.size());
    char expected[300];
    wsprintfA(expected, LoadText(IDS_STRING_NOT_FOUND).c_str(), "zz");
    EXPECT_EQ(expected, g_notices.boxes[0].text);
    EXPECT_EQ(UINT(MB_OK), g_notices.boxes[0].flags);

    g_notices.Clear();
    // An empty find text answers EmptyText without any notice.
    s.Set("abc", kDown | kFlagBackslash, "");
    EXPECT_EQ(FindResult::EmptyText, *s.Search().Find(s.Request()));
    EXPECT_TRUE(g_notices.boxes.empty());
}

// F3 and its reverse tell an invalid regular expression once, not as "not
// found"; the searches answer that they stopped and change nothing.
TEST(ViewFind, AnInvalidPatternIsToldNotNotFound) {
    SearchView s;
    const std::string invalid = LoadText(IDS_REGEX_INVALID);
    char expected[300];
    wsprintfA(expected, invalid.c_str(), "a[b");
    // Both commands must report the pattern error exactly once and leave the 3..4 selection in
    // place.
    for (const WORD command : {ID_SEARCH_FIND_NEXT, ID_SEARCH_FIND_PREV}) {
        s.Set("a[b a[b", kDown | kFlagRegex, "a[b", "x");
        s.w.Send(SCI_SETSEL, 3, 4);
        g_notices.Clear();
        s.w.Command(command);
        EXPECT_EQ(std::vector<std::string>{expected}, g_notices.Texts()) << command;
        EXPECT_EQ(std::make_pair(3, 4), s.Selection()) << command;
    }
    g_notices.Clear();
    // The direct calls answer a failure rather than a result. Together with MarkAll they add one
    // notice each, three in all, and change neither the text nor the bookmarks.
    EXPECT_TRUE(s.Search().Find(s.Request()).Failed());
    EXPECT_TRUE(s.Search().ReplaceAll(s.Request()).Failed());
    s.Search().MarkAll(s.Request());
    EXPECT_EQ(3u, g_notices.boxes.size());
    EXPECT_EQ("a[b a[b", s.w.Text());
    EXPECT_FALSE(s.Marked(0));
}

// From 3..5, FIND_PREV searches upward to 0..2, but options.down stays set. So FIND_NEXT goes down
// again, to 3..5.
TEST(ViewFind, PreviousFlipsTheDirectionForOneFind) {
    SearchView s;
    s.Set("ab ab ab", kDown, "ab");
    s.w.Send(SCI_SETSEL, 3, 5);
    s.w.Command(ID_SEARCH_FIND_PREV);
    EXPECT_EQ(std::make_pair(0, 2), s.Selection());
    EXPECT_TRUE(s.options.down);
    s.w.Command(ID_SEARCH_FIND_NEXT);
    EXPECT_EQ(std::make_pair(3, 5), s.Selection());
}

// The first ReplaceOnce has no pending match and only selects "k=". The second writes the group
// and ":" over it, then selects the next match.
TEST(ViewReplace, OnceReplacesOnlyAStillSelectedMatch) {
    SearchView s;
    s.Set("k=1 k=2", kDown | kFlagRegex, "\\([a-z]\\)=", "\\1:");
    EXPECT_EQ(FindResult::Found, *s.Search().ReplaceOnce(s.Request()));
    EXPECT_EQ("k=1 k=2", s.w.Text());  // nothing was pending: found only
    EXPECT_EQ(std::make_pair(0, 2), s.Selection());
    EXPECT_EQ(FindResult::Found, *s.Search().ReplaceOnce(s.Request()));
    EXPECT_EQ("k:1 k=2", s.w.Text());
    EXPECT_EQ(std::make_pair(4, 6), s.Selection());

    // The user selected other text since: it is not replaced.
    s.w.Send(SCI_SETSEL, 0, 3);
    // The selection 0..3 is not the pending match, so nothing is written. The search just moves on
    // to the match at 4..6, and the result is discarded.
    IgnoreFailure(s.Search().ReplaceOnce(s.Request()));
    EXPECT_EQ("k:1 k=2", s.w.Text());
    EXPECT_EQ(std::make_pair(4, 6), s.Selection());
}

// Upward, every match that ends at or before the selection start is found,
// one after another, adjacent ones too; then the search wraps to the last.
TEST(ViewFind, PreviousFindsEachMatchEndingBeforeTheSelection) {
    // In "abab" from 2..4, the adjacent match 0..2 is found first, then the search wraps to 2..4
    // with Found and no notice. For "^" from caret 4, the empty match at 4 itself is skipped, so
    // 2..2 comes first.
    const struct {
        const char* text;
        const char* find;
        uint32_t mask;
        int start, end;  // the selection before the first find
        std::vector<std::pair<int, int>> found;
    } table[] = {
        {"ab ab", "ab", kFlagWrap, 5, 5, {{3, 5}, {0, 2}}},
        {"abab", "ab", kFlagWrap, 2, 4, {{0, 2}, {2, 4}}},
        {"ababab", "ab", kFlagWrap, 6, 6, {{4, 6}, {2, 4}, {0, 2}}},
        {"ab ab", "a.", kFlagWrap | kFlagRegex, 5, 5, {{3, 5}, {0, 2}}},
        {"abab", "ab", kFlagWrap | kFlagRegex, 2, 4, {{0, 2}, {2, 4}}},
        {"a\nb\na", "^", kFlagWrap | kFlagRegex, 4, 4, {{2, 2}, {0, 0}}},
    };
    for (const auto& row : table) {
        SearchView s;
        s.Set(row.text, row.mask, row.find);
        s.w.Send(SCI_SETSEL, row.start, row.end);
        for (const auto& expected : row.found) {
            EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request())) << row.text << " / " << row.find;
            EXPECT_EQ(expected, s.Selection()) << row.text << " / " << row.find;
        }
        EXPECT_TRUE(g_notices.boxes.empty()) << row.text;
    }
}

// A match on a line of a collapsed fold is shown, in either direction.
TEST(ViewFind, AMatchInAFoldIsMadeVisible) {
    const struct {
        uint32_t mask;
        int caret;
        int line;
    } table[] = {{kDown, 0, 2}, {kFlagWrap, 0, 3}, {kDown | kFlagRegex, 0, 2}};
    for (const auto& row : table) {
        SearchView s;
        s.Set("head\nx\ny needle\nneedle\n", row.mask, (row.mask & kFlagRegex) ? "^y n" : "needle");
        s.w.Send(SCI_SETFOLDLEVEL, 0, SC_FOLDLEVELBASE | SC_FOLDLEVELHEADERFLAG);
        for (int line = 1; line <= 3; ++line) s.w.Send(SCI_SETFOLDLEVEL, line, SC_FOLDLEVELBASE + 1);
        s.w.Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
        // The target line is hidden before the find, so the later visibility check shows the find
        // opened the fold.
        ASSERT_FALSE(s.w.Send(SCI_GETLINEVISIBLE, row.line));
        s.w.Send(SCI_SETEMPTYSELECTION, row.caret);
        EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request())) << row.mask;
        EXPECT_EQ(row.line, s.w.Send(SCI_LINEFROMPOSITION, s.Selection().first)) << row.mask;
        EXPECT_TRUE(s.w.Send(SCI_GETLINEVISIBLE, row.line)) << row.mask;
    }
}

// The search resumes after each written replacement. So "aaa" with "a" to "aa" gives 3, and
// inserted text is never searched again. An empty match steps over one character, or over a whole
// "\r\n", so "^" puts nothing between \r and \n. In "axxbx" with "x*" the four matches are: empty
// before a, "xx", empty before b, and the final "x".
TEST(ViewReplace, AllTable) {
    const struct {
        const char* text;
        const char* find;
        const char* replace;
        uint32_t mask;
        const char* result;
        int count;
    } table[] = {
        {"cat concat cat", "cat", "dog", kDown, "dog condog dog", 3},
        {"cat concat cat", "cat", "dog", kDown | kFlagWholeWord, "dog concat dog", 2},
        {"Cat cat", "cat", "x", kDown | kFlagMatchCase, "Cat x", 1},
        {"a=1\nb=2\n", "\\([a-z]\\)=\\([0-9]\\)", "\\2=\\1", kDown | kFlagRegex, "1=a\n2=b\n", 2},
        {"one\ntwo\n\nx", "^", "// ", kDown | kFlagRegex, "// one\n// two\n// \n// x", 4},
        {"one\r\n\r\ntwo", "^", "# ", kDown | kFlagRegex, "# one\r\n# \r\n# two", 3},
        // Empty matches end the loop; none is looked for at the range end.
        {"axxbx", "x*", "", kDown | kFlagRegex, "ab", 4},
        {"ab", "x*", "-", kDown | kFlagRegex, "-a-b", 2},
        {"a b", " ", "\\t", kDown | kFlagBackslash, "a\tb", 1},
        {"a b", " ", "\\t", kDown, "a\\tb", 1},
        {"aaa", "a", "aa", kDown, "aaaaaa", 3},
        {"abc", "z", "y", kDown, "abc", 0},
    };
    for (const auto& row : table) {
        SearchView s;
        s.Set(row.text, row.mask, row.find, row.replace);
        EXPECT_EQ(row.count, *s.Search().ReplaceAll(s.Request())) << row.text << " / " << row.find;
        EXPECT_EQ(row.result, s.w.Text()) << row.text << " / " << row.find;
        // A single undo restores the original text, so the whole Replace All is one undo step.
        s.w.Send(SCI_UNDO);
        EXPECT_EQ(row.text, s.w.Text()) << "one undo step";
    }
}

// A read-only document yields count 0 and no change, for plain, grouped, empty-match and
// in-selection searches.
TEST(ViewReplace, AllInAReadOnlyDocumentReplacesNothing) {
    const struct {
        const char* find;
        const char* replace;
        uint32_t mask;
    } table[] = {
        {"cat", "dog", kDown},
        {"c\\(a\\)t", "\\1", kDown | kFlagRegex},
        {"^", "# ", kDown | kFlagRegex},
        {"t", "", kDown | kFlagInSelection},
    };
    for (const auto& row : table) {
        SearchView s;
        s.Set("cat concat\ncat", row.mask, row.find, row.replace);
        s.w.Send(SCI_SETSEL, 0, 7);
        s.w.Send(SCI_SETREADONLY, 1);
        EXPECT_EQ(0, *s.Search().ReplaceAll(s.Request())) << row.find;
        EXPECT_EQ("cat concat\ncat", s.w.Text()) << row.find;
    }
}

// Over a megabyte of matches goes in several pieces; the result, the count
// and the one undo step are as for a short text, and a match that straddles
// where one piece ends is still found.
TEST(ViewReplace, AllOverManyPieces) {
    // Each line is 4 or 11 bytes, so 200000 lines exceed a megabyte. Every seventh line is "dog"
    // and has no match.
    const struct {
        uint32_t mask;
        const char* line;  // what "cat concat" becomes
        int perLine;
    } rows[] = {{kDown, "lion conlion", 2}, {kDown | kFlagWholeWord, "lion concat", 1}};
    constexpr int kLines = 200000;
    for (const auto& row : rows) {
        std::string text, expected;
        int count = 0;
        for (int i = 0; i < kLines; ++i) {
            const bool dog = i % 7 == 0;
            text += dog ? "dog\n" : "cat concat\n";
            expected += dog ? "dog\n" : std::string(row.line) + "\n";
            count += dog ? 0 : row.perLine;
        }
        SearchView s;
        s.Set(text, row.mask, "cat", "lion");
        EXPECT_EQ(count, *s.Search().ReplaceAll(s.Request()));
        // The comparison is done by EXPECT_TRUE so that a failure does not print multi-megabyte
        // strings.
        EXPECT_TRUE(s.w.Text() == expected);
        // The caret ends right after the last replacement written.
        EXPECT_EQ(static_cast<sptr_t>(expected.rfind("lion") + 4), s.w.Send(SCI_GETCURRENTPOS));
        s.w.Send(SCI_UNDO);
        EXPECT_TRUE(s.w.Text() == text) << "one undo step";
        EXPECT_EQ(0, s.w.Send(SCI_CANUNDO));
    }
}

// Without wrap, only the matches from caret 3 onward are replaced. The caret ends at 6, the end of
// the last "x".
TEST(ViewReplace, AllFromTheCaretWithoutWrap) {
    SearchView s;
    s.Set("ab ab ab", kFlagDown, "ab", "x");
    s.w.Send(SCI_SETEMPTYSELECTION, 3);
    EXPECT_EQ(2, *s.Search().ReplaceAll(s.Request()));
    EXPECT_EQ("ab x x", s.w.Text());
    EXPECT_EQ(6, s.w.Send(SCI_GETCURRENTPOS));
}

// With an empty selection, in-selection replacement finds nothing.
TEST(ViewReplace, AllInTheSelection) {
    SearchView s;
    s.Set("ab ab ab ab", kDown | kFlagInSelection, "ab", "xyz");
    EXPECT_EQ(0, *s.Search().ReplaceAll(s.Request()));  // empty selection
    EXPECT_EQ("ab ab ab ab", s.w.Text());
    // The range 2..8 covers " ab ab", which holds matches 3..5 and 6..8.
    s.w.Send(SCI_SETSEL, 2, 8);
    const sptr_t events = s.w.Send(SCI_GETMODEVENTMASK);
    EXPECT_EQ(2, *s.Search().ReplaceAll(s.Request()));
    EXPECT_EQ(events, s.w.Send(SCI_GETMODEVENTMASK));  // held back only during the loop
    EXPECT_EQ("ab xyz xyz ab", s.w.Text());
    // Each "ab" becomes "xyz", one byte longer, so two replacements move the selection end from 8
    // to 10.
    EXPECT_EQ(std::make_pair(2, 10), s.Selection());
}

TEST(ViewMarkAll, OneBookmarkPerMatchingLine) {
    SearchView s;
    s.Set("a1 b2\nnone\nc3\nd\n", kDown | kFlagRegex, "[0-9]");
    // A second MarkAll leaves existing bookmarks set and does not toggle them off.
    s.Search().MarkAll(s.Request());
    s.Search().MarkAll(s.Request());
    EXPECT_TRUE(s.Marked(0));
    EXPECT_FALSE(s.Marked(1));
    EXPECT_TRUE(s.Marked(2));
    EXPECT_FALSE(s.Marked(3));
    // The bookmark of the line with two matches goes with one toggle.
    s.w.Send(SCI_GOTOLINE, 0);
    s.w.Command(ID_SEARCH_BOOKMARK);
    EXPECT_FALSE(s.Marked(0));

    s.Set("x\n\ny", kDown | kFlagRegex, "^");
    s.Search().MarkAll(s.Request());
    for (int line = 0; line < 3; ++line) EXPECT_TRUE(s.Marked(line)) << line;

    // An empty find text marks nothing.
    s.Set("x", kDown, "");
    s.Search().MarkAll(s.Request());
    EXPECT_FALSE(s.Marked(0));
}

// With tab width 4, "  \tx" becomes four spaces, since the tab reaches column 4. Only leading
// whitespace is converted, so the tab inside "y\tz" stays. Six spaces become a tab and two spaces.
TEST(ViewTabs, LeadingTabsAndSpacesConvert) {
    const struct {
        WORD command;
        const char* text;
        const char* result;
    } table[] = {
        {ID_EDIT_TABS_TO_SPACES, "\t\t x\n", "         x\n"},
        {ID_EDIT_TABS_TO_SPACES, "  \tx\n\ty\tz", "    x\n    y\tz"},
        {ID_EDIT_TABS_TO_SPACES, "  x", "  x"},
        {ID_EDIT_SPACES_TO_TABS, "        x", "\t\tx"},
        {ID_EDIT_SPACES_TO_TABS, "      x\n    ", "\t  x\n\t"},
    };
    for (const auto& row : table) {
        SearchView s;
        // The tab width is set before Set, so Set's emptied undo buffer holds no change of it.
        s.w.Send(SCI_SETTABWIDTH, 4);
        s.Set(row.text, 0, "");
        s.w.Command(row.command);
        EXPECT_EQ(row.result, s.w.Text()) << row.text;
        s.w.Send(SCI_UNDO);
        EXPECT_EQ(row.text, s.w.Text()) << "one undo step";
    }
}

// ANSI texts in a UTF-8 document: converted from the ANSI code page.
TEST(ViewUtf8, AnsiTextsAreConverted) {
    // The document is UTF-8, so offsets count UTF-8 bytes. The 3-byte character gives 1..4, and
    // "é" gives 3..5. ReplaceOnce replaces the match that Find left selected. ReplaceAll then
    // counts only the rest.
    const struct {
        unsigned codePage;
        const char* ansiFind;
        const char* ansiReplace;
        const char* utf8Text;
        const char* utf8Result;
        int firstStart, firstEnd, remaining;
    } table[] = {
        {936, "\xD6\xD0", "\xCE\xC4", "a\xE4\xB8\xAD" "b\xE4\xB8\xAD", "a\xE6\x96\x87" "b\xE6\x96\x87", 1, 4, 1},
        {1252, "\xE9", "\xE8", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9", "caf\xC3\xA8 \xC3\xA8t\xC3\xA8", 3, 5, 2},
    };
    for (const auto& row : table) {
        SearchView s(row.codePage, true);
        s.Set(row.utf8Text, kDown, row.ansiFind, row.ansiReplace);
        EXPECT_EQ(FindResult::Found, *s.Search().Find(s.Request())) << row.codePage;
        EXPECT_EQ(std::make_pair(row.firstStart, row.firstEnd), s.Selection()) << row.codePage;
        s.Search().MarkAll(s.Request());
        EXPECT_TRUE(s.Marked(0));
        EXPECT_EQ(FindResult::Found, *s.Search().ReplaceOnce(s.Request()));
        EXPECT_EQ(row.remaining, *s.Search().ReplaceAll(s.Request())) << row.codePage;
        EXPECT_EQ(row.utf8Result, s.w.Text()) << row.codePage;
    }
}

TEST(ViewUtf8, WordAtTheCaretIsStoredAsAnsi) {
    SearchView s(936, true);
    s.Set("\xE4\xB8\xAD\xE6\x96\x87 x \xE4\xB8\xAD\xE6\x96\x87 y \xE4\xB8\xAD\xE6\x96\x87", kDown, "");
    // The caret is placed after the first 3-byte character, inside the first word.
    s.w.Send(SCI_SETEMPTYSELECTION, 1 * 3);
    s.w.Command(ID_SEARCH_NEXT_WORD);
    EXPECT_EQ("\xD6\xD0\xCE\xC4", s.options.findText);
    // The stored text is four bytes in code page 936, while the selection spans six UTF-8 bytes:
    // the word at 9..15, after " x ".
    EXPECT_EQ(std::make_pair(9, 15), s.Selection());
    s.w.Command(ID_SEARCH_PREV_WORD);
    EXPECT_EQ(std::make_pair(0, 6), s.Selection());
    EXPECT_TRUE(g_notices.boxes.empty());
}

TEST(ViewUtf8, LongWordsAreCutAtACharacter) {
    SearchView s(936, true);
    std::string word;
    for (int i = 0; i < 84; ++i) word += "\xE4\xB8\xAD";  // 84 x "中": 252 bytes UTF-8, 168 GBK
    s.Set(word, kDown, "");
    char buffer[256];
    // A size of 101 leaves 100 bytes for text, exactly 50 two-byte characters, after room for the
    // terminator.
    s.Search().ToAnsi(word, buffer, 101);
    EXPECT_EQ(100u, strlen(buffer));
    s.Search().ToAnsi(word, buffer, 100);
    EXPECT_EQ(98u, strlen(buffer));  // not 99: no lone lead byte
}

}  // namespace
