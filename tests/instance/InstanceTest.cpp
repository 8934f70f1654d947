// Two real editor processes: the hand-over of a later start's command line
// to the running instance (also one that does not answer for a while, and
// names that cannot be opened), the several-instances option, the close
// request of the updater, what a normal exit writes back to the ini, and the
// session entries that cannot be opened at start.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ForwardedFileList.h"
#include "ProgramProcess.h"
#include "ResourceText.h"
#include "SessionFile.h"
#include "TempFolder.h"

namespace {

// Builds the ini text with CRLF line ends, and only EditorMask varies. The other keys have fixed
// values that the exit test later looks for line by line: mask 4 gives "EditorMask=4\r\n", and
// FindText, SearchMask and USER must come back unchanged.
std::string FixtureIni(unsigned mask) {
    return "[EDITOR]\r\nEditorMask=" + std::to_string(mask) +
           "\r\nTabSize=8\r\n[SEARCH]\r\nFindText=abc\r\nSearchMask=5\r\n[USER]\r\nUSER=me\r\n";
}

// A program folder holding a copy of the editor and its ini.
class ProgramFolder {
public:
    // Copies the built editor out of BuildFolder into a new temporary folder and writes
    // tarnwick.ini beside it. ProgramProcess::Start later copies dovari.dll next to any such copy
    // that lies outside the build folder.
    explicit ProgramFolder(unsigned mask) {
        std::string source = BuildFolder() + "\\Tarnwick.exe";
        exe = folder.File("Tarnwick.exe");
        ::CopyFileA(source.c_str(), exe.c_str(), FALSE);
        folder.Write("tarnwick.ini", FixtureIni(mask));
    }
    // Reads the whole ini back, so that a test can compare its text byte for byte before and after
    // a start.
    std::string Ini() const { return folder.Read("tarnwick.ini"); }

    TempFolder folder;
    std::string exe;
};

// Linear search with exact string equality. With EditorMask 4 a document title is the full path,
// so the item must be the full path of the file.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// RegisterWindowMessage returns the same value in every process that registers the same string, so
// the test and the editor agree on this message. Its wParam chooses the action: 1 is read by the
// fake instance as a hand-over, and 2 is sent as the updater's close request.
UINT InstanceMessage() { return ::RegisterWindowMessageA("Tarnwick"); }

TEST(InstanceHandOver, ASecondStartHandsItsFilesOverAndLeavesTheIniAlone) {
    // EditorMask bit 2: document titles are full paths.
    ProgramFolder program(4);
    TempFolder work;
    work.Write("rel.txt", "hello");
    work.Write("own.txt", "mine");

    ProgramProcess first;
    // The first instance opens its own arguments, switches included.
    ASSERT_TRUE(first.Start(program.exe, "-x \"" + work.File("own.txt") + "\"", program.folder.Path()));
    HWND frame = first.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(WaitUntil([&] { return Contains(DocumentTitles(frame), work.File("own.txt")); }, 10000));
    // The switch is opened too, as a file that does not exist, and told.
    EXPECT_NE(std::string::npos, first.DismissMessageBox(10000).find("-x"));

    // The ini is read before the second start, so any write by the second instance shows as a
    // difference.
    std::string iniBefore = program.Ini();
    ProgramProcess second;
    // The relative name rel.txt is given with work as the working folder. The first instance must
    // show it as work's full path, so the name is resolved against the later start's folder.
    ASSERT_TRUE(second.Start(program.exe, "rel.txt /switch", work.Path()));
    EXPECT_EQ(0, second.WaitForExit(20000));
    EXPECT_EQ(iniBefore, program.Ini()) << "a second instance never writes the ini";
    EXPECT_TRUE(WaitUntil([&] { return Contains(DocumentTitles(frame), work.File("rel.txt")); }, 10000));

    // Without arguments a later start only brings the first to the front.
    size_t documents = DocumentTitles(frame).size();
    ProgramProcess third;
    ASSERT_TRUE(third.Start(program.exe, "", work.Path()));
    EXPECT_EQ(0, third.WaitForExit(20000));
    EXPECT_EQ(documents, DocumentTitles(frame).size());

    // A normal exit writes the search state and "EditorMask" back.
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, first.WaitForExit(20000));
    std::string after = program.Ini();
    // ReplaceText was never in the fixture, so finding it shows that the exit writes the search
    // keys out rather than keeping the old text.
    EXPECT_NE(std::string::npos, after.find("EditorMask=4\r\n"));
    EXPECT_NE(std::string::npos, after.find("FindText=abc\r\n"));
    EXPECT_NE(std::string::npos, after.find("ReplaceText=\r\n"));
    EXPECT_NE(std::string::npos, after.find("SearchMask=5\r\n"));
    EXPECT_NE(std::string::npos, after.find("USER=me\r\n"));
}

