// The document frame in a real MDI client under Wine: loading, saving,
// checking the file on disk, closing, the read-only switches and the path
// commands. Prompts, the save dialog and the shell go through seams.
#include <gtest/gtest.h>
#include <windows.h>

#include <scintilla/Scintilla.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FindReplace.h"
#include "MessageBoxRecorder.h"
#include "MessagePump.h"
#include "OtherProgram.h"
#include "ModifiedDocument.h"
#include "ReplaceAllUndo.h"
#include "ReplacingFile.h"
#include "ResourceText.h"
#include "TempFolder.h"
#include "TestDocumentOwner.h"
#include "UnixShell.h"
#include "UiSeams.h"
#include "resource.h"

namespace {

// SetUp's prompt hook takes this with std::exchange, so the check is sent during the first prompt
// only and the global is cleared again.
HWND g_checkDuringPrompt = nullptr;  // gets WM_DOC_CHECKFILE while a prompt is open

std::vector<std::string> g_shellOpens;
// Installed through SetShellOpenHook, so a test can see what would be opened without starting any
// program.
void RecordShellOpen(HWND, const char* target, int) { g_shellOpens.push_back(target); }

int g_saveAsCalls = 0;
SaveAsChoice g_saveAsAnswer;
bool g_saveAsChosen = false;
// Stands in for the save dialog. It counts calls, hands back g_saveAsAnswer and returns
// g_saveAsChosen, where false acts as Cancel. SetUp resets the count and the choice but not the
// answer, so each test that chooses also sets the answer.
bool AnswerSaveAs(HWND, const char*, SaveAsChoice& choice) {
    ++g_saveAsCalls;
    choice = g_saveAsAnswer;
    return g_saveAsChosen;
}

// Records what the frame tells its owner: status texts (null kept as ""), shown panes, recent
// paths and the number of closed documents.
class FakeOwner : public CTestDocumentOwner {
public:
    void SetStatusMessage(const char* text) override { messages.push_back(text ? text : ""); }
    void ShowPane(UINT id) override { panes.push_back(id); }
    void AddToRecent(const char* path) override { recent.push_back(path); }
    void DocumentClosed() override { ++closed; }

    std::vector<std::string> messages, recent;
    std::vector<UINT> panes;
    int closed = 0;
};

// The MDI client records what the document windows tell it.
class RecordingClient : public CMsgWindow {
public:
    // Every tab-related message in arrival order, with its lParam.
    std::vector<std::pair<UINT, LPARAM>> messages;
    // Texts from WM_MDI_TABTEXT and WM_MDI_TABTOOLTIP, copied while the message is handled, in the
    // order they came.
    std::vector<std::string> texts;  // the text of 2033 and 2034

    TW_BEGIN_MSG_MAP(RecordingClient)
        TW_MESSAGE_RANGE_HANDLER(WM_MDI_TABTEXT, WM_MDI_TABSTATE, OnClientMessage)
    TW_END_MSG_MAP()

    std::vector<LPARAM> TabStates() const {
        // Only the WM_MDI_TABSTATE values, oldest first. The tests read back() as the current
        // state: 0 for an unmodified writable document, 1 after an edit, 2 for a read-only view.
        std::vector<LPARAM> states;
        for (auto& [message, value] : messages)
            if (message == WM_MDI_TABSTATE) states.push_back(value);
        return states;
    }

private:
    LRESULT OnClientMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
        // The range handler can also catch other messages numbered between the first and last.
        // Those are passed on unhandled and left unrecorded.
        if (message != WM_MDI_TABTEXT && message != WM_MDI_TABTOOLTIP && message != WM_MDI_DOCFRAME &&
            message != WM_MDI_TABSTATE) {
            handled = false;
            return 0;
        }
        messages.push_back({message, lParam});
        if (message == WM_MDI_TABTEXT || message == WM_MDI_TABTOOLTIP) texts.push_back((const char*)lParam);
        return 0;
    }
};

// Only for text documents: a hex frame has no editor (GetEditor is null).
std::string TextOf(CDocumentFrame& frame) { return frame.GetEditor()->Component().GetText(); }

// Inserts at the caret as typing would, which also marks the document modified.
void Type(CDocumentFrame& frame, const char* text) { frame.GetEditor()->Send(SCI_ADDTEXT, strlen(text), (sptr_t)text); }

// Moves the file's last-write time, as an edit by another program would.
void Touch(const std::string& path, int minutes) {
    HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    FILETIME time{};
    ::GetFileTime(file, nullptr, nullptr, &time);
    ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
    // Ten minutes adds 10 × 60 × 10,000,000 = 6,000,000,000 ticks of 100 ns. The new time then
    // differs from any recorded stamp, however quickly the file was rewritten.
    value.QuadPart += (ULONGLONG)minutes * 60 * 10000000ULL;
    time = {value.LowPart, value.HighPart};
    ::SetFileTime(file, nullptr, nullptr, &time);
    ::CloseHandle(file);
}

// Fills the resource text's single %s through snprintf, cut at 1023 bytes. Other tests use
// FormatText with an argument list instead.
std::string Format(UINT id, const std::string& argument) {
    const std::string format = LoadText(id);
    char text[1024];
    snprintf(text, sizeof(text), format.c_str(), argument.c_str());
    return text;
}

class DocumentFrameTest : public ::testing::Test {
protected:
    // Registered once for the suite, before any frame creates its editor.
    static void SetUpTestSuite() { Scintilla_RegisterClasses(::GetModuleHandleA(nullptr)); }

    void SetUp() override {
        g_shellOpens.clear();
        g_saveAsCalls = 0;
        g_saveAsChosen = false;
        // Runs while each recorded box is up, just as a real modal box would leave the frame open
        // to messages.
        m_prompts.whileShown = [](const RecordedMessageBox&) {
            if (HWND window = std::exchange(g_checkDuringPrompt, nullptr))
                ::SendMessageA(window, WM_DOC_CHECKFILE, 0, 0);
        };
        SetShellOpenHook(RecordShellOpen);
        SetSaveAsPrompt(AnswerSaveAs);
        m_top = ::CreateWindowExA(0, "STATIC", "frame test", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
        // No window menu; MDI child ids start at 1000.
        CLIENTCREATESTRUCT ccs{nullptr, 1000};
        HWND client = ::CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800,
                                        600, m_top, nullptr, nullptr, &ccs);
        // Subclassing lets RecordingClient see what the frames send to the MDI client.
        m_client.SubclassWindow(client);
    }

    void TearDown() override {
        // WM_DOC_CLOSE closes without asking, so taking the first child until none is left ends
        // the loop even for modified documents. This happens before the client is unsubclassed and
        // the top window destroyed.
        for (HWND child = ::GetWindow(m_client, GW_CHILD); child; child = ::GetWindow(m_client, GW_CHILD))
            ::SendMessageA(child, WM_DOC_CLOSE, 0, 0);
        m_client.UnsubclassWindow();
        ::DestroyWindow(m_top);
        // Hooks are reset so that code after the suite uses the real shell and the real dialog.
        SetShellOpenHook(nullptr);
        SetSaveAsPrompt(nullptr);
    }

