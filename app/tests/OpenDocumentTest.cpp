// Opening documents through a real main frame: an open file is activated
// instead of opened again, the open-failure message, the recent-file list in
// a scratch registry key, and dropped files.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>

#include <scintilla/Scintilla.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "PreferencesCodec.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "DocumentFrame.h"
#include "EncodingFileDialog.h"
#include "FileInfo.h"
#include "IniKeys.h"
#include "MainFrame.h"
#include "MessageLoop.h"
#include "OpenFailures.h"
#include "ModalDialogDriver.h"
#include "OtherProgram.h"
#include "ReplacingFile.h"
#include "ResourceText.h"
#include "SaveFlushMessage.h"
#include "SessionFile.h"
#include "StartFiles.h"
#include "UniqueHandle.h"
#include "TempFolder.h"
#include "Threads.h"
#include "UnixShell.h"
#include "UiSeams.h"
#include "UnspellableName.h"
#include "WideText.h"
#include "resource.h"

namespace {

// Runs the frame's pending messages. Many steps below only take effect once the queue has been
// processed.
void Pump() { PumpFrameMessages(); }

// gtest takes ownership of the environment. Its folder is where the frame writes session.xml,
// which some tests delete.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

constexpr char kScratchKey[] = "Software\\TarnwickTest\\OpenDocument";

// Each test gets a scratch registry key for the recent-file list and cleared editor options. It
// also gets a temporary folder, recorded message boxes, and at most one main frame at a time.
class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kScratchKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_root, nullptr);
        ClearEditorOptions();
    }
    void TearDown() override {
        // The frame is closed while the scratch key is still open. The key is closed and deleted
        // only after that.
        CloseFrame();
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnwickTest");
    }

    // The recent-file root is set before CreateMainWindow, so the list is read from the scratch
    // key. Passing pump=false leaves the start's posted messages unprocessed. The frame is then
    // still starting, as AMissingFileIsReportedOnlyAfterStartUp relies on.
    CMainFrame& StartFrame(bool pump = true) {
        m_frame = std::make_unique<CMainFrame>(FrameSettings());
        m_frame->SetRecentFilesRoot(m_root);
        EXPECT_TRUE(m_frame->CreateMainWindow());
        if (pump) Pump();
        return *m_frame;
    }
    // The Pump after DestroyWindow lets destruction messages run before the CMainFrame object is
    // freed.
    void CloseFrame() {
        if (!m_frame) return;
        m_frame->CloseAllDocuments(true);
        m_frame->DestroyWindow();
        Pump();
        m_frame.reset();
    }
    // Fills a printf-style resource format with two strings. Text beyond 1023 chars is cut.
    std::string Text(UINT id, const std::string& first, const std::string& second) {
        const std::string format = LoadText(id);
        char text[1024];
        snprintf(text, sizeof(text), format.c_str(), first.c_str(), second.c_str());
        return text;
    }

    // Records message box texts and returns the answer set in `answer`. The `whileShown` hook runs
    // inside a box's modal loop.
    RecordedMessageBoxes m_boxes;
    TempFolder m_files;
    HKEY m_root = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
};

// The full path, its short 8.3 form and an upper-cased copy all reach the first document. No
// second window is made.
TEST_F(OpenDocumentTest, AnOpenFileIsActivatedUnderAnyFormOfItsPath) {
    CMainFrame& frame = StartFrame();
    m_files.Write("Long Name File.txt", "text");
    const std::string path = m_files.File("Long Name File.txt");
    CDocumentFrame* first = frame.OpenDocument(path.c_str(), kEncodingDefault, true);
    ASSERT_TRUE(first);
    char shortPath[MAX_PATH] = {};
    ::GetShortPathNameA(path.c_str(), shortPath, sizeof(shortPath));
    std::string upper = path;
    CharUpperA(upper.data());
    for (const std::string& form : {path, std::string(shortPath), upper})
        EXPECT_EQ(frame.OpenDocument(form.c_str(), kEncodingDefault, true), first) << form;
    EXPECT_EQ(frame.DocumentWindows().size(), 1u);
}

TEST_F(OpenDocumentTest, EveryNameOfOneFileFindsItsOneDocument) {
    CMainFrame& frame = StartFrame();
    m_files.Write("real.txt", "text");
    ASSERT_TRUE(::CreateDirectoryA(m_files.File("sub").c_str(), nullptr));
    const std::string cd = "cd " + ShellQuote(UnixPath(m_files.Path())) + " && ";
    // Creates a symbolic link, a link to the parent folder's file from "sub", and a hard link, all
    // to real.txt.
    ASSERT_EQ(0, RunUnixShell(cd + "ln -s real.txt link.txt && ln -s ../real.txt sub/up.txt && ln real.txt hard.txt"));
    const std::string names[] = {"real.txt", "link.txt", "sub\\up.txt", "hard.txt", "sub\\..\\real.txt"};
    // Whichever name comes first, as when they are named together at start.
    for (const std::string& first : {names[0], names[1]}) {
        SCOPED_TRACE(first);
        CDocumentFrame* document = frame.OpenDocument(m_files.File(first).c_str(), kEncodingDefault, false);
        ASSERT_TRUE(document);
        for (const std::string& name : names)
            EXPECT_EQ(frame.OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false), document) << name;
        EXPECT_EQ(frame.DocumentWindows().size(), 1u);
        frame.CloseAllDocuments(true);
        Pump();
    }
    // Two files of one content stay two documents.
    m_files.Write("copy.txt", "text");
    CDocumentFrame* real = frame.OpenDocument(m_files.File("real.txt").c_str(), kEncodingDefault, false);
    EXPECT_NE(frame.OpenDocument(m_files.File("copy.txt").c_str(), kEncodingDefault, false), real);
    EXPECT_EQ(frame.DocumentWindows().size(), 2u);
}

std::string g_saveAsTarget;
// Fills only the path, so end-of-line and encoding stay at SaveAsChoice's defaults. It answers as
// if OK were pressed.
bool AnswerSaveAsWithTarget(HWND, const char*, SaveAsChoice& choice) {
    choice.path = g_saveAsTarget;
    return true;
}

