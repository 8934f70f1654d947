// The real main frame under Wine, driven with messages: command routing to
// the active document, the menu rules, the status bar, the bars and the
// frame's own commands. Documents are spies that report a chosen state.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsolePane.h"
#include "DocumentFrame.h"
#include "AutoHideManager.h"
#include "ClipboardText.h"
#include "FrameTestEnvironment.h"
#include "DockTestSupport.h"
#include "EncodingCodes.h"
#include "EncodingFileDialog.h"
#include "GdiHandles.h"
#include "ModifiedDocument.h"
#include "SessionFile.h"
#include "DisplayOptions.h"
#include "MainFrame.h"
#include "MessageLoop.h"
#include "ModalDialogDriver.h"
#include "SizeText.h"
#include "StatusBar.h"
#include "FindResultsPane.h"
#include "TabDockingBox.h"
#include "TempFolder.h"
#include "ToolbarBuilder.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

void Pump() { PumpMessages(3, 1); }

// A window that counts the messages it gets.
class CRecorder : public CMsgWindow {
public:
    // Keyed by message id. Reading a message that never arrived through operator[] inserts it with
    // 0, so tests can compare counts without checking for the key first.
    std::map<UINT, int> counts;

    // Only these five messages are counted. Everything else goes to the default handling, so the
    // window can serve as an ordinary focus target or child.
    TW_BEGIN_MSG_MAP(CRecorder)
        TW_MESSAGE_HANDLER(WM_SYSCOLORCHANGE, Count)
        TW_MESSAGE_HANDLER(WM_SETTINGCHANGE, Count)
        TW_MESSAGE_HANDLER(WM_CUT, Count)
        TW_MESSAGE_HANDLER(WM_COPY, Count)
        TW_MESSAGE_HANDLER(WM_PASTE, Count)
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override { return {"TestRecorder"}; }

private:
    // One handler serves all five mapped messages: it bumps that message's entry and answers 0.
    LRESULT Count(UINT msg, WPARAM, LPARAM, bool&) {
        ++counts[msg];
        return 0;
    }
};

// An MDI child that the frame treats as a real document. The frame reads its state through
// Describe and the other IFrameDocument methods and sends it the WM_DOC_* messages. The spy
// records what reaches it and answers from the fields that tests set directly.
class CSpyDocument : public CMsgWindow, public IFrameDocument {
public:
    // Tests write this directly. The frame only notices a change the next time it calls Describe,
    // for example on UpdateStatusBar, OnIdle or a menu being opened.
    FrameDocumentState state;
    // Holds the wParam and lParam of every WM_COMMAND the spy receives, in arrival order.
    // CommandCount matches only the low word of wParam.
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    int checkFileCount = 0;
    int forwardCount = 0;
    int closeCount = 0;
    int saveCount = 0;
    // A 0 answer counts as success and clears modified. Any other value, such as the E_ABORT and
    // -1 used by ASaveThatFailsKeepsTheEditorOpen, leaves the document modified.
    LRESULT saveAnswer = 0;  // what WM_DOC_SAVE answers
    SessionEntry session;    // the view state it reports and was given

    FrameDocumentState Describe() const override { return state; }
    // Starts from the stored view state but always takes the path from state.path, so a session
    // written by the frame carries the document's own path.
    void DescribeSession(SessionEntry& entry) const override {
        entry = session;
        entry.path = state.path;
    }
    void RestoreSession(const SessionEntry& entry) override { session = entry; }
    // Writes "position" for every kind of document, but "size" only for editors. For the hex row
    // of StatusBarShowsTheActiveDocument the size part reads "1.50 KB", which is text this method
    // does not write.
    void FillStatusBar(HWND bar) const override {
        SetStatusText(bar, kStatusPosition, "position");
        if (state.kind == DocumentKind::Editor) SetStatusText(bar, kStatusSize, "size");
    }
    // A fixed keyword. ContextHelpWithoutAViewerSaysSo only checks what the frame does once it has
    // a keyword for an editor.
    std::string HelpKeyword() const override { return "printf"; }
    // The comparison adds 1 or 0 per recorded command. The high word of wParam (the notification
    // code) is ignored, so the id alone is counted.
    int CommandCount(WORD id) const {
        int n = 0;
        for (auto& c : commands) n += LOWORD(c.first) == id;
        return n;
    }

    TW_BEGIN_MSG_MAP(CSpyDocument)
        TW_MESSAGE_HANDLER(WM_CREATE, OnCreate)
        TW_MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        TW_MESSAGE_HANDLER(WM_DOC_CHECKFILE, OnCheckFile)
        TW_MESSAGE_HANDLER(WM_FORWARDMSG, OnForward)
        TW_MESSAGE_HANDLER(WM_DOC_CLOSE, OnDocClose)
        TW_MESSAGE_HANDLER(WM_DOC_DESCRIBE, OnDocDescribe)
        TW_MESSAGE_HANDLER(WM_DOC_SAVE, OnDocSave)
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override { return {"TestSpyDocument"}; }

private:
    // Registers the spy under its window handle, so the frame's FrameDocumentOf and
    // ForEachDocument reach this object. handled is set to false so that creation still continues
    // through the default handling.
    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
        AttachFrameDocument(m_hWnd, this);
        handled = false;
        return 0;
    }
    LRESULT OnCommand(UINT, WPARAM w, LPARAM l, bool&) {
        commands.emplace_back(w, l);
        return 0;
    }
    LRESULT OnCheckFile(UINT, WPARAM, LPARAM, bool&) {
        ++checkFileCount;
        return 0;
    }
    LRESULT OnDocClose(UINT, WPARAM, LPARAM, bool&) {
        ++closeCount;
        return 0;
    }
    // lParam points at a CModifiedDocument that the frame supplies. A clean spy answers 0 and
    // leaves the item alone, so only modified documents end up in the save question. In
    // YesSavesTheModifiedDocumentsAndCloses, "clean" is never saved.
    LRESULT OnDocDescribe(UINT, WPARAM, LPARAM l, bool&) {
        if (!state.modified) return 0;
        auto* item = reinterpret_cast<CModifiedDocument*>(l);
        *item = CModifiedDocument{m_hWnd, state.path, state.path, {}};
        return 1;
    }
    // Counts each save request. Only a 0 answer marks the document clean, so a failing save leaves
    // it modified for the next close attempt.
    LRESULT OnDocSave(UINT, WPARAM, LPARAM, bool&) {
        ++saveCount;
        if (saveAnswer == 0) state.modified = false;
        return saveAnswer;
    }
    // Answers 1, which is what KeysTheFrameDoesNotTranslateAreOfferedToTheActiveDocument expects
    // PreTranslateMessage to report when a document takes a forwarded key.
    LRESULT OnForward(UINT, WPARAM, LPARAM, bool&) {
        ++forwardCount;
        return 1;
    }
};

// The frame with a record of the commands it receives itself.
// Popup menus it tracks are noted with their checks and closed at once.
class CRecordingFrame : public CMainFrame {
public:
    // Built on the shared FrameSettings(), which ClientDoubleClickFollowsItsPreference changes in
    // place between rounds.
    CRecordingFrame() : CMainFrame(FrameSettings()) {}
    // Holds the low word of every WM_COMMAND that reaches the frame, including the ones it then
    // passes on to a document.
    std::vector<WORD> commands;
    std::vector<std::vector<UINT>> trackedMenus;  // the checked ids of each
    // Only watches messages. It always hands each message to CMainFrame afterwards, so the frame
    // behaves exactly as it would without the recording.
    bool ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM w, LPARAM l, LRESULT& result, DWORD mapId) override {
        if (msg == WM_COMMAND) commands.push_back(LOWORD(w));
        // WM_ENTERIDLE with MSGF_MENU arrives once a tracked menu's modal loop has nothing left to
        // do. EndMenu closes the menu there, so the popup call returns and the test goes on
        // without any mouse or key input.
        if (msg == WM_ENTERIDLE && w == MSGF_MENU) ::EndMenu();
        // Skips system menus (high word of lParam set) and the frame's own submenu at the given
        // position. As a result, OpenMenu and the menu bar's popups are not recorded, and only the
        // context menus the frame tracks itself are.
        if (msg == WM_INITMENUPOPUP && !HIWORD(l) && (HMENU)w != ::GetSubMenu(Menu(), LOWORD(l))) {
            std::vector<UINT> checked;
            // Walks the popup by position and keeps the command ids of its checked items, in menu
            // order.
            for (int i = 0; i < ::GetMenuItemCount((HMENU)w); ++i) {
                if (::GetMenuState((HMENU)w, i, MF_BYPOSITION) & MF_CHECKED) checked.push_back(::GetMenuItemID((HMENU)w, i));
            }
            trackedMenus.push_back(checked);
        }
        return CMainFrame::ProcessWindowMessage(hWnd, msg, w, l, result, mapId);
    }
};

// Registered with gtest during static initialisation, so it is set up before any test runs. gtest
// takes ownership of the object. Its folder holds the ini and session files that the frame writes.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// What the shell-open hook saw last. A show of -1 means the hook has not been called since SetUp
// reset the record.
struct Recorded {
    std::string target;
    int show = -1;
    int opens = 0;
} g_recorded;

// Installed in SetUp in place of the shell open, so the help commands are recorded rather than
// launched.
void RecordShellOpen(HWND, const char* target, int show) {
    ++g_recorded.opens;
    g_recorded.target = target;
    g_recorded.show = show;
}