    CDocumentFrame* Open(const char* path, bool binary = false) {
        CDocumentFrame* frame = CDocumentFrame::Create(m_owner, m_client, path, binary, false);
        // Loads only a named document. Failures are ignored here because the tests read them back
        // through the recorded prompts.
        if (frame && path) IgnoreFailure(frame->Load(path, kEncodingDefault));
        return frame;
    }

    bool IsOpen(HWND window) const { return ::IsWindow(window) != FALSE; }

    // Every box answers No unless a test changes the answer.
    MessageBoxRecorder m_prompts{SetMessageBoxHook, IDNO};
    TempFolder m_folder;
    FakeOwner m_owner;
    RecordingClient m_client;
    HWND m_top = nullptr;
};

// The client hears the tab text, then the frame pointer, then the tool tip. texts[0] is the name
// and texts[1] the full path.
TEST_F(DocumentFrameTest, LoadsTheFileAndTellsTheClientNamePathAndFrameInOrder) {
    m_folder.Write("b.txt", "hello");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    ASSERT_TRUE(frame);
    EXPECT_EQ(TextOf(*frame), "hello");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(frame->GetWindowText(), "b.txt");
    EXPECT_EQ(CDocumentFrame::FromWindow(*frame), frame);
    ASSERT_GE(m_client.messages.size(), 3u);
    EXPECT_EQ(m_client.messages[0].first, (UINT)WM_MDI_TABTEXT);
    EXPECT_EQ(m_client.messages[1], std::make_pair((UINT)WM_MDI_DOCFRAME, (LPARAM)frame));
    EXPECT_EQ(m_client.messages[2].first, (UINT)WM_MDI_TABTOOLTIP);
    EXPECT_EQ(m_client.texts[0], "b.txt");
    EXPECT_EQ(m_client.texts[1], path);
    EXPECT_EQ(m_client.TabStates().back(), 0);
}

TEST_F(DocumentFrameTest, FullPathTitleFollowsItsPreference) {
    m_folder.Write("b.txt", "x");
    m_owner.preferences.window.fullPathTitle = true;
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetWindowText(), path);
    EXPECT_STREQ(frame->Title(), path.c_str());
}

TEST_F(DocumentFrameTest, UntitledDocumentNeverTouchesTheDisk) {
    // With no path the frame is untitled. A disk check or reload does nothing, and the path
    // commands neither open a pane nor call the shell.
    CDocumentFrame* frame = Open(nullptr);
    ASSERT_TRUE(frame);
    EXPECT_STREQ(frame->Path(), "<new>");
    EXPECT_FALSE(frame->CheckFile(false));
    EXPECT_FALSE(frame->Reload());
    ::SendMessageA(*frame, WM_COMMAND, ID_TOOLS_LOCATE_FILE, 0);
    ::SendMessageA(*frame, WM_COMMAND, ID_TOOLS_OPEN_DEFAULT, 0);
    EXPECT_TRUE(g_shellOpens.empty());
    EXPECT_TRUE(m_owner.panes.empty());
    // Save goes to the save dialog; its Cancel answers "not saved".
    EXPECT_NE(::SendMessageA(*frame, WM_DOC_SAVE, 0, 0), 0);
    EXPECT_EQ(g_saveAsCalls, 1);
    EXPECT_TRUE(m_prompts.boxes.empty());
}

TEST_F(DocumentFrameTest, AChangedFileIsReloadedOnYesAndMarkedModifiedOnNo) {
    m_folder.Write("b.txt", "old");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    ASSERT_TRUE(frame);

    m_folder.Write("b.txt", "new");
    // The rewrite plus a new time makes the first check ask. Yes reloads and leaves the document
    // unmodified.
    Touch(path, 10);
    m_prompts.answer = IDYES;
    EXPECT_TRUE(frame->CheckFile(false));
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, Format(IDS_FILE_CHANGED_RELOAD, path));
    EXPECT_EQ(TextOf(*frame), "new");
    EXPECT_FALSE(frame->IsModified());

    m_folder.Write("b.txt", "newer");
    Touch(path, 20);
    // No keeps the old text but marks the document modified. The next check finds the same stamp
    // and does not ask again.
    m_prompts.answer = IDNO;
    EXPECT_TRUE(frame->CheckFile(false));
    EXPECT_EQ(TextOf(*frame), "new");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_FALSE(frame->CheckFile(false));  // the same change asks once
    EXPECT_EQ(m_prompts.boxes.size(), 2u);
}

TEST_F(DocumentFrameTest, ACheckArrivingWhileTheQuestionIsOpenIsIgnored) {
    m_folder.Write("b.txt", "old");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    m_folder.Write("b.txt", "new");
    Touch(path, 10);
    m_prompts.answer = IDYES;
    // The hook sends WM_DOC_CHECKFILE to this frame while the reload question is open. Only one
    // box and one reload are expected, so the nested check is dropped.
    g_checkDuringPrompt = *frame;
    ::SendMessageA(*frame, WM_DOC_CHECKFILE, 0, 0);
    EXPECT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(TextOf(*frame), "new");
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocumentFrameTest, AVanishedFileIsReportedAtEveryCheck) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    ASSERT_TRUE(frame);
    ::DeleteFileA(path.c_str());
    // CheckFile(true) reports the vanished file without a status message, while each
    // CheckFile(false) adds one. No box is shown and the document turns modified.
    EXPECT_TRUE(frame->CheckFile(true));
    EXPECT_TRUE(m_owner.messages.empty());
    EXPECT_TRUE(frame->CheckFile(false));
    EXPECT_TRUE(frame->CheckFile(false));
    EXPECT_EQ(m_owner.messages, std::vector<std::string>(2, Format(IDS_FILE_VANISHED, path)));
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(m_prompts.boxes.empty());
}

TEST_F(DocumentFrameTest, ClosingAsksOnlyForAModifiedDocument) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* clean = Open(path.c_str());
    HWND cleanWindow = *clean;
    ::SendMessageA(cleanWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsOpen(cleanWindow));
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_EQ(m_owner.closed, 1);

    CDocumentFrame* frame = Open(path.c_str());
    HWND window = *frame;
    Type(*frame, "more ");
    // Cancel keeps the window open and clears the closing state. No then closes it without
    // writing, leaving the file as it was.
    m_prompts.answer = IDCANCEL;
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsOpen(window));
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, Format(IDS_SAVE_CHANGES, "b.txt"));
    EXPECT_EQ(m_prompts.boxes[0].flags, (UINT)(MB_YESNOCANCEL | MB_ICONWARNING));
    EXPECT_FALSE(frame->IsClosing());

    m_prompts.answer = IDNO;
    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsOpen(window));
    EXPECT_EQ(m_folder.Read("b.txt"), "text");
}

