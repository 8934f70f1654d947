// The typing aids on a real editor view, typed into with character and key
// messages: api and word lists, call tips, indentation, tag closing and
// braces.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "AnswerWatch.h"
#include "LanguageFixture.h"
#include "ShippedFolder.h"
#include "TypingAids.h"
#include "resource.h"

namespace {

// The property text each TypingView loads, with the view's extra lines appended after it. The
// indent.automatic=0 and block-word cases rely on an appended key taking the place of the one
// here.
const char kLanguages[] =
    "menu.language=Text|txt|C++|cpp|HTML|html|XML|xml|Python|py|\n"
    "lexer.*.cpp=cpp\nlexer.*.html=hypertext\nlexer.*.xml=xml\nlexer.*.py=python\n"
    "fold=1\n"
    "api.*.cpp=cpp.api\n"
    "keywords.*.cpp=int return if else for while\n"
    "word.characters.*.cpp=_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n"
    "autocomplete.cpp.start.characters=.>:\n"
    "calltip.cpp.word.characters=_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:\n"
    "indent.automatic=1\n"
    "statement.indent.*.cpp=5 case default do else for if while\n"
    "statement.end.*.cpp=10 ;\nstatement.lookback.*.cpp=20\n"
    "block.start.*.cpp=10 {\nblock.end.*.cpp=10 }\n"
    "braces.cpp.style=10\n"
    "indent.maintain.*.py=1\nbraces.python.style=10\n"
    "xml.auto.close.tags=1\n";

// The api file each TypingView writes unless it is given another. std::vector is listed twice and
// foo has two definitions, which the duplicate and call tip tests depend on.
const char kCppApi[] =
    "std::string\nstd::vector\nstd::vector\nstrlen(const char* s)\n"
    "foo(int a, int b)\nfoo(int a)\nfoobar(double d)\nbar(int a, int b)\n";

// What the view sent that the component has no getter for.
struct Recorded {
    unsigned message;
    uptr_t w;
    sptr_t l;
    std::string text;
};
// Shared by every view in a test. RecordCalls clears it, so building a second view throws away
// what the first one recorded.
std::vector<Recorded> g_recorded;
SciFnDirect g_original = nullptr;
// Notes the show and highlight messages, then forwards every message unchanged, so the component
// behaves as it would without recording.
sptr_t Recording(sptr_t pointer, unsigned int message, uptr_t w, sptr_t l) {
    switch (message) {
    case SCI_AUTOCSHOW:
    case SCI_CALLTIPSHOW:
        // Both show messages carry a string in l, which is copied here so Last can read it after
        // the call has returned. For SCI_AUTOCSHOW, w is the length already entered; for
        // SCI_CALLTIPSHOW, it is the position the tip points at.
        g_recorded.push_back({message, w, l, reinterpret_cast<const char*>(l)});
        break;
    case SCI_CALLTIPSETHLT:
    case SCI_BRACEHIGHLIGHT:
    case SCI_BRACEBADLIGHT:
    case SCI_SETHIGHLIGHTGUIDE:
        // These messages carry only positions or columns, so no text is kept.
        g_recorded.push_back({message, w, l, {}});
        break;
    default:
        break;
    }
    return g_original(pointer, message, w, l);
}

// From here on the view's messages pass through Recording.
void RecordCalls(CEditorView& view) {
    CEditingComponent& component = view.Component();
    g_original = component.DirectFunction();
    // The component's pointer is passed on unchanged, so only the function is swapped.
    component.SetDirect(Recording, component.DirectPointer());
    g_recorded.clear();
}

// The typing aids as a view holds them; OnUpdateUI asks every hook, as the
// view does on SCN_UPDATEUI.
struct ViewAids : CTypingAids {
    using CTypingAids::CTypingAids;
    // Lets a test run the brace highlighting on demand instead of waiting for an SCN_UPDATEUI.
    void OnUpdateUI(CEditorView& view) {
        for (IViewHooks* hook : Hooks()) hook->OnUpdateUI(view);
    }
};

class TypingView {
public:
    // The api file is written before the properties are loaded and the language is applied.
    // Recording starts last, so the set-up messages are not in g_recorded.
    explicit TypingView(const char* file, const std::string& extra = "", const char* api = kCppApi)
        : aids(v.source.folder.Path()) {
        v.source.folder.Write("cpp.api", api);
        v.source.Load(kLanguages + extra);
        v.View().ApplyLanguageForFile(file);
        v.View().SetHooks(aids.Hooks());
        RecordCalls(v.View());
    }
    // Runs before aids is destroyed (members go in reverse order), so the view is never left
    // holding hooks to a destroyed object.
    ~TypingView() { v.View().SetHooks(nullptr); }

