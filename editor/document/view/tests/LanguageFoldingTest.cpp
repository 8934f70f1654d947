// The fold commands, fold-margin clicks and fold changes while editing, on a
// real view folding C text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnswerWatch.h"
#include "LanguageFixture.h"
#include "resource.h"

namespace {

// Headers: 0 and 5 at level 0, 1 at level 1.
const char kText[] =
    "int a() {\n"       // 0
    "  if (x) {\n"      // 1
    "    y();\n"        // 2
    "  }\n"             // 3
    "}\n"               // 4
    "int b() {\n"       // 5
    "  z();\n"          // 6
    "}\n";              // 7

class FoldingTest : public testing::Test {
protected:
    void SetUp() override {
        v.source.Load("menu.language=C|c|\nlexer.*.c=cpp\nfold=1\nfold.compact=0\n");
        v.View().ApplyLanguage(0, nullptr);
        v.SetText(kText);
        ASSERT_TRUE(v.IsHeader(0) && v.IsHeader(1) && v.IsHeader(5));
    }
    void Click(int line, int modifiers) const { v.ClickFoldMargin(line, modifiers); }
    std::string VisibleLines() const {
        std::string lines;
        for (int line = 0; line < 8; ++line) lines += v.Visible(line) ? '1' : '0';
        return lines;
    }