// The frame hands the view's notifications back to it, so a plain Replace
// All keeps its own undo record; the Edit commands undo and redo it, and a
// reload goes on top of it in the history.
TEST_F(DocumentFrameTest, ReplaceAllIsUndoneAndRedoneByTheEditCommands) {
    m_folder.Write("b.txt", "value Value\r\nvalue\r\n");
    CDocumentFrame* frame = Open(m_folder.File("b.txt").c_str());
    ASSERT_TRUE(frame);
    // No case option is set, and the test expects three hits across "value" and "Value". The one
    // undo record shows the whole Replace All as a single step.
    SearchRequest options;
    options.down = true;
    options.wrap = true;
    options.findText = "value";
    options.replaceText = "amount";
    CViewSearch search(*frame->GetEditor());
    ASSERT_EQ(3, *search.ReplaceAll(options));
    EXPECT_EQ(CUndoRecords::OfThread().RecordCount(frame->GetEditor()->Document()), 1u);
    EXPECT_EQ(TextOf(*frame), "amount amount\r\namount\r\n");
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(m_client.TabStates().back(), 1);

    ::SendMessageA(*frame, WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(TextOf(*frame), "value Value\r\nvalue\r\n");
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(m_client.TabStates().back(), 0);
    ::SendMessageA(*frame, WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(TextOf(*frame), "amount amount\r\namount\r\n");

    m_folder.Write("b.txt", "other");
    // The reload is one more step in the history: two undos lead back past it to the Replace All
    // and then to the loaded text.
    ASSERT_TRUE(frame->Reload());
    EXPECT_EQ(TextOf(*frame), "other");
    ::SendMessageA(*frame, WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(TextOf(*frame), "amount amount\r\namount\r\n");
    ::SendMessageA(*frame, WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(TextOf(*frame), "value Value\r\nvalue\r\n");
}

TEST_F(DocumentFrameTest, DocCloseClosesAModifiedDocumentWithoutAskingAndStopsChecks) {
    m_folder.Write("b.txt", "text");
    CDocumentFrame* frame = Open(m_folder.File("b.txt").c_str());
    HWND window = *frame;
    Type(*frame, "more ");
    ::SendMessageA(window, WM_DOC_CLOSE, 0, 0);
    EXPECT_FALSE(IsOpen(window));
    EXPECT_TRUE(m_prompts.boxes.empty());
}

TEST_F(DocumentFrameTest, AFailedSaveKeepsTheDocumentModifiedAndOpen) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    HWND window = *frame;
    ::DeleteFileA(path.c_str());
    // Deleting the file and checking it sets the disk-changed flag. That flag, not an edit, is
    // what makes the document modified here.
    frame->CheckFile(false);  // only the disk-changed flag makes it modified
    ASSERT_TRUE(frame->IsModified());
    // A file held open without sharing refuses the write. (Made again by
    // another program, it is asked about first: Yes goes on.)
    m_folder.Write("b.txt", "locked");
    HANDLE lock = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Yes answers both the outside-change question and the close question below. So WM_CLOSE tries
    // the locked save again, fails, and the window stays open.
    m_prompts.answer = IDYES;

    EXPECT_NE(::SendMessageA(window, WM_DOC_SAVE, 0, 0), 0);
    EXPECT_TRUE(frame->IsModified());
    ASSERT_EQ(m_prompts.boxes.size(), 2u);
    EXPECT_EQ(m_prompts.boxes[0].text, FormatText(IDS_SAVE_OVER_OUTSIDE_CHANGE, {path}));
    // The reason comes after the fixed text.
    EXPECT_EQ(m_prompts.boxes[1].text,
              "Could not save file \"" + path + "\".\n\n" + SystemErrorText(ERROR_SHARING_VIOLATION));

    ::SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsOpen(window));
    EXPECT_TRUE(frame->IsModified());
    ::CloseHandle(lock);

    // With the lock gone the save succeeds and WM_DOC_SAVE returns 0. The unedited buffer is
    // written back over the other program's text.
    EXPECT_EQ(::SendMessageA(window, WM_DOC_SAVE, 0, 0), 0);
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(m_folder.Read("b.txt"), "text");
}

TEST_F(DocumentFrameTest, SaveAsWritesTheChosenEncodingAndLineEndsAndAdoptsThePath) {
    CDocumentFrame* frame = Open(nullptr);
    Type(*frame, "a\r\nb");
    const std::string path = m_folder.File("c.txt");
    // LF and UTF-8 are chosen in the dialog. The expected bytes begin with the mark UTF-8 saving
    // writes, and CRLF has turned into LF.
    g_saveAsAnswer = {path, kEolLf, kEncodingUtf8};
    g_saveAsChosen = true;
    EXPECT_EQ(::SendMessageA(*frame, WM_DOC_SAVE, 0, 0), 0);
    EXPECT_EQ(m_folder.Read("c.txt"), "\xEF\xBB\xBF" "a\nb");
    EXPECT_STREQ(frame->Path(), path.c_str());
    EXPECT_EQ(frame->GetWindowText(), "c.txt");
    EXPECT_EQ(m_owner.recent, std::vector<std::string>{path});
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(DocumentFrameTest, AFailedSaveAsKeepsTheOldPathAndAddsNothingToRecent) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    Type(*frame, "x");
    // The folder does not exist, so the write fails with the system's path-not-found text. The
    // path, the recent list and the modified state all stay as they were.
    g_saveAsAnswer = {m_folder.File("missing\\c.txt"), kEolDefault, kEncodingDefault};
    g_saveAsChosen = true;
    EXPECT_FALSE(frame->SaveAs());
    EXPECT_STREQ(frame->Path(), path.c_str());
    EXPECT_TRUE(m_owner.recent.empty());
    EXPECT_TRUE(frame->IsModified());
    // The writer's reason for the new name, after the fixed text.
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{"Could not save file \"" + m_folder.File("missing\\c.txt") +
                                                          "\".\n\n" + SystemErrorText(ERROR_PATH_NOT_FOUND)});
}

TEST_F(DocumentFrameTest, AReloadThatCannotReadTellsWhyAndKeepsTheText) {
    m_folder.Write("b.txt", "kept");
    const std::string path = m_folder.File("b.txt");
    for (const bool binary : {false, true}) {
        m_prompts.Clear();
        CDocumentFrame* frame = Open(path.c_str(), binary);
        ASSERT_TRUE(frame);
        // The handle is held without sharing for this pass only and released at the end of the
        // loop body. The reload's open fails with a sharing violation for both the text view and
        // the hex view.
        const UniqueHandle held(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(frame->Reload());
        EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{FormatText(
                                         IDS_OPEN_FILE_FAILED, {path, SystemErrorText(ERROR_SHARING_VIOLATION)})})
            << binary;
        if (!binary) EXPECT_EQ(TextOf(*frame), "kept");
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    }
}

// Sets the file's last-write time to the given one, moved by ticks of 100 ns.
void SetWriteTime(const std::string& path, FILETIME time, LONGLONG ticks) {
    HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
    value.QuadPart += ticks;
    time = {value.LowPart, value.HighPart};
    ::SetFileTime(file, nullptr, nullptr, &time);
    ::CloseHandle(file);
}

TEST_F(DocumentFrameTest, ARewriteWithinTheStampsTwoSecondsIsNoticed) {
    // Both rewrites leave the coarse stamp equal to the saved one, checked by the ASSERT below.
    // One differs only by a tick of write time, the other only by size; each must still be
    // noticed.
    const struct {
        const char* what;
        const char* rewrite;
        LONGLONG ticks;  // from the time the save left
    } cases[] = {
        {"same size, a moment later", "tool", 1},
        {"other size, the same time", "tool output", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_folder.File("t.txt");
        // The same file is reused and emptied at each pass, so the save starts from a known file.
        m_folder.Write("t.txt", "");
        CDocumentFrame* frame = Open(path.c_str());
        Type(*frame, "mine");
        ASSERT_TRUE(frame->Save());
        FileStampDetail saved;
        ASSERT_TRUE(GetFileStampDetail(path.c_str(), saved));
        m_folder.Write("t.txt", c.rewrite);
        SetWriteTime(path, saved.lastWriteUtc, c.ticks);
        FileStampDetail rewritten;
        ASSERT_TRUE(GetFileStampDetail(path.c_str(), rewritten));
        ASSERT_EQ(saved.stamp, rewritten.stamp);
        // As a user tool with "reload afterwards" asks.
        EXPECT_TRUE(frame->CheckFile(true));
        EXPECT_TRUE(frame->Reload());
        EXPECT_EQ(TextOf(*frame), c.rewrite);
        // After the reload the frame's record matches the disk, so a second check finds nothing.
        EXPECT_FALSE(frame->CheckFile(true));
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    }
}

TEST_F(DocumentFrameTest, ASaveOverAnOutsideChangeAsksFirstAndNoKeepsFileAndText) {
    m_folder.Write("o.txt", "mine");
    const std::string path = m_folder.File("o.txt");
    CDocumentFrame* frame = Open(path.c_str());
    Type(*frame, "typed ");
    const std::string typed = TextOf(*frame);
    m_folder.Write("o.txt", "theirs");  // another program, no activation between
    const std::string question = FormatText(IDS_SAVE_OVER_OUTSIDE_CHANGE, {path});
    std::vector<std::string> onDisk;  // the file while each question was open
    int overwrite = IDNO;
    // Records the disk content while each question is open, then answers `overwrite` to the
    // outside-change question and Yes to anything else, such as the close question.
    m_prompts.whileShown = [&](const RecordedMessageBox& box) {
        onDisk.push_back(m_folder.Read("o.txt"));
        m_prompts.answer = box.text == question ? overwrite : IDYES;
    };

    // Each way a save starts: the command, save-all and the save on close.
    ::SendMessageA(*frame, WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_NE(::SendMessageA(*frame, WM_DOC_SAVE, 0, 0), 0);
    ::SendMessageA(*frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsOpen(*frame));
    EXPECT_EQ(m_prompts.Texts(), (std::vector<std::string>{question, question, FormatText(IDS_SAVE_CHANGES, {"o.txt"}),
                                                           question}));
    EXPECT_EQ(onDisk, std::vector<std::string>(4, "theirs"));
    EXPECT_EQ(m_folder.Read("o.txt"), "theirs");
    EXPECT_EQ(TextOf(*frame), typed);
    EXPECT_TRUE(frame->IsModified());

    // Yes writes, and the next save has nothing new to ask about.
    overwrite = IDYES;
    m_prompts.Clear();
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_folder.Read("o.txt"), typed);
    Type(*frame, "more ");
    // After Yes the frame's record matches the file, so the second save writes without asking.
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{question});

    // A change the user has seen and kept their own text over is not asked again.
    m_folder.Write("o.txt", "theirs again");
    Touch(path, 10);
    m_prompts.Clear();
    overwrite = IDNO;
    m_prompts.answer = IDNO;
    m_prompts.whileShown = nullptr;
    // The reload question answered No counts as a change the user has seen, so the save after it
    // overwrites without the outside-change question.
    EXPECT_TRUE(frame->CheckFile(false));
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{Format(IDS_FILE_CHANGED_RELOAD, path)});
    EXPECT_EQ(m_folder.Read("o.txt"), TextOf(*frame));

    // Save As onto its own file is a save too.
    m_folder.Write("o.txt", "theirs once more");
    Touch(path, 20);
    m_prompts.Clear();
    g_saveAsAnswer = {path, kEolDefault, kEncodingDefault};
    g_saveAsChosen = true;
    // Choosing the document's own path goes through the save's check. No leaves the other
    // program's text on disk, and SaveAs reports failure.
    EXPECT_FALSE(frame->SaveAs());
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(m_folder.Read("o.txt"), "theirs once more");
}

