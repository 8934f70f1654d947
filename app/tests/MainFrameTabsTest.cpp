// The real main frame with real documents under Wine: one tab per document
// in the tab strip, closing through the tabs, a maximized document's
// controls in the command bar, and the menus opened from the command bar.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "TempFolder.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

// Registered with gtest before any test runs; gtest owns it.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// The frame answers each popup that opens with the next list of keys
// (Escape when none is left) and notes which popup it was.
class CDrivenFrame : public CMainFrame {
public:
    CDrivenFrame() : CMainFrame(FrameSettings()) {}
    // Every popup opened other than a system menu, in the order they opened.
    std::vector<HMENU> popups;
    // One key list used per popup opened; with none left, the popup gets Escape.
    std::deque<std::vector<WPARAM>> popupKeys;

    bool ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM w, LPARAM l, LRESULT& result, DWORD mapId) override {
        if (msg == WM_INITMENUPOPUP && !HIWORD(l)) {
            popups.push_back((HMENU)w);
            std::vector<WPARAM> keys{VK_ESCAPE};
            if (!popupKeys.empty()) {
                keys = popupKeys.front();
                popupKeys.pop_front();
            }
            // Posted, not sent, so the keys reach the popup's modal loop after it has started.
            for (WPARAM key : keys) ::PostMessageA(hWnd, WM_KEYDOWN, key, 0);
        }
        // The frame still handles every message as usual.
        return CMainFrame::ProcessWindowMessage(hWnd, msg, w, l, result, mapId);
    }
};

// Mouse messages carry x and y as signed 16-bit words; the cast through short keeps a negative
// coordinate's sign.
LPARAM PointParam(POINT pt) { return MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y); }
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Ends any menu mode, so a popup left open cannot hang the test.
void CALLBACK CloseStuckMenu(HWND, UINT, UINT_PTR, DWORD) { ::EndMenu(); }

class MainFrameTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Editor options from an earlier test would change how documents open.
        ClearEditorOptions();
        ASSERT_TRUE(frame.CreateMainWindow());
        Run();  // the posted start-up shows the frame
        // A 5-second thread timer (no window) that ends a menu left open.
        guard = ::SetTimer(nullptr, 0, 5000, CloseStuckMenu);
    }
    void TearDown() override {
        ::KillTimer(nullptr, guard);
        // Modified documents are answered No, so they close without saving or blocking.
        m_questions.answer = IDNO;
        frame.CloseAllDocuments(true);
        frame.DestroyWindow();
        Run();
    }

    // Runs the queue as the editor's message loop does, the frame's filter first.
    void Run() {
        // Each message first goes to the frame's PreTranslateMessage while the frame exists; true
        // means it used the message.
        PumpMessages(3, 1, [this](MSG& msg) { return frame.IsWindow() && frame.PreTranslateMessage(&msg); });
    }
    HWND Open(const char* name) {
        // Each file holds "text", written in the temporary folder before it is opened.
        files.Write(name, "text");
        CDocumentFrame* document = frame.OpenDocument(files.File(name).c_str(), kEncodingDefault, false);
        EXPECT_TRUE(document) << name;
        Run();
        // Null when opening failed; the EXPECT above has noted the failure.
        return document ? document->m_hWnd : nullptr;
    }
    CDotNetTabCtrl& Strip() { return frame.TabOwner().Strip(); }
    std::vector<std::string> TabTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Strip().GetItemCount(); ++i) texts.push_back(Strip().GetItem(i)->text);
        return texts;
    }
    // Each tab's data is its document's window.
    HWND TabWindow(int i) { return (HWND)Strip().GetItem(i)->data; }
    RECT TabRect(int i) {
        RECT rc{};
        Strip().GetItemRect(i, &rc);
        return rc;
    }
    void Click(HWND window, POINT pt, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
        ::SendMessageA(window, down, down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, PointParam(pt));
        ::SendMessageA(window, up, 0, PointParam(pt));
        Run();
    }
    void Modify(HWND document) {
        // Adds one "x", which marks the document as modified.
        CDocumentFrame::FromWindow(document)->GetEditor()->Send(SCI_ADDTEXT, 1, (sptr_t) "x");
        Run();
    }
    REBARBANDINFOA MenuBand() {
        REBARBANDINFOA band{};
        band.cbSize = sizeof(band);
        // Only child size and ideal size are read from the band that holds the command bar.
        band.fMask = RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
        ::SendMessageA(frame.Rebar(), RB_GETBANDINFOA, FindRebarBand(frame.Rebar(), frame.CommandBar()),
                       (LPARAM)&band);
        return band;
    }

    TempFolder files;
    // The save question, answered and counted.
    MessageBoxRecorder m_questions{SetMessageBoxHook, IDNO};
    CDrivenFrame frame;
    UINT_PTR guard = 0;
};