TEST(InstanceHandOver, EveryNameOfALongListReachesTheRunningEditor) {
    ProgramFolder program(4);  // full paths as document titles
    TempFolder work;
    std::string arguments;
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) {
        char name[8];
        // The buffer of 8 holds "h01" to "h20" and the NUL. Each file contains its own name, and
        // the names are joined by single spaces without quotes because none of them holds a space.
        snprintf(name, sizeof(name), "h%02d", i);
        work.Write(name, name);
        arguments += std::string(arguments.empty() ? "" : " ") + name;
        expected.push_back(work.File(name));
    }
    ProgramProcess first;
    ASSERT_TRUE(first.Start(program.exe, "", program.folder.Path()));
    HWND frame = first.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    ProgramProcess second;
    ASSERT_TRUE(second.Start(program.exe, arguments, work.Path()));
    EXPECT_EQ(0, second.WaitForExit(60000));
    // The test waits only for the count and then checks each path by membership, so the order in
    // which the documents open does not matter.
    EXPECT_TRUE(WaitUntil([&] { return DocumentTitles(frame).size() >= expected.size(); }, 20000));
    std::vector<std::string> titles = DocumentTitles(frame);
    for (const std::string& path : expected) EXPECT_TRUE(Contains(titles, path)) << path;
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, first.WaitForExit(20000));
}

// Plays a first instance that is slow to answer the first hand-over: the
// later start must keep the shared block until an answer comes. Every path
// read from the block is recorded once.
class FakeFirstInstance {
public:
    // The window procedure is static, so the per-test state is static too and is reset here.
    // CreateMutex sets ERROR_ALREADY_EXISTS when another process already holds the name, and that
    // is what makes Ready false. The class name is the one WaitForMainWindow looks for by default.
    explicit FakeFirstInstance(DWORD firstDelayMs) {
        s_firstDelayMs = firstDelayMs;
        s_calls = 0;
        s_received.clear();
        m_mutex = ::CreateMutexA(nullptr, FALSE, "Tarnwick");
        m_alone = ::GetLastError() != ERROR_ALREADY_EXISTS;
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "CMainFrame";
        ::RegisterClassA(&wc);
        m_window = ::CreateWindowA("CMainFrame", "fake", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    }
    // The window is destroyed before its class is unregistered, because a class that still has
    // windows cannot be unregistered. Closing the mutex last gives up its name.
    ~FakeFirstInstance() {
        ::DestroyWindow(m_window);
        ::UnregisterClassA("CMainFrame", ::GetModuleHandleA(nullptr));
        ::CloseHandle(m_mutex);
    }
    // False when an editor runs beside the test.
    bool Ready() const { return m_alone && m_window; }
    // Paths are kept in the order of their first arrival. A path that arrives again in a later
    // hand-over is not added twice.
    static const std::vector<std::string>& Received() { return s_received; }

private:
    // Only the registered message with wParam 1 is handled, and everything else goes to
    // DefWindowProc. lParam is passed to ParseForwardedFileList as its length argument. If the
    // mapping or the view cannot be opened, nothing is recorded, yet the call still answers 0.
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
        if (msg != InstanceMessage() || w != 1) return ::DefWindowProcA(hWnd, msg, w, l);
        // The post-increment makes only the first call sleep. In the 13000 row the first answer is
        // delayed by 13 s, and every later call reads at once.
        if (s_calls++ == 0) ::Sleep(s_firstDelayMs);
        HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "Tarnwick_IFM");
        if (mapping) {
            const char* view = (const char*)::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
            if (view)
                for (const std::string& path : ParseForwardedFileList(view, kForwardBlockSize, (size_t)l))
                    if (!Contains(s_received, path)) s_received.push_back(path);
            if (view) ::UnmapViewOfFile(view);
            ::CloseHandle(mapping);
        }
        return 0;
    }

    // These are static inline so that the static Proc can reach them without an instance pointer.
    static inline DWORD s_firstDelayMs = 0;
    static inline int s_calls = 0;
    static inline std::vector<std::string> s_received;
    HANDLE m_mutex = nullptr;
    bool m_alone = false;
    HWND m_window = nullptr;
};