TEST_F(DocumentFrameTest, UndoAfterSaveAsToUtf8NeverBringsBackGbkBytes) {
    m_folder.Write("g.txt", "\xD6\xD0\xCE\xC4");  // 中文 in GBK
    CDocumentFrame* frame = Open(m_folder.File("g.txt").c_str());
    ASSERT_EQ(frame->GetEditor()->File().GetEncoding(), kEncodingAnsi);
    g_saveAsAnswer = {m_folder.File("u.txt"), kEolDefault, kEncodingUtf8};
    g_saveAsChosen = true;
    // Saving as UTF-8 converts the text. The expected file has "!" before the converted
    // characters, so the undo brought back no pre-conversion bytes.
    ASSERT_TRUE(frame->SaveAs());
    ::SendMessageA(*frame, WM_COMMAND, ID_EDIT_UNDO, 0);
    Type(*frame, "!");
    ASSERT_TRUE(frame->Save());
    const std::string written = m_folder.Read("u.txt");
    EXPECT_EQ(written, "\xEF\xBB\xBF!\xE4\xB8\xAD\xE6\x96\x87");
}

// The seam interrupts a save only once the target is half written, which leaves a torn file.
bool StopHalfWay(SaveStage stage) { return stage == kSaveTargetHalfWritten; }

// Reads up to 64 KiB by full path, for the copy that lies outside the test folder's helpers. A
// file that cannot be opened reads as "(missing)".
std::string ReadPath(const std::string& path) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ::ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    ::CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