TEST_F(MainFrameTabsTest, EachDocumentGetsATabInOrderAndClickingOneActivatesIt) {
    HWND a = Open("a.txt"), b = Open("b.txt"), c = Open("c.txt");
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(frame.DocumentWindows(), (std::vector<HWND>{a, b, c}));
    // The last opened document is selected.
    EXPECT_EQ(Strip().GetCurSel(), 2);

    // A real click on a tab's centre activates that tab's document.
    Click(Strip(), Centre(TabRect(0)));
    EXPECT_EQ(frame.GetActiveMdiChild(), a);
    Click(Strip(), Centre(TabRect(1)));
    EXPECT_EQ(frame.GetActiveMdiChild(), b);

    // The documents follow the tabs once the user moves one.
    ASSERT_TRUE(Strip().MoveItem(2, 0));
    EXPECT_EQ(frame.DocumentWindows(), (std::vector<HWND>{c, a, b}));
    // After the move the order is c, a, b and b is active, so Next wraps to c.
    frame.SendMessage(WM_COMMAND, ID_WINDOW_NEXT);
    EXPECT_EQ(frame.GetActiveMdiChild(), c) << "next tab after the last one wraps to the first";
}

TEST_F(MainFrameTabsTest, AModifiedDocumentsTabShowsItsState) {
    HWND a = Open("a.txt");
    Open("b.txt");
    Modify(a);
    // Image 1 marks a modified document, 0 an unmodified one.
    EXPECT_EQ(Strip().GetItem(0)->image, 1);
    EXPECT_EQ(Strip().GetItem(1)->image, 0);
    // Saving clears the mark on the tab.
    ASSERT_TRUE(CDocumentFrame::FromWindow(a)->Save());
    Run();
    EXPECT_EQ(Strip().GetItem(0)->image, 0);
}

TEST_F(MainFrameTabsTest, TheCloseButtonClosesTheSelectedDocumentAskingWhenModified) {
    HWND a = Open("a.txt"), b = Open("b.txt");
    Modify(b);
    m_questions.answer = IDCANCEL;
    // The close button acts on the selected tab, b, the last opened.
    Click(Strip(), Centre(Strip().GetCloseButtonRect()));
    EXPECT_EQ(m_questions.boxes.size(), 1u);
    // Cancel on the save question keeps the document and its tab.
    EXPECT_TRUE(::IsWindow(b)) << "cancelled";
    EXPECT_EQ(Strip().GetItemCount(), 2);

    m_questions.answer = IDNO;
    // No closes b without saving; one more question was asked.
    Click(Strip(), Centre(Strip().GetCloseButtonRect()));
    EXPECT_EQ(m_questions.boxes.size(), 2u);
    EXPECT_FALSE(::IsWindow(b));
    EXPECT_EQ(TabTexts(), std::vector<std::string>{"a.txt"});

    // Unmodified: no question; the last tab takes the strip with it.
    Click(Strip(), Centre(Strip().GetCloseButtonRect()));
    EXPECT_EQ(m_questions.boxes.size(), 2u);
    EXPECT_FALSE(::IsWindow(a));
    EXPECT_EQ(Strip().GetItemCount(), 0);
    // With no tabs left, the tab owner is no longer visible.
    EXPECT_FALSE(::GetWindowLongA(frame.TabOwner(), GWL_STYLE) & WS_VISIBLE);
}

TEST_F(MainFrameTabsTest, TheTabMenuClosesTheDocumentOfTheTabAskingWhenModified) {
    HWND a = Open("a.txt"), b = Open("b.txt"), c = Open("c.txt");
    Modify(a);
    // The tab menu's first item is Close.
    frame.popupKeys = {{VK_DOWN, VK_RETURN}};
    Click(Strip(), Centre(TabRect(0)), WM_RBUTTONDOWN, WM_RBUTTONUP);
    // The right click on tab 0 opened exactly one popup.
    EXPECT_EQ(frame.popups.size(), 1u) << "the tab menu opened";
    // The question was asked because a was modified; the fixture answers No.
    EXPECT_EQ(m_questions.boxes.size(), 1u);
    EXPECT_FALSE(::IsWindow(a));
    EXPECT_TRUE(::IsWindow(b) && ::IsWindow(c));
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"b.txt", "c.txt"}));
}

