// The symbol pane in a real main frame with the shipped ctags: opening a
// C++ file fills its tree, selecting a symbol moves the caret, the
// go-to-symbol command finds one by name, documents switch their trees,
// saving refreshes, and a missing ctags is told on the status bar. Ctags
// answers on a worker thread, so each test waits for the tree it reads; a
// slow fake ctags shows that an answer nobody waits for any more fills
// nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include <scintilla/Scintilla.h>

#include "DocumentFrame.h"
#include "FrameTestEnvironment.h"
#include "Globals.h"
#include "EncodingCodes.h"
#include "MainFrame.h"
#include "MessagePump.h"
#include "ModalDialogDriver.h"
#include "ResourceText.h"
#include "SettingsWriteFailure.h"
#include "StatusBar.h"
#include "SymbolPane.h"
#include "TempFolder.h"
#include "Threads.h"
#include "resource.h"

namespace {

FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

const char kSource[] =
    "#define MAX 3\n"            // 1
    "class Job {\n"              // 2
    "public:\n"                  // 3
    "  void go() {}\n"           // 4
    "};\n"                       // 5
    "int main() { return 0; }\n" // 6
    "void Task::run() {}\n";     // 7

std::string g_saveAsPath;
bool AnswerSaveAs(HWND, const char*, SaveAsChoice& choice) {
    choice.path = g_saveAsPath;
    return true;
}

class FrameSymbolsTest : public RealFrameTest {
protected:
    void SetUp() override {
        ClearEditorOptions();
        RealFrameTest::SetUp();
        ASSERT_NE(nullptr, Pane());
    }
    void TearDown() override {
        SetSaveAsPrompt(nullptr);
        RealFrameTest::TearDown();
    }
    CSymbolPane* Pane() const { return m_frame->GetSymbolPane(); }
    // Opened, its ctags perhaps still running.
    CDocumentFrame* OpenNow(const std::string& name, const std::string& text) {
        m_files.Write(name, text);
        CDocumentFrame* document = m_frame->OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false);
        PumpFrameMessages();
        return document;
    }
    // Opened, its tree filled.
    CDocumentFrame* Open(const std::string& name, const std::string& text) {
        CDocumentFrame* document = OpenNow(name, text);
        if (document) EXPECT_TRUE(SymbolsArrive(document));
        return document;
    }
    // False when ctags has not answered for the document in time.
    bool SymbolsArrive(CDocumentFrame* document) {
        return PumpMessagesUntil([&] { return !Pane()->IsParsing(document); }, 15000);
    }
    // The fake ctags from now on: its output is the fixture "<file>.tags".
    void UseFakeCtags() {
        CtagsProgram fake;
        fake.command = L"faketool\\ctags";
        Pane()->SetCtagsProgram(fake);
    }
    // One function at line 1, as ctags writes it; a first line "!sleep MS" delays the fake's output.
    void WriteTags(const std::string& file, const std::string& sleep, const std::string& function) const {
        const std::string delay = sleep.empty() ? "" : "!sleep " + sleep + "\n";
        m_files.Write(file + ".tags", delay + function + "\t" + m_files.File(file) + "\t1;\"\tf\tline:1\n");
    }
    // True once the slow fake has read the fixture of file: its run is under
    // way. Its marker goes, for the next run's; while the fake still writes
    // it, it cannot go yet.
    bool FakeRunStarted(const std::string& file) const {
        const std::string marker = m_files.File(file + ".read");
        return PumpMessagesUntil([&] { return ::DeleteFileA(marker.c_str()) != FALSE; }, 15000);
    }
    static std::string TopLevel(const TreeViewControl& tree) {
        std::string texts;
        for (HTREEITEM top = tree.Root(); top; top = tree.Sibling(top)) texts += tree.Text(top) + " ";
        return texts;
    }
    static HTREEITEM Find(const TreeViewControl& tree, const std::string& text) {
        for (HTREEITEM top = tree.Root(); top; top = tree.Sibling(top)) {
            if (tree.Text(top) == text) return top;
            for (HTREEITEM child = tree.Child(top); child; child = tree.Sibling(child))
                if (tree.Text(child) == text) return child;
        }
        return nullptr;
    }
    static int CaretLine(CDocumentFrame* document) {
        CEditorView* view = document->GetEditor();
        return (int)view->Send(SCI_LINEFROMPOSITION, view->Send(SCI_GETCURRENTPOS)) + 1;
    }
    // The go-to-symbol dialog's status line: reading, or what went wrong.
    static std::string DialogStatus(HWND dialog) {
        char text[512] = {};
        ::GetDlgItemTextA(dialog, IDC_GOTO_SYMBOL_STATUS, text, sizeof(text));
        return text;
    }
    std::string StatusMessage() const {
        char text[256] = {};
        ::SendMessageA(m_frame->StatusBar(), SB_GETTEXTA, kStatusMessage, (LPARAM)text);
        return text;
    }

