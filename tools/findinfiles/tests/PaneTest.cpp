// The result pane as a real window: its list, the width it scrolls to,
// picking a line with Enter or a double click, its colours, and lines sent
// from another thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FindResultsPane.h"
#include "MessagePump.h"
#include "FrameTestEnvironment.h"
#include "MainFrameFindInFiles.h"
#include "TempFolder.h"
#include "Threads.h"

namespace {

// Registered during static initialization; Google Test owns the environment and sets it up before
// these tests run.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// Records each path the pane asks to open and the last status text it sets. OpenResultFile returns
// no editor.
struct RecordingOpener : IResultFileOpener {
    std::vector<std::string> opened;
    std::string status;
    CEditorView* OpenResultFile(const char* path) override {
        opened.push_back(path);
        return nullptr;
    }
    void SetStatusMessage(const char* text) override { status = text; }
};

// Two panes, numbered 1 and 2, sit in a hidden popup host and share one recording opener. Most
// tests use only the first pane.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        for (int i = 0; i < 2; ++i) {
            // Each pane gets its number and the look the settings give for that number; the colour
            // test relies on this pairing.
            m_panes[i] = std::make_unique<CFindResultsPane>(
                i + 1, m_opener, FindResultsLook(FrameSettings(), i + 1));
            RECT r{100, 100, 500, 300};
            // Hidden: a window on the screen would be in the way of the tests that drag.
            ASSERT_TRUE(m_panes[i]->Create(m_host, r, i ? "查找结果2" : "查找结果1", kDefaultPaneStyle & ~WS_VISIBLE));
        }
        // Handles messages queued during creation before a test starts.
        PumpMessages();
    }
    // The panes are destroyed before their host window, the reverse of the order in which they
    // were made.
    void TearDown() override {
        for (auto& pane : m_panes) pane.reset();
        ::DestroyWindow(m_host);
    }
    CFindResultsPane& Pane() { return *m_panes[0]; }
    int Count() { return static_cast<int>(::SendMessageA(Pane().List(), LB_GETCOUNT, 0, 0)); }
    // Reads the horizontal scroll width the list box was given, in pixels.
    int Extent() { return static_cast<int>(::SendMessageA(Pane().List(), LB_GETHORIZONTALEXTENT, 0, 0)); }
    std::string Item(int i) {
        char text[600] = {};
        ::SendMessageA(Pane().List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        return text;
    }
    void Select(int i) { ::SendMessageA(Pane().List(), LB_SETCURSEL, i, 0); }
    void PressEnter() { ::SendMessageA(Pane().List(), WM_KEYDOWN, VK_RETURN, 0); }

    HWND m_host = nullptr;
    RecordingOpener m_opener;
    std::unique_ptr<CFindResultsPane> m_panes[2];
    TempFolder m_files;
};

// The list must cover the whole client area. Its horizontal extent follows the widest line added,
// does not shrink for a narrower one, and starts again from 0 after Clear.
TEST_F(PaneTest, TheListFillsThePaneAndScrollsToTheWidestLine) {
    RECT client{}, list{};
    ::GetClientRect(Pane().m_hWnd, &client);
    ::GetWindowRect(Pane().List(), &list);
    EXPECT_EQ(list.right - list.left, client.right);
    EXPECT_EQ(list.bottom - list.top, client.bottom);

    Pane().AddText("short");
    const int first = Extent();
    EXPECT_GT(first, 0);
    Pane().AddResultLine("C:\\a much longer path\\file.c", 12, "and its line");
    const int wider = Extent();
    EXPECT_GT(wider, first);
    Pane().AddText("x");
    EXPECT_EQ(Extent(), wider) << "a narrower line keeps the extent";
    // Result lines appear as path(line): text.
    EXPECT_EQ(Item(1), "C:\\a much longer path\\file.c(12): and its line");
    Pane().Clear();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Extent(), 0);
    Pane().AddText("short");
    EXPECT_EQ(Extent(), first) << "measured from 0 again";
}