// SCI_ADDTEXT inserts at the caret, which is at the start. This makes the texts "A a" and "B b".
TEST_F(OpenDocumentTest, SaveAsOntoAFileOpenInAnotherTabAsksAndKeepsTheOtherDocumentsText) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    ASSERT_EQ(0, RunUnixShell("cd " + ShellQuote(UnixPath(m_files.Path())) + " && ln -s b.txt b-link.txt"));
    CDocumentFrame* a = frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    CDocumentFrame* b = frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(a && b);
    const HWND bWindow = *b;
    a->GetEditor()->Send(SCI_ADDTEXT, 2, (sptr_t)"A ");
    b->GetEditor()->Send(SCI_ADDTEXT, 2, (sptr_t)"B ");
    // Onto b under another of its names.
    g_saveAsTarget = m_files.File("b-link.txt");
    // The question names the target as chosen, the link path, not the file it resolves to.
    const SaveAsPrompt previous = SetSaveAsPrompt(AnswerSaveAsWithTarget);
    const std::string question = FormatText(IDS_SAVE_AS_OPEN_ELSEWHERE, {g_saveAsTarget});

    // No: nothing is written, and both documents stay as they were.
    m_boxes.answer = IDNO;
    // Answered No: SaveAs returns false, b.txt is untouched, a keeps its own path, and b stays
    // open and modified.
    EXPECT_FALSE(a->SaveAs());
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(m_files.Read("b.txt"), "b");
    EXPECT_STREQ(a->Path(), m_files.File("a.txt").c_str());
    EXPECT_TRUE(::IsWindow(bWindow));
    EXPECT_TRUE(b->IsModified());

    // Yes: the file holds a's text; b stays open with its own text, changed
    // on disk, so that its own save asks as for any outside change.
    m_boxes.answer = IDYES;
    m_boxes.Clear();
    // Answered Yes: a's text is written into b.txt. b's window survives with its unsaved "B b".
    EXPECT_TRUE(a->SaveAs());
    SetSaveAsPrompt(previous);
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{question});
    EXPECT_EQ(m_files.Read("b.txt"), "A a");
    ASSERT_TRUE(::IsWindow(bWindow));
    EXPECT_EQ(b->GetEditor()->Component().GetText(), "B b");
    EXPECT_TRUE(b->IsModified());
    EXPECT_EQ(frame.DocumentWindows().size(), 2u);
    m_boxes.Clear();
    m_boxes.answer = IDNO;
    // b's own save then meets the changed file and asks IDS_SAVE_OVER_OUTSIDE_CHANGE. Answered No,
    // "A a" stays on disk.
    EXPECT_FALSE(b->Save());
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_OVER_OUTSIDE_CHANGE, {m_files.File("b.txt")})});
    EXPECT_EQ(m_files.Read("b.txt"), "A a");
}

// The Save As dialog's answer for the close tests, and what runs while it
// is "up".
SaveAsChoice g_saveAsChoice;
std::function<void()> g_whileSaveAsShown;
// The hook is cleared by std::exchange before it runs, so it fires at most once per set. The
// stored choice is then returned as if OK were pressed.
bool AnswerSaveAsClosing(HWND, const char*, SaveAsChoice& choice) {
    if (g_whileSaveAsShown) std::exchange(g_whileSaveAsShown, nullptr)();
    choice = g_saveAsChoice;
    return true;
}

// Makes a CReplacingFile stop once the target is half written, leaving the interrupted save's copy
// behind.
bool StopHalfWay(SaveStage stage) { return stage == kSaveTargetHalfWritten; }