    TempFolder m_files;
};

}  // namespace

TEST_F(FrameSymbolsTest, OpeningAFileFillsItsTreeAtTheRightLines) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document);
    CSymbolTree* tree = Pane()->TreeOf(document);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree, Pane()->CurrentTree());
    EXPECT_TRUE(::IsWindowVisible(tree->Window()) || !::IsWindowVisible(Pane()->m_hWnd));
    const TreeViewControl& t = tree->Tree();
    const struct {
        const char* text;
        int line;
        const char* parent;  // null: top level
    } expected[] = {{"Job", 2, nullptr}, {"go", 4, "Job"}, {"main", 6, nullptr}, {"MAX", 1, nullptr},
                    {"Task", -1, nullptr}, {"run", 7, "Task"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        HTREEITEM item = Find(t, e.text);
        ASSERT_TRUE(item);
        EXPECT_EQ(e.line, (int)t.Data(item));
        HTREEITEM parent = t.Next(item, TVGN_PARENT);
        EXPECT_EQ(e.parent ? e.parent : "", parent ? t.Text(parent) : "");
    }
}

// The symbols of a large file (a 20 MB source has some 20,000; here more,
// so that the fill takes several slices on a fast machine too) go into the
// shown tree in slices: the window answers between them, here a question
// another thread asks the tree itself, and the tree ends as a fill at once
// would leave it.
TEST_F(FrameSymbolsTest, ALargeAnswerFillsItsTreeInSlicesWithTheWindowAnsweringBetween) {
    UseFakeCtags();
    constexpr int kFunctions = 60000, kMembers = 1000;
    const std::string path = m_files.File("big.cpp");
    std::string tags;
    for (int i = 0; i < kFunctions + kMembers; ++i) {
        const bool member = i >= kFunctions;
        char line[160];
        std::snprintf(line, sizeof line, "%s%05d\t%s\t%d;\"\t%s\tline:%d%s\n", member ? "m" : "f", i, path.c_str(),
                      i + 1, member ? "m" : "f", i + 1, member ? "\tclass:Big" : "");
        tags += line;
    }
    m_files.Write("big.cpp.tags", tags);
    CDocumentFrame* document = OpenNow("big.cpp", "int x;\n");
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    const HWND tree = Pane()->TreeOf(document)->Window();
    constexpr unsigned kAll = kFunctions + kMembers + 1;  // and the group of the members
    std::atomic<bool> done{false};
    std::atomic<unsigned> amidFill{0};
    CThread asker;
    asker.Start([&] {
        while (!done) {
            DWORD_PTR count = 0;
            if (::SendMessageTimeoutA(tree, TVM_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count) && count > 0 &&
                count < kAll)
                ++amidFill;
            ::Sleep(2);
        }
    });
    EXPECT_TRUE(SymbolsArrive(document));
    done = true;
    while (!asker.Ended()) PumpMessagesFor(10);
    EXPECT_GT(amidFill.load(), 0u);
    const TreeViewControl& t = Pane()->TreeOf(document)->Tree();
    EXPECT_EQ(kAll, (unsigned)t.Count());
    int top = 0;
    for (HTREEITEM item = t.Root(); item; item = t.Sibling(item)) ++top;
    EXPECT_EQ(kFunctions + 1, top);
    EXPECT_EQ("f00000", t.Text(t.Root()));
    const HTREEITEM group = Find(t, "Big");
    ASSERT_TRUE(group);
    EXPECT_TRUE(::SendMessageA(tree, TVM_GETITEMSTATE, (WPARAM)group, TVIS_EXPANDED) & TVIS_EXPANDED);
    int members = 0;
    for (HTREEITEM item = t.Child(group); item; item = t.Sibling(item)) ++members;
    EXPECT_EQ(kMembers, members);
}