// Reads the window's own WS_VISIBLE bit. IsWindowVisible would also depend on every parent being
// visible.
bool HasVisibleStyle(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

std::string IniPath() { return g_environment->folder->File("tarnwick.ini"); }

class MainFrameTest : public ::testing::Test {
protected:
    // The order matters. The record is reset and the hook installed before the frame exists, and
    // the editor options are cleared before CreateMainWindow reads them. The final Pump lets the
    // posted start-up run before any test step.
    void SetUp() override {
        g_recorded = Recorded();
        SetShellOpenHook(RecordShellOpen);
        ClearEditorOptions();
        ASSERT_TRUE(frame.CreateMainWindow());
        Pump();  // the posted start-up shows the frame
    }
    // The frame is destroyed while the hook is still in place. Writing with all-null arguments
    // flushes the profile cache for the ini file before it is deleted, so the next test starts
    // without the settings this one wrote.
    void TearDown() override {
        frame.DestroyWindow();
        Pump();
        SetShellOpenHook(nullptr);
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, IniPath().c_str());
        ::DeleteFileA(IniPath().c_str());
    }

    // The spies are owned by documents, so the returned reference stays valid as more are added.
    // Each spy is a visible MDI child titled with its path. The newest one becomes the active
    // document, and Pump lets its activation settle.
    CSpyDocument& AddDocument(const std::string& path, DocumentKind kind = DocumentKind::Editor) {
        documents.push_back(std::make_unique<CSpyDocument>());
        CSpyDocument& document = *documents.back();
        document.state.path = path;
        document.state.kind = kind;
        EXPECT_TRUE(document.CreateMdiChild(frame.MdiClientWindow(), path.c_str(), WS_VISIBLE | WS_OVERLAPPEDWINDOW));
        Pump();
        return document;
    }
    // A synchronous send. Whatever the frame posts in reply still needs Pump before it can be
    // seen.
    void Command(UINT id, LPARAM lParam = 0) { frame.SendMessage(WM_COMMAND, id, lParam); }
    // The frame's menu lives in the command bar and is not attached to the window, so its popups
    // are read from frame.Menu() by position.
    HMENU Popup(int index) { return ::GetSubMenu(frame.Menu(), index); }
    // Sends the WM_INITMENUPOPUP that the command bar would send, with a zero high word (not a
    // system menu). The frame then updates checks, grays and the window list without any menu
    // appearing on screen.
    void OpenMenu(int index) { frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)Popup(index), MAKELPARAM(index, 0)); }
    // Activates through the MDI client, so the frame gets the same activation messages it would
    // get from a click.
    void Activate(const CSpyDocument& document) {
        ::SendMessageA(frame.MdiClientWindow(), WM_MDIACTIVATE, (WPARAM)document.m_hWnd, 0);
    }
    // Reads one status bar part into a 256-byte buffer.
    std::string PartText(int part) {
        char text[256] = {};
        ::SendMessageA(frame.StatusBar(), SB_GETTEXTA, part, (LPARAM)text);
        return text;
    }

    // Declared before frame, so these are destroyed after it; m_boxes likewise records message
    // boxes for the frame's whole life.
    std::vector<std::unique_ptr<CSpyDocument>> documents;  // outlive the frame's windows
    RecordedMessageBoxes m_boxes;
    CRecordingFrame frame;
};

// ---- command routing ----------------------------------------------------------

TEST_F(MainFrameTest, CommandsTheFrameDoesNotHandleReachTheActiveDocumentOnce) {
    // The document created last is the active one. other must never see any of the commands.
    CSpyDocument& other = AddDocument("C:\\other.txt");
    CSpyDocument& active = AddDocument("C:\\active.txt");
    // Commands the frame passes on to the active document. Each is sent with lParam 1234 to show
    // the value arrives unchanged.
    const UINT forwarded[] = {
        ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_RELOAD, ID_FILE_EXPORT_HTML, ID_FILE_EXPORT_TEX,
        ID_EDIT_UNDO, ID_EDIT_DELETE, ID_EDIT_SWAP_CLIPBOARD, ID_EDIT_COMPLETE_WORD,
        ID_VIEW_HIGHLIGHT, ID_VIEW_UNFOLD_ALL, ID_VIEW_UNFOLD_LEVEL_LAST,
        ID_SEARCH_FIND_NEXT, ID_SEARCH_PREV_WORD, ID_SEARCH_GOTO_LINE, ID_SEARCH_GOTO_SYMBOL, ID_SEARCH_CLEAR_BOOKMARKS,
        ID_DOC_USE_TABS, ID_DOC_CLEAR_READONLY, ID_TOOLS_LOCATE_FILE, ID_TOOLS_OPEN_DEFAULT,
        ID_LANGUAGE_LAST + 1,  // past the languages: in no menu, so not the frame's
        ID_FILE_PRINT_SETUP, ID_FILE_PRINT};
    // Exactly one arrival per id means each command was neither dropped nor delivered twice on its
    // way through the frame.
    for (UINT id : forwarded) {
        Command(id, 1234);
        EXPECT_EQ(1, active.CommandCount(id)) << id;
        ASSERT_FALSE(active.commands.empty());
        EXPECT_EQ(1234, active.commands.back().second) << "lParam unchanged";
    }
    EXPECT_TRUE(other.commands.empty());
}

TEST_F(MainFrameTest, CommandsTheFrameHandlesStayWithTheFrame) {
    // The only document, and so the active one. Any command the frame passed on would show up in
    // its record.
    CSpyDocument& document = AddDocument("C:\\a.txt");
    // Each of these would have a visible effect checked elsewhere; here only
    // that the document never sees them. The pair toggles restore the state
    // (the screen modes among them: ID_VIEW_HIDE_TITLE, ID_VIEW_FULL_SCREEN).
    // ID_FILE_CLOSE_ALL closes the documents (last, so that the others still
    // find it open); the options dialog of ID_OPTIONS_FIRST and
    // ID_OPTIONS_LAST is cancelled.
    const UINT own[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE_OTHERS, ID_FILE_SAVE_ALL, ID_EDIT_CUT,
                        ID_EDIT_COPY, ID_EDIT_PASTE, ID_VIEW_MENUBAR, ID_VIEW_MENUBAR, ID_VIEW_TOOLBAR,
                        ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR, ID_VIEW_HIDE_TITLE,
                        ID_VIEW_HIDE_TITLE, ID_VIEW_FULL_SCREEN, ID_VIEW_FULL_SCREEN, ID_SEARCH_FIND,
                        ID_SEARCH_REPLACE, ID_SEARCH_FIND_IN_FILES, ID_SEARCH_HELP, ID_TOOL_FIRST, ID_TOOL_LAST,
                        ID_OPTIONS_FIRST, ID_OPTIONS_LAST, ID_LANGUAGE_HEX, ID_LANGUAGE_FIRST, ID_LANGUAGE_LAST,
                        ID_WINDOW_NEXT,
                        ID_WINDOW_PREV, ID_PANE_EXPLORER, ID_PANE_FIND_RESULTS2, ID_WINDOW_TOPMOST,
                        ID_WINDOW_TOPMOST, ID_LAYOUT_LOAD, ID_LAYOUT_SAVE, ID_HELP_TOPICS, ID_HELP_HOME_PAGE,
                        ID_HELP_CHECK_UPDATE, ID_HELP_FEEDBACK, ID_HELP_DONATE, ID_APP_ABOUT,
                        ID_FONT_SCHEME_FIRST, ID_FONT_SCHEME_LAST, ID_LAYOUT_FIRST, ID_LAYOUT_LAST,
                        ID_WINDOW_LIST_FIRST, ID_WINDOW_LIST_LAST, ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST,
                        ID_FILE_CLOSE_ALL};
    // ID_EDIT_PASTE would put what another test program left on the display's
    // clipboard into the new document, and ID_FILE_CLOSE_ALL would then ask to save it.
    ASSERT_TRUE(::OpenClipboard(frame));
    ::EmptyClipboard();
    ::CloseClipboard();
    // Pairs of the same id toggle a state back, so the frame ends as it began before
    // ID_FILE_CLOSE_ALL closes the document.
    for (UINT id : own) {
        // Command is a SendMessage, so a modal options dialog would block here. The driver has to
        // be armed before the send so it can cancel the dialog from inside that dialog's own loop.
        if (id >= ID_OPTIONS_FIRST && id <= ID_OPTIONS_LAST)
            // The find dialogs opened above are dialogs too: the driver
            // waits for the options dialog's own window.
            DriveNextDialog([](HWND options) { ::PostMessageA(options, WM_COMMAND, IDCANCEL, 0); });
        Command(id);
        EXPECT_EQ(0, document.CommandCount(id)) << id;
    }
    // Lets what the commands posted (closes, layout) run while the frame still exists.
    Pump();
}

// With no MDI child, these commands must find nothing to act on and must activate nothing.
TEST_F(MainFrameTest, WithoutADocumentCommandsGoNowhere) {
    Command(ID_EDIT_DELETE);
    Command(ID_WINDOW_NEXT);
    Command(ID_WINDOW_LIST_FIRST);
    EXPECT_EQ(nullptr, frame.GetActiveMdiChild());
}

// Tab order is creation order 1, 2, 3. Going back from the first wraps to the third, going forward
// from the third wraps to the first, and one more step forward reaches the second.
TEST_F(MainFrameTest, NextAndPreviousTabWrapAtBothEnds) {
    CSpyDocument& first = AddDocument("C:\\1.txt");
    AddDocument("C:\\2.txt");
    CSpyDocument& third = AddDocument("C:\\3.txt");
    Activate(first);
    Command(ID_WINDOW_PREV);
    EXPECT_EQ(third.m_hWnd, frame.GetActiveMdiChild());
    Command(ID_WINDOW_NEXT);
    EXPECT_EQ(first.m_hWnd, frame.GetActiveMdiChild());
    Command(ID_WINDOW_NEXT);
    EXPECT_EQ(documents[1]->m_hWnd, frame.GetActiveMdiChild());
}