    StyledView v;
};

TEST_F(FoldingTest, FoldAllAndUnfoldAllTakeTheTopLevel) {
    v.w.Command(ID_VIEW_FOLD_ALL);
    EXPECT_EQ("10000100", VisibleLines());
    EXPECT_FALSE(v.Expanded(0));
    EXPECT_FALSE(v.Expanded(5));
    v.w.Command(ID_VIEW_UNFOLD_ALL);
    EXPECT_EQ("11111111", VisibleLines());
    EXPECT_TRUE(v.Expanded(0) && v.Expanded(1) && v.Expanded(5));
}

TEST_F(FoldingTest, LevelCommandsToggleOnlyHeadersOfThatLevel) {
    v.w.Command(ID_VIEW_FOLD_LEVEL_FIRST);  // "&1": level 0
    EXPECT_FALSE(v.Expanded(0));
    EXPECT_TRUE(v.Expanded(1));
    EXPECT_FALSE(v.Expanded(5));
    v.w.Command(ID_VIEW_UNFOLD_LEVEL_FIRST);
    EXPECT_EQ("11111111", VisibleLines());

    v.w.Command(ID_VIEW_FOLD_LEVEL_FIRST + 1);  // "&2": level 1
    EXPECT_TRUE(v.Expanded(0));
    EXPECT_FALSE(v.Expanded(1));
    EXPECT_EQ("11001111", VisibleLines());
    v.w.Command(ID_VIEW_UNFOLD_LEVEL_FIRST + 1);
    EXPECT_TRUE(v.Expanded(1));
}

TEST_F(FoldingTest, ToggleAtTheCaretTakesTheParentOfABodyLine) {
    v.Send(SCI_GOTOLINE, 2);
    v.w.Command(ID_VIEW_FOLD_TOGGLE);
    EXPECT_FALSE(v.Expanded(1));
    EXPECT_TRUE(v.Expanded(0));
    EXPECT_EQ("11001111", VisibleLines());
}

TEST_F(FoldingTest, MarginClicks) {
    Click(0, 0);  // a plain click toggles
    EXPECT_EQ("10000111", VisibleLines());
    Click(0, 0);
    EXPECT_EQ("11111111", VisibleLines());

    Click(0, SCMOD_CTRL);  // control collapses with everything inside
    EXPECT_FALSE(v.Expanded(0));
    EXPECT_EQ("10000111", VisibleLines());
    Click(0, SCMOD_SHIFT);  // shift expands everything inside
    EXPECT_TRUE(v.Expanded(0) && v.Expanded(1));
    EXPECT_EQ("11111111", VisibleLines());

    Click(2, 0);  // not a header
    EXPECT_EQ("11111111", VisibleLines());
    Click(6, SCMOD_SHIFT | SCMOD_CTRL);  // both: fold all
    EXPECT_EQ("10000100", VisibleLines());
}

TEST_F(FoldingTest, ALineThatBecomesAHeaderIsExpandedWithItsLines) {
    v.SetText("int a;\nx;\ny;\n");
    v.Send(SCI_SETTARGETRANGE, 0, 6);
    v.Send(SCI_REPLACETARGET, static_cast<uptr_t>(-1), reinterpret_cast<sptr_t>("int a() {"));
    v.Send(SCI_COLOURISE, 0, -1);
    ASSERT_TRUE(v.IsHeader(0));
    EXPECT_TRUE(v.Expanded(0));
    EXPECT_TRUE(v.Visible(1) && v.Visible(2));
}

// Styling changes the level of nearly every line: while nothing is folded
// the reaction to that would change nothing, and the view does not hear of
// it; once a fold is collapsed it does, until nothing is folded again.
TEST_F(FoldingTest, FoldChangesAreHeardOnlyWhileSomethingIsFolded) {
    struct CountingHook : IViewHooks {
        void OnFoldChanged(CEditorView&, const SCNotification&) override { ++changes; }
        int changes = 0;
    } hook;
    v.View().SetHooks(&hook);
    const auto edit = [&] {
        // "int b() {" on line 5 becomes "int b() { {", and back: its lines' levels change.
        const sptr_t end = v.Send(SCI_GETLINEENDPOSITION, 5);
        if (v.Send(SCI_GETCHARAT, static_cast<uptr_t>(end - 1)) == '{' && v.Send(SCI_GETCHARAT, static_cast<uptr_t>(end - 3)) == '{')
            v.Send(SCI_DELETERANGE, static_cast<uptr_t>(end - 2), 2);
        else
            v.Send(SCI_INSERTTEXT, static_cast<uptr_t>(end), reinterpret_cast<sptr_t>(" {"));
        v.Send(SCI_COLOURISE, 0, -1);
    };
    v.SetText(std::string(kText) + kText);
    edit();
    EXPECT_EQ(0, hook.changes);
    EXPECT_EQ(SC_MOD_CHANGEFOLD | SC_MOD_CONTAINER, v.Send(SCI_GETMODEVENTMASK)) << "as asked for";

    Click(1, 0);
    edit();
    EXPECT_GT(hook.changes, 0);
    EXPECT_EQ("11001111", VisibleLines());

    Click(1, 0);
    hook.changes = 0;
    edit();
    EXPECT_EQ(0, hook.changes);
    v.View().SetHooks(nullptr);
}

TEST_F(FoldingTest, HiddenLinesThatLeaveACollapsedFoldAreShown) {
    // With fold.at.else a "} ... {" line heads a fold one level down.
    v.source.Load("menu.language=C|c|\nlexer.*.c=cpp\nfold=1\nfold.compact=0\nfold.at.else=1\n");
    v.View().ApplyLanguage(0, nullptr);
    v.SetText("int a() { {\n  x;\n} int b() {\n  y;\n}\n");
    Click(0, 0);
    ASSERT_EQ("10000", VisibleLines().substr(0, 5));
    // One brace less on line 0: the header on line 2 and its body now lie
    // outside the collapsed fold, although no hidden line was edited.
    v.Send(SCI_SETTARGETRANGE, 0, v.Send(SCI_GETLINEENDPOSITION, 0));
    v.Send(SCI_REPLACETARGET, static_cast<uptr_t>(-1), reinterpret_cast<sptr_t>("int a() {"));
    v.Send(SCI_COLOURISE, 0, -1);
    ASSERT_TRUE(v.IsHeader(2));
    EXPECT_EQ("10111", VisibleLines().substr(0, 5));
}

// The component messages that lay the view out again (its scroll bars and a
// repaint), counted while a command runs, and those of them sent while the
// view was painting: at most one, a command in one message or the relayout
// at the end.
struct Relayouts {
    int total = 0;
    int painting = 0;
};
Relayouts g_relayouts;
HWND g_countedView = nullptr;
SciFnDirect g_component = nullptr;
sptr_t CountRelayouts(sptr_t pointer, unsigned int message, uptr_t w, sptr_t l) {
    switch (message) {
    case SCI_SHOWLINES:
    case SCI_HIDELINES:
    case SCI_TOGGLEFOLD:
    case SCI_FOLDLINE:
    case SCI_FOLDCHILDREN:
    case SCI_EXPANDCHILDREN:
    case SCI_FOLDALL:
    case SCI_ENSUREVISIBLE:
        ++g_relayouts.total;
        if (::IsWindowVisible(g_countedView)) ++g_relayouts.painting;
        break;
    default:
        break;
    }
    return g_component(pointer, message, w, l);
}

// 100 blocks of "if (x) {", 98 body lines and "}": a C file of 10,000 lines,
// in a view on screen whose messages are counted.
class FoldingALargeFile : public testing::Test {
protected:
    void SetUp() override {
        v.source.Load("menu.language=C|c|\nlexer.*.c=cpp\nfold=1\nfold.compact=0\n");
        v.View().ApplyLanguage(0, nullptr);
        std::string text;
        for (int block = 0; block < 100; ++block) {
            text += "if (x) {\n";
            for (int line = 0; line < 98; ++line) text += "    y = y + 1;\n";
            text += "}\n";
        }
        v.SetText(text);
        ASSERT_EQ(10001, v.Send(SCI_GETLINECOUNT));
        PumpMessages();
        CEditingComponent& component = v.View().Component();
        g_component = component.DirectFunction();
        g_countedView = v.View().Window();
        component.SetDirect(CountRelayouts, component.DirectPointer());
    }
    void TearDown() override { v.View().Component().SetDirect(g_component, v.View().Component().DirectPointer()); }
    // Runs what the user does, with the window watched from another thread.
    void Run(const std::function<void()>& act, const char* what) {
        g_relayouts = {};
        CAnswerWatch watch(v.View(), 1000);
        act();
        EXPECT_TRUE(watch.Stop()) << what << ": the view did not answer for " << watch.LongestWaitMs() << " ms";
        EXPECT_LE(g_relayouts.total, 101) << what;
        EXPECT_LE(g_relayouts.painting, 1) << what << ": laid out while painting";
    }