TEST_F(DocumentFrameTest, TheCopyOfAnInterruptedSaveIsKeptUntilASaveOfTheFileSucceeds) {
    m_folder.Write("b.txt", "the old text of b, long enough to be torn in two");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    Type(*frame, "new and longer: ");
    const std::string edited = TextOf(*frame);
    // The previous seam is put back at once, so only this one save is interrupted.
    const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
    EXPECT_FALSE(frame->Save());
    SetSaveInterruptSeam(previous);
    EXPECT_TRUE(frame->IsModified());
    ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    const std::string torn = m_folder.Read("b.txt");
    ASSERT_NE(torn, edited);
    const std::string copy = SaveCopyFor(path);
    ASSERT_NE(copy, "");
    const std::string question = FormatText(IDS_SAVE_COPY_FOUND, {path, copy});

    // No: the file opens as it is, and the whole text stays where the
    // question said, to be offered again at every open.
    m_prompts.answer = IDNO;
    // Two passes show that No removes nothing: each open finds the same copy, still holding the
    // edited text, and offers it again.
    for (int open = 0; open < 2; ++open) {
        m_prompts.Clear();
        frame = Open(path.c_str());
        EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(TextOf(*frame), torn);
        EXPECT_FALSE(frame->IsModified());
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
        EXPECT_EQ(SaveCopyFor(path), copy);
        EXPECT_EQ(ReadPath(copy), edited);
    }

    // Yes: the copy's text, to be saved; the save takes the copy's place.
    m_prompts.answer = IDYES;
    // Yes loads the copy's text as unsaved edits. The copy stays until the save succeeds, and then
    // it is removed.
    frame = Open(path.c_str());
    EXPECT_EQ(TextOf(*frame), edited);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(SaveCopyFor(path), copy);
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_folder.Read("b.txt"), edited);
    EXPECT_EQ(SaveCopyFor(path), "");
}

TEST_F(DocumentFrameTest, AfterNoTheNextSuccessfulSaveOfTheFileRemovesTheCopy) {
    m_folder.Write("c.txt", "the old text of c, long enough to be torn in two");
    const std::string path = m_folder.File("c.txt");
    CDocumentFrame* frame = Open(path.c_str());
    Type(*frame, "new: ");
    const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
    EXPECT_FALSE(frame->Save());
    SetSaveInterruptSeam(previous);
    ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    ASSERT_NE(SaveCopyFor(path), "");
    m_prompts.answer = IDNO;
    frame = Open(path.c_str());
    // After No, a save of the hand-mended text also removes the copy, even though that text is not
    // the copy's.
    Type(*frame, "mended by hand: ");
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_folder.Read("c.txt"), TextOf(*frame));
    EXPECT_EQ(SaveCopyFor(path), "");
}

// Rename-over is how most programs save: done while the save writes, the
// save is not told done; the text is in the copy, which says so and is
// offered at the next open.
TEST_F(DocumentFrameTest, AFileRenamedOverDuringASaveIsToldAndTheDocumentStaysModified) {
    m_folder.Write("r.txt", "mine");
    const std::string path = m_folder.File("r.txt");
    CDocumentFrame* frame = Open(path.c_str());
    Type(*frame, "typed ");
    const std::string typed = TextOf(*frame);
    {
        // The other program writes a new file and renames it over r.txt once the target is
        // written. The scope ends the stage hook before the checks.
        const OtherProgram other(kSaveTargetWritten, "cd " + ShellQuote(UnixPath(m_folder.Path())) +
                                                         " && printf theirs > r.new && mv r.new r.txt");
        EXPECT_FALSE(frame->Save());
    }
    const std::string copy = SaveCopyFor(path);
    ASSERT_NE(copy, "");
    EXPECT_EQ(ReadPath(copy), typed);
    // One box holds both texts, separated by a blank line: the file was replaced, and where the
    // typed text is kept.
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_FILE_REPLACED, {path}) + "\n\n" +
                                                          FormatText(IDS_SAVE_TEXT_KEPT_AT, {copy})});
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(m_folder.Read("r.txt"), "theirs");
    // Closing asks, as for any unsaved text.
    m_prompts.Clear();
    m_prompts.answer = IDCANCEL;
    ::SendMessageA(*frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_CHANGES, {"r.txt"})});
    ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    m_prompts.Clear();
    m_prompts.answer = IDNO;
    // Reopening after the forced close offers the copy left by the failed save.
    Open(path.c_str());
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_COPY_FOUND, {path, copy})});
}

// Another program writes the whole file after the save's check and before
// its write: the save asks as for any outside change, and No keeps theirs.
TEST_F(DocumentFrameTest, AWriteBetweenTheCheckAndTheSaveIsAskedAbout) {
    const std::string path = m_folder.File("w.txt");
    const std::string question = FormatText(IDS_SAVE_OVER_OUTSIDE_CHANGE, {path});
    for (const int answer : {IDNO, IDYES}) {
        m_folder.Write("w.txt", "mine");
        CDocumentFrame* frame = Open(path.c_str());
        Type(*frame, "typed ");
        const std::string typed = TextOf(*frame);
        m_prompts.Clear();
        m_prompts.answer = answer;
        // The other program overwrites the file once the save's copy is written, which is after
        // the save's own check. No makes Save return false and keeps "theirs"; Yes writes the
        // typed text. Either way no copy is left behind.
        const OtherProgram other(kSaveCopyWritten, "printf theirs > " + ShellQuote(UnixPath(path)));
        EXPECT_EQ(frame->Save(), answer == IDYES);
        EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{question});
        EXPECT_EQ(m_folder.Read("w.txt"), answer == IDYES ? typed : "theirs");
        EXPECT_EQ(frame->IsModified(), answer == IDNO);
        EXPECT_EQ(SaveCopyFor(path), "");
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    }
}

TEST_F(DocumentFrameTest, ACopyTheEditorDidNotMakeIsNotOfferedNorRemoved) {
    m_folder.Write("f.txt", "the file");
    // A file lying under the name a copy would have, but not made by a save, draws no question. A
    // later save leaves its content alone.
    m_folder.Write("f.txt.tarnwick-save", "someone else's file");
    const std::string path = m_folder.File("f.txt");
    CDocumentFrame* frame = Open(path.c_str());
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_EQ(TextOf(*frame), "the file");
    Type(*frame, "more of ");
    EXPECT_TRUE(frame->Save());
    EXPECT_EQ(m_folder.Read("f.txt.tarnwick-save"), "someone else's file");
}

// The hex view shows the file itself: Yes puts the whole copy into the file
// (by the save's own rule) and shows it; No leaves both as they are.
TEST_F(DocumentFrameTest, AHexDocumentIsOfferedTheCopyOfAnInterruptedSave) {
    // 64 zero bytes on disk, then a longer 64-byte-plus-text replacement written through
    // CReplacingFile and interrupted half way, so a torn file and a copy remain.
    const std::string old(64, '\0'), whole = std::string(64, '\1') + "and longer";
    m_folder.Write("h.bin", old);
    const std::string path = m_folder.File("h.bin");
    {
        const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
        CReplacingFile file;
        EXPECT_FALSE(file.Open(path) && file.Write(whole.data(), whole.size()) && file.Commit());
        SetSaveInterruptSeam(previous);
    }
    const std::string copy = SaveCopyFor(path);
    ASSERT_NE(copy, "");
    const std::string torn = m_folder.Read("h.bin");
    for (const int answer : {IDNO, IDYES}) {
        m_prompts.Clear();
        m_prompts.answer = answer;
        CDocumentFrame* frame = Open(path.c_str(), true);
        ASSERT_TRUE(frame && frame->GetHexView());
        EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_COPY_FOUND, {path, copy})});
        // No leaves the torn file and its copy. Yes puts the whole copy into the file, and the
        // reloaded hex view reports the new size. Neither leaves the document modified.
        EXPECT_EQ(m_folder.Read("h.bin"), answer == IDYES ? whole : torn);
        EXPECT_EQ(frame->Describe().fileSize, answer == IDYES ? whole.size() : torn.size());
        EXPECT_FALSE(frame->IsModified());
        EXPECT_EQ(SaveCopyFor(path), answer == IDYES ? "" : copy);
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
    }
}

