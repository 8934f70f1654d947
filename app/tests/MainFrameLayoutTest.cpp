// Window layouts and screen modes on a real main frame: "default.ui" made
// at the first start and restored at the next, the layouts submenu over the
// "ui" folder, a user layout saved and restored, and the two screen modes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "ConsolePane.h"
#include "DockPane.h"
#include "DocumentFrame.h"
#include "EditorView.h"
#include "EncodingFileDialog.h"
#include "ExplorerPane.h"
#include "FindResultsPane.h"
#include "FontSchemes.h"
#include "HexView.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "MainFrameLayout.h"
#include "LayoutCodec.h"
#include "PaneLayoutRecord.h"
#include "SettingsWriteFailure.h"
#include "SymbolPane.h"
#include "TemplatePane.h"
#include "UniqueHandle.h"
#include "resource.h"

// Lets EXPECT_EQ compare RECTs: EqualRect checks all four coordinates and returns FALSE on any
// difference.
inline bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

namespace {

// Registered with gtest while statics are set up, so it runs before any test and gtest owns it;
// the pointer is kept only to reach its folder.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// The program's folder comes from the environment; default.ui lies in it, and user layouts lie in
// its "ui" subfolder.
std::string ProgramFile(const std::string& name) { return g_environment->folder->File(name); }
std::string UiFolder() { return ProgramFile("ui"); }

// Returns the file's raw bytes, or an empty string when it cannot be opened, so a missing file
// compares equal to an empty one.
std::string ReadFile(const std::string& path) {
    std::string text;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read) text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

// The file with the window handles of its pane records (pane and target,
// the first 8 bytes) blanked: they differ from run to run.
std::string WithoutHandles(const std::string& text) {
    // Works line by line; every line comes back with "\n", so a last line without one compares
    // equal to the same line with one.
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // rfind with position 0 only matches at the start, so this is a starts-with test for pane
        // record keys that also carry a value.
        if (line.rfind("Wnd-0x", 0) == 0 && line.find('=') != std::string::npos) {
            size_t value = line.find('=') + 1;
            // At most the characters that are there are replaced, but always by 24 dots:
            // "Wnd-0x1=ab" becomes "Wnd-0x1=" and 24 dots. Both sides of a comparison pass through
            // here, so they agree.
            line.replace(value, std::min<size_t>(24, line.size() - value), 24, '.');
        }
        out += line + "\n";
        at = end + 1;
    }
    return out;
}

// Outer rectangle in screen coordinates; all zeros when the window is gone.
RECT WindowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

std::string g_chosenPath;
// Runs in place of the file dialog: copies the path into the caller's buffer, cut to nMaxFile
// characters including the terminator, and reports OK as if the user chose it.
BOOL ChoosePath(OPENFILENAMEA* dialog) {
    lstrcpynA(dialog->lpstrFile, g_chosenPath.c_str(), dialog->nMaxFile);
    return TRUE;
}

// The frame with the items of the popup menus it tracks noted (id, text,
// checked), each menu closed at once.
class CMenuRecordingFrame : public CMainFrame {
public:
    CMenuRecordingFrame() : CMainFrame(FrameSettings()) {}
    // One entry of a tracked popup; separators have empty text and id 0.
    struct Item {
        UINT id;
        std::string text;
        bool checked;
    };
    // One list per recorded popup, in the order they opened.
    std::vector<std::vector<Item>> trackedMenus;
    bool ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM w, LPARAM l, LRESULT& result, DWORD mapId) override {
        // WM_ENTERIDLE with MSGF_MENU comes once the menu's modal loop is waiting for input, so
        // ending it here keeps the test from blocking.
        if (msg == WM_ENTERIDLE && w == MSGF_MENU) ::EndMenu();
        // Skips system menus (HIWORD set) and the frame's own top-level submenu at that position,
        // so only popups such as the font scheme drop-down are recorded.
        if (msg == WM_INITMENUPOPUP && !HIWORD(l) && (HMENU)w != ::GetSubMenu(Menu(), LOWORD(l))) {
            std::vector<Item> items;
            for (int i = 0; i < ::GetMenuItemCount((HMENU)w); ++i) {
                char text[128] = {};
                ::GetMenuStringA((HMENU)w, i, text, sizeof text, MF_BYPOSITION);
                UINT state = ::GetMenuState((HMENU)w, i, MF_BYPOSITION);
                // GetMenuItemID gives 0 for a separator, which the font scheme test checks.
                items.push_back({::GetMenuItemID((HMENU)w, i), text, (state & MF_CHECKED) != 0});
            }
            trackedMenus.push_back(items);
        }
        // Every message still reaches the real frame, so recording changes nothing it does.
        return CMainFrame::ProcessWindowMessage(hWnd, msg, w, l, result, mapId);
    }
};

class MainFrameLayoutTest : public ::testing::Test {
protected:
    // Each test starts as a first start unless it writes its own default.ui. The work area is kept
    // because the screen modes change it for the whole system.
    void SetUp() override {
        ::DeleteFileA(ProgramFile("default.ui").c_str());
        ::CreateDirectoryA(UiFolder().c_str(), nullptr);
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    }
    void TearDown() override {
        // A test may already have closed the frame; the pump lets the destroy messages run before
        // the object goes.
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        PumpFrameMessages();
        frame.reset();
        // A cancelling runner, so no later test reuses this test's chooser.
        SetFileDialogRunner([](OPENFILENAMEA*) -> BOOL { return FALSE; });
        WIN32_FIND_DATAA found{};
        // Deletes every layout in the ui folder so the layouts menu of the next test starts empty.
        HANDLE search = ::FindFirstFileA((UiFolder() + "\\*.ui").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do ::DeleteFileA((UiFolder() + "\\" + found.cFileName).c_str());
            while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        ::DeleteFileA(ProgramFile("default.ui").c_str());
        ::SystemParametersInfoA(SPI_SETWORKAREA, 0, &workArea, 0);
    }
    void Start() {
        // A new frame object for each start, as in a fresh run of the program.
        frame = std::make_unique<CMenuRecordingFrame>();
        ASSERT_TRUE(frame->CreateMainWindow());
        // Without this pump the restore has not run yet and the placement checks would see the
        // frame before it.
        PumpFrameMessages();  // the posted start-up restores the layout
    }
    void Close() {
        // Goes through the frame's normal close, which writes default.ui, as the round-trip tests
        // rely on.
        frame->SendMessage(WM_CLOSE);
        PumpFrameMessages();
        EXPECT_FALSE(::IsWindow(frame->m_hWnd));
        frame.reset();
    }
    // lParam 0 makes it look like a menu command; the pump lets anything the command posts finish.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); PumpFrameMessages(); }
    HMENU LayoutsMenu() const {
        return ::GetSubMenu(::GetSubMenu(frame->Menu(), MENU_POS_WINDOW), MENU_POS_WINDOW_LAYOUTS);
    }
    // The restored placement stays set while the window is maximized or in a screen mode. It is in
    // workspace coordinates, which can differ from GetWindowRect.
    RECT NormalRect() const {
        WINDOWPLACEMENT w{sizeof w};
        ::GetWindowPlacement(frame->m_hWnd, &w);
        return w.rcNormalPosition;
    }

    // The system work area at SetUp; TearDown puts it back, and tests compare against it.
    RECT workArea{};
    RecordedMessageBoxes boxes;
    std::unique_ptr<CMenuRecordingFrame> frame;
};

// default.ui must exist right after the first start, before any close.
TEST_F(MainFrameLayoutTest, TheFirstStartWritesDefaultUiAndTheNextRestoresIt) {
    Start();
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    std::string made = ReadFile(ProgramFile("default.ui"));
    EXPECT_NE(made.find("[MainWindow]"), std::string::npos);
    EXPECT_NE(made.find("band1="), std::string::npos);
    EXPECT_NE(made.find("Wnd-0xfffffffa="), std::string::npos);  // the second find-results pane
    // With no document open, the print button is disabled.
    EXPECT_FALSE(::SendMessageA(frame->Toolbar(), TB_ISBUTTONENABLED, ID_FILE_PRINT, 0));

    // Moved so the close writes a placement unlike the first file, which the ASSERT_NE below
    // needs.
    frame->SetWindowPos(nullptr, 120, 90, 700, 520, SWP_NOZORDER);
    RECT placed = NormalRect();
    Close();
    std::string closed = ReadFile(ProgramFile("default.ui"));
    ASSERT_NE(closed, made);

    // The second start reads the file written at close and must put the frame back at the moved
    // place.
    Start();
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    EXPECT_EQ(NormalRect(), placed);
    Close();
    // A round trip changes nothing but the handles of this run's windows.
    EXPECT_EQ(WithoutHandles(ReadFile(ProgramFile("default.ui"))), WithoutHandles(closed));
}

// The placement value is far too short to be a placement, yet the frame must show at a usable
// size.
TEST_F(MainFrameLayoutTest, ADamagedDefaultUiStillShowsTheFrame) {
    ::WritePrivateProfileStringA("MainWindow", "placement", "2c 00 00", ProgramFile("default.ui").c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProgramFile("default.ui").c_str());
    // The null write before this flushes the profile cache, so the file is on disk before the
    // frame reads it.
    Start();
    EXPECT_TRUE(::IsWindowVisible(frame->m_hWnd));
    RECT r = WindowRect(frame->m_hWnd);
    EXPECT_GT(r.right - r.left, 200);
    EXPECT_GT(r.bottom - r.top, 150);
}

TEST_F(MainFrameLayoutTest, TheLayoutsMenuListsAtMost21FilesAfterASeparator) {
    Start();
    EXPECT_EQ(::GetMenuItemCount(LayoutsMenu()), 2);  // no files, no separator
    frame.reset();
    // 25 layouts, l00 to l24, four more than the menu holds.
    for (int i = 0; i < 25; ++i) {
        char name[16];
        wsprintfA(name, "\\l%02d.ui", i);
        ::WritePrivateProfileStringA("General", "x", "1", (UiFolder() + name).c_str());
    }
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr);
    Start();
    HMENU menu = LayoutsMenu();
    // Load and Save, one separator, then 21 files; l21 to l24 get no item.
    ASSERT_EQ(::GetMenuItemCount(menu), 2 + 1 + 21);
    EXPECT_EQ(::GetMenuItemID(menu, 0), (UINT)ID_LAYOUT_LOAD);
    EXPECT_EQ(::GetMenuItemID(menu, 1), (UINT)ID_LAYOUT_SAVE);
    EXPECT_TRUE(::GetMenuState(menu, 2, MF_BYPOSITION) & MF_SEPARATOR);
    // The file items use the ids from ID_LAYOUT_FIRST to ID_LAYOUT_LAST, one id per position 3 to
    // 23.
    EXPECT_EQ(::GetMenuItemID(menu, 3), (UINT)ID_LAYOUT_FIRST);
    EXPECT_EQ(::GetMenuItemID(menu, 23), (UINT)ID_LAYOUT_LAST);
    char text[64] = {};
    ::GetMenuStringA(menu, 3, text, sizeof text, MF_BYPOSITION);
    // The item shows the file name without its folder.
    EXPECT_STREQ(text, "l00.ui");
}

TEST_F(MainFrameLayoutTest, AUserLayoutSavedUnderUiIsListedAndRestores) {
    Start();
    frame->SetWindowPos(nullptr, 150, 100, 640, 480, SWP_NOZORDER);
    RECT saved = NormalRect();
    g_chosenPath = UiFolder() + "\\mine.ui";
    SetFileDialogRunner(ChoosePath);
    // The save dialog answers with mine.ui, so the layout goes into the ui folder.
    Command(ID_LAYOUT_SAVE);
    HMENU menu = LayoutsMenu();
    // Load, Save, a separator and mine.ui: the list is rebuilt after the save, with no restart.
    ASSERT_EQ(::GetMenuItemCount(menu), 4);
    char text[64] = {};
    ::GetMenuStringA(menu, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "mine.ui");

    frame->SetWindowPos(nullptr, 10, 10, 500, 400, SWP_NOZORDER);
    // The first listed layout, mine.ui, is loaded straight from the menu without a dialog.
    Command(ID_LAYOUT_FIRST);
    EXPECT_EQ(NormalRect(), saved);
    frame->SetWindowPos(nullptr, 10, 10, 500, 400, SWP_NOZORDER);
    // Load goes through the dialog, which ChoosePath still answers with mine.ui.
    Command(ID_LAYOUT_LOAD);
    EXPECT_EQ(NormalRect(), saved);
}

std::string g_initialFolder;
BOOL ChoosePathNotingTheFolder(OPENFILENAMEA* dialog) {
    // An absent initial folder is noted as empty, which fails the checks below.
    g_initialFolder = dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "";
    return ChoosePath(dialog);
}

TEST_F(MainFrameLayoutTest, TheSaveDialogOpensInTheUiFolderAndALayoutSavedThereIsListed) {
    // SetUp made the folder empty, so removing it succeeds; the save must make it again.
    ASSERT_TRUE(::RemoveDirectoryA(UiFolder().c_str()));
    Start();
    g_chosenPath = UiFolder() + "\\mine.ui";
    SetFileDialogRunner(ChoosePathNotingTheFolder);
    Command(ID_LAYOUT_SAVE);
    // The dialog starts exactly in the ui folder path.
    EXPECT_EQ(g_initialFolder, UiFolder());
    const DWORD attributes = ::GetFileAttributesA(g_initialFolder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    // No message box: making the folder and saving into it raised no error.
    EXPECT_TRUE(boxes.Texts().empty());
    HMENU menu = LayoutsMenu();
    ASSERT_EQ(::GetMenuItemCount(menu), 4);
    char text[64] = {};
    ::GetMenuStringA(menu, 3, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "mine.ui");
}

BOOL NoteTheFolderAndCancel(OPENFILENAMEA* dialog) {
    // Cancelling lets the test check the folder without a file being written.
    g_initialFolder = dialog->lpstrInitialDir ? dialog->lpstrInitialDir : "";
    return FALSE;
}

// A new document has no folder of its own: its first save starts in the
// user's documents, not in the program's own folder (the current one).
TEST_F(MainFrameLayoutTest, TheFirstSaveOfANewDocumentStartsInTheUsersDocuments) {
    Start();
    // A document with no file, so it has no folder of its own.
    ASSERT_TRUE(frame->CreateDocumentFrame(nullptr, false));
    PumpFrameMessages();
    // A value that is no folder, so a dialog that never ran fails the check below.
    g_initialFolder = "unset";
    SetFileDialogRunner(NoteTheFolderAndCancel);
    Command(ID_FILE_SAVE_AS);
    char current[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, current);
    const DWORD attributes = ::GetFileAttributesA(g_initialFolder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << g_initialFolder;
    // lstrcmpiA compares paths without regard to case, as Windows paths are.
    EXPECT_NE(::lstrcmpiA(g_initialFolder.c_str(), current), 0);
    EXPECT_NE(g_initialFolder.find("Documents"), std::string::npos) << g_initialFolder;
}

TEST_F(MainFrameLayoutTest, FullScreenCoversTheScreenWithTheDocumentAreaAndComesBack) {
    Start();
    frame->SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
    RECT before = WindowRect(frame->m_hWnd);
    // Full screen gives the document area, the MDI client, the whole primary screen.
    Command(ID_VIEW_FULL_SCREEN);
    RECT area = WindowRect(frame->MdiClientWindow());
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    EXPECT_EQ(area, screen);
    EXPECT_TRUE(frame->IsDocumentFullScreen());
    // The same command switches back and must give the exact window rectangle from before.
    Command(ID_VIEW_FULL_SCREEN);
    EXPECT_EQ(WindowRect(frame->m_hWnd), before);
    EXPECT_FALSE(frame->IsDocumentFullScreen());
}

TEST_F(MainFrameLayoutTest, HidingTheTitleBarMovesCaptionAndFrameOffTheScreen) {
    Start();
    frame->SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
    RECT before = WindowRect(frame->m_hWnd);
    // Hiding the title moves caption and sizing frame past the screen edges.
    Command(ID_VIEW_HIDE_TITLE);
    int fx = ::GetSystemMetrics(SM_CXFRAME), fy = ::GetSystemMetrics(SM_CYFRAME);
    int ey = ::GetSystemMetrics(SM_CYEDGE), cy = ::GetSystemMetrics(SM_CYCAPTION);
    int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    // Worked example with fx=4, ey=2, cy=19 on 1024x768: the rectangle is -5, -23, 1029, 773,
    // sticking out by fx+1 at the sides, ey+cy+2 at the top and fy+1 at the bottom.
    RECT want{-(fx + 1), -(ey + cy + 2), -(fx + 1) + sx + 2 * fx + 2, -(ey + cy + 2) + sy + ey + cy + fy + 3};
    EXPECT_EQ(WindowRect(frame->m_hWnd), want);
    EXPECT_TRUE(frame->IsTitleBarHidden());
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT screen{0, 0, sx, sy};
    // While the title is hidden the work area is the whole screen, so nothing is kept free for the
    // taskbar.
    EXPECT_EQ(area, screen);
    Command(ID_VIEW_HIDE_TITLE);
    EXPECT_EQ(WindowRect(frame->m_hWnd), before);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(area, workArea);

    // Hiding and showing the title from a maximized window must leave it maximized.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    Command(ID_VIEW_HIDE_TITLE);
    Command(ID_VIEW_HIDE_TITLE);
    EXPECT_TRUE(::IsZoomed(frame->m_hWnd));  // maximized again
}

// Closing while the title is hidden must undo the mode before the layout is written.
TEST_F(MainFrameLayoutTest, ClosingInAScreenModeRestoresTheWorkAreaBeforeTheLayoutIsWritten) {
    Start();
    frame->SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
    RECT placed = NormalRect();
    Command(ID_VIEW_HIDE_TITLE);
    Close();
    RECT area{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(area, workArea);
    // "Shell_TrayWnd" is the taskbar's window class; with no taskbar the check is skipped.
    HWND taskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
    if (taskbar) EXPECT_TRUE(::IsWindowVisible(taskbar));
    Start();
    // The placement written at close is the one from before the mode, not the off-screen one.
    EXPECT_EQ(NormalRect(), placed);  // the placement from before the mode
}

TEST_F(MainFrameLayoutTest, AMaximizedWindowFillsTheWorkAreaOfItsMonitor) {
    Start();
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    PumpFrameMessages();
    ASSERT_TRUE(::IsZoomed(frame->m_hWnd));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(frame->m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    RECT client{};
    frame->GetClientRect(&client);
    ::MapWindowPoints(frame->m_hWnd, nullptr, (POINT*)&client, 2);
    // Its sizing frame may lie just outside the work area, the rest inside.
    RECT window = WindowRect(frame->m_hWnd), inner = window;
    ::InflateRect(&inner, -::GetSystemMetrics(SM_CXFRAME), -::GetSystemMetrics(SM_CYFRAME));
    EXPECT_TRUE(inner.left >= work.left && inner.top >= work.top && inner.right <= work.right &&
                inner.bottom <= work.bottom)
        << window.left << "," << window.top << "," << window.right << "," << window.bottom;
    // The status bar sits at the bottom of the client area, so it is on screen only if the client
    // bottom is.
    EXPECT_LE(client.bottom, work.bottom) << "the status bar is on the screen";
    EXPECT_LE(client.right, work.right);
    // It fills it: no more than the frame short of it on any side.
    EXPECT_LE(inner.left, work.left);
    EXPECT_LE(inner.top, work.top);
    EXPECT_GE(inner.right, work.right);
    EXPECT_GE(inner.bottom, work.bottom);
}

// A real click of the left button at a screen point, as the mouse gives it.
void ClickAt(POINT p) {
    INPUT input[3] = {};
    for (INPUT& in : input) {
        in.type = INPUT_MOUSE;
        // SendInput's absolute coordinates run 0 to 65535 over the primary screen: on a 1024 px
        // width, x=512 maps to MulDiv(512, 65535, 1023), about 32800.
        in.mi.dx = ::MulDiv(p.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = ::MulDiv(p.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    // All three inputs move to the point, so the press and the release both land there.
    input[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    ::SendInput(3, input, sizeof(INPUT));
}

// GW_HWNDNEXT walks down the z-order, so meeting lower means upper lies above it.
bool LiesAbove(HWND upper, HWND lower) {
    for (HWND h = ::GetWindow(upper, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h == lower) return true;
    return false;
}

// A floated pane is restored at the next start before the frame shows.
TEST_F(MainFrameLayoutTest, AFloatingPaneStaysAboveTheFrameWhenTheDocumentIsClicked) {
    Start();
    // A known frame rectangle, so the pane's 600..900 by 200..500 lies over its right half.
    frame->SetWindowPos(nullptr, 0, 0, 1000, 800, SWP_NOZORDER);
    ASSERT_TRUE(frame->GetSymbolPane()->Float());
    // Over the right half of the frame; the clicks go into the left half of the document.
    frame->GetSymbolPane()->SetWindowPos(nullptr, 600, 200, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    // Closing and starting again makes the pane come from the saved layout, not from Float.
    Close();
    Start();
    CDockPaneBase* pane = frame->GetSymbolPane();
    CDocumentFrame* document = frame->CreateDocumentFrame(nullptr, false);
    ASSERT_TRUE(document && document->GetEditor());
    // The frame's first moments on screen (see layout_window_test).
    PumpMessagesFor(1500);
    // Already above the frame before any click.
    ASSERT_TRUE(LiesAbove(pane->m_hWnd, frame->m_hWnd));
    const RECT view = WindowRect(document->ViewWindow());
    // inDocument is 40 px inside the view's left edge, halfway down; inPane, at 750,350, is inside
    // the pane.
    const POINT inDocument{view.left + 40, (view.top + view.bottom) / 2}, inPane{750, 350};
    HWND at = ::GetAncestor(::WindowFromPoint(inDocument), GA_ROOT);
    char name[64] = "";
    ::GetClassNameA(at, name, sizeof name);
    DWORD process = 0;
    ::GetWindowThreadProcessId(at, &process);
    // A window of another program at that point would swallow the clicks; its class and process
    // are shown to tell which.
    ASSERT_EQ(at, frame->m_hWnd) << name << " of process " << process << " (this one " << ::GetCurrentProcessId() << ")";
    // Clicks 0 and 2 go to the document, 1 and 3 to the pane.
    for (int click = 0; click < 4; ++click) {
        // The document, then the pane: the activation goes from one to the other.
        ClickAt(click % 2 ? inPane : inDocument);
        PumpMessagesFor(300);
        EXPECT_TRUE(LiesAbove(pane->m_hWnd, frame->m_hWnd)) << "click " << click;
        EXPECT_EQ(::GetAncestor(::WindowFromPoint(inPane), GA_ROOT), pane->m_hWnd) << "click " << click;
    }
    // An owned window stays above its owner, which keeps the pane over the frame.
    EXPECT_EQ(::GetWindow(pane->m_hWnd, GW_OWNER), frame->m_hWnd);
}

// ---- places read from a layout file, checked against the screen ----

// A pane record as a layout file holds it.
std::string PaneValue(const PaneLayoutRecord& record) {
    // The same serialise and hex format the frame uses, so the record reads back as if the frame
    // had written it.
    PaneRecordBytes bytes = SerialisePaneRecord(record);
    return FormatLayoutHex(bytes.data(), bytes.size());
}

PaneLayoutRecord FloatingRecord(RECT r, UINT visible = 1) {
    // Floating, with the same rectangle as its placement and its float rectangle; visible unless
    // told otherwise.
    PaneLayoutRecord record;
    record.placement.floating.flags = kPlaceFloating;
    record.placement.floating.rect = r;
    record.floatRect = r;
    record.visible = visible;
    return record;
}

PaneLayoutRecord DockedRecord(DWORD flags, LONG position, LONG size, LONG length, LONG index = 0) {
    // Docked with the given place; the float rectangle is fixed so a later float has somewhere to
    // go.
    PaneLayoutRecord record;
    record.placement.place = {flags, position, 0.0f, size, length, index};
    record.floatRect = {100, 100, 400, 300};
    record.docked = 1;
    record.visible = 1;
    return record;
}

class LayoutOnScreenTest : public MainFrameLayoutTest {
protected:
    // The six panes with their show commands.
    std::vector<std::pair<UINT, CDockPaneBase*>> Panes() const {
        // Each pane with the command that shows or hides it; index true picks the second
        // find-results pane.
        return {{ID_PANE_EXPLORER, frame->GetExplorerPane()},     {ID_PANE_TEMPLATES, frame->GetTemplatePane()},
                {ID_PANE_SYMBOLS, frame->GetSymbolPane()},        {ID_PANE_CONSOLE, frame->ConsolePane()},
                {ID_PANE_FIND_RESULTS1, frame->GetFindResultsPane(false)},
                {ID_PANE_FIND_RESULTS2, frame->GetFindResultsPane(true)}};
    }
    // Pane records go into the "Wnd-0xfffffffe" section unless another is given.
    void WriteLayout(const std::string& key, const std::string& value, const char* section = "Wnd-0xfffffffe") {
        ::WritePrivateProfileStringA(section, key.c_str(), value.c_str(), ProgramFile("default.ui").c_str());
    }
    void WriteScreen(int32_t width, int32_t height) {
        // Screen sizes are stored in the layout's own 32-bit encoding, as hex in the General
        // section.
        auto w = LayoutInt32(width), h = LayoutInt32(height);
        WriteLayout("SM_CXSCREEN", FormatLayoutHex(w.data(), w.size()), "General");
        WriteLayout("SM_CYSCREEN", FormatLayoutHex(h.data(), h.size()), "General");
    }
    // Stores the work area size from SetUp as the screen, so these tests use no scaling.
    void WriteCurrentScreen() { WriteScreen(workArea.right - workArea.left, workArea.bottom - workArea.top); }
    void WriteNormalPlacement() {
        WINDOWPLACEMENT w{};
        w.showCmd = SW_SHOWNORMAL;
        // A 640x544 window at 100,50, inside any usual work area.
        w.rcNormalPosition = {100, 50, 740, 594};
        PlacementRecordBytes bytes = SerialiseWindowPlacement(w);
        WriteLayout("placement", FormatLayoutHex(bytes.data(), bytes.size()), "MainWindow");
    }
    void WritePanes(const std::vector<PaneLayoutRecord>& records) {
        // Record i goes under the child key for -1-i, so six records fill keys -1 to -6, the six
        // panes; the null write then flushes the file.
        for (size_t i = 0; i < records.size(); ++i) WriteLayout(LayoutChildKey(-1 - (int)i), PaneValue(records[i]));
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProgramFile("default.ui").c_str());
    }
    bool InsideWorkArea(const RECT& r) const {
        // Compares with the work area saved at SetUp.
        return r.left >= workArea.left && r.top >= workArea.top && r.right <= workArea.right &&
               r.bottom <= workArea.bottom;
    }
    // Each pane, shown by its command when it is not shown, is on the
    // screen at a size a user can work with.
    void ExpectEveryPaneReachable(const char* when) {
        EXPECT_TRUE(InsideWorkArea(WindowRect(frame->m_hWnd))) << when;
        for (auto [id, pane] : Panes()) {
            ASSERT_NE(pane, nullptr) << id;
            // An auto-hidden pane shows only when its tab is used, so its stored size is checked
            // instead, then the command takes it off the bar.
            if (pane->IsAutoHidden()) {
                // Its tab slides it out at its size; the command takes it off the bar.
                DockMessage place;
                ASSERT_TRUE(pane->QueryPlacement(place));
                EXPECT_GE(place.place.size, kUsable) << when << ": pane " << id;
                Command(id);
            }
            // A hidden pane is shown by its own command, as a user would show it.
            if (!pane->IsPaneVisible()) Command(id);
            RECT r = WindowRect(pane->m_hWnd);
            EXPECT_TRUE(::IsWindowVisible(pane->m_hWnd)) << when << ": pane " << id;
            EXPECT_TRUE(InsideWorkArea(r)) << when << ": pane " << id << " at " << r.left << "," << r.top << ","
                                           << r.right << "," << r.bottom;
            // kUsable, 40 px, is the least width and height counted as usable.
            EXPECT_GE(r.right - r.left, kUsable) << when << ": pane " << id;
            EXPECT_GE(r.bottom - r.top, kUsable) << when << ": pane " << id;
            // Docked: inside its container, and its box (when it has one) inside the box's.
            for (HWND window = pane->m_hWnd, parent = ::GetParent(window); parent && parent != frame->m_hWnd;
                 window = parent, parent = ::GetParent(parent)) {
                RECT inner = WindowRect(window), outer = WindowRect(parent);
                EXPECT_TRUE(inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                            inner.bottom <= outer.bottom)
                    << when << ": pane " << id << " lies outside its container";
            }
        }
    }
    // A round trip: what is written at close, started from, is written
    // again, and every pane is reachable from it.
    void ExpectTheSavedLayoutRestoresTheSame() {
        // The file written at close is what the next start reads.
        Close();
        const std::string saved = ReadFile(ProgramFile("default.ui"));
        Start();
        Close();
        // A second close must write the same file, so a restore does not drift from run to run.
        EXPECT_EQ(WithoutHandles(ReadFile(ProgramFile("default.ui"))), WithoutHandles(saved));
        Start();
        ExpectEveryPaneReachable("restarted");
    }

    static constexpr int kUsable = 40;
};

TEST_F(LayoutOnScreenTest, PanesFloatingFarOffTheScreenComeBackOnIt) {
    WriteCurrentScreen();
    WriteNormalPlacement();
    // Saved with a second monitor that is gone.
    WritePanes(std::vector<PaneLayoutRecord>(6, FloatingRecord({-20000, -20000, -19700, -19750})));
    Start();
    ExpectEveryPaneReachable("started");
    ExpectTheSavedLayoutRestoresTheSame();
}

TEST_F(LayoutOnScreenTest, DamagedPaneRecordsLeaveEveryPaneReachable) {
    WriteCurrentScreen();
    WriteNormalPlacement();
    PaneLayoutRecord random;
    uint8_t noise[kPaneRecordBytes];
    // Fixed bytes from i*97+13 mod 256: 13, 110, 207, 48 and on, so every run reads the same
    // record.
    for (size_t i = 0; i < sizeof noise; ++i) noise[i] = (uint8_t)(i * 97 + 13);
    PaneRecordBytes bytes{};
    std::copy(noise, noise + sizeof noise, bytes.begin());
    random = DeserialisePaneRecord(bytes);
    // One record per pane, in the order of the keys -1 to -6.
    WritePanes({
        FloatingRecord({700, 500, 300, 200}),  // inverted
        FloatingRecord({2000000000, 2000000000, 2000000300, 2000000200}),
        DockedRecord(kSideRight | kPlaceAutoHidden | kPlaceAlone, 1000, -300, 1, 50),  // beyond its bar
        DockedRecord(kSideBottom | kPlaceAlone, 0, -50, 0),
        DockedRecord(kSideLeft | kPlaceAutoHidden | kPlaceAlone, 0, -120, 1, 0),
        random,
    });
    Start();
    ExpectEveryPaneReachable("started");
    ExpectTheSavedLayoutRestoresTheSame();
}

TEST_F(LayoutOnScreenTest, AStoredScreenSizeFarFromTheRealOneScalesNothing) {
    // A stored width and height of 1 or of the largest int32 must not scale the window or its
    // panes.
    for (int32_t stored : {1, 0x7FFFFFFF}) {
        SCOPED_TRACE(stored);
        // default.ui was deleted in SetUp or at the end of the last pass, so this is a first
        // start.
        Start();  // writes the default layout
        const RECT first = NormalRect();
        Close();
        const std::string written = ReadFile(ProgramFile("default.ui"));
        WriteScreen(stored, stored);
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProgramFile("default.ui").c_str());
        Start();
        EXPECT_EQ(NormalRect(), first) << "not scaled";
        Close();
        // The close writes the real screen size again and nothing else changes.
        EXPECT_EQ(WithoutHandles(ReadFile(ProgramFile("default.ui"))), WithoutHandles(written));
        WriteScreen(stored, stored);
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProgramFile("default.ui").c_str());
        Start();
        ExpectEveryPaneReachable("started");
        Close();
        ::DeleteFileA(ProgramFile("default.ui").c_str());
    }
}

TEST_F(LayoutOnScreenTest, AFloatingPaneLeftOffTheScreenComesBackOnItWithItsShowCommand) {
    Start();
    CDockPaneBase* pane = frame->ConsolePane();
    ASSERT_TRUE(pane->Float());
    // Where a monitor taken away at run time leaves it.
    ::SetWindowPos(pane->m_hWnd, nullptr, -20000, -20000, 400, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // The pane is still visible, so the first command hides it and the second shows it.
    Command(ID_PANE_CONSOLE);
    ASSERT_FALSE(::IsWindowVisible(pane->m_hWnd));
    Command(ID_PANE_CONSOLE);
    EXPECT_TRUE(::IsWindowVisible(pane->m_hWnd));
    RECT r = WindowRect(pane->m_hWnd);
    EXPECT_TRUE(InsideWorkArea(r));
    // It is moved onto the screen, not resized: the width of 400 stays.
    EXPECT_EQ(r.right - r.left, 400);
}

TEST_F(LayoutOnScreenTest, AMainWindowLargerThanTheScreenIsFittedIntoIt) {
    WriteCurrentScreen();
    WINDOWPLACEMENT w{};
    w.showCmd = SW_SHOWNORMAL;
    // Far larger than any work area, so the frame must shrink it on restore.
    w.rcNormalPosition = {0, 0, 5000, 5000};
    PlacementRecordBytes bytes = SerialiseWindowPlacement(w);
    WriteLayout("placement", FormatLayoutHex(bytes.data(), bytes.size()), "MainWindow");
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ProgramFile("default.ui").c_str());
    Start();
    EXPECT_TRUE(InsideWorkArea(WindowRect(frame->m_hWnd)));
    ExpectEveryPaneReachable("started");
}

}  // namespace

namespace {

class FontSchemeTest : public MainFrameLayoutTest {
protected:
    void TearDown() override {
        // The frame is gone first, so it cannot write the store while the schemes are cleared.
        MainFrameLayoutTest::TearDown();
        // Every scheme text is blanked and scheme 1 chosen; a failed write here is ignored, as the
        // tests are done.
        for (int i = 1; i <= CFontSchemes::kCount; ++i) IgnoreFailure(Schemes().SetText(i, ""));
        IgnoreFailure(Schemes().SetChosen(1));
    }
    static std::string IniPath() { return FrameSettings().Store().Path(); }
    // A new CFontSchemes on the frame's settings store each time, so each call sees what is stored
    // now.
    static CFontSchemes Schemes() { return CFontSchemes(FrameSettings().Store()); }
    void DropDown() {
        // The notification the toolbar sends when the font scheme button's arrow is pressed; the
        // recording frame closes the popup at once and notes its items.
        NMTOOLBARA drop{};
        drop.hdr.hwndFrom = frame->Toolbar();
        drop.hdr.idFrom = (UINT_PTR)::GetDlgCtrlID(frame->Toolbar());
        drop.hdr.code = TBN_DROPDOWN;
        drop.iItem = ID_VIEW_FONT_SCHEME;
        frame->SendMessage(WM_NOTIFY, drop.hdr.idFrom, (LPARAM)&drop);
        PumpFrameMessages();
    }
};

TEST_F(FontSchemeTest, TheDropDownListsSchemesUpToTheFirstEmptyOneAndChecksTheChosen) {
    // Schemes 1, 2 and 4 are set; 3 stays empty, so 4 should not be listed.
    ASSERT_FALSE(Schemes().SetText(1, "font:Courier New,size:12").Failed());
    ASSERT_FALSE(Schemes().SetText(2, "font:Fixedsys").Failed());
    ASSERT_FALSE(Schemes().SetText(4, "font:Arial,size:9").Failed());
    ASSERT_FALSE(Schemes().SetChosen(2).Failed());
    Start();
    DropDown();
    ASSERT_EQ(frame->trackedMenus.size(), 1u);
    const auto& items = frame->trackedMenus[0];
    // Two schemes, a separator and the fonts options item.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].id, (UINT)ID_FONT_SCHEME_FIRST);
    // "font:Courier New,size:12" shows as its number as a mnemonic, then the font name and size.
    EXPECT_EQ(items[0].text, "&1 Courier New, 12");
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(items[1].text, "&2 Fixedsys");
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[2].id, 0u);  // separator
    EXPECT_EQ(items[3].id, (UINT)ID_OPTIONS_FONTS);
}

TEST_F(FontSchemeTest, ChoosingASchemeRestylesEveryOpenDocument) {
    ASSERT_FALSE(Schemes().SetText(1, "font:Courier New,size:12").Failed());
    ASSERT_FALSE(Schemes().SetText(2, "font:Courier New,size:14,back:#102030").Failed());
    Start();
    CDocumentFrame* documents[] = {frame->CreateDocumentFrame(nullptr, false), frame->CreateDocumentFrame(nullptr, false)};
    PumpFrameMessages();
    for (CDocumentFrame* document : documents) ASSERT_TRUE(document && document->GetEditor());
    // The ids start at scheme 1, so FIRST + 1 chooses scheme 2.
    Command(ID_FONT_SCHEME_FIRST + 1);
    EXPECT_EQ(Schemes().Chosen(), 2);
    EXPECT_EQ(frame->FontScheme(), 2);
    // back:#102030 gives RGB(0x10, 0x20, 0x30).
    EXPECT_EQ(frame->StyleFont().back, RGB(0x10, 0x20, 0x30));
    for (CDocumentFrame* document : documents) {
        // Both open editors get the new default style, not just the active one.
        EXPECT_EQ(document->GetEditor()->Send(SCI_STYLEGETBACK, STYLE_DEFAULT), (sptr_t)RGB(0x10, 0x20, 0x30));
        EXPECT_EQ(document->GetEditor()->Send(SCI_STYLEGETSIZE, STYLE_DEFAULT), 14);
    }
}

TEST_F(FontSchemeTest, HexViewsTakeTheSchemesFontOpenedAndSwitched) {
    ASSERT_FALSE(Schemes().SetText(1, "font:Courier New,size:12,back:#405060").Failed());
    ASSERT_FALSE(Schemes().SetText(2, "font:Courier New,size:14,back:#102030").Failed());
    Start();
    // The second argument true opens a hex view, which GetHexView returns.
    CDocumentFrame* hex = frame->CreateDocumentFrame(nullptr, true);
    PumpFrameMessages();
    ASSERT_TRUE(hex && hex->GetHexView());
    // At open the hex view already has scheme 1's font and background.
    EXPECT_EQ(hex->GetHexView()->Font(), frame->StyleFont().font);
    EXPECT_EQ(hex->GetHexView()->Background(), RGB(0x40, 0x50, 0x60));
    Command(ID_FONT_SCHEME_FIRST + 1);
    EXPECT_EQ(hex->GetHexView()->Font(), frame->StyleFont().font);
    EXPECT_EQ(hex->GetHexView()->Background(), RGB(0x10, 0x20, 0x30));
}

// A choice the ini refuses is used, and told with the file and the
// system's reason. The ini is held open without sharing: Wine lets root,
// who runs the tests, write a read-only file. (Held so, it cannot be read
// either, so the scheme's font is not checked here.)
TEST_F(FontSchemeTest, AChoiceTheIniRefusesIsUsedAndToldWithItsReason) {
    ASSERT_FALSE(Schemes().SetText(1, "font:Courier New,size:12").Failed());
    ASSERT_FALSE(Schemes().SetText(2, "font:Courier New,size:14,back:#102030").Failed());
    Start();
    RecordedMessageBoxes boxes;
    {
        // Sharing mode 0 keeps every other open of the file failing with ERROR_SHARING_VIOLATION
        // until the handle closes at the end of this block.
        UniqueHandle held(::CreateFileA(IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        Command(ID_FONT_SCHEME_FIRST + 1);
    }
    // Exactly one box, naming the ini file and the sharing error.
    EXPECT_EQ((std::vector<std::string>{SettingsWriteFailureMessage(IniPath(), ERROR_SHARING_VIOLATION)}),
              boxes.Texts());
    // The frame uses scheme 2 even though storing it failed.
    EXPECT_EQ(frame->FontScheme(), 2);
    EXPECT_EQ(Schemes().Chosen(), 1) << "the ini keeps the choice from before";
}

}  // namespace