TEST_F(FrameSymbolsTest, SelectingASymbolMovesTheCaretAndAGroupGoesNowhere) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    const TreeViewControl& t = Pane()->TreeOf(document)->Tree();
    t.Select(Find(t, "main"));
    PumpFrameMessages();
    EXPECT_EQ(6, CaretLine(document));
    t.Select(Find(t, "Task"));
    PumpFrameMessages();
    EXPECT_EQ(6, CaretLine(document));
    t.Select(Find(t, "go"));
    PumpFrameMessages();
    EXPECT_EQ(4, CaretLine(document));
}

TEST_F(FrameSymbolsTest, GoToSymbolFindsOneByName) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document);
    int listed = 0;
    DriveNextDialog([&](HWND dialog) {
        EXPECT_TRUE(PumpMessagesUntil([&] { return DialogStatus(dialog) != LoadText(IDS_SYMBOLS_READING); }, 15000));
        listed = (int)::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_LIST, LVM_GETITEMCOUNT, 0, 0);
        ::SetDlgItemTextA(dialog, IDC_GOTO_SYMBOL_NAME, "MA");  // MAX comes before main
        ::SetDlgItemTextA(dialog, IDC_GOTO_SYMBOL_NAME, "mai");
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // From the pane's menu command, through the document frame to its view.
    ::SendMessageA(Pane()->m_hWnd, WM_COMMAND, ID_SEARCH_GOTO_SYMBOL, 0);
    PumpFrameMessages();
    PumpFrameMessages();
    EXPECT_EQ(5, listed);  // the Task group is the tree's own
    EXPECT_EQ(6, CaretLine(document));
}

// The dialog's list shows the pane's icons and gives them back: the pane's
// tree keeps drawing them.
TEST_F(FrameSymbolsTest, ThePanesIconsOutliveTheGoToSymbolDialog) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    const HWND tree = Pane()->TreeOf(document)->Window();
    const auto images = [&] { return (HIMAGELIST)::SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0); };
    ASSERT_GT(::ImageList_GetImageCount(images()), 0);
    for (int run = 0; run < 2; ++run) {
        DriveNextDialog([&](HWND dialog) {
            EXPECT_TRUE(PumpMessagesUntil([&] { return DialogStatus(dialog) != LoadText(IDS_SYMBOLS_READING); }, 15000));
            EXPECT_EQ(images(), (HIMAGELIST)::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_LIST, LVM_GETIMAGELIST,
                                                                   LVSIL_SMALL, 0));
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ::SendMessageA(Pane()->m_hWnd, WM_COMMAND, ID_SEARCH_GOTO_SYMBOL, 0);
        PumpFrameMessages();
        EXPECT_GT(::ImageList_GetImageCount(images()), 0) << "after dialog " << run;
        EXPECT_GT(::ImageList_GetImageCount(g_smallImages), 0) << "after dialog " << run;
    }
}

TEST_F(FrameSymbolsTest, SwitchingDocumentsSwitchesTheTree) {
    CDocumentFrame* first = Open("a.cpp", kSource);
    CDocumentFrame* second = Open("b.c", "int alpha(void) { return 1; }\n");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(Pane()->TreeOf(second));
    EXPECT_EQ(Pane()->TreeOf(second), Pane()->CurrentTree());
    EXPECT_TRUE(Find(Pane()->CurrentTree()->Tree(), "alpha"));
    ::SendMessageA(m_frame->MdiClientWindow(), WM_MDIACTIVATE, (WPARAM)first->m_hWnd, 0);
    PumpFrameMessages();
    EXPECT_EQ(Pane()->TreeOf(first), Pane()->CurrentTree());
    const DWORD hidden = ::GetWindowLongA(Pane()->TreeOf(second)->Window(), GWL_STYLE) & WS_VISIBLE;
    EXPECT_EQ(0u, hidden);
    ::SendMessageA(second->m_hWnd, WM_CLOSE, 0, 0);
    PumpFrameMessages();
    EXPECT_EQ(nullptr, Pane()->TreeOf(second));
    EXPECT_EQ(Pane()->TreeOf(first), Pane()->CurrentTree());
}