// End Task or a log-off closes the main window while a box of a document's
// load or save is up: the document window goes inside the box's loop, and
// nothing runs on it afterwards. Each case opens "a.txt" ("mine" unless the
// case says) and runs what shows its box.
TEST_F(OpenDocumentTest, ACloseOfTheMainWindowInsideEachBoxOfALoadOrSaveEndsCleanly) {
    // Types two characters at the start to make the document modified. It fails the case if there
    // is no editor, for example a hex view.
    const auto type = [](CDocumentFrame* document) {
        ASSERT_TRUE(document && document->GetEditor());
        document->GetEditor()->Send(SCI_ADDTEXT, 2, (sptr_t)"x ");
    };
    const std::string a = m_files.File("a.txt");
    const struct {
        const char* what;
        bool modified;  // a document is modified when the close comes: the save-modified dialog is answered No
        std::function<void(CMainFrame&)> run;
    } cases[] = {
        {"the odd-byte notice", false,
         [&](CMainFrame& frame) {
             // A UTF-16LE BOM followed by three bytes: an odd byte count, which shows the odd-byte
             // notice.
             m_files.Write("a.txt", std::string("\xFF\xFE" "A\0B", 5));
             EXPECT_EQ(frame.OpenDocument(a.c_str(), kEncodingDefault, true), nullptr);
         }},
        {"the odd-byte notice before the copy's offer", false,
         [&](CMainFrame& frame) {
             m_files.Write("a.txt", std::string("\xFF\xFE" "A\0B", 5));
             const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
             CReplacingFile file;
             // The interrupted write leaves a save copy next to the file. The odd-byte file then
             // shows its notice first, and the close comes inside that first box.
             EXPECT_FALSE(file.Open(a) && file.Write("\xFF\xFE" "C\0D", 5) && file.Commit());
             SetSaveInterruptSeam(previous);
             EXPECT_EQ(frame.OpenDocument(a.c_str(), kEncodingDefault, true), nullptr);
         }},
        {"the offer of an interrupted save's copy", false,
         [&](CMainFrame& frame) {
             const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
             CReplacingFile file;
             EXPECT_FALSE(file.Open(a) && file.Write("the new text", 12) && file.Commit());
             SetSaveInterruptSeam(previous);
             EXPECT_EQ(frame.OpenDocument(a.c_str(), kEncodingDefault, true), nullptr);
         }},
        {"the outside change question", true,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             m_files.Write("a.txt", "theirs");
             EXPECT_FALSE(document->Save());
             EXPECT_EQ(m_files.Read("a.txt"), "theirs");
         }},
        {"a save that failed", true,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             // A handle with no sharing keeps the save from writing, so the failure box appears.
             UniqueHandle held(::CreateFileA(a.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
             EXPECT_FALSE(document->Save());
         }},
        {"a file replaced while it was saved", true,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             // The shell command runs when the save reaches kSaveTargetWritten. It puts another
             // file under the name mid-save.
             const OtherProgram other(kSaveTargetWritten, "cd " + ShellQuote(UnixPath(m_files.Path())) +
                                                              " && printf theirs > a.new && mv a.new a.txt");
             EXPECT_FALSE(document->Save());
         }},
        {"the save dialog", true,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             g_saveAsChoice = {m_files.File("new.txt"), kEolDefault, kEncodingDefault};
             // The Save As prompt runs whileShown with an empty record, so the main window is
             // closed while that dialog is "up". new.txt must then not exist.
             g_whileSaveAsShown = [&] { m_boxes.whileShown({}); };
             EXPECT_FALSE(document->SaveAs());
             EXPECT_FALSE(::GetFileAttributesA(m_files.File("new.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
         }},
        {"Save As onto a file open in another window", true,
         [&](CMainFrame& frame) {
             m_files.Write("b.txt", "b");
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             ASSERT_TRUE(frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, true));
             type(document);
             g_saveAsChoice = {m_files.File("b.txt"), kEolDefault, kEncodingDefault};
             EXPECT_FALSE(document->SaveAs());
             EXPECT_EQ(m_files.Read("b.txt"), "b");
         }},
        {"Save As into ANSI losing characters", true,
         [&](CMainFrame& frame) {
             // A UTF-8 BOM followed by "ő". Saving as ANSI would lose it, and the resulting
             // question is where the close comes.
             m_files.Write("a.txt", "\xEF\xBB\xBF\xC5\x91");  // "ő", which code page 936 lacks
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             g_saveAsChoice = {m_files.File("ansi.txt"), kEolDefault, kEncodingAnsi};
             EXPECT_FALSE(document->SaveAs());
             EXPECT_FALSE(::GetFileAttributesA(m_files.File("ansi.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
         }},
        {"the question on closing a modified document", true,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             type(document);
             ::SendMessageA(*document, WM_CLOSE, 0, 0);
         }},
        {"the reload question", false,
         [&](CMainFrame& frame) {
             CDocumentFrame* document = frame.OpenDocument(a.c_str(), kEncodingDefault, true);
             ASSERT_TRUE(document);
             m_files.Write("a.txt", "theirs, and longer");
             // The longer text on disk makes CheckFile ask the reload question.
             EXPECT_TRUE(document->CheckFile(false));
         }},
    };
    // Every case answers Save As through AnswerSaveAsClosing. The previous prompt is restored
    // after the loop.
    const SaveAsPrompt previous = SetSaveAsPrompt(AnswerSaveAsClosing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_files.Write("a.txt", "mine");
        CMainFrame& frame = StartFrame();
        const HWND main = frame.m_hWnd;
        bool closed = false;
        m_boxes.Clear();
        // Only the first box closes the main window. For modified cases, the save-modified dialog
        // that the close brings up is answered No first. WM_CLOSE is sent synchronously from
        // inside the box's loop.
        m_boxes.whileShown = [&](const RecordedMessageBox&) {
            if (std::exchange(closed, true)) return;
            if (c.modified) DriveNextDialog([](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDNO, 0); });
            ::SendMessageA(main, WM_CLOSE, 0, 0);
        };
        c.run(frame);
        // The close must have happened and destroyed the main window. Only then is the frame
        // object freed.
        Pump();
        EXPECT_TRUE(closed);
        EXPECT_FALSE(::IsWindow(main));
        m_boxes.whileShown = nullptr;
        m_frame.reset();
        // Removes the save copy and note files an interrupted save may leave, so the next case
        // starts with none.
        for (const char* name : {"a.txt.tarnwick-save", "a.txt.tarnwick-note"}) ::DeleteFileA(m_files.File(name).c_str());
        // The close wrote the session: the next start would open its documents.
        ::DeleteFileA(g_environment->folder->File("session.xml").c_str());
    }
    SetSaveAsPrompt(previous);
}

// A file over 50 MB opens in the hex view, and the copy of its interrupted
// save is offered there: Yes puts the copy into the file.
TEST_F(OpenDocumentTest, AFileOver50MbWithASaveCopyIsOfferedIt) {
    CMainFrame& frame = StartFrame();
    const std::string path = m_files.File("big.txt");
    // The old content is 51 MiB and the interrupted save's copy 52 MiB. Both are over 50 MiB, so
    // the file opens in the hex view.
    const std::string old(51 * 1024 * 1024, 'o'), whole(52 * 1024 * 1024, 'n');
    m_files.Write("big.txt", old);
    {
        const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopHalfWay);
        CReplacingFile file;
        // WrittenBytes::kStayPut is passed to Open. The save stops half way through writing, so a
        // copy is left that SaveCopyFor can find.
        EXPECT_FALSE(file.Open(path, WrittenBytes::kStayPut) && file.Write(whole.data(), whole.size()) && file.Commit());
        SetSaveInterruptSeam(previous);
    }
    const std::string copy = SaveCopyFor(path);
    ASSERT_NE(copy, "");
    m_boxes.answer = IDYES;
    // Answered Yes, the open puts the copy into the file. The copy is then gone: SaveCopyFor gives
    // "".
    CDocumentFrame* document = frame.OpenDocument(path.c_str(), kEncodingDefault, true);
    ASSERT_TRUE(document && document->GetHexView());
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{FormatText(IDS_SAVE_COPY_FOUND, {path, copy})});
    EXPECT_TRUE(m_files.Read("big.txt") == whole);
    EXPECT_EQ(document->Describe().fileSize, whole.size());
    EXPECT_EQ(SaveCopyFor(path), "");
}

TEST_F(OpenDocumentTest, AFileIsFoundByItsNamesAsTheyAreThroughSaveAsARenameAChangeOnDiskAndAClose) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("other.txt", "other");
    const std::string cd = "cd " + ShellQuote(UnixPath(m_files.Path())) + " && ";
    // Looks a document up by a name in the temporary folder. It gives nullptr when no document
    // holds that file.
    const auto found = [&](const char* name) { return frame.FindDocumentFrame(m_files.File(name).c_str()); };
    CDocumentFrame* document = frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document);

    // Saved as b.txt: found under each name of b.txt, no longer under a.txt.
    g_saveAsTarget = m_files.File("b.txt");
    const SaveAsPrompt previous = SetSaveAsPrompt(AnswerSaveAsWithTarget);
    EXPECT_TRUE(document->SaveAs());
    SetSaveAsPrompt(previous);
    // The hard link is made after the save, so b.txt's identity is the one the document holds.
    ASSERT_EQ(0, RunUnixShell(cd + "ln b.txt b-hard.txt"));
    EXPECT_EQ(found("b.txt"), document);
    EXPECT_EQ(found("b-hard.txt"), document);
    EXPECT_EQ(found("a.txt"), nullptr);

    // Its file renamed away: its name holds no file, and the file's names
    // are no longer the document's.
    ASSERT_TRUE(WaitForCtags(frame));
    // Once b.txt is renamed, neither its old name nor its hard link leads to the document.
    ASSERT_EQ(0, RunUnixShell(cd + "mv b.txt c.txt"));
    EXPECT_EQ(found("c.txt"), nullptr);
    EXPECT_EQ(found("b-hard.txt"), nullptr);

    // Another file moved under its name and taken up (the check on
    // activation, answered Yes): found under each name of that file.
    ASSERT_EQ(0, RunUnixShell(cd + "ln other.txt other-hard.txt && mv other.txt b.txt"));
    m_boxes.answer = IDYES;
    EXPECT_TRUE(document->CheckFile(false));
    EXPECT_EQ(found("b.txt"), document);
    EXPECT_EQ(found("other-hard.txt"), document);

    ::SendMessageA(*document, WM_CLOSE, 0, 0);
    Pump();
    // Closing the document removes every one of its names from the lookup.
    EXPECT_EQ(found("b.txt"), nullptr);
    EXPECT_TRUE(frame.DocumentWindows().empty());
}