TEST(InstanceHandOver, AFirstInstanceSlowOrBusyPastOneWaitStillGetsTheNames) {
    const struct {
        DWORD firstDelayMs;  // 13 s: longer than the later start waits for one answer
        std::vector<std::string> names;
    } rows[] = {{2000, {"a.txt"}}, {13000, {"a.txt", "b.txt"}}};
    for (const auto& row : rows) {
        // A new fake is made for each row, before the program starts. The mutex and window
        // therefore exist before the later start looks for them, and the recorded names of the
        // previous row are cleared.
        FakeFirstInstance first(row.firstDelayMs);
        ASSERT_TRUE(first.Ready()) << "no editor may run beside this test";
        ProgramFolder program(0);
        TempFolder work;
        std::string arguments;
        std::vector<std::string> expected;
        for (const std::string& name : row.names) {
            arguments += (arguments.empty() ? "" : " ") + name;
            expected.push_back(work.File(name));
        }
        ProgramProcess second;
        ASSERT_TRUE(second.Start(program.exe, arguments, work.Path()));
        EXPECT_EQ(0, second.WaitForExit(90000)) << row.firstDelayMs;
        // The vectors are compared as a whole: the order, the count and the full paths in work
        // must all match. Because Received drops repeats, a name sent again after a time-out is
        // still counted once.
        EXPECT_EQ(expected, FakeFirstInstance::Received()) << row.firstDelayMs;
        // With a time-out of 0, WaitUntil checks once. The process has already ended, so no main
        // window can be found.
        EXPECT_EQ(nullptr, second.WaitForMainWindow(0)) << "handed over, not opened by the later start";
    }
}

TEST(InstanceHandOver, TwoLaterStartsWhileTheEditorDoesNotAnswerBothHaveTheirNamesOpened) {
    ProgramFolder program(4);  // full paths as document titles
    TempFolder work;
    std::vector<std::string> expected;
    for (const char* name : {"b1.txt", "b2.txt", "c1.txt", "c2.txt"}) {
        work.Write(name, name);
        expected.push_back(work.File(name));
    }
    ProgramProcess first;
    ASSERT_TRUE(first.Start(program.exe, "", program.folder.Path()));
    HWND frame = first.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    // The editor's loop stands still for 15 s; one start comes at once,
    // another 3 s later. Both write the one shared block.
    first.Suspend();
    // The tick count is taken right after the suspend, so that the resume comes 15 s after the
    // editor stopped, whatever the two starts cost.
    const DWORD stopped = ::GetTickCount();
    ProgramProcess b, c;
    ASSERT_TRUE(b.Start(program.exe, "b1.txt b2.txt", work.Path()));
    // This thread keeps pumping messages during the 3 s gap instead of sleeping.
    PumpMessagesFor(3000);
    ASSERT_TRUE(c.Start(program.exe, "c1.txt c2.txt", work.Path()));
    WaitUntil([&] { return ::GetTickCount() - stopped >= 15000; }, 20000);
    first.Resume();
    EXPECT_EQ(0, b.WaitForExit(60000));
    EXPECT_EQ(0, c.WaitForExit(60000));
    EXPECT_TRUE(WaitUntil([&] { return DocumentTitles(frame).size() >= expected.size(); }, 20000));
    std::vector<std::string> titles = DocumentTitles(frame);
    for (const std::string& path : expected) EXPECT_TRUE(Contains(titles, path)) << path;
    // An exact count of four also shows that no name was opened twice, even though both starts
    // wrote the same block.
    EXPECT_EQ(expected.size(), titles.size());
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, first.WaitForExit(20000));
}

TEST(InstanceHandOver, AMissingNameHandedOverGivesOneBoxAndTheSenderEnds) {
    ProgramFolder program(4);
    TempFolder work;
    ProgramProcess first;
    ASSERT_TRUE(first.Start(program.exe, "", program.folder.Path()));
    HWND frame = first.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    ProgramProcess second;
    ASSERT_TRUE(second.Start(program.exe, "missing.txt", work.Path()));
    // Answered before the open, so the box does not hold the sender.
    EXPECT_EQ(0, second.WaitForExit(15000));
    // After the first box shows, the test pumps for another second and then requires exactly one
    // box. A second box arriving late would therefore be counted.
    EXPECT_TRUE(WaitUntil([&] { return first.CountMessageBoxes() > 0; }, 10000));
    PumpMessagesFor(1000);
    EXPECT_EQ(1, first.CountMessageBoxes());
    EXPECT_EQ(nullptr, second.WaitForMainWindow(0));
    // The box names the full path in work, so the missing name was resolved against the sender's
    // folder before it was opened.
    EXPECT_NE(std::string::npos, first.DismissMessageBox(1000).find(work.File("missing.txt")));
    PumpMessagesFor(1000);
    EXPECT_EQ(0, first.CountMessageBoxes());
    EXPECT_TRUE(DocumentTitles(frame).empty());
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, first.WaitForExit(20000));
}