TEST_F(FrameSymbolsTest, SavingRefreshesAndKeepsTheSelection) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    CSymbolTree* tree = Pane()->TreeOf(document);
    tree->Tree().Select(Find(tree->Tree(), "main"));
    PumpFrameMessages();
    document->GetEditor()->Send(SCI_INSERTTEXT, 0, (sptr_t) "int added;\n");
    document->GetEditor()->Send(SCI_GOTOLINE, 0);
    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(SymbolsArrive(document));
    PumpFrameMessages();
    // Reselecting during the refill is no choice of the user's: the caret stays.
    EXPECT_EQ(1, CaretLine(document));
    const HTREEITEM selected = tree->Tree().Selection();
    ASSERT_TRUE(selected);
    EXPECT_EQ("main", tree->Tree().Text(selected));
    EXPECT_EQ(7, (int)tree->Tree().Data(selected));
    EXPECT_TRUE(Find(tree->Tree(), "added"));
}

TEST_F(FrameSymbolsTest, SortCommandsRefillAndTheMenuFollows) {
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    ::SendMessageA(Pane()->m_hWnd, WM_COMMAND, ID_SYMBOL_SORT_NAME, 0);
    ASSERT_TRUE(SymbolsArrive(document));
    EXPECT_EQ("Job Job::go MAX Task::run main ", TopLevel(Pane()->CurrentTree()->Tree()));
    HMENU menu = Pane()->BuildContextMenu();
    HMENU popup = ::GetSubMenu(menu, 0);
    EXPECT_TRUE(::GetMenuState(popup, ID_SYMBOL_SORT_NAME, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(popup, ID_SYMBOL_SORT_TYPE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(popup, ID_SEARCH_GOTO_SYMBOL, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(menu);

    ::SendMessageA(document->m_hWnd, WM_CLOSE, 0, 0);
    PumpFrameMessages();
    EXPECT_EQ(nullptr, Pane()->CurrentTree());
    menu = Pane()->BuildContextMenu();
    popup = ::GetSubMenu(menu, 0);
    for (UINT id : {(UINT)ID_SYMBOL_SORT_TYPE, (UINT)ID_SYMBOL_SORT_NAME, (UINT)ID_SYMBOL_SORT_LINE, (UINT)ID_SEARCH_GOTO_SYMBOL,
                    (UINT)ID_SYMBOL_COLLAPSE_ALL, (UINT)ID_SYMBOL_EXPAND_ALL})
        EXPECT_TRUE(::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) << id;
    ::DestroyMenu(menu);
}

TEST_F(FrameSymbolsTest, AnUntitledDocumentSavedForTheFirstTimeGetsATree) {
    CDocumentFrame* document = m_frame->CreateDocumentFrame(nullptr, false);
    ASSERT_TRUE(document);
    PumpFrameMessages();
    EXPECT_EQ(nullptr, Pane()->TreeOf(document));
    document->GetEditor()->Send(SCI_SETTEXT, 0, (sptr_t) "int fresh(void) { return 0; }\n");
    g_saveAsPath = m_files.File("fresh.c");
    SetSaveAsPrompt(AnswerSaveAs);
    ASSERT_TRUE(document->SaveAs());
    ASSERT_TRUE(Pane()->TreeOf(document));
    ASSERT_TRUE(SymbolsArrive(document));
    EXPECT_TRUE(Find(Pane()->TreeOf(document)->Tree(), "fresh"));
}

TEST_F(FrameSymbolsTest, AMissingCtagsIsToldOnTheStatusBar) {
    CtagsProgram missing;
    missing.command = L"nowhere\\ctags";
    Pane()->SetCtagsProgram(missing);
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document);
    ASSERT_TRUE(Pane()->TreeOf(document));
    EXPECT_EQ(0, Pane()->TreeOf(document)->Tree().Count());
    // The program and the system's reason, as the go-to-symbol dialog says it.
    EXPECT_EQ(StatusMessage(),
              FormatText(IDS_CTAGS_START_FAILED, {"nowhere\\ctags", SystemReason(ERROR_FILE_NOT_FOUND)}));
}

TEST_F(FrameSymbolsTest, NewPaneColoursReachEveryTree) {
    CDocumentFrame* first = Open("a.cpp", kSource);
    CDocumentFrame* second = Open("b.c", "int alpha(void) { return 1; }\n");
    ASSERT_TRUE(first && second);
    PaneColours& colours = FrameSettings().Values().colours;
    const COLORREF fore = colours.symbolFore, back = colours.symbolBack;
    colours.symbolFore = RGB(10, 20, 30);
    colours.symbolBack = RGB(200, 210, 220);
    // As the colours page does.
    FrameSettings().RemakeBrushes();
    m_frame->RecolourPanes();
    for (CDocumentFrame* document : {first, second}) {
        const HWND tree = Pane()->TreeOf(document)->Window();
        EXPECT_EQ(RGB(10, 20, 30), (COLORREF)::SendMessageA(tree, TVM_GETTEXTCOLOR, 0, 0));
        EXPECT_EQ(RGB(200, 210, 220), (COLORREF)::SendMessageA(tree, TVM_GETBKCOLOR, 0, 0));
    }
    colours.symbolFore = fore;
    colours.symbolBack = back;
    FrameSettings().RemakeBrushes();
    m_frame->RecolourPanes();
}

TEST_F(FrameSymbolsTest, OfTwoQuickSavesOnlyTheLastFillsTheTree) {
    UseFakeCtags();
    WriteTags("a.cpp", "", "zero");
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document && Pane()->TreeOf(document));
    // The first save's ctags would answer well before the second's.
    WriteTags("a.cpp", "300", "one");
    document->GetEditor()->Send(SCI_INSERTTEXT, 0, (sptr_t) "int first;\n");
    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(FakeRunStarted("a.cpp"));
    WriteTags("a.cpp", "900", "two");
    document->GetEditor()->Send(SCI_INSERTTEXT, 0, (sptr_t) "int second;\n");
    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(SymbolsArrive(document));
    EXPECT_EQ("two ", TopLevel(Pane()->TreeOf(document)->Tree()));
}

TEST_F(FrameSymbolsTest, ADocumentClosedWhileCtagsRunsFillsNoOtherTree) {
    UseFakeCtags();
    WriteTags("a.cpp", "300", "stale");
    CDocumentFrame* closing = OpenNow("a.cpp", kSource);
    ASSERT_TRUE(closing);
    ASSERT_TRUE(FakeRunStarted("a.cpp"));
    ::SendMessageA(closing->m_hWnd, WM_CLOSE, 0, 0);
    PumpFrameMessages();
    EXPECT_EQ(nullptr, Pane()->TreeOf(closing));
    EXPECT_FALSE(Pane()->IsParsing(closing));
    // A new document may take the closed one's place in memory; its ctags answers after the closed one's would.
    WriteTags("b.cpp", "900", "fresh");
    CDocumentFrame* next = Open("b.cpp", kSource);
    ASSERT_TRUE(next && Pane()->TreeOf(next));
    EXPECT_EQ("fresh ", TopLevel(Pane()->TreeOf(next)->Tree()));
    // The frame closes while this one's ctags runs: the test's end neither hangs nor crashes.
    WriteTags("c.cpp", "60000", "never");
    ASSERT_TRUE(OpenNow("c.cpp", kSource));
    ASSERT_TRUE(FakeRunStarted("c.cpp"));
}

TEST_F(FrameSymbolsTest, AnAnswerForADocumentInTheBackgroundLeavesItsTreeHidden) {
    UseFakeCtags();
    WriteTags("a.cpp", "", "front");
    WriteTags("b.cpp", "300", "back");
    CDocumentFrame* front = Open("a.cpp", kSource);
    CDocumentFrame* back = OpenNow("b.cpp", kSource);
    ASSERT_TRUE(front && back);
    ASSERT_TRUE(FakeRunStarted("b.cpp"));
    ::SendMessageA(m_frame->MdiClientWindow(), WM_MDIACTIVATE, (WPARAM)front->m_hWnd, 0);
    ASSERT_TRUE(SymbolsArrive(back));
    PumpFrameMessages();
    EXPECT_EQ(Pane()->TreeOf(front), Pane()->CurrentTree());
    EXPECT_EQ("back ", TopLevel(Pane()->TreeOf(back)->Tree()));
    EXPECT_EQ(0u, ::GetWindowLongA(Pane()->TreeOf(back)->Window(), GWL_STYLE) & WS_VISIBLE);
}

// Go to symbol runs ctags on a worker: the dialog shows at once and says it
// reads, the main window answers meanwhile, and Cancel ends the dialog
// without waiting for ctags (which would take a minute here).
TEST_F(FrameSymbolsTest, GoToSymbolShowsWhileCtagsReadsAndCancelStopsIt) {
    UseFakeCtags();
    WriteTags("a.cpp", "", "zero");
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document);
    WriteTags("a.cpp", "60000", "late");
    const std::string marker = m_files.File("a.cpp.read");
    ::DeleteFileA(marker.c_str());
    const HWND frame = m_frame->m_hWnd;
    std::atomic<bool> answered{false}, asked{false};
    CThread prober;
    prober.Start([&] {
        for (int i = 0; i < 300 && ::GetFileAttributesA(marker.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) ::Sleep(50);
        DWORD_PTR result = 0;
        answered = ::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        asked = true;
    });
    std::string status;
    int listed = -1;
    DriveNextDialog([&](HWND dialog) {
        PumpMessagesUntil([&] { return asked.load(); }, 20000);
        status = DialogStatus(dialog);
        listed = (int)::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_LIST, LVM_GETITEMCOUNT, 0, 0);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const DWORD start = ::GetTickCount();
    ::SendMessageA(document->m_hWnd, WM_COMMAND, ID_SEARCH_GOTO_SYMBOL, 0);
    const DWORD took = ::GetTickCount() - start;
    prober.Join();
    EXPECT_TRUE(answered) << "the main window answers while ctags reads";
    EXPECT_EQ(LoadText(IDS_SYMBOLS_READING), status);
    EXPECT_EQ(0, listed);
    EXPECT_LT(took, 30000u) << "Cancel does not wait for ctags to end";
    EXPECT_EQ(1, CaretLine(document));
}

// What the dialog says when ctags cannot start or fails, in the user's language.
TEST_F(FrameSymbolsTest, GoToSymbolSaysWhyCtagsFailed) {
    const struct {
        const wchar_t* command;
        std::string expectedStart;
        bool systemReason;  // the system's text follows
    } rows[] = {
        {L"nowhere\\ctags", FormatText(IDS_CTAGS_START_FAILED, {"nowhere\\ctags", ""}), true},
        // The fake ends with exit code 1 when it has no fixture for the file.
        {L"faketool\\ctags", FormatText(IDS_CTAGS_EXIT_CODE, {"1"}), false},
    };
    CDocumentFrame* document = Open("a.cpp", kSource);
    ASSERT_TRUE(document);
    for (const auto& row : rows) {
        CtagsProgram program;
        program.command = row.command;
        Pane()->SetCtagsProgram(program);
        std::string status;
        DriveNextDialog([&](HWND dialog) {
            const std::string reading = LoadText(IDS_SYMBOLS_READING);
            PumpMessagesUntil([&] { return (status = DialogStatus(dialog)) != reading; }, 15000);
            ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ::SendMessageA(document->m_hWnd, WM_COMMAND, ID_SEARCH_GOTO_SYMBOL, 0);
        EXPECT_EQ(0u, status.rfind(row.expectedStart, 0)) << status;
        if (row.systemReason) {
            EXPECT_GT(status.size(), row.expectedStart.size()) << status;
        }
    }
}