TEST_F(DocumentFrameTest, AnOddLastByteOfAUtf16FileIsReportedAtOpen) {
    // Five bytes: after a two-byte mark, three bytes leave one over a whole 16-bit unit, which
    // must be reported. Four bytes give no further box.
    m_folder.Write("u16.txt", std::string("\xFF\xFE" "A\0B", 5));
    const std::string path = m_folder.File("u16.txt");
    Open(path.c_str());
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, FormatText(IDS_UTF16_ODD_BYTE, {path}));
    m_folder.Write("even.txt", std::string("\xFF\xFE" "A\0", 4));
    Open(m_folder.File("even.txt").c_str());
    EXPECT_EQ(m_prompts.boxes.size(), 1u);
}

TEST_F(DocumentFrameTest, APathPastTheAnsiLimitIsSavedWholeUnderItsOwnName) {
    // 275 bytes in code page 936; each folder name within the Linux side's
    // 255 bytes of UTF-8.
    std::wstring name;
    for (int i = 0; i < 40; ++i) name += L'\u6587';
    std::wstring wide = ToWide(m_folder.Path());
    // Two nested folders of 40-character names keep each part short. The file name then grows one
    // character at a time until the ANSI path reaches 275 bytes.
    for (int i = 0; i < 2; ++i) {
        wide += L"\\" + name;
        ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr));
    }
    wide += L"\\" + name + L".txt";
    std::string path = ToAnsi(wide);
    while (path.size() < 275) {
        wide.insert(wide.size() - 4, L"\u6587");
        path = ToAnsi(wide);
    }
    // Created without Load, since the file does not exist yet. The tool tip must carry the whole
    // long path.
    CDocumentFrame* frame = CDocumentFrame::Create(m_owner, m_client, path.c_str(), false, false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Path(), path);
    EXPECT_EQ(m_client.texts.back(), path);  // the tab's tool tip
    Type(*frame, "whole");
    ASSERT_TRUE(frame->Save());
    // The result is read back through the wide API, so the check does not depend on the ANSI path
    // working.
    UniqueHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    char text[16] = {};
    DWORD got = 0;
    ::ReadFile(file.get(), text, sizeof(text) - 1, &got, nullptr);
    EXPECT_STREQ(text, "whole");
    file.close();
    ::DeleteFileW(wide.c_str());
    // Removes the two folders innermost first, after the file.
    for (int i = 0; i < 2; ++i) {
        wide = wide.substr(0, wide.rfind(L'\\'));
        ::RemoveDirectoryW(wide.c_str());
    }
}

// A UTF-8 document with a character that GBK lacks (U+1F600) beside one it
// has, saved as ANSI with LF line ends.
class SaveAsAnsiTest : public DocumentFrameTest {
protected:
    void SetUp() override {
        DocumentFrameTest::SetUp();
        // The file is saved with CRLF line ends, and "x" is typed before its text.
        m_folder.Write("u.txt", "\xEF\xBB\xBF" "a\r\n\xF0\x9F\x98\x80\xE4\xB8\xAD");
        m_folder.Write("old.txt", "old");
        path = m_folder.File("u.txt");
        frame = Open(path.c_str());
        Type(*frame, "x");
        text = TextOf(*frame);
        g_saveAsChosen = true;
    }

    // Everything a failed or cancelled Save As must leave alone.
    void ExpectUnchanged() {
        EXPECT_EQ(TextOf(*frame), text);
        // The UTF-8 load shows here as encoding code 3, Scintilla code page 65001 and EOL mode 0
        // (SC_EOL_CRLF).
        EXPECT_EQ(frame->GetEditor()->File().GetEncoding(), 3);
        EXPECT_EQ(frame->GetEditor()->Send(SCI_GETCODEPAGE), 65001);
        EXPECT_EQ(frame->GetEditor()->Send(SCI_GETEOLMODE), 0);
        EXPECT_STREQ(frame->Path(), path.c_str());
        EXPECT_TRUE(frame->IsModified());
        EXPECT_TRUE(m_owner.recent.empty());
    }

    std::string path, text;
    CDocumentFrame* frame = nullptr;
};

TEST_F(SaveAsAnsiTest, CharactersWithoutAnAnsiFormAskFirstAndNoCancels) {
    g_saveAsAnswer = {m_folder.File("old.txt"), kEolLf, kEncodingAnsi};
    m_prompts.answer = IDNO;
    EXPECT_FALSE(frame->SaveAs());
    ASSERT_EQ(m_prompts.boxes.size(), 1u);
    EXPECT_EQ(m_prompts.boxes[0].text, Format(IDS_SAVE_ANSI_LOSSY, m_folder.File("old.txt")));
    // MB_TYPEMASK keeps only the button set, Yes and No, whatever icon flags come with it.
    EXPECT_EQ(m_prompts.boxes[0].flags & MB_TYPEMASK, (UINT)MB_YESNO);
    EXPECT_EQ(m_folder.Read("old.txt"), "old");
    ExpectUnchanged();
}

TEST_F(SaveAsAnsiTest, YesWritesTheReplacementsAndAdoptsTheConversion) {
    g_saveAsAnswer = {m_folder.File("a.txt"), kEolLf, kEncodingAnsi};
    m_prompts.answer = IDYES;
    EXPECT_TRUE(frame->SaveAs());
    EXPECT_EQ(m_prompts.boxes.size(), 1u);
    const std::string written = m_folder.Read("a.txt");
    ASSERT_GT(written.size(), 5u);  // the replacement stands between the two
    // Typed "x", then "a", then CRLF turned into LF. The characters that cannot be converted are
    // replaced in the middle, which is why the file is over five bytes.
    EXPECT_EQ(written.substr(0, 3), "xa\n");
    EXPECT_EQ(written.substr(written.size() - 2), "\xD6\xD0");  // 中 in GBK
    // The frame takes on the converted text and the new encoding, so its buffer equals the written
    // bytes and the document is unmodified.
    EXPECT_EQ(TextOf(*frame), written);
    EXPECT_EQ(frame->GetEditor()->File().GetEncoding(), 0);
    EXPECT_FALSE(frame->IsModified());
}

TEST_F(SaveAsAnsiTest, AFailedSaveAsWithAnEncodingChangeLeavesTheDocumentAsItWas) {
    const std::string missing = m_folder.File("missing\\a.txt");
    m_prompts.answer = IDYES;
    // Converted text, a new mark only, nothing but the line ends.
    for (EncodingCode code : {kEncodingAnsi, kEncodingUtf16Le, kEncodingDefault}) {
        g_saveAsAnswer = {missing, kEolLf, code};
        EXPECT_FALSE(frame->SaveAs()) << code;
        ExpectUnchanged();
    }
}