// Names a later start cannot hand over (too long for the block and for the
// editor, or not spelled by the code page, 936 here) it tells itself and
// ends; a first start tells them in its own window.
TEST(InstanceHandOver, NamesThatCannotBeHandedOverAreToldWithTheirReason) {
    // The long name has 270 characters, which is beyond MAX_PATH. Its reason is matched on the
    // first four characters of the system's text for ERROR_FILENAME_EXCED_RANGE. The two rows with
    // running set to true hand over, and the other two are first starts.
    const std::wstring longName(270, L'l');
    const struct {
        bool running;          // an editor runs: the start hands over
        std::wstring argument;
        std::wstring reason;   // a part of the reason
    } rows[] = {
        {true, longName, ToWide(SystemErrorText(ERROR_FILENAME_EXCED_RANGE)).substr(0, 4)},
        {true, L"\uD55C\uAE00.txt", L"936"},
        {false, L"\u0151.txt", L"936"},
        {false, L"\U0001F600.txt", L"936"},
    };
    for (const auto& row : rows) {
        ProgramFolder program(4);
        TempFolder work;
        ProgramProcess first;
        HWND frame = nullptr;
        if (row.running) {
            ASSERT_TRUE(first.Start(program.exe, "", program.folder.Path()));
            ASSERT_TRUE(frame = first.WaitForMainWindow(20000));
        }
        ProgramProcess start;
        // The argument is quoted whole, so that it reaches the editor as one argument.
        ASSERT_TRUE(start.Start(program.exe, L"\"" + row.argument + L"\"", work.Path()));
        // In both cases the box belongs to the start process, not to the running editor.
        const std::wstring text = start.DismissMessageBoxWide(20000);
        EXPECT_NE(std::wstring::npos, text.find(row.argument)) << ToAnsi(text);
        EXPECT_NE(std::wstring::npos, text.find(row.reason)) << ToAnsi(text);
        if (row.running) {
            EXPECT_EQ(0, start.WaitForExit(10000));
            // The running editor shows no box and opens nothing, because the name never reached
            // it.
            EXPECT_EQ(0, first.CountMessageBoxes());
            EXPECT_TRUE(DocumentTitles(frame).empty());
            ::PostMessageA(frame, WM_CLOSE, 0, 0);
            EXPECT_EQ(0, first.WaitForExit(20000));
        } else {
            // A first start goes on to its own main frame after the box, with no document open.
            HWND own = start.WaitForMainWindow(10000);
            ASSERT_TRUE(own);
            EXPECT_TRUE(DocumentTitles(own).empty());
            ::PostMessageA(own, WM_CLOSE, 0, 0);
            EXPECT_EQ(0, start.WaitForExit(20000));
        }
    }
}