    // A negative caret means the end of the text. Passing the same value as anchor and position
    // leaves the selection empty.
    void SetText(const std::string& text, int caret = -1) const {
        v.SetText(text);
        const sptr_t at = caret < 0 ? v.Send(SCI_GETLENGTH) : caret;
        v.Send(SCI_SETSEL, static_cast<uptr_t>(at), at);
    }
    // Characters as the keyboard gives them.
    void Type(const std::wstring& text) const {
        for (wchar_t c : text) ::SendMessageW(v.View(), WM_CHAR, c, 1);
    }
    // A keyboard's Return also produces a WM_CHAR '\r' through the message loop. The test sends
    // that character itself because no loop translates the key here.
    void Key(WORD key) const {
        ::SendMessageW(v.View(), WM_KEYDOWN, key, 1);
        if (key == VK_RETURN) ::SendMessageW(v.View(), WM_CHAR, '\r', 1);
        ::SendMessageW(v.View(), WM_KEYUP, key, 1);
    }
    std::string Text() const { return v.w.Text(); }
    sptr_t Caret() const { return v.Send(SCI_GETCURRENTPOS); }
    int Indent(int line) const { return static_cast<int>(v.Send(SCI_GETLINEINDENTATION, static_cast<uptr_t>(line))); }
    bool ListShown() const { return v.Send(SCI_AUTOCACTIVE) != 0; }
    bool TipShown() const { return v.Send(SCI_CALLTIPACTIVE) != 0; }
    // Searches from the newest record back, so it returns the latest message of that kind since
    // the last clear, or null if there was none.
    static const Recorded* Last(unsigned message) {
        for (auto it = g_recorded.rbegin(); it != g_recorded.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }

    // Declared before aids because aids is built from v's folder path.
    StyledView v;
    ViewAids aids;
};

TEST(TypingAids, ACppDocumentOffersApiWordsAtAStartCharacterAndInsertsTheChosenOne) {
    TypingView t("x.cpp");
    t.SetText("int main() { ");
    t.Type(L"std:");
    ASSERT_TRUE(t.ListShown());
    ASSERT_NE(nullptr, TypingView::Last(SCI_AUTOCSHOW));
    EXPECT_EQ("std::string std::vector", TypingView::Last(SCI_AUTOCSHOW)->text);
    // 4 is the length of "std:", the part already typed, and the list holds std::vector once.
    EXPECT_EQ(4u, TypingView::Last(SCI_AUTOCSHOW)->w);
    // Another start character cancels the list and starts a new one.
    t.Type(L":v");
    ASSERT_TRUE(t.ListShown());
    // The second ':' shows a new list with "std::" entered (5). The 'v' after it only narrows that
    // list and sends no new show.
    EXPECT_EQ(5u, TypingView::Last(SCI_AUTOCSHOW)->w);
    t.Key(VK_TAB);
    EXPECT_FALSE(t.ListShown());
    EXPECT_EQ("int main() { std::vector", t.Text());
}

TEST(TypingAids, TheApiListDropsAdjacentDuplicatesAndAnEmptyApiShowsNothing) {
    TypingView t("x.cpp");
    t.SetText("fo");
    // Run as a command on "fo", with no start character typed.
    t.v.w.Command(ID_EDIT_AUTOCOMPLETE);
    ASSERT_NE(nullptr, TypingView::Last(SCI_AUTOCSHOW));
    // "foo" appears once even though the api has two foo definitions.
    EXPECT_EQ("foo foobar", TypingView::Last(SCI_AUTOCSHOW)->text);
    EXPECT_EQ(2u, TypingView::Last(SCI_AUTOCSHOW)->w);

    // Building this view clears g_recorded, so the nullptr check below sees only what the empty
    // api produced.
    TypingView empty("x.cpp", "", "");
    empty.SetText("fo");
    empty.v.w.Command(ID_EDIT_AUTOCOMPLETE);
    EXPECT_FALSE(empty.ListShown());
    EXPECT_EQ(nullptr, TypingView::Last(SCI_AUTOCSHOW));
}

TEST(TypingAids, ACallTipFollowsTheParameterAndClosesWithTheCall) {
    TypingView t("x.cpp");
    t.SetText("x = ");
    t.Type(L"bar(");
    ASSERT_TRUE(t.TipShown());
    const Recorded* shown = TypingView::Last(SCI_CALLTIPSHOW);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("bar(int a, int b)", shown->text);
    EXPECT_EQ(4u, shown->w);
    // The highlight runs from 4 to 9 in "bar(int a, int b)", which is the span of "int a".
    EXPECT_EQ(4u, TypingView::Last(SCI_CALLTIPSETHLT)->w);
    EXPECT_EQ(9, TypingView::Last(SCI_CALLTIPSETHLT)->l);  // "int a"
    t.Type(L"1,");
    // After the comma the highlight moves to 10..16, taking in the space before "int b".
    EXPECT_EQ(10u, TypingView::Last(SCI_CALLTIPSETHLT)->w);  // " int b"
    EXPECT_EQ(16, TypingView::Last(SCI_CALLTIPSETHLT)->l);
    // A nested call's separators are not counted.
    t.Type(L"(a,b");
    EXPECT_EQ(10u, TypingView::Last(SCI_CALLTIPSETHLT)->w);
    // This ')' closes the nested call, so the tip stays open. The next one closes bar's own call
    // and hides the tip.
    t.Type(L")");
    EXPECT_TRUE(t.TipShown());
    t.Type(L")");
    EXPECT_FALSE(t.TipShown());
}

TEST(TypingAids, SeveralDefinitionsAreMarkedWithTheArrowBytes) {
    struct Row {
        const char* endDefinition;
        const char* api;
        const char* tip;
    } rows[] = {
        {nullptr, "foo(int a)\nfoo(int a, int b)\n", "\001\002foo(int a)"},
        {")", "foo(int a) const\nfoo(int a, int b)\n", "\001foo(int a)\n\002 const"},
        {"=>", "foo(int a)\nfoo(int a, int b)\n", "\001foo(int a)\n\002"},
        {")", "foo(int a) const\n", "foo(int a)\n const"},
    };
    // Only the api text and the end.definition setting differ between rows. The last row has a
    // single definition and gets no arrow bytes.
    for (const Row& row : rows) {
        // With no end.definition, the key is left out entirely rather than set to an empty value.
        const std::string extra = row.endDefinition ? std::string("calltip.cpp.end.definition=") + row.endDefinition + "\n" : "";
        TypingView t("x.cpp", extra, row.api);
        t.Type(L"foo(");
        const Recorded* shown = TypingView::Last(SCI_CALLTIPSHOW);
        ASSERT_NE(nullptr, shown) << row.api;
        EXPECT_EQ(row.tip, shown->text) << row.api;
    }
}

TEST(TypingAids, CharactersFromAboveAsciiNeverTriggerAnything) {
    TypingView t("x.cpp", "autocompleteword.automatic=1\n");
    // UTF-8, so each typed wide character becomes a multi-byte sequence in the document.
    t.v.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    t.SetText("barrel \xE4\xB8\xAD\xE6\x96\x87 ");
    // U+4E28 has '(' as its low byte.
    t.Type(L"bar\x4E28");
    EXPECT_FALSE(t.TipShown());
    EXPECT_EQ(nullptr, TypingView::Last(SCI_CALLTIPSHOW));
    // Cancelled and cleared so the next checks see only what the following character does.
    t.v.Send(SCI_AUTOCCANCEL);
    g_recorded.clear();
    t.Type(L"\x4E2D");
    EXPECT_FALSE(t.ListShown());
    EXPECT_EQ(nullptr, TypingView::Last(SCI_AUTOCSHOW));
    // ASCII word characters do open the word list, once only "barrel"
    // matches ("bar" + the two typed characters is a word too).
    t.Type(L" barr");
    EXPECT_TRUE(t.ListShown());
}

TEST(TypingAids, ATrailByteThatLooksLikeALetterIsNoPartOfAWord) {
    TypingView t("x.cpp");
    t.v.Send(SCI_SETCODEPAGE, 936);
    // 81 41 is one GBK character whose second byte is 'A'.
    t.SetText("\x81\x41");
    t.Type(L"bar(");
    ASSERT_NE(nullptr, TypingView::Last(SCI_CALLTIPSHOW));
    EXPECT_EQ("bar(int a, int b)", TypingView::Last(SCI_CALLTIPSHOW)->text);
    // The tip points at 2, just after the two-byte character, so its trail byte was not taken as
    // the first letter of "bar"'s word.
    EXPECT_EQ(2u, TypingView::Last(SCI_CALLTIPSHOW)->w);
}

TEST(TypingAids, WordCompletionOffersTheDocumentsLongerWords) {
    TypingView t("x.cpp");
    // The root is "ap". "apple" appears twice but is offered once, the sorted result leaves out
    // the bare "ap" itself, and only longer words are offered.
    t.SetText("apple apricot application ap apple\nap");
    t.v.w.Command(ID_EDIT_COMPLETE_WORD);
    ASSERT_NE(nullptr, TypingView::Last(SCI_AUTOCSHOW));
    EXPECT_EQ("apple application apricot", TypingView::Last(SCI_AUTOCSHOW)->text);
    EXPECT_EQ(2u, TypingView::Last(SCI_AUTOCSHOW)->w);

    g_recorded.clear();
    // No list is shown, even though 12345 and 123 both begin with the root 12.
    t.SetText("12345 123\n12");
    t.v.w.Command(ID_EDIT_COMPLETE_WORD);
    EXPECT_EQ(nullptr, TypingView::Last(SCI_AUTOCSHOW));

    // Typed with the automatic list: only a single word is offered.
    TypingView automatic("x.cpp", "autocompleteword.automatic=1\n");
    automatic.SetText("zebra zebu\n");
    automatic.Type(L"z");
    // Both zebra and zebu still match after 'z', so nothing opens. After "zebr" only zebra
    // matches.
    EXPECT_FALSE(automatic.ListShown());
    automatic.Type(L"ebr");
    ASSERT_TRUE(automatic.ListShown());
    EXPECT_EQ("zebra", TypingView::Last(SCI_AUTOCSHOW)->text);
}

TEST(TypingAids, WordCompletionKeepsEachSpellingOnceSortedWithoutCaseWhenCaseIsIgnored) {
    TypingView t("x.cpp", "autocomplete.*.ignorecase=1\n");
    t.SetText("Apricot apple APPLE apricot Apple apple Application aPPle banana\nap");
    t.v.w.Command(ID_EDIT_COMPLETE_WORD);
    ASSERT_NE(nullptr, TypingView::Last(SCI_AUTOCSHOW));
    // Each spelling appears once and the words are sorted without case. Spellings that are equal
    // without case keep the order they first appear in the text, so apple, APPLE, Apple, aPPle and
    // then Apricot before apricot.
    EXPECT_EQ("apple APPLE Apple aPPle Application Apricot apricot", TypingView::Last(SCI_AUTOCSHOW)->text);
}

// 40,000 distinct words that all begin with the root: the list gathers them
// in time proportional to the text.
TEST(TypingAids, WordCompletionOverFortyThousandWordsKeepsTheWindowAnswering) {
    TypingView t("x.cpp");
    std::string text;
    char word[16];
    for (int n = 0; n < 40000; ++n) {
        // Each word is "a" plus seven digits (8 characters) followed by a blank, and every tenth
        // one ends a line. The 10-byte buffer fits in word[16].
        std::snprintf(word, sizeof(word), "a%07d%c", n, n % 10 == 9 ? '\n' : ' ');
        text += word;
    }
    t.SetText(text + "a");
    CAnswerWatch watch(t.v.View(), 1000);
    t.v.w.Command(ID_EDIT_COMPLETE_WORD);
    EXPECT_TRUE(watch.Stop()) << "the view did not answer for " << watch.LongestWaitMs() << " ms";
    ASSERT_TRUE(t.ListShown());
    const std::string& list = TypingView::Last(SCI_AUTOCSHOW)->text;
    // 40,000 words of 8 characters joined by 39,999 spaces: 320,000 + 39,999 = 40000 * 9 - 1.
    EXPECT_EQ(40000 * 9 - 1, static_cast<int>(list.size()));
    EXPECT_EQ("a0000000 a0000001", list.substr(0, 17));
}

TEST(TypingAids, EnterKeepsTheIndentationAndABlockIndentsAndOutdents) {
    TypingView t("x.cpp");
    t.SetText("int f() {");
    t.Key(VK_RETURN);
    // The '{' is a block start, so the new line gets one level, 4 columns. The text below shows
    // that level written as a single tab.
    EXPECT_EQ(4, t.Indent(1));
    t.Type(L"x;");
    t.Key(VK_RETURN);
    EXPECT_EQ(4, t.Indent(2));
    t.Type(L"}");
    EXPECT_EQ(0, t.Indent(2));
    EXPECT_EQ("int f() {\r\n\tx;\r\n}", t.Text());  // tabs by default
    EXPECT_EQ(t.v.Send(SCI_GETLENGTH), t.Caret());

    // A keyword start indents the next line only.
    t.SetText("    if (x)");
    t.Key(VK_RETURN);
    EXPECT_EQ(8, t.Indent(1));
    // Typing '{' on the line after the if takes back the statement indent, 8 → 4.
    t.Type(L"{");
    EXPECT_EQ(4, t.Indent(1));

    // A block end made of words: Enter after it outdents that line.
    TypingView words("x.cpp", "keywords.*.cpp=if then end\nblock.start.*.cpp=5 then\nblock.end.*.cpp=5 end\n");
    words.SetText("if x then\r\n    y\r\n    end");
    words.Key(VK_RETURN);
    EXPECT_EQ(0, words.Indent(2));
    EXPECT_EQ(0, words.Indent(3));
    words.SetText("if x then\r\n    y\r\n    endif");
    words.Key(VK_RETURN);
    EXPECT_EQ(4, words.Indent(2));

    // With indent closing on, '}' changes nothing.
    TypingView closing("x.cpp", "indent.closing=1\n");
    closing.SetText("int f() {\r\n        ");
    closing.Type(L"}");
    EXPECT_EQ(8, closing.Indent(1));
}

TEST(TypingAids, MaintainedIndentationSkipsEmptyLinesAndKeepsTheSelectionOnItsText) {
    TypingView t("x.py");
    t.SetText("    x = 1\r\n\r\n");
    t.v.Send(SCI_SETSEL, 11, 11);
    t.Key(VK_RETURN);
    EXPECT_EQ(4, t.Indent(2));
    EXPECT_EQ(t.v.Send(SCI_GETLINEINDENTPOSITION, 2), t.Caret());

    TypingView noSkip("x.py", "indent.automatic=0\n");
    noSkip.SetText("    x = 1\r\n\r\n");
    noSkip.v.Send(SCI_SETSEL, 11, 11);
    noSkip.Key(VK_RETURN);
    // With indent.automatic turned off, the new line gets no indent.
    EXPECT_EQ(0, noSkip.Indent(2));
}

TEST(TypingAids, ClosingTagsAsATable) {
    struct Row {
        const char* file;
        const char* extra;
        const char* before;
        const char* after;
    } rows[] = {
        {"x.html", "", "<div", "<div></div>"},
        {"x.html", "", "<p><b class=\"x\"", "<p><b class=\"x\"></b>"},
        {"x.xml", "", "<a:item-1", "<a:item-1></a:item-1>"},
        {"x.html", "", "<br/", "<br/>"},
        {"x.html", "", "<!--", "<!-->"},
        {"x.html", "", "</b", "</b>"},
        {"x.xml", "", "<?xml", "<?xml>"},
        {"x.html", "xml.auto.close.tags=0\n", "<div", "<div>"},
        {"x.cpp", "", "<div", "<div>"},
    };
    // In every row the caret ends just after the typed '>', before any closing tag that was
    // inserted.
    for (const Row& row : rows) {
        TypingView t(row.file, row.extra);
        t.SetText(row.before);
        t.Type(L">");
        EXPECT_EQ(row.after, t.Text()) << row.file << " " << row.before;
        EXPECT_EQ(static_cast<sptr_t>(std::string(row.before).size() + 1), t.Caret()) << row.before;
    }
    // One undo takes the inserted tag away.
    TypingView t("x.html");
    t.SetText("<i");
    t.Type(L">");
    // The undo removes the inserted closing tag but keeps the typed '>'.
    t.v.Send(SCI_UNDO);
    EXPECT_EQ("<i>", t.Text());
}

TEST(TypingAids, TheBraceAtTheCaretAndItsMatchAreHighlighted) {
    TypingView t("x.cpp");
    // The caret is at the end, 8. The ')' at 7 before it matches the '(' at 2, and the guide goes
    // to column 2.
    t.SetText("  (a[1])");
    t.aids.OnUpdateUI(t.v.View());
    ASSERT_NE(nullptr, TypingView::Last(SCI_BRACEHIGHLIGHT));
    EXPECT_EQ(7u, TypingView::Last(SCI_BRACEHIGHLIGHT)->w);
    EXPECT_EQ(2, TypingView::Last(SCI_BRACEHIGHLIGHT)->l);
    EXPECT_EQ(2u, TypingView::Last(SCI_SETHIGHLIGHTGUIDE)->w);

    g_recorded.clear();
    // The caret is at 3, just after the '(' at 2, which has no match, so it is lit as bad and the
    // guide is set to 0.
    t.SetText("  (a", 3);
    t.aids.OnUpdateUI(t.v.View());
    ASSERT_NE(nullptr, TypingView::Last(SCI_BRACEBADLIGHT));
    EXPECT_EQ(2u, TypingView::Last(SCI_BRACEBADLIGHT)->w);
    EXPECT_EQ(0u, TypingView::Last(SCI_SETHIGHLIGHTGUIDE)->w);

    g_recorded.clear();
    t.SetText("abc", 1);
    t.aids.OnUpdateUI(t.v.View());
    // With no brace beside the caret, the highlight is cleared with position -1.
    EXPECT_EQ(static_cast<uptr_t>(-1), TypingView::Last(SCI_BRACEHIGHLIGHT)->w);

    // A GBK character whose trail byte is '}' is no brace.
    g_recorded.clear();
    t.v.Send(SCI_SETCODEPAGE, 936);
    t.SetText("\x81\x7D");
    t.aids.OnUpdateUI(t.v.View());
    EXPECT_EQ(nullptr, TypingView::Last(SCI_BRACEBADLIGHT));
    EXPECT_EQ(static_cast<uptr_t>(-1), TypingView::Last(SCI_BRACEHIGHLIGHT)->w);
}

TEST(TypingAids, GoingToTheMatchingBraceAsATable) {
    struct Row {
        int caret;
        bool select;
        // The text is "f(a[1]);". A caret inside a brace pair lands inside the match, and one
        // outside lands outside it. Caret 1, before '(', goes to 7, after ')'; caret 2, after '(',
        // goes to 6, before ')'. At 6 the ']' before the caret is chosen over the ')' after it,
        // giving 3.
        sptr_t anchor, position;
    } rows[] = {
        {1, false, 7, 7}, {1, true, 1, 7}, {2, false, 6, 6}, {2, true, 2, 6},
        {6, false, 3, 3}, {7, false, 1, 1}, {7, true, 7, 1},
    };
    TypingView t("x.cpp");
    for (const Row& row : rows) {
        t.SetText("f(a[1]);", row.caret);
        // The select command leaves the anchor where the caret started and selects through the
        // match.
        t.v.w.Command(row.select ? ID_SEARCH_SELECT_BRACE : ID_SEARCH_MATCH_BRACE);
        EXPECT_EQ(row.anchor, t.v.Send(SCI_GETANCHOR)) << row.caret << " " << row.select;
        EXPECT_EQ(row.position, t.Caret()) << row.caret << " " << row.select;
    }
    // A brace in a string has another style than the braces style: no move.
    t.SetText("s = \"(a)\";", 6);
    t.v.w.Command(ID_SEARCH_MATCH_BRACE);
    EXPECT_EQ(6, t.Caret());
}

// The matching brace may lie in a folded block: its line is shown.
TEST(TypingAids, TheMatchingBraceInAFoldIsMadeVisible) {
    TypingView t("x.cpp");
    const struct {
        int caret;  // on the brace of the first line, after it, and inside
        int line;
    } rows[] = {{8, 4}, {9, 4}, {19, 3}};
    for (const auto& row : rows) {
        t.SetText("int f() {\n  if (a) {\n    x;\n  }\n}\n", row.caret);
        // Styling first sets the fold levels that SCI_FOLDALL needs before it can hide the lines.
        t.v.Send(SCI_COLOURISE, 0, -1);
        t.v.Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
        t.v.Send(SCI_GOTOPOS, static_cast<uptr_t>(row.caret));
        ASSERT_FALSE(t.v.Send(SCI_GETLINEVISIBLE, static_cast<uptr_t>(row.line))) << row.caret;
        t.v.w.Command(ID_SEARCH_MATCH_BRACE);
        EXPECT_EQ(row.line, t.v.Send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(t.Caret()))) << row.caret;
        EXPECT_TRUE(t.v.Send(SCI_GETLINEVISIBLE, static_cast<uptr_t>(row.line))) << row.caret;
    }
}

TEST(TypingAids, APythonColonGoesToTheEndOfItsBlock) {
    TypingView t("x.py");
    t.SetText("def f():\n    x = 1\n    y = 2\nz = 3\n", 8);
    t.v.Send(SCI_COLOURISE, 0, -1);
    t.v.w.Command(ID_SEARCH_MATCH_BRACE);
    EXPECT_EQ(t.v.Send(SCI_GETLINEENDPOSITION, 2), t.Caret());
}

TEST(TypingAids, TheShippedCppAndPythonApiFilesAreRead) {
    struct Row {
        const char* file;
        const wchar_t* typed;
        const char* tip;
    } rows[] = {
        {"x.cpp", L"n = strlen(", "strlen(const char* text)"},
        {"x.cpp", L"std::sort(", "std::sort(RandomIt first, RandomIt last)"},
        {"x.py", L"os.path.join(", "os.path.join(path, *paths)"},
    };
    for (const Row& row : rows) {
        // A view of its own rather than TypingView: it loads the whole shipped folder instead of
        // kLanguages and a written api. Recording is still hooked up so that Last works.
        StyledView v;
        v.source.LoadFolder(ShippedFolder());
        CTypingAids aids(ShippedFolder());
        v.View().ApplyLanguageForFile(row.file);
        v.View().SetHooks(aids.Hooks());
        RecordCalls(v.View());
        for (const wchar_t* c = row.typed; *c; ++c) ::SendMessageW(v.View(), WM_CHAR, *c, 1);
        EXPECT_FALSE(aids.ApiList().Empty()) << row.file;
        EXPECT_TRUE(v.Send(SCI_CALLTIPACTIVE)) << row.file;
        ASSERT_NE(nullptr, TypingView::Last(SCI_CALLTIPSHOW)) << row.file;
        EXPECT_EQ(row.tip, TypingView::Last(SCI_CALLTIPSHOW)->text);
        // Hooks are cleared before aids, declared after v, is destroyed at the end of the loop
        // body.
        v.View().SetHooks(nullptr);
    }
}

}  // namespace