TEST_F(MainFrameTabsTest, AMaximizedDocumentKeepsTheTabsAndPutsItsButtonsInTheCommandBar) {
    HWND a = Open("a.txt"), b = Open("b.txt");
    CTabbedMdiCommandBar& bar = frame.CommandBar();
    const REBARBANDINFOA before = MenuBand();
    // The widths reserved for the document's buttons left and right of the menu.
    const UINT widths = bar.LeftReservedWidth() + bar.RightReservedWidth();

    ::SendMessageA(frame.MdiClientWindow(), WM_MDIMAXIMIZE, (WPARAM)b, 0);
    Run();
    EXPECT_EQ(bar.MaximizedChild(), b);
    EXPECT_TRUE(bar.ControlsShown());
    // The menu band's ideal width grows by exactly the reserved widths.
    EXPECT_EQ(MenuBand().cxIdeal, before.cxIdeal + widths);
    EXPECT_EQ(::GetMenu(frame), nullptr) << "the frame grows no menu of its own";
    RECT inside{}, view{};
    ::GetClientRect(b, &inside);
    ::GetWindowRect(CDocumentFrame::FromWindow(b)->ViewWindow(), &view);
    EXPECT_EQ(view.right - view.left, inside.right) << "the text fills the maximized document";
    EXPECT_EQ(view.bottom - view.top, inside.bottom);
    EXPECT_TRUE(::GetWindowLongA(frame.TabOwner(), GWL_STYLE) & WS_VISIBLE);

    // Another tab: that document is the maximized one now.
    Click(Strip(), Centre(TabRect(0)));
    EXPECT_EQ(frame.GetActiveMdiChild(), a);
    EXPECT_TRUE(::IsZoomed(a));
    EXPECT_EQ(bar.MaximizedChild(), a);
    EXPECT_EQ(MenuBand().cxIdeal, before.cxIdeal + widths);

    // The bar's restore button.
    Click(bar, Centre(bar.ControlRect(2)));
    EXPECT_FALSE(::IsZoomed(a));
    EXPECT_EQ(bar.MaximizedChild(), nullptr);
    // The band loses the reserved widths again, and both tabs stay.
    EXPECT_EQ(MenuBand().cxIdeal, before.cxIdeal);
    EXPECT_EQ(Strip().GetItemCount(), 2);
}

TEST_F(MainFrameTabsTest, MenusOpenFromTheCommandBarByMouseAndByKeyboard) {
    HWND a = Open("a.txt");
    HWND view = CDocumentFrame::FromWindow(a)->ViewWindow();
    CTabbedMdiCommandBar& bar = frame.CommandBar();
    auto button = [&](int i) { return Centre(bar.ItemRect(i)); };
    auto key = [&](UINT msg, WPARAM w, LPARAM l) {
        ::PostMessageA(view, msg, w, l);
        Run();
    };
    // One bar item per top-level menu.
    EXPECT_EQ(bar.ItemCount(), ::GetMenuItemCount(frame.Menu()));

    // A click on the Window item opens the Window submenu.
    Click(bar, button(MENU_POS_WINDOW), WM_LBUTTONDOWN, WM_LBUTTONUP);
    ASSERT_EQ(frame.popups.size(), 1u);
    EXPECT_EQ(frame.popups[0], ::GetSubMenu(frame.Menu(), MENU_POS_WINDOW));

    // Alt alone, Right, Down: the second menu.
    key(WM_SYSKEYDOWN, VK_MENU, 0x20000000);
    key(WM_SYSKEYUP, VK_MENU, (LPARAM)0xC0000000);
    key(WM_KEYDOWN, VK_RIGHT, 0);
    key(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(frame.popups.size(), 2u);
    EXPECT_EQ(frame.popups[1], ::GetSubMenu(frame.Menu(), MENU_POS_EDIT));

    // Alt+F, then Return on New (opened from the keyboard, the first item is
    // selected): the command reaches the frame, which opens a document.
    frame.popupKeys = {{VK_RETURN}};
    // WM_SYSCHAR with bit 29 set is Alt with the character f.
    key(WM_SYSCHAR, 'f', 0x20000000);
    ASSERT_EQ(frame.popups.size(), 3u);
    EXPECT_EQ(frame.popups[2], ::GetSubMenu(frame.Menu(), MENU_POS_FILE));
    // New opened a second document, so its tab was added.
    EXPECT_EQ(Strip().GetItemCount(), 2) << "a new document";
    // Choosing from the menu leaves the bar's keyboard mode.
    EXPECT_FALSE(bar.InKeyboardMode());
}

}  // namespace