// own counts the Window menu's fixed items. The frame appends the document list after them each
// time the menu opens.
TEST_F(MainFrameTest, WindowListNamesEachDocumentAndActivatesIt) {
    CSpyDocument& first = AddDocument("C:\\dir\\one.txt");
    CSpyDocument& second = AddDocument("D:\\two.cpp");
    AddDocument("three");
    Activate(second);
    HMENU window = Popup(MENU_POS_WINDOW);
    int own = ::GetMenuItemCount(window);
    // Opened twice: a list appended again on the second opening would give own + 8.
    for (int round = 0; round < 2; ++round) {  // rebuilt, not appended again
        OpenMenu(MENU_POS_WINDOW);
        // own + 4 is one separator plus an entry for each of the three documents.
        ASSERT_EQ(own + 4, ::GetMenuItemCount(window));
    }
    EXPECT_TRUE(::GetMenuState(window, own, MF_BYPOSITION) & MF_SEPARATOR);
    // Entries show only the file name. "three" has no backslash, so it is shown whole.
    const char* names[] = {"one.txt", "two.cpp", "three"};
    for (int i = 0; i < 3; ++i) {
        char text[64] = {};
        ::GetMenuStringA(window, own + 1 + i, text, sizeof(text), MF_BYPOSITION);
        EXPECT_STREQ(names[i], text);
        // Ids run from ID_WINDOW_LIST_FIRST in tab order. Only the active document, the second one
        // (i == 1), carries the check.
        EXPECT_EQ((UINT)ID_WINDOW_LIST_FIRST + i, ::GetMenuItemID(window, own + 1 + i));
        EXPECT_EQ(i == 1, (::GetMenuState(window, own + 1 + i, MF_BYPOSITION) & MF_CHECKED) != 0) << i;
    }
    // The first id activates the first document, even though the second one was active.
    Command(ID_WINDOW_LIST_FIRST);
    EXPECT_EQ(first.m_hWnd, frame.GetActiveMdiChild());

    // With every document gone, the frame removes both the list and its separator.
    for (auto& document : documents) document->DestroyWindow();
    OpenMenu(MENU_POS_WINDOW);
    EXPECT_EQ(own, ::GetMenuItemCount(window)) << "no separator without documents";
}

// One more document than the id range holds. With a range of 10 ids, for example, 11 documents
// give a separator and 10 entries, and the last document gets no entry.
TEST_F(MainFrameTest, WindowListEndsWithTheLastIdOfItsRange) {
    const int kIds = ID_WINDOW_LIST_LAST - ID_WINDOW_LIST_FIRST + 1;
    for (int i = 0; i <= kIds; ++i) AddDocument("C:\\" + std::to_string(i));
    HMENU window = Popup(MENU_POS_WINDOW);
    int own = ::GetMenuItemCount(window);
    OpenMenu(MENU_POS_WINDOW);
    ASSERT_EQ(own + 1 + kIds, ::GetMenuItemCount(window));
    EXPECT_EQ((UINT)ID_WINDOW_LIST_LAST, ::GetMenuItemID(window, own + kIds));
}

// Pump, because the closes may be posted. DocumentWindows must then hold only the document that
// was active.
TEST_F(MainFrameTest, CloseOthersClosesAllButTheActiveDocument) {
    AddDocument("C:\\1.txt");
    CSpyDocument& keep = AddDocument("C:\\2.txt");
    AddDocument("C:\\3.txt");
    Activate(keep);
    Command(ID_FILE_CLOSE_OTHERS);
    Pump();
    EXPECT_EQ(std::vector<HWND>{keep.m_hWnd}, frame.DocumentWindows());
}

// ---- menu rules -------------------------------------------------------------------

enum State { kNone, kHex, kEditor, kModified, kSelection, kStateCount };

// Every document state shares these settings, so wrap, line numbers, tabs and UTF-8 show as
// checked. Hex adds canUndo only; modified adds modified, canUndo and both read-only flags;
// selection adds a selection and redo. The editor state gets nothing extra.
void Configure(FrameDocumentState& s, State state) {
    s.encoding = kEncodingUtf8;
    s.lineEnds = kEolLf;
    s.displayOptions = kViewWrap | kViewLineNumbers;
    s.useTabs = true;
    s.language = 2;
    if (state == kHex) s.canUndo = true;
    if (state == kModified) s.modified = s.canUndo = s.readOnly = s.fileReadOnly = true;
    if (state == kSelection) s.hasSelection = s.canRedo = true;
}