TEST(InstanceSession, EntriesThatCannotBeOpenedAreToldOnceAndKeptUnlessDropped) {
    for (const bool drop : {false, true}) {
        ProgramFolder program(4);
        TempFolder work;
        work.Write("here.txt", "here");
        ::CreateDirectoryA(work.File("folder").c_str(), nullptr);
        Session session;
        for (const std::string& path : {work.File("here.txt"), work.File("gone1.txt"), work.File("gone2.txt"),
                                        work.File("CON"), work.File("folder"), "C:\\" + std::string(300, 'l')}) {
            SessionEntry entry;
            entry.path = path;
            session.files.push_back(entry);
        }
        // Entry 1 carries view state and mark 4, so keeping the entry must also keep its extra
        // data.
        session.files[1].hasViewState = true;
        session.files[1].marks = {4};
        ASSERT_TRUE(WriteSessionFile(program.folder.File("session.xml"), session));

        ProgramProcess editor;
        ASSERT_TRUE(editor.Start(program.exe, "", program.folder.Path()));
        // IDYES drops the failing entries and IDNO keeps them. The one box must name every entry
        // from index 1 on.
        const std::string text = editor.DismissMessageBox(20000, drop ? IDYES : IDNO);
        for (size_t i = 1; i < session.files.size(); ++i)
            EXPECT_NE(std::string::npos, text.find(session.files[i].path)) << session.files[i].path;
        HWND frame = editor.WaitForMainWindow(10000);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(WaitUntil([&] { return Contains(DocumentTitles(frame), work.File("here.txt")); }, 10000));
        PumpMessagesFor(500);
        // After half a second more there is no further box, so all the failures were told in a
        // single message.
        EXPECT_EQ(0, editor.CountMessageBoxes()) << "one message";
        ::PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, editor.WaitForExit(20000));

        Session written;
        ASSERT_TRUE(ReadSessionFile(program.folder.File("session.xml"), written));
        std::vector<std::string> paths;
        for (const SessionEntry& entry : written.files) paths.push_back(entry.path);
        std::vector<std::string> expected{work.File("here.txt")};
        if (!drop)
            for (size_t i = 1; i < session.files.size(); ++i) expected.push_back(session.files[i].path);
        EXPECT_EQ(expected, paths) << drop;
        // The size guard lets a short list fail on the comparison above instead of indexing past
        // its end.
        if (!drop && written.files.size() > 1) {
            EXPECT_EQ(std::vector<int>{4}, written.files[1].marks);
        }
    }
}

// Checking 10000 missing entries takes time, which is why the window and the question get waits of
// 60 s and 120 s.
TEST(InstanceSession, AMainWindowClosedUnderTheQuestionAboutThousandsOfMissingEntriesKeepsThemAndEndsAtOnce) {
    ProgramFolder program(4);
    Session session;
    for (int i = 0; i < 10000; ++i) {
        SessionEntry entry;
        entry.path = "C:\\gone\\entry" + std::to_string(i) + ".txt";
        session.files.push_back(entry);
    }
    ASSERT_TRUE(WriteSessionFile(program.folder.File("session.xml"), session));

    ProgramProcess editor;
    ASSERT_TRUE(editor.Start(program.exe, "", program.folder.Path()));
    HWND frame = editor.WaitForMainWindow(60000);
    ASSERT_TRUE(frame);
    // The question whether to drop them is up: the window closes instead.
    ASSERT_TRUE(WaitUntil([&] { return editor.CountMessageBoxes() > 0; }, 120000));
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(frame); }, 60000));
    // The process ends with its window, however many names it held.
    EXPECT_EQ(0, editor.WaitForExit(10000));

    Session written;
    ASSERT_TRUE(ReadSessionFile(program.folder.File("session.xml"), written));
    // This is an ASSERT, so an empty written list stops the test before back() is called on it.
    ASSERT_EQ(written.files.size(), session.files.size()) << "none dropped without the user's answer";
    EXPECT_EQ(written.files.back().path, session.files.back().path);
}

TEST(InstanceHandOver, WithSeveralInstancesAllowedEveryStartIsFull) {
    // EditorMask bit 0 allows several instances. Both starts share one program folder and ini, and
    // each must get a frame of its own.
    ProgramFolder program(1);
    ProgramProcess first, second;
    ASSERT_TRUE(first.Start(program.exe, "", program.folder.Path()));
    HWND firstFrame = first.WaitForMainWindow(20000);
    ASSERT_TRUE(firstFrame);
    ASSERT_TRUE(second.Start(program.exe, "", program.folder.Path()));
    HWND secondFrame = second.WaitForMainWindow(20000);
    ASSERT_TRUE(secondFrame);
    EXPECT_NE(firstFrame, secondFrame);
    ::PostMessageA(secondFrame, WM_CLOSE, 0, 0);
    ::PostMessageA(firstFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, second.WaitForExit(20000));
    EXPECT_EQ(0, first.WaitForExit(20000));
}

TEST(InstanceHandOver, TheUpdatersCloseRequestEndsAnUnmodifiedEditor) {
    ProgramFolder program(0);
    ProgramProcess editor;
    ASSERT_TRUE(editor.Start(program.exe, "", program.folder.Path()));
    HWND frame = editor.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutA(frame, InstanceMessage(), 2, 0, SMTO_ABORTIFHUNG, 10000, &answer);
    EXPECT_EQ(0, editor.WaitForExit(20000));
}

}  // namespace
