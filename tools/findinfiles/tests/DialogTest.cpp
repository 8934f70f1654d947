// The find-in-files dialog over stand-in hosts and two real result panes:
// what it starts with, a search it starts into pane 2, the search buttons
// while it is open, and an empty find text.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "FindInFilesDialog.h"
#include "FindInFilesRunner.h"
#include "FindResultsPane.h"
#include "FrameTestEnvironment.h"
#include "MainFrameFindInFiles.h"
#include "MessageBoxRecorder.h"
#include "ScratchRegistry.h"
#include "SearchHistory.h"
#include "SearchFixtures.h"
#include "TempFolder.h"
#include "UiSeams.h"

namespace {

// googletest takes ownership of the environment and runs its SetUp before the first test, so the
// frame it prepares exists before any fixture creates windows.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// The dialog, the panes and the search deliver their work as window messages, so the tests call
// this after each step before looking at the windows.
void Pump() { PumpFrameMessages(); }

// The program's message boxes, recorded and answered with OK.
MessageBoxRecorder g_boxes{SetMessageBoxHook};

// Answers every request to open a result file with no editor, so clicking a result in either pane
// opens nothing.
struct NoOpener : IResultFileOpener {
    CEditorView* OpenResultFile(const char*) override { return nullptr; }
    void SetStatusMessage(const char*) override {}
};

// Keeps each EnableSearchButtons call in order, so a test can check that opening the dialog
// disables the buttons and that closing it enables them again.
struct StandInSearchHost : ISearchHost {
    std::vector<bool> buttons;
    CViewSearch* ActiveSearch() override { return nullptr; }
    void ForEachSearch(const std::function<bool(CViewSearch&)>&) override {}
    void EnableSearchButtons(bool enable) override { buttons.push_back(enable); }
    bool CloseFindDialogsAfterFind() const override { return false; }
};

// The fixture is also the dialog's host: it hands out the two panes and the runner, and records
// each pane the dialog asks to show.
class DialogTest : public ::testing::Test, public IFindInFilesHost {
protected:
    void SetUp() override {
        // Emptied here so that each test counts only its own message boxes.
        g_boxes.Clear();
        m_owner = ::CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < 2; ++i) {
            m_panes[i] = std::make_unique<CFindResultsPane>(
                i + 1, m_opener, FindResultsLook(FrameSettings(), i + 1));
            RECT r{100, 100, 500, 300};
            // Created without WS_VISIBLE, so the panes exist and can be filled but stay hidden.
            ASSERT_TRUE(m_panes[i]->Create(m_owner, r, "pane", kDefaultPaneStyle & ~WS_VISIBLE));
        }
    }
    void TearDown() override {
        // The dialog may already have closed itself, on OK or on WM_CLOSE.
        if (::IsWindow(m_dialog)) ::DestroyWindow(m_dialog);
        // Searches are stopped before the panes are released, because a running search writes its
        // lines into a pane.
        m_runner.StopAll();
        for (auto& pane : m_panes) pane.reset();
        ::DestroyWindow(m_owner);
    }

    std::string ActiveDocumentPath() override { return m_document; }
    CFindResultsPane* ShowFindResultsPane(bool second) override {
        // Records 2 for the second pane and 1 for the first, so a test can check both which pane
        // was shown and how many times.
        m_shown.push_back(second ? 2 : 1);
        return m_panes[second ? 1 : 0].get();
    }
    CFindInFilesRunner& SearchRunner() override { return m_runner; }

    void OpenDialog() {
        m_dialog =
            CFindInFilesDialog::Open(m_owner, *this, m_searchHost, m_gate, m_options);
        // A null handle ends the calling test here, before the Pump.
        ASSERT_TRUE(m_dialog);
        Pump();
    }
    std::string Text(int id) const {
        char text[300] = {};
        ::GetDlgItemTextA(m_dialog, id, text, sizeof(text));
        return text;
    }
    void WaitForSearches() {
        // Waits at most about 5 seconds (500 rounds of 10 ms), pumping so that result lines reach
        // the panes while the search runs.
        for (int i = 0; i < 500 && m_runner.RunningCount(); ++i) {
            Pump();
            ::Sleep(10);
        }
        // One more pump delivers whatever the search posted just before it stopped.
        Pump();
    }
    std::vector<std::string> Lines(int pane) const {
        std::vector<std::string> lines;
        const HWND list = m_panes[pane - 1]->List();
        for (int i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[600] = {};
            ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        return lines;
    }

    ScratchRegistry m_registry;
    SearchPreferences m_options;
    CFindInFilesRunner m_runner;
    StandInSearchHost m_searchHost;
    CSearchButtonsGate m_gate;
    NoOpener m_opener;
    std::unique_ptr<CFindResultsPane> m_panes[2];
    std::vector<int> m_shown;
    std::string m_document;
    HWND m_owner = nullptr;
    HWND m_dialog = nullptr;
    TempFolder m_files;
};

// The folder is the document's folder, and the types come from its extension:
// "C:\v1.2\src\main.cpp" gives "C:\v1.2\src" and "*cpp", even though the folder's name contains a
// dot.
TEST_F(DialogTest, StartsFromTheOptionsAndTheActiveDocument) {
    m_document = "C:\\v1.2\\src\\main.cpp";
    m_options.wholeWord = true;
    m_options.subfolders = true;
    m_options.secondPane = true;
    m_options.findText = "needle";
    OpenDialog();
    EXPECT_EQ(Text(IDC_SEARCH_FIND_TEXT), "needle");
    EXPECT_EQ(Text(IDC_FIF_TYPES), "*cpp");
    EXPECT_EQ(Text(IDC_FIF_FOLDER), "C:\\v1.2\\src");
    EXPECT_TRUE(::IsDlgButtonChecked(m_dialog, IDC_SEARCH_WHOLE_WORD));
    EXPECT_FALSE(::IsDlgButtonChecked(m_dialog, IDC_SEARCH_MATCH_CASE));
    EXPECT_TRUE(::IsDlgButtonChecked(m_dialog, IDC_FIF_SUBFOLDERS));
    EXPECT_TRUE(::IsDlgButtonChecked(m_dialog, IDC_FIF_PANE2));
    char caption[64] = {};
    ::GetWindowTextA(m_dialog, caption, sizeof(caption));
    // The caption's bytes are compared exactly as the program sets them.
    EXPECT_STREQ(caption, "\xCE\xC4\xBC\xFE\xD6\xD0\xB2\xE9\xD5\xD2") << "文件中查找 in code page 936";

    // The histories win over the document once they hold something.
    ::SendMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
    // A history entry "a" with MRUList "a" makes "*.h" the newest type, which the reopened dialog
    // shows instead of the document's extension.
    m_registry.Write("Software\\Tarnwick\\FindType", "a", "*.h");
    m_registry.Write("Software\\Tarnwick\\FindType", "MRUList", "a");
    OpenDialog();
    EXPECT_EQ(Text(IDC_FIF_TYPES), "*.h");
}

TEST_F(DialogTest, FindClosesTheDialogAndFillsTheChosenPane) {
    m_files.Write("a.txt", "one hit\nno\nhit two\n");
    ::SendMessageA(m_panes[1]->m_hWnd, WM_FINDRESULTS_ADDTEXT, 0, reinterpret_cast<LPARAM>("old line"));
    OpenDialog();
    // Opening the dialog disables the search buttons exactly once.
    EXPECT_EQ(m_searchHost.buttons, std::vector<bool>{false}) << "disabled while the dialog is open";
    ::SetDlgItemTextA(m_dialog, IDC_SEARCH_FIND_TEXT, "hit");
    ::SetDlgItemTextA(m_dialog, IDC_FIF_FOLDER, m_files.Path().c_str());
    ::SetDlgItemTextA(m_dialog, IDC_FIF_TYPES, "*.txt");
    ::CheckRadioButton(m_dialog, IDC_FIF_PANE1, IDC_FIF_PANE2, IDC_FIF_PANE2);
    ::SendMessageA(m_dialog, WM_COMMAND, IDOK, 0);
    // OK closes the dialog, enables the buttons again and shows only pane 2, once.
    EXPECT_FALSE(::IsWindow(m_dialog));
    EXPECT_EQ(m_searchHost.buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_shown, std::vector<int>{2});
    WaitForSearches();

    const std::vector<std::string> lines = Lines(2);
    ASSERT_EQ(lines.size(), 3u) << "the old line is gone";
    EXPECT_EQ(lines[0], m_files.File("a.txt") + "(1): one hit");
    EXPECT_EQ(lines[1], m_files.File("a.txt") + "(3): hit two");
    // 查找完成，共找到'hit' 2 次，在1个文件中。 in code page 936
    EXPECT_EQ(lines[2].rfind("\xB2\xE9\xD5\xD2\xCD\xEA\xB3\xC9\xA3\xAC\xB9\xB2\xD5\xD2\xB5\xBD'hit' 2 \xB4\xCE\xA3\xAC\xD4\xDA"
                             "1\xB8\xF6\xCE\xC4\xBC\xFE\xD6\xD0\xA1\xA3", 0), 0u) << lines[2];
    // Pane 1 is not touched.
    EXPECT_TRUE(Lines(1).empty());
    EXPECT_EQ(m_runner.LastCounts().hits, 2);
    EXPECT_EQ(m_runner.LastCounts().files, 1);
    EXPECT_TRUE(m_options.secondPane);
    // Each history now has "hit", the folder and "*.txt" as entry "a".
    EXPECT_EQ(m_registry.Read("Software\\Tarnwick\\Find", "a"), "hit");
    EXPECT_EQ(m_registry.Read("Software\\Tarnwick\\FindWhere", "a"), m_files.Path());
    EXPECT_EQ(m_registry.Read("Software\\Tarnwick\\FindType", "a"), "*.txt");
}

// The first search has 100 files of hits to go through; the second, into the same pane 1, must end
// it and leave only its own output.
TEST_F(DialogTest, ANewSearchIntoAPaneReplacesTheOneRunningThere) {
    WriteManyHits(m_files, 100);
    m_files.Write("unique.txt", "the needle\n");
    for (const char* text : {"hit", "needle"}) {
        OpenDialog();
        ::SetDlgItemTextA(m_dialog, IDC_SEARCH_FIND_TEXT, text);
        ::SetDlgItemTextA(m_dialog, IDC_FIF_FOLDER, m_files.Path().c_str());
        ::SendMessageA(m_dialog, WM_COMMAND, IDOK, 0);
        // Waits up to 500 rounds of 5 ms for pane 1 to show a line, so that the first search is
        // still running when the second one starts.
        for (int i = 0; i < 500 && Lines(1).empty(); ++i) ::Sleep(5), Pump();
    }
    WaitForSearches();
    const std::vector<std::string> lines = Lines(1);
    ASSERT_EQ(lines.size(), 2u) << "only the second search's line and summary";
    EXPECT_EQ(lines[0], m_files.File("unique.txt") + "(1): the needle");
    EXPECT_EQ(m_runner.LastCounts().hits, 1);
    EXPECT_EQ(m_runner.LastCounts().files, 1);
}

TEST_F(DialogTest, AnEmptyFindTextSearchesNothingAndSaysSo) {
    OpenDialog();
    ::SetDlgItemTextA(m_dialog, IDC_SEARCH_FIND_TEXT, "");
    ::SetDlgItemTextA(m_dialog, IDC_FIF_FOLDER, m_files.Path().c_str());
    ::SendMessageA(m_dialog, WM_COMMAND, IDOK, 0);
    // The dialog stays open and shows one message box; no pane is shown and no search starts.
    EXPECT_TRUE(::IsWindow(m_dialog));
    ASSERT_EQ(g_boxes.Texts().size(), 1u);
    EXPECT_NE(g_boxes.Texts()[0].find("(empty)"), std::string::npos);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_runner.RunningCount(), 0u);
}

TEST_F(DialogTest, ClosingKeepsTheOptionsAndEnablesTheButtons) {
    OpenDialog();
    ::SetDlgItemTextA(m_dialog, IDC_SEARCH_FIND_TEXT, "kept");
    ::CheckDlgButton(m_dialog, IDC_SEARCH_MATCH_CASE, BST_CHECKED);
    ::SendMessageA(m_dialog, WM_CLOSE, 0, 0);
    // WM_CLOSE keeps what was typed and checked in the options, enables the buttons again and
    // leaves the gate with no open count.
    EXPECT_FALSE(::IsWindow(m_dialog));
    EXPECT_EQ(m_options.findText, "kept");
    EXPECT_TRUE(m_options.matchCase);
    EXPECT_EQ(m_searchHost.buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(m_gate.OpenCount(), 0);
}

}  // namespace