TEST_F(OpenDocumentTest, AMissingFileIsReportedOnlyAfterStartUp) {
    // Opened before the first Pump, a missing file fails silently. The same open after start-up
    // shows one box.
    CMainFrame& frame = StartFrame(false);
    const std::string missing = m_files.File("missing.txt");
    EXPECT_EQ(frame.OpenDocument(missing.c_str(), kEncodingDefault, true), nullptr);
    EXPECT_TRUE(m_boxes.Texts().empty()) << "silent while starting";
    Pump();
    EXPECT_EQ(frame.OpenDocument(missing.c_str(), kEncodingDefault, true), nullptr);
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    // Compares the first 10 characters of the formatted IDS_OPEN_FILE_FAILED with the box's
    // opening, then checks separately that the path appears.
    EXPECT_EQ(m_boxes.Texts()[0].rfind(Text(IDS_OPEN_FILE_FAILED, missing, "").substr(0, 10), 0), 0u);
    EXPECT_NE(m_boxes.Texts()[0].find(missing), std::string::npos);
    EXPECT_TRUE(frame.DocumentWindows().empty());
    // A failed open leaves no window and adds nothing to the recent list.
    EXPECT_EQ(frame.RecentFiles().Count(), 0);
}

TEST_F(OpenDocumentTest, BinaryContentOpensInTheHexView) {
    CMainFrame& frame = StartFrame();
    // 64 NUL bytes fill the whole sniffed head, so the file opens as hex. "plain" opens in the
    // editor.
    m_files.Write("a.bin", std::string(64, '\0'));
    m_files.Write("b.txt", "plain");
    CDocumentFrame* binary = frame.OpenDocument(m_files.File("a.bin").c_str(), kEncodingDefault, false);
    CDocumentFrame* text = frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(binary && text);
    EXPECT_EQ(binary->Describe().kind, DocumentKind::Hex);
    EXPECT_EQ(text->Describe().kind, DocumentKind::Editor);
}

// What a document keeps of its file at the open is what a read by name
// sees: a save compares the two and asks nothing, to the write time's last
// 100 ns, and a read-only file opens read-only.
TEST_F(OpenDocumentTest, AnOpenedDocumentKeepsItsFileAsAReadByNameSeesIt) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "text");
    m_files.Write("locked.txt", "text");
    const std::string path = m_files.File("a.txt"), locked = m_files.File("locked.txt");
    {
        // A write time between two of the stamp's two-second steps.
        UniqueHandle file(::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file);
        FILETIME written{};
        ASSERT_TRUE(::GetFileTime(file.get(), nullptr, nullptr, &written));
        ULARGE_INTEGER ticks{{written.dwLowDateTime, written.dwHighDateTime}};
        ticks.QuadPart += 12345677;
        written = {ticks.LowPart, ticks.HighPart};
        ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &written));
    }
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);

    CDocumentFrame* document = frame.OpenDocument(path.c_str(), kEncodingDefault, false);
    CDocumentFrame* readOnly = frame.OpenDocument(locked.c_str(), kEncodingDefault, false);
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(document && readOnly);
    EXPECT_FALSE(document->IsFileReadOnly());
    EXPECT_TRUE(readOnly->IsFileReadOnly());
    EXPECT_TRUE(::SendMessageA(readOnly->ViewWindow(), SCI_GETREADONLY, 0, 0));

    ::SendMessageA(document->ViewWindow(), SCI_APPENDTEXT, 1, (LPARAM) "!");
    EXPECT_TRUE(document->Save());
    EXPECT_TRUE(m_boxes.Texts().empty()) << "the save found the file as the open saw it";
    EXPECT_EQ("text!", m_files.Read("a.txt"));
}

TEST_F(OpenDocumentTest, TheDocumentButtonsAreDisabledWhenTheLastDocumentCloses) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    const HWND toolbar = frame.Toolbar();
    // Toolbar commands that need a document.
    const UINT buttons[] = {ID_FILE_SAVE_ALL, ID_VIEW_WRAP,    ID_VIEW_LINE_ENDS, ID_VIEW_ZOOM_IN,
                            ID_VIEW_ZOOM_OUT, ID_SEARCH_FIND, ID_SEARCH_REPLACE};
    const auto enabled = [&](UINT id) { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; };
    CDocumentFrame* a = frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    CDocumentFrame* b = frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(a && b);
    Pump();
    for (UINT id : buttons) EXPECT_TRUE(enabled(id)) << id;

    ::SendMessageA(*b, WM_DOC_CLOSE, 0, 0);
    ::SendMessageA(*b, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    // With one document left, every button stays enabled. Only when the last closes are they all
    // disabled.
    for (UINT id : buttons) EXPECT_TRUE(enabled(id)) << "one document is left: " << id;

    ::SendMessageA(*a, WM_DOC_CLOSE, 0, 0);
    ::SendMessageA(*a, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    ASSERT_TRUE(frame.DocumentWindows().empty());
    for (UINT id : buttons) EXPECT_FALSE(enabled(id)) << id;
}

TEST_F(OpenDocumentTest, TheRecentListFillsPersistsAndKeepsItsMaximum) {
    // Sets the recent-list maximum to 2 in the frame's settings store before start. Three opens
    // then keep only b and c.
    ASSERT_FALSE(WriteRecentCount(FrameSettings().Store(), 2).Failed());
    CMainFrame& frame = StartFrame();
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        m_files.Write(name, name);
        frame.OpenDocument(m_files.File(name).c_str(), kEncodingDefault, true);
    }
    ASSERT_EQ(frame.RecentFiles().Count(), 2);
    EXPECT_EQ(frame.RecentFiles().Newest(0), m_files.File("c.txt"));
    // Finds the first recent item by command ID in the File menu, the first submenu.
    HMENU file = ::GetSubMenu(frame.Menu(), 0);
    char text[512] = {};
    ::GetMenuStringA(file, ID_FILE_MRU_FIRST, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "&1 " + m_files.File("c.txt"));
    CloseFrame();

    // Raising the settings count to 12 before the second start still leaves the two entries read
    // from the scratch key.
    ASSERT_FALSE(WriteRecentCount(FrameSettings().Store(), 12).Failed());  // the registry's count holds at start
    CMainFrame& again = StartFrame();
    ASSERT_EQ(again.RecentFiles().Count(), 2);
    EXPECT_EQ(again.RecentFiles().Newest(0), m_files.File("c.txt"));
    EXPECT_EQ(again.RecentFiles().Newest(1), m_files.File("b.txt"));
}