TEST_F(SaveAsAnsiTest, ACharacterEveryPageHasIsSavedWithoutAsking) {
    // The text is cleared to one character that the conversion can represent, so no lossy question
    // appears.
    frame->GetEditor()->Send(SCI_CLEARALL);
    Type(*frame, "\xE4\xB8\xAD");
    g_saveAsAnswer = {m_folder.File("a.txt"), kEolDefault, kEncodingAnsi};
    EXPECT_TRUE(frame->SaveAs());
    EXPECT_TRUE(m_prompts.boxes.empty());
    EXPECT_EQ(m_folder.Read("a.txt"), "\xD6\xD0");
}

TEST_F(DocumentFrameTest, ReadOnlyFileOpensReadOnlyAndCommand510MakesItWritable) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    CDocumentFrame* frame = Open(path.c_str());
    EXPECT_EQ(TextOf(*frame), "text");
    EXPECT_EQ(frame->GetEditor()->Send(SCI_GETREADONLY), 1);
    EXPECT_TRUE(frame->IsFileReadOnly());
    EXPECT_EQ(m_client.TabStates().back(), 2);

    // A reload of the read-only view really replaces its text.
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    m_folder.Write("b.txt", "fresh");
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // The view is read-only, yet the reload must still replace its text.
    EXPECT_TRUE(frame->Reload());
    EXPECT_EQ(TextOf(*frame), "fresh");

    ::SendMessageA(*frame, WM_COMMAND, ID_DOC_CLEAR_READONLY, 0);
    // ID_DOC_CLEAR_READONLY clears the file attribute and the view's read-only flag, and the tab
    // state returns to 0.
    EXPECT_EQ(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(frame->GetEditor()->Send(SCI_GETREADONLY), 0);
    EXPECT_FALSE(frame->IsFileReadOnly());
    EXPECT_EQ(m_client.TabStates().back(), 0);
    // Again on a writable file: the attribute is cleared, never set.
    ::SendMessageA(*frame, WM_COMMAND, ID_DOC_CLEAR_READONLY, 0);
    EXPECT_EQ(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);

    ::SendMessageA(*frame, WM_COMMAND, ID_DOC_READONLY, 0);
    EXPECT_EQ(frame->GetEditor()->Send(SCI_GETREADONLY), 1);
    EXPECT_EQ(m_client.TabStates().back(), 2);
}

TEST_F(DocumentFrameTest, PathCommandsPutThePartsOnTheClipboard) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    const struct {
        WORD id;
        std::string text;
    } rows[] = {{ID_EDIT_COPY_FILENAME, "b.txt"}, {ID_EDIT_COPY_FOLDER, m_folder.Path()}, {ID_EDIT_COPY_PATH, path}};
    for (const auto& row : rows) {
        ::SendMessageA(*frame, WM_COMMAND, row.id, 0);
        // The clipboard is read back as CF_TEXT after each command. An empty clipboard reads as
        // "".
        ASSERT_TRUE(::OpenClipboard(nullptr));
        HANDLE data = ::GetClipboardData(CF_TEXT);
        std::string text = data ? (const char*)::GlobalLock(data) : "";
        if (data) ::GlobalUnlock(data);
        ::CloseClipboard();
        EXPECT_EQ(text, row.text) << row.id;
    }
}

TEST_F(DocumentFrameTest, TitledDocumentsLocateAndOpenWithTheShell) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    ::SendMessageA(*frame, WM_COMMAND, ID_TOOLS_LOCATE_FILE, 0);
    ::SendMessageA(*frame, WM_COMMAND, ID_TOOLS_OPEN_DEFAULT, 0);
    // A titled document shows the explorer pane once and hands its full path to the shell hook.
    EXPECT_EQ(m_owner.panes, std::vector<UINT>{ID_PANE_EXPLORER});
    EXPECT_EQ(g_shellOpens, std::vector<std::string>{path});
}

TEST_F(DocumentFrameTest, DescribeFillsTheItemOnlyWhenModified) {
    m_folder.Write("b.txt", "text");
    const std::string path = m_folder.File("b.txt");
    CDocumentFrame* frame = Open(path.c_str());
    CModifiedDocument item;
    // An unmodified document returns 0 and leaves the item untouched. A modified one returns 1
    // with its name, path and window.
    EXPECT_EQ(::SendMessageA(*frame, WM_DOC_DESCRIBE, 0, (LPARAM)&item), 0);
    EXPECT_EQ(item.window, nullptr);
    Type(*frame, "x");
    EXPECT_EQ(::SendMessageA(*frame, WM_DOC_DESCRIBE, 0, (LPARAM)&item), 1);
    EXPECT_EQ(item.displayName, "b.txt");
    EXPECT_EQ(item.fullPath, path);
    EXPECT_EQ(item.window, (HWND)*frame);

    CDocumentFrame* untitled = Open(nullptr);
    Type(*untitled, "x");
    CModifiedDocument other;
    EXPECT_EQ(::SendMessageA(*untitled, WM_DOC_DESCRIBE, 0, (LPARAM)&other), 1);
    // An untitled document reports the IDS_UNTITLED text as its full path.
    EXPECT_EQ(other.fullPath, LoadText(IDS_UNTITLED));
}

TEST_F(DocumentFrameTest, BinaryDocumentsShowTheHexView) {
    m_folder.Write("b.bin", std::string("\0\0\1\2", 4));
    CDocumentFrame* frame = Open(m_folder.File("b.bin").c_str(), true);
    ASSERT_TRUE(frame);
    // A binary open gets the hex view and no editor. Describe reports the hex kind and the 4-byte
    // size.
    EXPECT_EQ(frame->GetEditor(), nullptr);
    ASSERT_NE(frame->GetHexView(), nullptr);
    EXPECT_EQ(frame->Describe().kind, DocumentKind::Hex);
    EXPECT_EQ(frame->Describe().fileSize, 4u);
}

// An owner with a toolbar window that records the buttons posted to it, and
// the document events it hears.
class ToolbarOwner : public FakeOwner {
public:
    // The toolbar is a popup window of its own class, so button messages reach OnButton instead of
    // a real toolbar control.
    ToolbarOwner() { m_toolbar.Create(nullptr, nullptr, "toolbar", WS_POPUP); }
    ~ToolbarOwner() override { m_toolbar.DestroyWindow(); }
    HWND Toolbar() const override { return m_toolbar; }
    void DocumentChanged(CDocumentFrame&, DocumentEvent event) override { events.push_back(event); }

    // The last state posted for a button: enabled or checked.
    std::map<int, bool> enabled, checked;
    std::vector<DocumentEvent> events;

private:
    class CToolbar : public CMsgWindow {
    public:
        explicit CToolbar(ToolbarOwner& owner) : m_owner(owner) {}
        TW_BEGIN_MSG_MAP(CToolbar)
            TW_MESSAGE_HANDLER(TB_ENABLEBUTTON, OnButton)
            TW_MESSAGE_HANDLER(TB_CHECKBUTTON, OnButton)
        TW_END_MSG_MAP()