    StyledView v;
};

TEST_F(FoldingALargeFile, FoldAllAndUnfoldAllLayTheViewOutOncePerFoldAndTheWindowAnswers) {
    Run([&] { v.w.Command(ID_VIEW_FOLD_ALL); }, "fold all");
    int shown = 0;
    for (int line = 0; line < 10000; ++line) shown += v.Visible(line) ? 1 : 0;
    EXPECT_EQ(100, shown) << "lines shown besides the headers";
    Run([&] { v.w.Command(ID_VIEW_UNFOLD_ALL); }, "unfold all");
    EXPECT_TRUE(v.Send(SCI_GETALLLINESVISIBLE));
    for (int block = 0; block < 100; ++block) EXPECT_TRUE(v.Expanded(block * 100)) << block;
}

// The component asks for the lines of an edit to be shown: here every fold.
TEST_F(FoldingALargeFile, TypingOverTheWholeFoldedTextOpensEveryFoldLayingTheViewOutOnce) {
    v.w.Command(ID_VIEW_FOLD_ALL);
    v.Send(SCI_SELECTALL);
    Run([&] { ::SendMessageW(v.View(), WM_CHAR, 'x', 1); }, "typing over the text");
    EXPECT_EQ("x", v.w.Text());
    EXPECT_TRUE(v.Send(SCI_GETALLLINESVISIBLE));
}

}  // namespace