TEST_F(OpenDocumentTest, ARecentFileThatIsGoneIsReportedAndRemoved) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, true);
    frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, true);
    frame.CloseAllDocuments(true);
    Pump();
    ASSERT_TRUE(WaitForCtags(frame));
    ::DeleteFileA(m_files.File("b.txt").c_str());
    // ID_FILE_MRU_FIRST is the newest entry, the deleted b.txt. One box reports it and it is
    // removed, leaving a.txt alone.
    frame.SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST);
    EXPECT_EQ(m_boxes.Texts().size(), 1u);
    ASSERT_EQ(frame.RecentFiles().Count(), 1);
    EXPECT_EQ(frame.RecentFiles().Newest(0), m_files.File("a.txt"));
    // An ID past the list's end shows no box.
    frame.SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST + 5);  // beyond the list: a beep only
    EXPECT_EQ(m_boxes.Texts().size(), 1u);
    frame.SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST);
    EXPECT_EQ(frame.DocumentWindows().size(), 1u);
}

// A drop of paths in the ANSI code page (char) or UTF-16 (wchar_t).
template <typename Char>
HGLOBAL MakeDrop(const std::vector<std::basic_string<Char>>& paths, POINT point) {
    // Size is the DROPFILES header, each name with its NUL, and one more Char for the empty name
    // ending the list. GMEM_ZEROINIT supplies those final zeros.
    size_t size = sizeof(DROPFILES) + sizeof(Char);
    for (const auto& path : paths) size += (path.size() + 1) * sizeof(Char);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = (DROPFILES*)::GlobalLock(block);
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = point;
    // fWide tells the receiver whether names are wide chars. It is true only for the wchar_t
    // instantiation.
    drop->fWide = sizeof(Char) == sizeof(wchar_t);
    auto* names = (Char*)(drop + 1);
    for (const auto& path : paths) {
        std::memcpy(names, path.c_str(), (path.size() + 1) * sizeof(Char));
        names += path.size() + 1;
    }
    ::GlobalUnlock(block);
    return block;
}
// A braced list of std::string cannot deduce Char, so this overload picks char.
HGLOBAL MakeDrop(const std::vector<std::string>& paths, POINT point) { return MakeDrop<char>(paths, point); }

TEST_F(OpenDocumentTest, ADropOpensTheFilesBeforeTheFirstFolder) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    ::CreateDirectoryA(m_files.File("sub").c_str(), nullptr);
    RECT client{};
    ::GetClientRect(frame, &client);
    POINT inside{client.right / 2, client.bottom / 2};
    // A file, a folder, then a file. Only a.txt opens, so opening stops at the first folder.
    frame.SendMessage(WM_DROPFILES, (WPARAM)MakeDrop({m_files.File("a.txt"), m_files.File("sub"), m_files.File("b.txt")}, inside));
    ASSERT_EQ(frame.DocumentWindows().size(), 1u);
    EXPECT_EQ(FrameDocumentOf(frame.DocumentWindows()[0])->Describe().path, m_files.File("a.txt"));
    // A drop point outside the client area opens nothing, even a valid file.
    frame.SendMessage(WM_DROPFILES, (WPARAM)MakeDrop({m_files.File("b.txt")}, POINT{-50, -50}));
    EXPECT_EQ(frame.DocumentWindows().size(), 1u) << "a drop outside the client opens nothing";
}

// "ő" (U+0151) has no form in code page 936: dropped, it is told with the
// command line's reason, and the other names open.
TEST_F(OpenDocumentTest, ADroppedNameTheCodePageCannotSpellIsToldWithItsReason) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    const std::wstring odd = ToWide(m_files.Path()) + L"\\\u0151.txt";
    ::CloseHandle(::CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    RECT client{};
    ::GetClientRect(frame, &client);
    // Wide names are used, since "ő" has no ANSI form. a.txt and b.txt both open around it.
    frame.SendMessage(WM_DROPFILES, (WPARAM)MakeDrop<wchar_t>({ToWide(m_files.File("a.txt")), odd, ToWide(m_files.File("b.txt"))},
                                                          POINT{client.right / 2, client.bottom / 2}));
    EXPECT_EQ(frame.DocumentWindows().size(), 2u);
    // The box text is the one-name failure message with UnspellableNameReason, converted to ANSI.
    EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{ToAnsi(DescribeOpenFailures({{odd, UnspellableNameReason()}}))});
}

TEST_F(OpenDocumentTest, NewMakesAnUntitledDocument) {
    CMainFrame& frame = StartFrame();
    frame.SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_EQ(frame.DocumentWindows().size(), 1u);
    EXPECT_EQ(FrameDocumentOf(frame.DocumentWindows()[0])->Describe().path, "<new>");
}