    protected:
        WindowClassInfo GetWindowClassInfo() const override { return {"DocumentFrameTestToolbar"}; }

    private:
        LRESULT OnButton(UINT message, WPARAM id, LPARAM state, bool&) {
            (message == TB_ENABLEBUTTON ? m_owner.enabled : m_owner.checked)[(int)id] = LOWORD(state) != 0;
            return 0;
        }
        ToolbarOwner& m_owner;
    };
    CToolbar m_toolbar{*this};
};

TEST_F(DocumentFrameTest, OnlyATextViewHasTheOptionButtonsAndTellsThePanesOfLoadsAndSaves) {
    ToolbarOwner owner;
    // The documents close while their owner lives, whatever the test's end.
    struct CloseAll {
        HWND client;
        ~CloseAll() {
            for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(client, GW_CHILD))
                ::SendMessageA(child, WM_DOC_CLOSE, 0, 0);
        }
    } closeAll{m_client};
    const struct {
        const char* name;
        bool binary;
        bool text;  // the options buttons enabled and checked, Loaded and Saved told
    } rows[] = {{"b.txt", false, true}, {"b.bin", true, false}};
    for (const auto& row : rows) {
        owner.enabled.clear();
        owner.checked.clear();
        owner.events.clear();
        m_folder.Write(row.name, std::string("\0\1", 2));
        const std::string path = m_folder.File(row.name);
        CDocumentFrame* frame = CDocumentFrame::Create(owner, m_client, path.c_str(), row.binary, false);
        ASSERT_TRUE(frame) << row.name;
        ASSERT_TRUE(frame->Load(path.c_str(), row.binary ? kEncodingBinary : kEncodingDefault)) << row.name;
        ASSERT_TRUE(frame->Save()) << row.name;
        // Button states are posted, so the queue is pumped before reading them.
        PumpMessages();
        // For the hex row, operator[] adds false for a button never posted, so false here means
        // disabled or never set. checked.count separates the two.
        EXPECT_EQ(owner.enabled[ID_VIEW_WRAP], row.text) << row.name;
        EXPECT_EQ(owner.enabled[ID_VIEW_LINE_ENDS], row.text) << row.name;
        EXPECT_EQ(owner.checked.count(ID_VIEW_WRAP), row.text ? 1u : 0u) << row.name;
        EXPECT_EQ(owner.checked.count(ID_VIEW_LINE_ENDS), row.text ? 1u : 0u) << row.name;
        const int told = row.text ? 1 : 0;
        EXPECT_EQ(std::count(owner.events.begin(), owner.events.end(), DocumentEvent::Loaded), told) << row.name;
        EXPECT_EQ(std::count(owner.events.begin(), owner.events.end(), DocumentEvent::Saved), told) << row.name;
    }
}

TEST_F(DocumentFrameTest, AHexDocumentSavedAsANewNameAdoptsIt) {
    m_folder.Write("b.bin", std::string("\0\1\2", 3));
    CDocumentFrame* frame = Open(m_folder.File("b.bin").c_str(), true);
    ASSERT_TRUE(frame && frame->GetHexView());
    // A name that cannot be written: told by the name alone, and nothing changes.
    const std::string unwritable = m_folder.File("missing\\c.bin");
    g_saveAsAnswer = {unwritable, kEolDefault, kEncodingDefault};
    g_saveAsChosen = true;
    EXPECT_FALSE(frame->SaveAs());
    EXPECT_EQ(m_prompts.Texts(), std::vector<std::string>{"Could not save file \"" + unwritable + "\"."});
    EXPECT_STREQ(frame->Path(), m_folder.File("b.bin").c_str());
    m_prompts.Clear();

    const std::string path = m_folder.File("c.bin");
    g_saveAsAnswer = {path, kEolDefault, kEncodingDefault};
    g_saveAsChosen = true;
    EXPECT_TRUE(frame->SaveAs());
    // The new file gets the same three bytes, and the frame adopts the new name and adds it to the
    // recent list.
    EXPECT_EQ(m_folder.Read("c.bin"), std::string("\0\1\2", 3));
    EXPECT_STREQ(frame->Path(), path.c_str());
    EXPECT_EQ(m_owner.recent, std::vector<std::string>{path});
    EXPECT_FALSE(frame->IsModified());
    EXPECT_TRUE(m_prompts.boxes.empty());
}

}  // namespace

// The typing aids sit behind the search commands in the view's hooks.
TEST_F(DocumentFrameTest, TheTypingAidsTakeTheBraceCommands) {
    m_folder.Write("b.txt", "f(a);");
    CDocumentFrame* frame = Open(m_folder.File("b.txt").c_str());
    ASSERT_TRUE(frame);
    CEditorView& editor = *frame->GetEditor();
    // In "f(a);" position 1 is the opening bracket. Match brace goes to 4, just past the closing
    // one, and select brace then spans 4 back to 1.
    editor.Send(SCI_GOTOPOS, 1);
    ::SendMessageA(*frame, WM_COMMAND, ID_SEARCH_MATCH_BRACE, 0);
    EXPECT_EQ(4, editor.Send(SCI_GETCURRENTPOS));
    ::SendMessageA(*frame, WM_COMMAND, ID_SEARCH_SELECT_BRACE, 0);
    EXPECT_EQ(4, editor.Send(SCI_GETANCHOR));
    EXPECT_EQ(1, editor.Send(SCI_GETCURRENTPOS));
}

// A maximised document's menu bar draws the icon it finds the way the command
// bar looks for it: the window's small icon, else the class's small icon,
// else the class icon. Drawn on a plain ground it must show a picture, not a
// blank slot or a single-colour block.
TEST_F(DocumentFrameTest, MaximisedDocumentHasAnIconThatDrawsAPicture) {
    // Created untitled with its last argument true.
    CDocumentFrame* frame = CDocumentFrame::Create(m_owner, m_client, nullptr, false, true);
    ASSERT_TRUE(frame);
    HICON icon = (HICON)::SendMessageA(*frame, WM_GETICON, ICON_SMALL, 0);
    if (!icon) icon = (HICON)::GetClassLongPtrA(*frame, GCLP_HICONSM);
    if (!icon) icon = (HICON)::GetClassLongPtrA(*frame, GCLP_HICON);
    ASSERT_TRUE(icon);
    // The class icon itself must exist too, not only the small one.
    EXPECT_TRUE(::GetClassLongPtrA(*frame, GCLP_HICON));

    const int size = ::GetSystemMetrics(SM_CXSMICON);
    // A pure green ground, removed from the colours afterwards. At least two other colours must
    // remain, so a blank icon or a single-colour block fails.
    const COLORREF ground = RGB(0, 255, 0);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, size, size);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    HBRUSH brush = ::CreateSolidBrush(ground);
    RECT all{0, 0, size, size};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ASSERT_TRUE(::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
    std::set<COLORREF> colours;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) colours.insert(::GetPixel(dc, x, y));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    colours.erase(ground);
    EXPECT_GE(colours.size(), 2u) << "the icon draws nothing but one colour";
}