// The frame's own commands (own) are enabled by the active document's
// state, a spy's here; a spy has no command table, so the document's and
// its view's own commands are only checked here (CommandHandlersTest reads
// their enabled state from real documents).
TEST_F(MainFrameTest, MenuItemsFollowTheActiveDocument) {
    // own marks the commands the frame enables itself; only their enabled column is compared. An
    // empty {} means false in every state.
    struct Row {
        int menu;
        UINT id;
        bool own;
        bool enabled[kStateCount];  // none, hex, editor, modified, selection
        bool checked[kStateCount];
    } rows[] = {
        {MENU_POS_FILE, ID_FILE_EXPORT_HTML, true, {0, 0, 1, 1, 1}, {}},
        {MENU_POS_EDIT, ID_EDIT_CUT, true, {0, 0, 0, 0, 1}, {}},
        {MENU_POS_VIEW, ID_VIEW_HIGHLIGHT, false, {}, {0, 0, 0, 0, 0}},
        {MENU_POS_VIEW, ID_VIEW_WRAP, false, {}, {0, 0, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_LINE_NUMBERS, false, {}, {0, 0, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_WHITESPACE, false, {}, {0, 0, 0, 0, 0}},
        {MENU_POS_VIEW, ID_VIEW_INDENT_GUIDES, false, {}, {0, 0, 0, 0, 0}},
        {MENU_POS_VIEW, ID_VIEW_STATUS_BAR, true, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_FIND, true, {0, 1, 1, 1, 1}, {}},
        {MENU_POS_DOCUMENT, ID_DOC_USE_TABS, false, {}, {0, 0, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_ENC_ANSI, false, {}, {0, 0, 0, 0, 0}},
        {MENU_POS_DOCUMENT, ID_DOC_ENC_UTF8, false, {}, {0, 0, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_READONLY, false, {}, {0, 0, 0, 1, 0}},
        {MENU_POS_LANGUAGE, ID_LANGUAGE_HEX, true, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
        {MENU_POS_WINDOW, ID_WINDOW_NEXT, true, {0, 1, 1, 1, 1}, {}},
        {MENU_POS_WINDOW, ID_WINDOW_CASCADE, true, {0, 1, 1, 1, 1}, {}},
        {MENU_POS_WINDOW, ID_PANE_EXPLORER, true, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},  // the explorer pane is shown
    };
    // Stays null in the none state. The hex state creates the one document, which later states
    // reuse.
    CSpyDocument* document = nullptr;
    for (int state = kNone; state < kStateCount; ++state) {
        if (state == kHex) document = &AddDocument("C:\\doc.bin", DocumentKind::Hex);
        if (document) {
            // Reset every round, so flags from the previous state (such as read-only) do not carry
            // over.
            document->state = FrameDocumentState();
            document->state.kind = state == kHex ? DocumentKind::Hex : DocumentKind::Editor;
            Configure(document->state, (State)state);
        }
        for (const Row& row : rows) {
            // Opened before every read, so the checks and grays are recomputed from the state just
            // set.
            OpenMenu(row.menu);
            UINT flags = ::GetMenuState(Popup(row.menu), row.id, MF_BYCOMMAND);
            if (row.own) {
                // Enabled means the MF_GRAYED bit is not set.
                EXPECT_EQ(row.enabled[state], !(flags & MF_GRAYED)) << "id " << row.id << " state " << state;
            }
            EXPECT_EQ(row.checked[state], (flags & MF_CHECKED) != 0) << "id " << row.id << " state " << state;
        }
    }
}

// Empties the clipboard, then puts a text on it when withText is set.
void FillClipboard(HWND owner, bool withText) {
    // The ASSERTs return from this void helper only, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The 2 bytes are "x" and its terminator.
    const CClipboard clipboard(owner);
    ASSERT_TRUE(clipboard.IsOpen());
    ASSERT_TRUE(clipboard.Empty());
    if (withText) ASSERT_TRUE(clipboard.PutData(CF_TEXT, "x", 2));
}

// The document is there so that Paste depends only on the clipboard. Text comes first, then an
// empty clipboard.
TEST_F(MainFrameTest, PasteNeedsTextOnTheClipboard) {
    AddDocument("C:\\a.txt");
    for (bool withText : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(FillClipboard(frame, withText));
        OpenMenu(MENU_POS_EDIT);
        EXPECT_EQ(withText, !(::GetMenuState(Popup(MENU_POS_EDIT), ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED));
    }
}

TEST_F(MainFrameTest, MenusOfOthersAreLeftAlone) {
    // This popup is not the frame's submenu at MENU_POS_FILE, even though the message names that
    // position. Its item must stay enabled.
    HMENU foreign = ::CreatePopupMenu();
    ::AppendMenuA(foreign, MF_STRING, 102, "close");
    frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)foreign, MAKELPARAM(MENU_POS_FILE, 0));
    EXPECT_FALSE(::GetMenuState(foreign, 102, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(foreign);
}

// ---- status bar -------------------------------------------------------------------

int MeasuredWidth(HWND bar, const char* text) {
    // The text's width in the status bar's own font, plus 9.
    const CClientDc dc(bar);
    const CSelectObject selected(dc, (HFONT)::SendMessageA(bar, WM_GETFONT, 0, 0));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, (int)std::strlen(text), &size);
    return size.cx + 9;
}

// Five parts. The first right edge is 180, and each of the next three adds the measured width of
// its longest possible text to the previous edge. For example, if edge 2 were 400, edge 3 would be
// 400 plus the width of "OVR" plus 9. The last edge is -1, so that part reaches the bar's right
// end.
TEST_F(MainFrameTest, StatusBarPartsAreAsWideAsTheirLongestTexts) {
    HWND bar = frame.StatusBar();
    EXPECT_EQ(CMainFrame::kStatusBarId, ::GetDlgCtrlID(bar));
    EXPECT_TRUE(::GetWindowLongA(bar, GWL_STYLE) & SBARS_SIZEGRIP);
    int edges[8] = {};
    ASSERT_EQ(5, ::SendMessageA(bar, SB_GETPARTS, 8, (LPARAM)edges));
    EXPECT_EQ(180, edges[0]);
    EXPECT_EQ(edges[0] + MeasuredWidth(bar, "9'999'999 Bytes"), edges[1]);
    EXPECT_EQ(edges[1] + MeasuredWidth(bar, "Unicode BE BOM"), edges[2]);
    EXPECT_EQ(edges[2] + MeasuredWidth(bar, "OVR"), edges[3]);
    EXPECT_EQ(-1, edges[4]);
}

// With no document, every part is empty.
TEST_F(MainFrameTest, StatusBarShowsTheActiveDocument) {
    frame.UpdateStatusBar();
    for (int part = 0; part < 5; ++part) EXPECT_EQ("", PartText(part)) << part;

    CSpyDocument& editor = AddDocument("C:\\a.txt");
    struct Row {
        DocumentKind kind;
        EncodingCode encoding;
        bool overtype;
        const char* parts[4];
    } rows[] = {
        {DocumentKind::Editor, kEncodingAnsi, false, {"position", "size", "ANSI", "INS"}},
        {DocumentKind::Editor, kEncodingUtf16Be, true, {"position", "size", "UNICODE BE", "OVR"}},
        {DocumentKind::Editor, kEncodingUtf16Le, false, {"position", "size", "UNICODE", "INS"}},
        {DocumentKind::Editor, kEncodingUtf8NoBom, false, {"position", "size", "UTF-8 NOBOM", "INS"}},
        {DocumentKind::Hex, kEncodingAnsi, false, {"position", "1.50 KB", "Binary", "OVR"}},
    };
    // The same document is relabelled each round. A hex document at 1536 bytes shows 1536 / 1024 =
    // "1.50 KB" and "Binary", and it shows OVR even though overtype is false.
    for (const Row& row : rows) {
        editor.state.kind = row.kind;
        editor.state.encoding = row.encoding;
        editor.state.overtype = row.overtype;
        editor.state.fileSize = 1536;
        frame.UpdateStatusBar();
        for (int part = 0; part < 4; ++part) EXPECT_EQ(row.parts[part], PartText(part)) << part << " " << row.parts[2];
    }
    // The message part is set by SetStatusMessage, and passing null clears it.
    frame.SetStatusMessage("notice");
    EXPECT_EQ("notice", PartText(kStatusMessage));
    frame.SetStatusMessage(nullptr);
    EXPECT_EQ("", PartText(kStatusMessage));

    // Once the last document is gone, UpdateStatusBar empties every part again.
    editor.DestroyWindow();
    frame.UpdateStatusBar();
    for (int part = 0; part < 5; ++part) EXPECT_EQ("", PartText(part)) << part;
}

// ---- bars -------------------------------------------------------------------------

TEST_F(MainFrameTest, ToolbarHoldsTheButtonsOfResourceOneInsideTheRebar) {
    // The rebar is the frame's child with id kBarsId, and the toolbar is the rebar's child with
    // that same id.
    HWND rebar = ::GetDlgItem(frame, CMainFrame::kBarsId);
    ASSERT_EQ(frame.Rebar(), rebar);
    HWND toolbar = ::GetDlgItem(rebar, CMainFrame::kBarsId);
    ASSERT_EQ(frame.Toolbar(), toolbar);
    EXPECT_EQ(0x5600094Cu, (UINT)::GetWindowLongA(toolbar, GWL_STYLE) & 0x5600094C);
    // A 0 marks a separator. Only the other entries are command buttons.
    const int expected[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_ALL, 0,
                            ID_FILE_PRINT, 0,
                            ID_SEARCH_FIND, ID_SEARCH_REPLACE, ID_SEARCH_FIND_IN_FILES, 0,
                            ID_VIEW_WRAP, ID_VIEW_LINE_ENDS, 0,
                            ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, 0,
                            ID_VIEW_FONT_SCHEME};
    ASSERT_EQ((LRESULT)std::size(expected), ::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    // Image indices count only the buttons, so separators use no image and the buttons take the
    // images 0, 1, 2 and so on in order.
    int image = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        TBBUTTON button{};
        ::SendMessageA(toolbar, TB_GETBUTTON, i, (LPARAM)&button);
        if (expected[i] == 0) {
            EXPECT_TRUE(button.fsStyle & BTNS_SEP) << i;
            continue;
        }
        EXPECT_EQ(expected[i], button.idCommand) << i;
        EXPECT_EQ(image++, button.iBitmap) << i;
        // The font scheme button is the only one with the whole-dropdown style.
        EXPECT_EQ(expected[i] == ID_VIEW_FONT_SCHEME, (button.fsStyle & BTNS_WHOLEDROPDOWN) != 0) << i;
    }
    // Both the normal and the disabled image lists need at least one image for each button.
    for (UINT message : {TB_GETIMAGELIST, TB_GETDISABLEDIMAGELIST}) {
        HIMAGELIST list = (HIMAGELIST)::SendMessageA(toolbar, message, 0, 0);
        ASSERT_TRUE(list);
        EXPECT_GE(::ImageList_GetImageCount(list), image);
    }
}

TEST(ToolbarTemplate, ParsesVersionOneAndRefusesTheRest) {
    // The layout is version, width, height, id count, then the ids; here that is version 1, 16 by
    // 15, and 3 ids.
    const WORD good[] = {1, 16, 15, 3, 100, 0, 101};
    ToolbarTemplate parsed;
    ASSERT_TRUE(ParseToolbarTemplate(good, sizeof(good), parsed));
    EXPECT_EQ(16, parsed.width);
    EXPECT_EQ(15, parsed.height);
    EXPECT_EQ((std::vector<WORD>{100, 0, 101}), parsed.items);
    const WORD version2[] = {2, 16, 16, 1, 100};
    ToolbarTemplate ignored;
    EXPECT_FALSE(ParseToolbarTemplate(version2, sizeof(version2), ignored));
    // sizeof(good) - 2 is 12 bytes, which holds only two of the three ids the count promises. The
    // 6-byte case stops before the count.
    EXPECT_FALSE(ParseToolbarTemplate(good, sizeof(good) - 2, ignored)) << "fewer ids than the count";
    EXPECT_FALSE(ParseToolbarTemplate(good, 6, ignored));
    EXPECT_FALSE(ParseToolbarTemplate(nullptr, 0, ignored));
}

bool HasCheck(HMENU menu, UINT id) { return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }

// Band 0 is the command bar, which holds the menu, and band 1 is the toolbar.
TEST_F(MainFrameTest, BarCommandsHideAndShowTheBars) {
    HMENU menu = frame.Menu();
    EXPECT_EQ(nullptr, ::GetMenu(frame)) << "the menu is in the command bar";
    const struct { UINT id; HWND bar; int band; } bands[] = {
        {ID_VIEW_MENUBAR, frame.CommandBar().m_hWnd, 0}, {ID_VIEW_TOOLBAR, frame.Toolbar(), 1}};
    for (const auto& band : bands) {
        EXPECT_EQ(band.band, FindRebarBand(frame.Rebar(), band.bar));
        // The MDI client's top, measured in frame coordinates while the band is shown.
        const RECT shown = RectIn(frame.MdiClientWindow(), frame.m_hWnd);
        Command(band.id);
        EXPECT_FALSE(IsRebarBandVisible(frame.Rebar(), band.bar)) << band.id;
        EXPECT_FALSE(HasVisibleStyle(band.bar)) << "the bar goes with its band";
        EXPECT_LT(RectIn(frame.MdiClientWindow(), frame.m_hWnd).top, shown.top) << "the band's row is given back";
        OpenMenu(MENU_POS_VIEW);
        EXPECT_FALSE(HasCheck(menu, band.id));
        Command(band.id);
        EXPECT_TRUE(IsRebarBandVisible(frame.Rebar(), band.bar)) << band.id;
        EXPECT_EQ(RectIn(frame.MdiClientWindow(), frame.m_hWnd).top, shown.top);
        OpenMenu(MENU_POS_VIEW);
        EXPECT_TRUE(HasCheck(menu, band.id));
    }
    // With both bands hidden, the rebar must take no height, so the MDI client starts at 0.
    Command(ID_VIEW_MENUBAR);
    Command(ID_VIEW_TOOLBAR);
    EXPECT_EQ(0, RectIn(frame.MdiClientWindow(), frame.m_hWnd).top) << "no empty rebar with both bands hidden";
    Command(ID_VIEW_MENUBAR);
    Command(ID_VIEW_TOOLBAR);

    // The status bar writes its visibility to the ini file. Using -1 as the default tells a
    // missing key apart from 0.
    RECT before{};
    ::GetWindowRect(frame.MdiClientWindow(), &before);
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(HasVisibleStyle(frame.StatusBar()));
    EXPECT_EQ(0, ::GetPrivateProfileIntA("EDITOR", "StatusBarVisible", -1, IniPath().c_str()));
    RECT hidden{};
    ::GetWindowRect(frame.MdiClientWindow(), &hidden);
    EXPECT_GT(hidden.bottom, before.bottom) << "the client takes the bar's place";
    OpenMenu(MENU_POS_VIEW);
    EXPECT_FALSE(HasCheck(menu, ID_VIEW_STATUS_BAR));
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(HasVisibleStyle(frame.StatusBar()));
    EXPECT_EQ(1, ::GetPrivateProfileIntA("EDITOR", "StatusBarVisible", -1, IniPath().c_str()));
    OpenMenu(MENU_POS_VIEW);
    EXPECT_TRUE(HasCheck(menu, ID_VIEW_STATUS_BAR));
}

TEST_F(MainFrameTest, RightClickOnTheBarsOffersTheBarMenu) {
    // The first menu is from the toolbar, while both bars are shown, so both items are checked.
    frame.SendMessage(WM_CONTEXTMENU, (WPARAM)frame.Toolbar(), MAKELPARAM(20, 20));
    Command(ID_VIEW_MENUBAR);  // hide the menu bar: its item is then unchecked
    frame.SendMessage(WM_CONTEXTMENU, (WPARAM)frame.Rebar(), MAKELPARAM(20, 20));
    Command(ID_VIEW_MENUBAR);
    RECT bar{};  // a point on the bar, where the default handling shows no window menu
    ::GetWindowRect(frame.StatusBar(), &bar);
    frame.SendMessage(WM_CONTEXTMENU, (WPARAM)frame.StatusBar(), MAKELPARAM(bar.left + 5, bar.top + 5));
    // The status bar's right-click tracks no menu, so only the two bar menus are recorded.
    ASSERT_EQ(2u, frame.trackedMenus.size()) << "none for the status bar";
    EXPECT_EQ((std::vector<UINT>{ID_VIEW_MENUBAR, ID_VIEW_TOOLBAR}), frame.trackedMenus[0]);
    EXPECT_EQ((std::vector<UINT>{ID_VIEW_TOOLBAR}), frame.trackedMenus[1]);
}

// Each spy must get one WM_DOC_CLOSE, and Pump lets the posted closes remove the windows.
TEST_F(MainFrameTest, CloseAllAsksEachDocumentToCloseFirst) {
    AddDocument("C:\\1.txt");
    AddDocument("C:\\2.txt");
    frame.CloseAllDocuments(true);
    Pump();
    EXPECT_TRUE(frame.DocumentWindows().empty());
    for (auto& document : documents) EXPECT_EQ(1, document->closeCount);
}

TEST_F(MainFrameTest, AHiddenStatusBarStaysHiddenAtTheNextStart) {
    ::WritePrivateProfileStringA("EDITOR", "StatusBarVisible", "0", IniPath().c_str());
    CMainFrame second(FrameSettings());
    ASSERT_TRUE(second.CreateMainWindow());
    Pump();
    EXPECT_FALSE(HasVisibleStyle(second.StatusBar()));
    second.DestroyWindow();
    Pump();
}

// Walks the z-order upward from lower with GW_HWNDPREV, and is true if it meets upper before
// reaching the top.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = ::GetWindow(lower, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV))
        if (w == upper) return true;
    return false;
}

// Wine places a window that owns a topmost popup (the document tabs' tool
// tip) just below that popup instead of setting WS_EX_TOPMOST on it, so the
// command is judged by where the frame goes and by its menu check.
TEST_F(MainFrameTest, AlwaysOnTopToggles) {
    // A visible popup raised above everything, so at first the frame lies below it.
    HWND other = ::CreateWindowA("STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                 nullptr);
    ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_FALSE(IsAbove(frame, other));
    Command(ID_WINDOW_TOPMOST);
    EXPECT_TRUE(IsAbove(frame, other));
    EXPECT_TRUE(HasCheck(frame.Menu(), ID_WINDOW_TOPMOST));
    Command(ID_WINDOW_TOPMOST);
    // After the second toggle, neither the extended style nor the menu check remains.
    EXPECT_FALSE(::GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(HasCheck(frame.Menu(), ID_WINDOW_TOPMOST));
    ::SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(IsAbove(frame, other));
    ::DestroyWindow(other);
}

// ---- the frame's other commands and messages --------------------------------------

TEST_F(MainFrameTest, ExitPostsCloseToTheFrame) {
    // PM_REMOVE takes the posted close out of the queue, so the frame is still alive for TearDown.
    Command(ID_APP_EXIT);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, frame, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(MainFrameTest, ClipboardCommandsGoToTheFocusWindow) {
    CSpyDocument& document = AddDocument("C:\\a.txt");
    CRecorder focus;
    RECT rc{0, 0, 50, 20};
    // A child of the document, given focus, so the frame has a focus window other than itself or
    // the document.
    ASSERT_TRUE(focus.Create(document, &rc, "", WS_CHILD | WS_VISIBLE));
    ::SetFocus(focus);
    ASSERT_EQ(focus.m_hWnd, ::GetFocus());
    Command(ID_EDIT_CUT);
    Command(ID_EDIT_COPY);
    // Copy is sent twice; a count of 2 shows each command gives exactly one message.
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_PASTE);
    Pump();
    EXPECT_EQ(1, focus.counts[WM_CUT]);
    EXPECT_EQ(2, focus.counts[WM_COPY]);
    EXPECT_EQ(1, focus.counts[WM_PASTE]);
}

TEST_F(MainFrameTest, WebLinksOpenThroughTheShell) {
    const struct { UINT id; const char* target; int show; } rows[] = {
        {ID_HELP_TOPICS, "http://www.tarnwick.example.com/", SW_SHOW},
        {ID_HELP_HOME_PAGE, "http://www.tarnwick.example.com/", SW_SHOW},
        {ID_HELP_FEEDBACK, "mailto:feedback@tarnwick.example.com", SW_SHOW},
        {ID_HELP_DONATE, "http://www.tarnwick.example.com/donate.html", SW_SHOWMAXIMIZED},
    };
    // The hook records the target and show flag of the last shell open.
    for (const auto& row : rows) {
        Command(row.id);
        EXPECT_EQ(row.target, g_recorded.target) << row.id;
        EXPECT_EQ(row.show, g_recorded.show) << row.id;
    }
    // Four commands lead to four opens, none extra.
    EXPECT_EQ(4, g_recorded.opens);
}

TEST_F(MainFrameTest, ContextHelpWithoutAViewerSaysSo) {
    // With no document there is no keyword to look up, and no box.
    Command(ID_SEARCH_HELP);
    EXPECT_TRUE(m_boxes.boxes.empty()) << "nothing without a document";
    AddDocument("C:\\doc.bin", DocumentKind::Hex);
    Command(ID_SEARCH_HELP);
    EXPECT_TRUE(m_boxes.boxes.empty()) << "nothing for the hex view";
    // An editor has a keyword, so the frame reports the missing viewer in one box with an empty
    // caption.
    AddDocument("C:\\a.c");
    Command(ID_SEARCH_HELP);
    ASSERT_EQ(1u, m_boxes.boxes.size());
    EXPECT_EQ("Cannot register vshelp.dll", m_boxes.boxes[0].text);
    EXPECT_EQ("", m_boxes.boxes[0].caption);
}

TEST_F(MainFrameTest, ClientDoubleClickFollowsItsPreference) {
    const struct { ClientDoubleClick choice; std::vector<WORD> commands; } rows[] = {
        {ClientDoubleClick::OpenDialog, {ID_FILE_OPEN}},
        {ClientDoubleClick::NewDocument, {ID_FILE_NEW}},
        {ClientDoubleClick::Nothing, {}},
        {ClientDoubleClick::Unknown, {}}};
    FrameSettings().Values().editor.wrap = true;  // other options do not matter
    // The preference is read from the shared settings at each double-click, so it can change
    // between rounds.
    for (const auto& row : rows) {
        FrameSettings().Values().window.clientDoubleClick = row.choice;
        // Cleared every round, so each row compares only the commands from its own double-click.
        frame.commands.clear();
        ::SendMessageA(frame.MdiClientWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(row.commands, frame.commands) << static_cast<int>(row.choice);
    }
}

TEST_F(MainFrameTest, ActivationAsksTheActiveDocumentToCheckItsFile) {
    CSpyDocument& document = AddDocument("C:\\a.txt");
    // Active already, so that the default handling activates nothing itself.
    ::SetActiveWindow(frame);
    Pump();
    // Cleared after SetActiveWindow, so only the sends below are counted.
    document.checkFileCount = 0;
    // The high word marks a minimised activation. Neither it nor the deactivation must ask the
    // document to check its file.
    frame.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0);  // minimised
    frame.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    Pump();
    EXPECT_EQ(0, document.checkFileCount);
    frame.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    Pump();
    EXPECT_EQ(1, document.checkFileCount);
}

// The grandchild is a child of the spy, two levels below the frame. The system does not send it
// these messages itself, so any count must come from the frame passing them down.
TEST_F(MainFrameTest, ColourAndSettingChangesReachEveryDescendant) {
    CSpyDocument& document = AddDocument("C:\\a.txt");
    CRecorder grandchild;
    RECT rc{0, 0, 10, 10};
    ASSERT_TRUE(grandchild.Create(document, &rc, "", WS_CHILD));
    for (UINT message : {WM_SYSCOLORCHANGE, WM_SETTINGCHANGE}) {
        frame.SendMessage(message);
        EXPECT_EQ(1, grandchild.counts[message]) << message;
    }
}

// The maximized size and position stay as the system gives them (the
// maximized window itself: main_frame_layout_test).
TEST_F(MainFrameTest, TrackingSizeIsTwiceTheScreenAndTheMaximizedSizeTheSystems) {
    // The preset sizes show which fields the frame changes: only the track size, to twice the
    // screen in each direction. The maximized size and position stay as given.
    MINMAXINFO info{};
    info.ptMaxSize = {1234, 567};
    info.ptMaxPosition = {-4, -4};
    frame.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&info);
    LONG cx = 2 * ::GetSystemMetrics(SM_CXSCREEN), cy = 2 * ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(cx, info.ptMaxTrackSize.x);
    EXPECT_EQ(cy, info.ptMaxTrackSize.y);
    EXPECT_EQ(1234, info.ptMaxSize.x);
    EXPECT_EQ(567, info.ptMaxSize.y);
    EXPECT_EQ(-4, info.ptMaxPosition.x);
}

TEST_F(MainFrameTest, KeysTheFrameDoesNotTranslateAreOfferedToTheActiveDocument) {
    // A key sent to the MDI client that the frame has no accelerator for.
    MSG key{frame.MdiClientWindow(), WM_KEYDOWN, 'Q', 0, 0, {0, 0}};
    EXPECT_FALSE(frame.PreTranslateMessage(&key)) << "no document";
    CSpyDocument& document = AddDocument("C:\\a.txt");
    // With a document, the key goes on as WM_FORWARDMSG. The spy's answer of 1 makes
    // PreTranslateMessage report the key as taken.
    EXPECT_TRUE(frame.PreTranslateMessage(&key));
    EXPECT_EQ(1, document.forwardCount);
}

TEST_F(MainFrameTest, IdleStateReachesTheToolbar) {
    CSpyDocument& document = AddDocument("C:\\a.txt");
    HWND toolbar = frame.Toolbar();
    // OnIdle sets the Save button from the active document's modified flag, enabled only when
    // modified.
    for (bool modified : {true, false}) {
        document.state.modified = modified;
        frame.OnIdle();
        EXPECT_EQ(modified, ::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_FILE_SAVE, 0) != 0);
    }
    frame.EnableSearchButtons(false);
    // Pump, because the search buttons' state need not change during the call itself.
    Pump();
    EXPECT_FALSE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_SEARCH_FIND_IN_FILES, 0));
    frame.EnableSearchButtons(true);
    Pump();
    EXPECT_TRUE(::SendMessageA(toolbar, TB_ISBUTTONENABLED, ID_SEARCH_FIND_IN_FILES, 0));
}

// How often each message reached a window's hooks, counted by a hook set
// over them, as the menu bar watches the MDI client.
class HookCounter {
public:
    // Subclass id 1, with this object as its reference data. That is why copying is deleted: the
    // subclass holds this pointer.
    explicit HookCounter(HWND window) : m_window(window) {
        ::SetWindowSubclass(window, Count, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~HookCounter() { ::RemoveWindowSubclass(m_window, Count, 1); }
    HookCounter(const HookCounter&) = delete;
    HookCounter& operator=(const HookCounter&) = delete;
    int Of(UINT msg) const {
        const auto found = m_counts.find(msg);
        return found == m_counts.end() ? 0 : found->second;
    }

private:
    // Counts the message, then passes it on unchanged, so the client's own handling is untouched.
    static LRESULT CALLBACK Count(HWND window, UINT msg, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
        ++reinterpret_cast<HookCounter*>(self)->m_counts[msg];
        return ::DefSubclassProc(window, msg, w, l);
    }
    HWND m_window;
    std::map<UINT, int> m_counts;
};

TEST_F(MainFrameTest, AKeystrokeAndTheIdlePassAfterItAskTheMdiClientNothing) {
    TempFolder files;
    files.Write("a.c", "int x;\r\n");
    // A real document on a real file, so the editor, status bar and toolbar all react to real
    // typing.
    CDocumentFrame* document = frame.OpenDocument(files.File("a.c").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document && document->GetEditor());
    // Imitates the application loop: PreTranslateMessage gets each message first, and then the
    // idle pass runs.
    const auto pumpAsTheLoop = [&] {
        PumpMessages(3, 10, [&](MSG& msg) { return frame.PreTranslateMessage(&msg) != FALSE; });
        frame.OnIdle();
    };
    // Settles the opening before the counter is installed, so only the keystroke's traffic is
    // counted.
    pumpAsTheLoop();
    const HookCounter client(frame.MdiClientWindow());
    ::PostMessageA(document->GetEditor()->Window(), WM_CHAR, 'y', 1);
    pumpAsTheLoop();
    // The character lands before the existing text.
    EXPECT_EQ(document->GetEditor()->Component().GetText(), "yint x;\r\n");
    // Each question went through every hook over the client, under Wine a
    // request to the server for each.
    EXPECT_EQ(client.Of(WM_MDIGETACTIVE), 0);
    // What the frame shows of the active document still follows it.
    EXPECT_NE(PartText(kStatusPosition).find("Col 2"), std::string::npos) << PartText(kStatusPosition);
    // Typing modified the document, and the idle pass enabled Save.
    EXPECT_TRUE(::SendMessageA(frame.Toolbar(), TB_ISBUTTONENABLED, ID_FILE_SAVE, 0));
    EXPECT_EQ(frame.GetActiveMdiChild(), document->m_hWnd);
    // Waits for what the frame started for the opened file before the test ends and the frame is
    // destroyed.
    WaitForCtags(frame);
}

// The idle pass keeps the edit commands' states for the menus others track
// over the frame (the editor's context menu): Paste follows the clipboard.
TEST_F(MainFrameTest, PasteInAMenuTrackedOverTheFrameFollowsTheClipboard) {
    AddDocument("C:\\a.txt");
    // A popup the frame does not own, like the editor's context menu. The frame can only fill in
    // states it keeps from the idle pass.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, ID_EDIT_PASTE, "paste");
    // Text, none, then text again, so the state is shown to follow the clipboard both ways.
    for (bool withText : {true, false, true}) {
        ASSERT_NO_FATAL_FAILURE(FillClipboard(frame, withText));
        Pump();
        frame.OnIdle();
        frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)menu, MAKELPARAM(0, 0));
        EXPECT_EQ(withText, !(::GetMenuState(menu, ID_EDIT_PASTE, MF_BYCOMMAND) & MF_GRAYED));
    }
    ::DestroyMenu(menu);
}

TEST_F(MainFrameTest, ForEachDocumentWalksInTabOrderAndStops) {
    AddDocument("C:\\1.txt");
    AddDocument("C:\\2.txt");
    AddDocument("C:\\3.txt");
    // Activating the first document changes the MDI stacking. The walk must still follow the tabs
    // 1, 2, 3.
    Activate(*documents[0]);  // activation order must not matter
    std::vector<std::string> seen;
    frame.ForEachDocument([&](IFrameDocument& document) {
        seen.push_back(document.Describe().path);
        // Returning false stops the walk. Once two paths are seen, the size check fails, so the
        // third document is never visited.
        return seen.size() < 2;
    });
    EXPECT_EQ((std::vector<std::string>{"C:\\1.txt", "C:\\2.txt"}), seen);
    EXPECT_NE(nullptr, frame.ToolBuffer());
}

TEST_F(MainFrameTest, DockedPanesShareTheRoomBetweenTheBars) {
    // Without the panes the frame docks at start.
    for (CDockPaneBase* pane : {static_cast<CDockPaneBase*>(frame.ConsolePane()),
                                static_cast<CDockPaneBase*>(frame.GetFindResultsPane(false)),
                                static_cast<CDockPaneBase*>(frame.GetFindResultsPane(true))})
        pane->Hide();
    // With all three panes hidden, the MDI client fills the room between the rebar and the status
    // bar.
    Pump();
    RECT rebar = RectIn(frame.Rebar(), frame.m_hWnd), status = RectIn(frame.StatusBar(), frame.m_hWnd);
    RECT mdi = RectIn(frame.MdiClientWindow(), frame.m_hWnd);
    EXPECT_EQ(rebar.bottom, mdi.top);
    EXPECT_EQ(status.top, mdi.bottom);

    CTestPane pane;
    ASSERT_TRUE(pane.Create(frame.m_hWnd));
    DockMessage record{};
    record.pane = pane.m_hWnd;
    record.target = frame.m_hWnd;
    // Docks the test pane at the bottom with a size of 100.
    record.code = kDockAtPlacement;
    record.place.flags = kSideBottom;
    record.place.size = 100;
    record.place.length = 100;
    ASSERT_NE(0, SendDockMessage(frame.m_hWnd, record));
    Pump();
    RECT after = RectIn(frame.MdiClientWindow(), frame.m_hWnd);
    RECT docked = RectIn(pane.m_hWnd, frame.m_hWnd);
    EXPECT_EQ(mdi.top, after.top);
    // 105 is 100 for the pane and 5 for its bar.
    EXPECT_EQ(mdi.bottom - 105, after.bottom) << "the pane and its bar come out of the MDI client";
    EXPECT_EQ(status.top, docked.bottom) << "the pane stays above the status bar";
}

// The find-results panes as two tabs of one box, pinned to the bottom bar
// and back, in the real frame with its real auto-hide bars.
class FrameDockingTest : public MainFrameTest {
protected:
    // The false and true arguments select the first and second find-results pane.
    CDockPaneBase& ResultsPane(bool second) { return *frame.GetFindResultsPane(second); }
    // The box is the container of the first results pane, and it is null if that pane is not in a
    // tab box.
    CTabDockingBox* Box() { return CTabDockingBox::FromWindow(ResultsPane(false).Container()); }
    // Null if the frame's auto-hide bars are not a CAutoHideManager.
    CAutoHideManager* Bars() { return dynamic_cast<CAutoHideManager*>(frame.AutoHideBars()); }
    // part is relative to the window's top-left corner. For a window at (100, 200) and a part of
    // {10, 0, 30, 20}, the result is the screen point (120, 210).
    static POINT Centre(HWND window, const RECT& part) {
        RECT w{};
        ::GetWindowRect(window, &w);
        return {w.left + (part.left + part.right) / 2, w.top + (part.top + part.bottom) / 2};
    }
    // A caption button press released on the button.
    static void PressButton(HWND window, int hit, POINT screen) {
        // The button-up is posted before the press is sent. The button's tracking loop, running
        // inside the send, then finds the release waiting, so the press ends on the button without
        // real mouse input.
        POINT client = screen;
        ::ScreenToClient(window, &client);
        ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        ::SendMessageA(window, WM_NCLBUTTONDOWN, hit, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
};

TEST_F(FrameDockingTest, TheCommandAndFindResultsPanesAreTabsOfOneBoxAtTheBottom) {
    // Console pane first, then the two results panes, all in one box.
    CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ResultsPane(true).Container(), box->m_hWnd);
    ASSERT_EQ(box->PaneCount(), 3);
    EXPECT_EQ(box->PaneAt(0), frame.ConsolePane()->m_hWnd);
    EXPECT_EQ(box->PaneAt(1), ResultsPane(false).m_hWnd);
    EXPECT_EQ(box->PaneAt(2), ResultsPane(true).m_hWnd);
    EXPECT_EQ(box->ActivePane(), ResultsPane(false).m_hWnd) << "the first results pane shows";
    RECT boxRect = RectIn(box->m_hWnd, frame.m_hWnd), mdi = RectIn(frame.MdiClientWindow(), frame.m_hWnd);
    RECT status = RectIn(frame.StatusBar(), frame.m_hWnd);
    // The box sits directly on the status bar.
    EXPECT_EQ(boxRect.bottom, status.top);
    // Docked before the side panes, the box spans the frame's whole width
    // under them and the documents.
    EXPECT_EQ(boxRect.left, status.left);
    EXPECT_EQ(boxRect.right, status.right) << "the box spans the bottom";
    EXPECT_LE(boxRect.left, mdi.left);
    EXPECT_GE(boxRect.right, mdi.right);
    // The second tab's command brings it forward in the box.
    Command(ID_PANE_FIND_RESULTS2);
    Pump();
    EXPECT_EQ(box->ActivePane(), ResultsPane(true).m_hWnd);
}

TEST_F(FrameDockingTest, PinningTheBoxMakesOneGroupThatSlidesOutAndUnpinsBack) {
    // Moves the cursor out of the way, so no stray hover slides a pane out.
    ParkCursor();
    CTabDockingBox* box = Box();
    ASSERT_NE(box, nullptr);
    CAutoHideManager* bars = Bars();
    ASSERT_NE(bars, nullptr) << "the frame installs its bars";
    const RECT before = RectIn(box->m_hWnd, frame.m_hWnd);
    // The command pane is the box's first tab, the results panes follow.
    HWND first = frame.ConsolePane()->m_hWnd, second = ResultsPane(false).m_hWnd, third = ResultsPane(true).m_hWnd;

    // Pinning turns the box into a single group entry on the bottom bar. The group holds all three
    // panes.
    PressButton(box->m_hWnd, kHitPin, Centre(box->m_hWnd, box->Caption().pin.rect));
    ASSERT_EQ(bars->Bar(kSideBottom).entries.size(), 1u);
    auto* group = dynamic_cast<CGroupAutoHideEntry*>(bars->Bar(kSideBottom).entries[0].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Entries().size(), 3u);
    EXPECT_TRUE(ResultsPane(false).IsAutoHidden());
    EXPECT_TRUE(ResultsPane(true).IsAutoHidden());
    EXPECT_EQ(bars->ShownPane(), second) << "a pinned box shows its active pane at once";
    // Hides the pane that was shown at once, so the hover below starts from nothing shown.
    ASSERT_TRUE(bars->HidePane(false));

    // Hovering the tab slides it out; mouse and focus away slide it back.
    ::SetForegroundWindow(frame.m_hWnd);
    const RECT& bar = bars->Bar(kSideBottom).rect;
    // 8 pixels into the bottom bar lands on the first tab, the console pane.
    POINT tab{bar.left + 8, (bar.top + bar.bottom) / 2};
    POINT screen = tab;
    ::ClientToScreen(frame.m_hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    frame.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(tab.x, tab.y));
    frame.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(tab.x, tab.y));
    Pump();
    ASSERT_EQ(bars->ShownPane(), first);
    EXPECT_TRUE(::IsWindowVisible(bars->m_hWnd));
    // The sliding window ends on the bar's top edge.
    EXPECT_EQ(RectIn(bars->m_hWnd, frame.m_hWnd).bottom, bar.top);
    ParkCursor();
    ::SetFocus(frame.m_hWnd);
    // The hide timer fires with the cursor parked and focus on the frame, so the pane slides back
    // in.
    bars->SendMessage(WM_TIMER, kAutoHideTimer);
    Pump();
    EXPECT_EQ(bars->ShownPane(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(bars->m_hWnd));

    // The manager's pin button docks both back into one box at the bottom.
    frame.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(tab.x, tab.y));
    frame.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(tab.x, tab.y));
    Pump();
    ASSERT_EQ(bars->ShownPane(), first);
    // The pin on the slid-out window docks the whole group back.
    PressButton(bars->m_hWnd, kHitPin, Centre(bars->m_hWnd, bars->Caption().pin.rect));
    EXPECT_TRUE(bars->Bar(kSideBottom).Empty());
    CTabDockingBox* back = Box();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CTabDockingBox::FromWindow(ResultsPane(true).Container()), back);
    EXPECT_EQ(back->PaneAt(0), first);
    EXPECT_EQ(back->PaneAt(1), second);
    EXPECT_EQ(back->PaneAt(2), third);
    RECT now = RectIn(back->m_hWnd, frame.m_hWnd);
    // The box returns to its old bottom, left and right edges.
    EXPECT_EQ(now.bottom, before.bottom);
    EXPECT_EQ(now.left, before.left);
    EXPECT_EQ(now.right, before.right);
    EXPECT_TRUE(::IsWindowVisible(back->m_hWnd));
}