TEST_F(OpenDocumentTest, ASessionBringsBackDocumentsViewStateAndBookmarks) {
    CMainFrame& frame = StartFrame();
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\r\n";
    m_files.Write("a.txt", text);
    m_files.Write("b.bin", std::string(64, '\0'));
    CDocumentFrame* editor = frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    CDocumentFrame* hex = frame.OpenDocument(m_files.File("b.bin").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(editor && hex && editor->GetEditor());
    CEditorView& view = *editor->GetEditor();
    view.Send(SCI_MARKERADD, 0, 1);
    view.Send(SCI_MARKERADD, 5, 1);
    view.Send(SCI_SETSEL, 30, 12);  // made backwards: the caret before the anchor
    ::SendMessageA(frame.MdiClientWindow(), WM_MDIACTIVATE, (WPARAM)editor->m_hWnd, 0);
    std::string session = m_files.File("work.tws");
    ASSERT_TRUE(frame.SaveSession(session));

    CloseFrame();
    CMainFrame& again = StartFrame();
    again.LoadSession(session);
    Pump();
    ASSERT_EQ(2u, again.DocumentWindows().size());
    HWND active = again.GetActiveMdiChild();
    auto* restored = reinterpret_cast<CDocumentFrame*>(FrameDocumentOf(active));
    // The document on top after loading must be the editor, not the hex document opened last.
    ASSERT_TRUE(restored && restored->GetEditor()) << "the active document comes back on top";
    CEditorView& back = *restored->GetEditor();
    EXPECT_EQ(12, back.Send(SCI_GETANCHOR, 0, 0));
    EXPECT_EQ(30, back.Send(SCI_GETCURRENTPOS, 0, 0));
    EXPECT_EQ(0, back.Send(SCI_MARKERNEXT, 0, 2));
    EXPECT_EQ(5, back.Send(SCI_MARKERNEXT, 1, 2));
    EXPECT_EQ(-1, back.Send(SCI_MARKERNEXT, 6, 2));
}

TEST_F(OpenDocumentTest, DocumentsSavedMaximizedComeBackMaximized) {
    CMainFrame& frame = StartFrame();
    m_files.Write("a.txt", "a");
    m_files.Write("b.txt", "b");
    ASSERT_TRUE(frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false));
    ASSERT_TRUE(frame.OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, false));
    // normal.tws is written before maximizing and must not contain "maximized". maximized.tws is
    // written after.
    const std::string maximized = m_files.File("maximized.tws"), normal = m_files.File("normal.tws");
    ASSERT_TRUE(frame.SaveSession(normal));
    ::SendMessageA(frame.MdiClientWindow(), WM_MDIMAXIMIZE, (WPARAM)frame.GetActiveMdiChild(), 0);
    ASSERT_TRUE(::IsZoomed(frame.GetActiveMdiChild()));
    ASSERT_TRUE(frame.SaveSession(maximized));
    EXPECT_EQ(std::string::npos, m_files.Read("normal.tws").find("maximized")) << "as it was";

    for (const std::string& session : {maximized, normal}) {
        CloseFrame();
        CMainFrame& again = StartFrame();
        again.LoadSession(session);
        Pump();
        ASSERT_EQ(2u, again.DocumentWindows().size());
        // After each restart and load, the active child is zoomed only when the maximized session
        // was loaded.
        EXPECT_EQ(session == maximized, ::IsZoomed(again.GetActiveMdiChild()) != FALSE) << session;
    }
}

TEST_F(OpenDocumentTest, TheMainWindowAnswersWithTheLastSavesFlushTime) {
    CMainFrame& frame = StartFrame();
    // The registered message is answered with the last save's flush time in microseconds: 0 before
    // any save.
    const UINT ask = ::RegisterWindowMessageA(kLastSaveFlushMessageName);
    EXPECT_EQ(0, ::SendMessageA(frame.m_hWnd, ask, 0, 0)) << "before any save";
    m_files.Write("a.txt", "a");
    CDocumentFrame* document = frame.OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document && document->GetEditor());
    document->GetEditor()->Send(SCI_APPENDTEXT, 1, (LPARAM)"b");
    ASSERT_TRUE(document->Save());
    // The document's own figure reaches the window; a save that flushed
    // waited for it at least a microsecond.
    const LRESULT answer = ::SendMessageA(frame.m_hWnd, ask, 0, 0);
    // After one save, the answer is positive and equals the document's own
    // LastSaveFlushMicroseconds.
    EXPECT_GT(answer, 0);
    EXPECT_EQ(answer, document->LastSaveFlushMicroseconds());
}

// Names as a start gets them: relative to the folder the editor was started
// in, and the ones it cannot open.
class StartNamesTest : public OpenDocumentTest {
protected:
    // Clears the start files, so a later frame does not open them.
    void TearDown() override {
        SetStartFiles({});
        OpenDocumentTest::TearDown();
    }
};

TEST_F(StartNamesTest, ARelativeNameIsOpenedSavedAndStoredByItsFullPath) {
    TempFolder project;
    project.Write("main.c", "int x;\r\n");
    char before[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof(before), before);
    ::SetCurrentDirectoryA(project.Path().c_str());
    SetStartFiles({FullStartPath("main.c")});
    ::SetCurrentDirectoryA(before);  // the start moves on from another folder

    CMainFrame& frame = StartFrame();
    ASSERT_EQ(frame.DocumentWindows().size(), 1u) << (m_boxes.Texts().empty() ? "" : m_boxes.Texts()[0]);
    auto* document = reinterpret_cast<CDocumentFrame*>(FrameDocumentOf(frame.DocumentWindows()[0]));
    EXPECT_EQ(std::string(document->Path()), project.File("main.c"));
    EXPECT_EQ(frame.RecentFiles().Newest(0), project.File("main.c"));
    ASSERT_TRUE(document->GetEditor());
    document->GetEditor()->Send(SCI_APPENDTEXT, 3, (LPARAM)"y;\n");
    EXPECT_TRUE(document->Save());
    // The appended "\n" is written as given, after the file's existing "\r\n".
    EXPECT_EQ(project.Read("main.c"), "int x;\r\ny;\n");
    EXPECT_TRUE(m_boxes.Texts().empty());
}