// Item 1 is plain text and item 2 names a file never written. Only a line naming an existing file
// may reach the opener; a missing file is reported in the status instead.
TEST_F(PaneTest, EnterAndDoubleClickOpenOnlyLinesThatNameAFile) {
    m_files.Write("here.c", "x");
    const std::string here = m_files.File("here.c"), missing = m_files.File("gone.c");
    Pane().AddResultLine(here.c_str(), 3, "x");
    Pane().AddText("查找完成，共找到'x' 1 次，在1个文件中。所用时间：0.001 秒。");
    Pane().AddResultLine(missing.c_str(), 1, "y");

    // By the WM_VKEYTOITEM rules, -2 means the pane handled the key itself and -1 lets the list
    // box take its default action. Enter is handled here; the down arrow is not.
    EXPECT_EQ(::SendMessageA(Pane().m_hWnd, WM_VKEYTOITEM, MAKEWPARAM(VK_RETURN, 0),
                             reinterpret_cast<LPARAM>(Pane().List())), -2);
    EXPECT_EQ(::SendMessageA(Pane().m_hWnd, WM_VKEYTOITEM, MAKEWPARAM(VK_DOWN, 0),
                             reinterpret_cast<LPARAM>(Pane().List())), -1);
    EXPECT_TRUE(m_opener.opened.empty()) << "Enter without a selection";
    // The summary names no file, so Enter opens nothing and leaves the status empty.
    Select(1);
    PressEnter();
    EXPECT_TRUE(m_opener.opened.empty()) << "Enter on the summary";
    EXPECT_TRUE(m_opener.status.empty());
    Select(0);
    PressEnter();
    EXPECT_EQ(m_opener.opened, std::vector<std::string>{here});
    // The status names the full path of the missing file.
    Select(2);
    PressEnter();
    EXPECT_EQ(m_opener.status, "Could not locate file " + missing + ".");

    m_opener.opened.clear();
    RECT item{};
    ::SendMessageA(Pane().List(), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    // Centre of item 0, followed by the message sequence of a real double click.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageA(Pane().List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(Pane().List(), WM_LBUTTONUP, 0, at);
    ::SendMessageA(Pane().List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageA(Pane().List(), WM_LBUTTONUP, 0, at);
    PumpMessages();
    EXPECT_EQ(m_opener.opened, std::vector<std::string>{here});
}

// Sets distinct colours for both panes and remakes the brushes. Each pane is then asked for its
// list box colours on a memory DC: the brush returned and the DC's text colour must be that pane's
// own, with a transparent background mode.
TEST_F(PaneTest, EachPaneTakesItsOwnColours) {
    PaneColours& colours = FrameSettings().Values().colours;
    colours.find1Fore = RGB(200, 0, 0);
    colours.find1Back = RGB(0, 0, 100);
    colours.find2Fore = RGB(0, 200, 0);
    colours.find2Back = RGB(0, 100, 0);
    FrameSettings().RemakeBrushes();
    const PaneBrushes& brushes = FrameSettings().Brushes();
    const struct {
        int pane;
        COLORREF fore;
        HBRUSH brush;
    } cases[] = {{0, RGB(200, 0, 0), brushes.find1Back}, {1, RGB(0, 200, 0), brushes.find2Back}};
    for (const auto& c : cases) {
        const HDC dc = ::CreateCompatibleDC(nullptr);
        const LRESULT brush = ::SendMessageA(m_panes[c.pane]->m_hWnd, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(m_panes[c.pane]->List()));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), c.brush) << c.pane;
        EXPECT_EQ(::GetTextColor(dc), c.fore) << c.pane;
        EXPECT_EQ(::GetBkMode(dc), TRANSPARENT) << c.pane;
        ::DeleteDC(dc);
    }
}


// A worker thread sends 2000 lines through a sink bound to the pane's window while this thread
// keeps pumping. All of them must arrive, in the order sent.
TEST_F(PaneTest, LinesSentFromAnotherThreadArriveInOrder) {
    CThread adding;
    ASSERT_EQ(adding.Start([pane = Pane().m_hWnd] {
        CPaneResultSink sink(pane);
        for (int i = 0; i < 2000; ++i) sink.AddResultLine("C:\\f.c", i, "line");
    }),
              static_cast<DWORD>(ERROR_SUCCESS));
    // The user-interface thread goes on taking every message meanwhile.
    const HANDLE thread = adding.Handle();
    while (::MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) PumpMessages();
    // The wait above returns WAIT_OBJECT_0 + 1 whenever input is queued, so pumping continues
    // until the thread ends or 10 seconds pass with neither. A timeout leaves the thread running
    // and fails this check.
    EXPECT_TRUE(adding.Ended()) << "no deadlock";
    if (!adding.Ended()) adding.Leave();
    ASSERT_EQ(Count(), 2000);
    // Checks both ends and the middle. The thread sent i as the line number, so each index shows
    // its own number.
    for (int i : {0, 1, 999, 1999}) EXPECT_EQ(Item(i), "C:\\f.c(" + std::to_string(i) + "): line");
}

}  // namespace