// Answers the save-modified dialog with a button once it is up; the
// dialog's own modal loop dispatches this thread timer.
WORD g_dialogAnswer = 0;
// Set by the callback once it has answered, so tests can tell the dialog was really shown.
bool g_dialogSeen = false;
// Looks for a visible dialog-class window of this thread. GetWindowThreadProcessId returns the
// owning thread's id. Until one is found the timer keeps firing. Once found, the timer is killed
// so the answer is posted only once.
void CALLBACK AnswerSaveDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    for (HWND w = ::FindWindowA("#32770", nullptr); w; w = ::FindWindowExA(nullptr, w, "#32770", nullptr)) {
        DWORD pid = 0;
        if (::GetWindowThreadProcessId(w, &pid) != ::GetCurrentThreadId() || !::IsWindowVisible(w)) continue;
        ::KillTimer(nullptr, timer);
        g_dialogSeen = true;
        ::PostMessageA(w, WM_COMMAND, g_dialogAnswer, 0);
        return;
    }
}

class ClosingTest : public MainFrameTest {
protected:
    // Sends WM_CLOSE with the dialog answered by `answer` (0: no dialog expected).
    void Close(WORD answer) {
        // 0 arms no timer, so a dialog that did appear would block the send.
        g_dialogAnswer = answer;
        g_dialogSeen = false;
        // A thread timer with a null window. The modal dialog's loop, running inside the WM_CLOSE
        // send, dispatches its WM_TIMER to AnswerSaveDialog.
        UINT_PTR timer = answer ? ::SetTimer(nullptr, 0, 30, AnswerSaveDialog) : 0;
        ::SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0);
        // Killed again in case no dialog came and the timer is still set.
        if (timer) ::KillTimer(nullptr, timer);
        Pump();
    }
};

TEST_F(ClosingTest, YesSavesTheModifiedDocumentsAndCloses) {
    CSpyDocument& a = AddDocument("C:\\a.txt");
    CSpyDocument& b = AddDocument("C:\\b.txt");
    CSpyDocument& clean = AddDocument("C:\\clean.txt");
    // Two modified documents, one clean. The clean one answers no description, so it is neither
    // listed nor saved.
    a.state.modified = b.state.modified = true;
    Close(IDYES);
    EXPECT_TRUE(g_dialogSeen);
    EXPECT_EQ(1, a.saveCount);
    EXPECT_EQ(1, b.saveCount);
    EXPECT_EQ(0, clean.saveCount);
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
}

TEST_F(ClosingTest, NoClosesWithoutSavingAndCancelKeepsEverything) {
    CSpyDocument& a = AddDocument("C:\\a.txt");
    a.state.modified = true;
    // Cancel saves nothing and keeps the frame and the document.
    Close(IDCANCEL);
    EXPECT_TRUE(g_dialogSeen);
    EXPECT_EQ(0, a.saveCount);
    ASSERT_TRUE(::IsWindow(frame.m_hWnd));
    EXPECT_TRUE(::IsWindow(a.m_hWnd));
    // No closes without saving.
    Close(IDNO);
    EXPECT_EQ(0, a.saveCount);
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
}

TEST_F(ClosingTest, ASaveThatFailsKeepsTheEditorOpen) {
    // Both a negative HRESULT and -1 count as a failed save.
    for (LRESULT failure : {(LRESULT)E_ABORT, (LRESULT)-1}) {
        CSpyDocument& a = AddDocument("C:\\a.txt");
        a.state.modified = true;
        a.saveAnswer = failure;
        Close(IDYES);
        EXPECT_EQ(1, a.saveCount);
        ASSERT_TRUE(::IsWindow(frame.m_hWnd)) << failure;
        EXPECT_TRUE(::IsWindow(a.m_hWnd));
        // The old document stays open. Marked clean, it is not asked about again, so the next
        // round's save count concerns only the new document.
        a.state.modified = false;  // out of the way of the next round
    }
}

TEST_F(ClosingTest, WithoutModifiedDocumentsTheCloseAsksNothingAndWritesTheSession) {
    TempFolder files;
    files.Write("one.txt", "1");
    files.Write("two.txt", "2");
    CSpyDocument& one = AddDocument(files.File("one.txt"));
    // An untitled entry, which the session must not contain.
    AddDocument("<new>");
    CSpyDocument& two = AddDocument(files.File("two.txt"));
    one.session.hasViewState = true;
    one.session.startPos = 4;
    one.session.marks = {0, 5};
    ::SendMessageA(frame.MdiClientWindow(), WM_MDIACTIVATE, (WPARAM)two.m_hWnd, 0);
    // Nothing is modified, so no dialog is expected.
    Close(0);
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
    Session written;
    ASSERT_TRUE(ReadSessionFile(g_environment->folder->File("session.xml"), written));
    ASSERT_EQ(2u, written.files.size()) << "the untitled document is left out";
    // two is the active document and the third window. The index counts it among the written
    // entries only, which gives 1.
    EXPECT_EQ(1, written.index) << "counted over the written entries";
    EXPECT_EQ(files.File("one.txt"), written.files[0].path);
    // The view state comes from one.session through DescribeSession.
    EXPECT_EQ(4, written.files[0].startPos);
    EXPECT_EQ((std::vector<int>{0, 5}), written.files[0].marks);
    ::DeleteFileA(g_environment->folder->File("session.xml").c_str());
}

// Sessions in a folder of their own: entries "one.txt" and "two.txt"
// exist, the others are missing; the last missing one has a view state.
class SessionLoadTest : public MainFrameTest {
protected:
    // Clears the registry value for kept session entries, so entries from an earlier run do not
    // show up here.
    void SetUp() override {
        MainFrameTest::SetUp();
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, "Software\\Tarnwick", "KeptSessionEntries");
        files.Write("one.txt", "1");
        files.Write("two.txt", "2");
    }
    // Runs after the frame is gone, so the default session is deleted last.
    void TearDown() override {
        MainFrameTest::TearDown();
        ::DeleteFileA(DefaultSession().c_str());
    }
    static std::string DefaultSession() { return g_environment->folder->File("session.xml"); }
    // names must not be empty, since back() needs a last entry. Only that last entry gets a view
    // state: start 7, marks {2}. The index defaults to -1.
    void Write(const std::string& path, const std::vector<std::string>& names, int index = -1) {
        Session session;
        session.index = index;
        for (const std::string& name : names) {
            SessionEntry entry;
            entry.path = files.File(name);
            session.files.push_back(entry);
        }
        session.files.back().hasViewState = true;
        session.files.back().startPos = 7;
        session.files.back().marks = {2};
        ASSERT_TRUE(WriteSessionFile(path, session));
    }
    // The paths of the entries the frame keeps for files that did not open.
    std::vector<std::string> KeptPaths() const {
        std::vector<std::string> paths;
        for (const SessionEntry& entry : frame.KeptSessionEntries()) paths.push_back(entry.path);
        return paths;
    }

    TempFolder files;
};

TEST_F(SessionLoadTest, MissingEntriesAreToldOnceKeptInTheirSessionAndActivatesItsDocument) {
    const std::string path = DefaultSession();
    // Index 2 points at two.txt in this list, and that document should become active.
    Write(path, {"one.txt", "missing.txt", "two.txt", "gone.txt"}, 2);
    // IDNO keeps the missing entries.
    m_boxes.answer = IDNO;
    frame.LoadSession(path);
    Pump();
    // The documents' paths: their titles are the file names unless the full path is chosen.
    std::vector<std::string> paths;
    // Paths come from the documents themselves, because window titles can differ from the paths.
    for (HWND window : frame.DocumentWindows()) paths.push_back(FrameDocumentOf(window)->Describe().path);
    EXPECT_EQ((std::vector<std::string>{files.File("one.txt"), files.File("two.txt")}), paths);
    EXPECT_EQ(files.File("two.txt"), FrameDocumentOf(frame.GetActiveMdiChild())->Describe().path);
    ASSERT_EQ(1u, m_boxes.boxes.size()) << "one message for all that did not open";
    EXPECT_NE(std::string::npos, m_boxes.boxes[0].text.find(files.File("missing.txt")));
    EXPECT_NE(std::string::npos, m_boxes.boxes[0].text.find(files.File("gone.txt")));
    EXPECT_EQ((UINT)MB_YESNO, m_boxes.boxes[0].flags & MB_TYPEMASK);
    // A session file that does not exist loads nothing and shows no box.
    frame.LoadSession(files.File("absent.tws"));  // nothing happens
    EXPECT_EQ(2u, frame.DocumentWindows().size());
    EXPECT_EQ(1u, m_boxes.boxes.size());

    // Kept: written after the open documents, as they were read, and once
    // however often loaded; the same entries missing again are not asked
    // about again.
    frame.LoadSession(path);
    Pump();
    EXPECT_EQ(1u, m_boxes.boxes.size());
    Session written;
    ASSERT_TRUE(frame.SaveSession(files.File("w.tws")));
    ASSERT_TRUE(ReadSessionFile(files.File("w.tws"), written));
    // The two open documents, then the two kept entries in the order they were read, each
    // appearing once even though the session was loaded twice.
    ASSERT_EQ(4u, written.files.size());
    EXPECT_EQ(files.File("missing.txt"), written.files[2].path);
    EXPECT_EQ(files.File("gone.txt"), written.files[3].path);
    EXPECT_EQ(7, written.files[3].startPos);
    EXPECT_EQ(std::vector<int>{2}, written.files[3].marks);

    // A kept file that comes back and opens is a document again, written once.
    files.Write("missing.txt", "back");
    ASSERT_TRUE(frame.OpenDocument(files.File("missing.txt").c_str(), kEncodingDefault, false));
    // missing.txt opened, so only gone.txt is still kept.
    EXPECT_EQ(1u, frame.KeptSessionEntries().size());
    // Close all closes them with the documents.
    Command(ID_FILE_CLOSE_ALL);
    Pump();
    EXPECT_TRUE(frame.KeptSessionEntries().empty());

    // Another set of missing entries is asked about again, and dropped when
    // the user says so.
    ::DeleteFileA(files.File("missing.txt").c_str());
    // lost.txt makes this a new set of missing entries, so the question is asked again.
    Write(path, {"one.txt", "missing.txt", "two.txt", "gone.txt", "lost.txt"});
    m_boxes.Clear();
    // IDYES drops every kept entry.
    m_boxes.answer = IDYES;
    frame.LoadSession(path);
    Pump();
    EXPECT_EQ(1u, m_boxes.boxes.size());
    EXPECT_TRUE(frame.KeptSessionEntries().empty());
}

TEST_F(SessionLoadTest, AWorkspaceKeepsItsMissingEntriesItselfAndTheSessionNeverTakesThem) {
    // A workspace file, as opposed to the default session.
    const std::string workspace = files.File("s.tws");
    Write(workspace, {"one.txt", "missing.txt"});
    const std::string before = files.Read("s.tws");
    frame.LoadSession(workspace);
    Pump();
    ASSERT_EQ(1u, m_boxes.boxes.size());
    EXPECT_NE(std::string::npos, m_boxes.boxes[0].text.find(files.File("missing.txt")));
    // The box only informs, and the workspace file is not rewritten.
    EXPECT_EQ((UINT)MB_OK, m_boxes.boxes[0].flags & MB_TYPEMASK) << "nothing to drop: the workspace keeps them";
    EXPECT_TRUE(frame.KeptSessionEntries().empty());
    EXPECT_EQ(before, files.Read("s.tws"));
    // The default session gets only the open document, never the workspace's missing entry.
    ASSERT_TRUE(frame.SaveDefaultSession());
    Session written;
    ASSERT_TRUE(ReadSessionFile(DefaultSession(), written));
    ASSERT_EQ(1u, written.files.size());
    EXPECT_EQ(files.File("one.txt"), written.files[0].path);
}

// End task or a log-off closes the editor while the question is up: what
// nobody agreed to drop is written back.
TEST_F(SessionLoadTest, ACloseWhileTheDropQuestionIsUpKeepsTheEntries) {
    Write(DefaultSession(), {"one.txt", "missing.txt"});
    // The close arrives while the drop question is showing. The answer IDYES then comes too late
    // to drop anything.
    m_boxes.whileShown = [&](const RecordedMessageBox&) { ::SendMessageA(frame.m_hWnd, WM_CLOSE, 0, 0); };
    m_boxes.answer = IDYES;
    frame.LoadSession(DefaultSession());
    Pump();
    EXPECT_FALSE(::IsWindow(frame.m_hWnd));
    Session written;
    ASSERT_TRUE(ReadSessionFile(DefaultSession(), written));
    std::vector<std::string> paths;
    for (const SessionEntry& entry : written.files) paths.push_back(entry.path);
    // The session written at that close still holds the missing entry.
    EXPECT_EQ((std::vector<std::string>{files.File("one.txt"), files.File("missing.txt")}), paths);
}

TEST_F(MainFrameTest, DocumentTabsCarryTheThreeStateImages) {
    // Three images, one for each tab state.
    EXPECT_EQ(3, ::ImageList_GetImageCount(frame.TabOwner().GetImageList()));
    CSpyDocument& document = AddDocument("C:\\a.txt");
    // A document window announces itself and its state as the document frames do.
    ::SendMessageA(frame.MdiClientWindow(), WM_MDI_ACTIVATED, (WPARAM)document.m_hWnd, 0);
    // The tab exists once the document announces its activation.
    int tab = frame.TabOwner().FindTab(document.m_hWnd);
    ASSERT_GE(tab, 0);
    ::SendMessageA(frame.MdiClientWindow(), WM_MDI_TABSTATE, (WPARAM)document.m_hWnd, 1);
    EXPECT_EQ(1, frame.TabOwner().Strip().GetItem(tab)->image);
}

}  // namespace