// A folder, a missing file, three device names, an AUX.txt and a 303-character path, plus one good
// file.
TEST_F(StartNamesTest, NamesThatCannotBeOpenedAreToldInOneMessageAndTheEditorAnswers) {
    ::CreateDirectoryA(m_files.File("folder").c_str(), nullptr);
    m_files.Write("ok.txt", "fine");
    const std::vector<std::string> bad = {m_files.File("folder"), m_files.File("missing.txt"), "CON",
                                          m_files.File("AUX.txt"), "COM1", "C:\\" + std::string(300, 'l')};
    std::vector<std::string> names = bad;
    names.push_back(m_files.File("ok.txt"));
    std::vector<std::string> full;
    for (const std::string& name : names) full.push_back(FullStartPath(name));
    SetStartFiles(full);
    const DWORD start = ::GetTickCount();
    CMainFrame& frame = StartFrame();
    // The whole start, bad names included, must take under 20 s.
    EXPECT_LT(::GetTickCount() - start, 20000u) << "no name may block the start";
    EXPECT_EQ(frame.DocumentWindows().size(), 1u) << "the good name still opens";
    ASSERT_EQ(m_boxes.Texts().size(), 1u);
    // The one box names every bad name and not the good one.
    for (const std::string& name : bad) EXPECT_NE(m_boxes.Texts()[0].find(name), std::string::npos) << name;
    EXPECT_EQ(m_boxes.Texts()[0].find(m_files.File("ok.txt")), std::string::npos);
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG with 5 s shows the window still answers after the start.
    EXPECT_TRUE(::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
}

TEST_F(StartNamesTest, TheNewDocumentOptionOpensOneWhenNothingIsRestored) {
    // Each pass clears options and sets only newDocumentAtStart. When it is set, a start with
    // nothing to restore shows one "<new>" document; otherwise none.
    for (const bool set : {false, true}) {
        ClearEditorOptions();
        FrameSettings().Values().window.newDocumentAtStart = set;
        CMainFrame& frame = StartFrame();
        ASSERT_EQ(frame.DocumentWindows().size(), set ? 1u : 0u) << set;
        if (set) EXPECT_EQ(FrameDocumentOf(frame.DocumentWindows()[0])->Describe().path, "<new>");
        CloseFrame();
    }
}

// The work of a start on files named on its command line, and of Close all
// after it: reads of a file's identity, labels the tab strip measured and
// its layouts of every tab; the longest another thread waited meanwhile
// for the window to answer, and how often it was answered while some of
// the files were open and others not yet.
struct ManyDocumentsWork {
    // identityReads is the growth of FileIdentityReads over the start. measured and layouts are
    // the tab strip's counts for the start. closeMeasured and closeLayouts are the further counts
    // during Close all.
    uint64_t identityReads = 0;
    unsigned measured = 0, layouts = 0;
    unsigned closeMeasured = 0, closeLayouts = 0;
    DWORD longestWaitMs = 0;
    unsigned answeredAmidOpens = 0;
};

// The windows of an MDI client, counted from any thread.
size_t ChildCount(HWND client) {
    size_t count = 0;
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
}

class ManyDocumentsTest : public StartNamesTest {
protected:
    // Source files to name at start.
    std::vector<std::string> Units(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            const std::string name = "unit" + std::to_string(i) + ".c";
            // Each unit gets distinct content, so no two files have one identity.
            m_files.Write(name, "int value" + std::to_string(i) + ";\r\n");
            names.push_back(m_files.File(name));
        }
        return names;
    }
    ManyDocumentsWork StartOn(int count) {
        const std::vector<std::string> names = Units(count);
        SetStartFiles(names);
        ManyDocumentsWork work;
        const uint64_t reads = FileIdentityReads();
        std::atomic<bool> done{false};
        std::atomic<HWND> window{nullptr}, client{nullptr};
        CThread pinger;
        // Every 20 ms the pinger sends WM_NULL, waiting up to 60 s. It records the longest round
        // trip and counts answers that came with some, but not all, children open. It sends
        // nothing until `window` is set.
        pinger.Start([&] {
            while (!done) {
                const DWORD sent = ::GetTickCount();
                DWORD_PTR answer = 0;
                if (HWND frame = window) {
                    if (::SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer)) {
                        const size_t open = ChildCount(client);
                        if (open > 0 && open < names.size()) ++work.answeredAmidOpens;
                    }
                }
                work.longestWaitMs = std::max(work.longestWaitMs, ::GetTickCount() - sent);
                ::Sleep(20);
            }
        });
        // pump=false: the start's opens have not run yet. The layout count is therefore taken
        // before any of them.
        CMainFrame& frame = StartFrame(false);
        const CDotNetTabCtrl& strip = frame.TabOwner().Strip();
        // The start's names open once its window is made.
        const unsigned layoutsBefore = strip.LayoutCount();
        client = frame.MdiClientWindow();
        window = frame.m_hWnd;
        // Waits up to 120 s for every named file to open. The pinger is then stopped and pumped
        // until it ends.
        PumpMessagesUntil([&] { return frame.DocumentWindows().size() == names.size(); }, 120000);
        Pump();
        done = true;
        while (!pinger.Ended()) PumpMessagesFor(10);
        work.identityReads = FileIdentityReads() - reads;
        work.measured = strip.MeasureCount();
        work.layouts = strip.LayoutCount() - layoutsBefore;

        // In the order named, the last one shown, its tab in view.
        std::vector<std::string> paths;
        for (HWND document : frame.DocumentWindows()) paths.push_back(FrameDocumentOf(document)->Describe().path);
        EXPECT_EQ(paths, names);
        // The last named document is selected and active. Its tab rectangle overlaps the strip's
        // visible area.
        EXPECT_EQ(strip.GetCurSel(), count - 1);
        EXPECT_EQ((HWND)strip.GetItemData(count - 1), frame.GetActiveMdiChild());
        RECT tab{}, shown{};
        EXPECT_TRUE(strip.GetItemRect(count - 1, &tab));
        EXPECT_TRUE(::IntersectRect(&shown, &tab, &strip.GetTabArea())) << "the selected tab is in view";

        ::SendMessageA(frame, WM_COMMAND, ID_FILE_CLOSE_ALL, 0);
        Pump();
        EXPECT_TRUE(frame.DocumentWindows().empty());
        // Counts during Close all are the totals minus what the start had already done.
        work.closeMeasured = strip.MeasureCount() - work.measured;
        work.closeLayouts = strip.LayoutCount() - work.layouts - layoutsBefore;
        CloseFrame();
        return work;
    }
};

TEST_F(ManyDocumentsTest, AStartOnManyFilesAndCloseAllCostTheSameForEachDocumentWithTheWindowAnswering) {
    for (const int count : {20, 60}) {
        SCOPED_TRACE(std::to_string(count) + " files");
        const ManyDocumentsWork work = StartOn(count);
        // Each name's file is read once; each label is measured once in
        // each of the strip's two fonts at most; the strip is laid out once
        // for the whole start (and again to bring the last tab into view),
        // and once for the whole Close all.
        EXPECT_LE(work.identityReads, 2u * count);
        EXPECT_LE(work.measured, 2u * count);
        EXPECT_LE(work.layouts, 3u);
        EXPECT_LE(work.closeMeasured, 0u + count);
        EXPECT_LE(work.closeLayouts, 3u);
        // Answered between the opens, not only before and after them.
        EXPECT_LT(work.longestWaitMs, 1000u);
        // Only the 60-file start is long enough to require an answer while partly open.
        if (count == 60) EXPECT_GT(work.answeredAmidOpens, 0u);
    }
}

// The window answers amid the opens, but a close asked for meanwhile (as a
// log-off or the updater asks) waits until they have all been opened: the
// session it writes holds every file.
TEST_F(ManyDocumentsTest, ACloseSentAmidTheOpensIsCarriedOutOnceTheyAreAllOpen) {
    const std::vector<std::string> names = Units(60);
    SetStartFiles(names);
    const std::string sessionPath = g_environment->folder->File("session.xml");
    ::DeleteFileA(sessionPath.c_str());
    std::atomic<HWND> window{nullptr}, client{nullptr};
    std::atomic<size_t> openWhenSent{0};
    std::atomic<bool> answered{false};
    CThread closer;
    // Watches the child count every millisecond. It sends one WM_CLOSE when between 1 and
    // names.size() − 1 children exist, then exits.
    closer.Start([&] {
        const DWORD until = ::GetTickCount() + 120000;
        while (::GetTickCount() < until) {
            const size_t open = client ? ChildCount(client) : 0;
            if (open > 0 && open < names.size()) {
                openWhenSent = open;
                DWORD_PTR answer = 0;
                answered = ::SendMessageTimeoutA(window, WM_CLOSE, 0, 0, SMTO_NORMAL, 60000, &answer) != 0;
                return;
            }
            ::Sleep(1);
        }
    });
    CMainFrame& frame = StartFrame(false);
    const HWND frameWindow = frame.m_hWnd;
    client = frame.MdiClientWindow();
    window = frameWindow;
    // The frame must destroy itself within 120 s. The pump runs until the closer thread has ended.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !::IsWindow(frameWindow); }, 120000));
    while (!closer.Ended()) PumpMessagesFor(10);
    ASSERT_GT(openWhenSent.load(), 0u) << "sent while the files opened";
    EXPECT_TRUE(answered);
    Session written;
    ASSERT_TRUE(ReadSessionFile(sessionPath, written));
    std::vector<std::string> paths;
    for (const SessionEntry& entry : written.files) paths.push_back(entry.path);
    // The session written by that close lists all 60 files, in the order named.
    EXPECT_EQ(paths, names);
    ::DeleteFileA(sessionPath.c_str());
}

TEST_F(OpenDocumentTest, ABinaryFileHeldOpenForWritingOpensInTheHexView) {
    CMainFrame& frame = StartFrame();
    m_files.Write("held.bin", std::string(64, '\0'));
    // The writer shares read and write, so the editor can still read the file. Its 64 NULs open in
    // hex without any box.
    UniqueHandle writer(::CreateFileA(m_files.File("held.bin").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    CDocumentFrame* document = frame.OpenDocument(m_files.File("held.bin").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document) << (m_boxes.Texts().empty() ? "" : m_boxes.Texts()[0]);
    EXPECT_EQ(document->Describe().kind, DocumentKind::Hex);
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(OpenDocumentTest, ReloadingAFileThatIsGoneOrLockedSaysWhyAndKeepsTheText) {
    CMainFrame& frame = StartFrame();
    const struct {
        const char* name;
        bool deleted;  // else held open by another program without sharing
    } rows[] = {{"gone.txt", true}, {"locked.txt", false}};
    for (const auto& row : rows) {
        m_files.Write(row.name, "kept");
        CDocumentFrame* document = frame.OpenDocument(m_files.File(row.name).c_str(), kEncodingDefault, false);
        ASSERT_TRUE(document && document->GetEditor()) << row.name;
        ASSERT_TRUE(WaitForCtags(frame)) << row.name;
        UniqueHandle holder;
        // A file is either deleted or held with no sharing. The reload then shows one box naming
        // the path, and the editor's text stays "kept".
        if (row.deleted) ::DeleteFileA(m_files.File(row.name).c_str());
        else holder.reset(::CreateFileA(m_files.File(row.name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        m_boxes.Clear();
        ::SendMessageA(*document, WM_COMMAND, ID_FILE_RELOAD, 0);
        ASSERT_EQ(m_boxes.Texts().size(), 1u) << row.name;
        EXPECT_NE(m_boxes.Texts()[0].find(m_files.File(row.name)), std::string::npos);
        EXPECT_EQ(document->GetEditor()->Component().GetText(), "kept") << row.name;
    }
}

TEST_F(OpenDocumentTest, APathLongerThanItsBuffersIsRefusedWholeAndNothingIsWrittenElsewhere) {
    ASSERT_EQ(936u, ::GetACP()) << "the lengths are counted in code page 936";
    CMainFrame& frame = StartFrame();
    // Two files whose names differ only past byte 259: a cut would make them one.
    std::wstring zhong(70, L'\u4E2D');
    std::wstring folder = ToWide(m_files.Path()) + L"\\" + zhong;
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    std::vector<std::string> paths;
    for (const wchar_t* tail : {L"\u6587a.txt", L"\u6587b.txt"}) {
        std::wstring path = folder + L"\\" + zhong + tail;
        UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(file);
        paths.push_back(ToAnsi(path));
        ASSERT_GT(paths.back().size(), 275u);
    }
    for (const std::string& path : paths) {
        m_boxes.Clear();
        // Each path is refused with one box naming it in full, and no window opens.
        EXPECT_EQ(frame.OpenDocument(path.c_str(), kEncodingDefault, true), nullptr);
        ASSERT_EQ(m_boxes.Texts().size(), 1u);
        EXPECT_NE(m_boxes.Texts()[0].find(path), std::string::npos) << "the message names the whole path";
    }
    EXPECT_TRUE(frame.DocumentWindows().empty());
    EXPECT_EQ(frame.RecentFiles().Count(), 0);
    // Only the two files made here exist in the folder, so neither open created a file under a
    // shorter name.
    WIN32_FIND_DATAW found{};
    int files = 0;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = ::FindNextFileW(search, &found))
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
    if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
    EXPECT_EQ(files, 2);
    for (const std::string& path : paths) ::DeleteFileW(ToWide(path).c_str());
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace
