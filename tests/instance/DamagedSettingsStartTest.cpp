// The real editor over settings files as users and other programs leave
// them: damaged ones are told in one message at start, the files it writes
// back are kept aside and written anew at exit, and a file that cannot be
// written at exit is told with the system's reason; a missing ini starts as
// the shipped one would, and a session written with a byte-order mark
// restores.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <SciLexer.h>
#include <scintilla/Scintilla.h>

#include "ProgramProcess.h"
#include "SessionFile.h"
#include "TempFolder.h"

namespace {

const std::string kRandom("\x8F\x00\x13<Tarnwick>\x00\xFF\xFE\x01=\x9C\x00", 16);
const char kIni[] = "[EDITOR]\r\nEditorMask=0\r\n[SEARCH]\r\nFindText=abc\r\n";

class DamagedSettingsStart : public ::testing::Test {
protected:
    void SetUp() override {
        exe = folder.File("Tarnwick.exe");
        ASSERT_TRUE(::CopyFileA((BuildFolder() + "\\Tarnwick.exe").c_str(), exe.c_str(), FALSE));
        ASSERT_TRUE(::CreateDirectoryA(folder.File("language").c_str(), nullptr));
        folder.Write("language\\root.properties", "import cpp\r\n");
        folder.Write("language\\cpp.properties", "file.patterns.cpp=*.c\r\n");
    }
    bool Exists(const std::string& name) const {
        return ::GetFileAttributesA(folder.File(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // Starts the editor and answers the message boxes that come before its
    // frame is closed and after; their texts, in order.
    void RunOnce(std::vector<std::string>& atStart, std::vector<std::string>& atExit) {
        ProgramProcess editor;
        ASSERT_TRUE(editor.Start(exe, "", folder.Path()));
        HWND frame = editor.WaitForMainWindow(20000);
        ASSERT_TRUE(frame);
        for (std::string text; !(text = editor.DismissMessageBox(5000)).empty();) atStart.push_back(text);
        ::PostMessageA(frame, WM_CLOSE, 0, 0);
        for (std::string text; !(text = editor.DismissMessageBox(15000)).empty();) atExit.push_back(text);
        EXPECT_EQ(0, editor.WaitForExit(20000));
    }

    TempFolder folder;
    std::string exe;
};

TEST_F(DamagedSettingsStart, TheDamagedFilesAreToldOnceAndKeptFromTheExitWrites) {
    const std::string truncatedSession = "<Tarnwick><session index=\"0\"><file>C:\\a.tx";
    folder.Write("tarnwick.ini", kRandom);
    folder.Write("session.xml", truncatedSession);
    folder.Write("keymap.key", "");
    ASSERT_TRUE(::CreateDirectoryA(folder.File("default.ui").c_str(), nullptr));
    folder.Write("language\\cpp.properties", kRandom);

    std::vector<std::string> atStart, atExit;
    RunOnce(atStart, atExit);
    ASSERT_EQ(atStart.size(), 1u) << "one message for them all";
    for (const char* name : {"tarnwick.ini", "session.xml", "keymap.key", "default.ui", "language\\cpp.properties"})
        EXPECT_NE(atStart[0].find(folder.File(name)), std::string::npos) << name << " in:\n" << atStart[0];
    EXPECT_EQ(atStart[0].find("root.properties"), std::string::npos);
    EXPECT_TRUE(atExit.empty()) << atExit[0];

    // What the damaged files held is still there, beside them.
    EXPECT_EQ(folder.Read("tarnwick.ini.damaged"), kRandom);
    EXPECT_EQ(folder.Read("session.xml.damaged"), truncatedSession);
    EXPECT_TRUE(Exists("keymap.key.damaged"));
    EXPECT_TRUE(::GetFileAttributesA(folder.File("default.ui.damaged").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // The language file is the user's to mend; the editor never writes it.
    EXPECT_EQ(folder.Read("language\\cpp.properties"), kRandom);
    // And the exit wrote good files in their place.
    Session session;
    EXPECT_TRUE(ReadSessionFile(folder.File("session.xml"), session));
    // The defaults, which are the shipped ini's.
    EXPECT_NE(folder.Read("tarnwick.ini").find("EditorMask=35328"), std::string::npos);
    EXPECT_NE(::GetFileAttributesA(folder.File("default.ui").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

    // Mended, the next start has nothing to tell and keeps nothing more aside.
    folder.Write("language\\cpp.properties", "file.patterns.cpp=*.c\r\n");
    atStart.clear();
    atExit.clear();
    RunOnce(atStart, atExit);
    EXPECT_TRUE(atStart.empty()) << atStart[0];
    EXPECT_TRUE(atExit.empty()) << atExit[0];
    EXPECT_FALSE(Exists("session.xml.damaged2"));
    EXPECT_FALSE(Exists("tarnwick.ini.damaged2"));
}

// Held open by another program from after the start to the end: each
// write at exit fails, and each is told with the system's reason.
TEST_F(DamagedSettingsStart, FilesThatCannotBeWrittenAtExitAreToldWithTheSystemsReason) {
    folder.Write("tarnwick.ini", kIni);
    Session empty;
    const std::string session = SessionToXml(empty);
    folder.Write("session.xml", session);
    folder.Write("default.ui", "");

    ProgramProcess editor;
    ASSERT_TRUE(editor.Start(exe, "", folder.Path()));
    HWND frame = editor.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(editor.DismissMessageBox(3000), "") << "nothing is damaged";
    const std::string layout = folder.Read("default.ui");
    std::vector<HANDLE> held;
    for (const char* name : {"session.xml", "default.ui", "tarnwick.ini"}) {
        held.push_back(::CreateFileA(folder.File(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE) << name;
    }
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    std::vector<std::string> atExit;
    for (std::string text; !(text = editor.DismissMessageBox(15000)).empty();) atExit.push_back(text);
    EXPECT_EQ(0, editor.WaitForExit(20000));
    for (HANDLE file : held) ::CloseHandle(file);

    ASSERT_EQ(atExit.size(), 3u);
    const char* order[] = {"session.xml", "default.ui", "tarnwick.ini"};
    // The system's reason after the name: a write refused (the move over
    // the held file) or a file in use (its own open).
    const auto systemText = [](DWORD error) {
        char text[512] = {};
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                         sizeof(text), nullptr);
        std::string line = text;
        return line.substr(0, line.find_first_of("\r\n"));
    };
    for (size_t i = 0; i < atExit.size(); ++i) {
        EXPECT_NE(atExit[i].find(folder.File(order[i])), std::string::npos) << atExit[i];
        const std::string reason = atExit[i].substr(atExit[i].rfind('\n') + 1);
        EXPECT_TRUE(reason == systemText(ERROR_ACCESS_DENIED) || reason == systemText(ERROR_SHARING_VIOLATION))
            << atExit[i];
    }
    // Nothing was lost or half written.
    EXPECT_EQ(folder.Read("session.xml"), session);
    EXPECT_EQ(folder.Read("default.ui"), layout);
    EXPECT_EQ(folder.Read("tarnwick.ini"), kIni);
}

// The editing view of the program's one document: its "languagewnd" window.
HWND DocumentView(HWND frame) {
    HWND client = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
    HWND document = client ? ::GetWindow(client, GW_CHILD) : nullptr;
    return document ? ::FindWindowExA(document, nullptr, "languagewnd", nullptr) : nullptr;
}

// The shipped language files, as a first start finds them.
void CopyShippedLanguage(const TempFolder& folder) {
    for (const char* name : {"root.properties", "cpp.properties"}) {
        const std::string shipped = std::string(TW_LANGUAGE_DIR) + "\\" + name;
        ASSERT_TRUE(::CopyFileA(shipped.c_str(), folder.File(std::string("language\\") + name).c_str(), FALSE)) << name;
    }
}

TEST_F(DamagedSettingsStart, WithoutAnIniACppFileIsHighlightedAndStaysSoAfterExit) {
    CopyShippedLanguage(folder);
    folder.Write("main.cpp", "int main() { return 0; }\r\n");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start ? "the start after" : "without an ini");
        ProgramProcess editor;
        ASSERT_TRUE(editor.Start(exe, "\"" + folder.File("main.cpp") + "\"", folder.Path()));
        HWND frame = editor.WaitForMainWindow(20000);
        ASSERT_TRUE(frame);
        HWND view = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (view = DocumentView(frame)) != nullptr; }, 10000));
        EXPECT_EQ(SCLEX_CPP, ::SendMessageA(view, SCI_GETLEXER, 0, 0));
        ::SendMessageA(view, SCI_COLOURISE, 0, -1);
        EXPECT_NE(0, ::SendMessageA(view, SCI_GETSTYLEAT, 0, 0)) << "\"int\" is styled";
        EXPECT_GT(::SendMessageA(view, SCI_GETMARGINWIDTHN, 0, 0), 0) << "line numbers";
        EXPECT_EQ(editor.DismissMessageBox(500), "");
        ::PostMessageA(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, editor.WaitForExit(20000));
        EXPECT_NE(folder.Read("tarnwick.ini").find("EditorMask=35328"), std::string::npos);
    }
}

// Language files that import each other twice per level: the start stops
// applying them at the cap, at once, and says so.
TEST_F(DamagedSettingsStart, ImportsPastTheCapAreToldAtStart) {
    folder.Write("language\\root.properties", "import f0\r\n");
    for (int i = 0; i < 30; ++i) {
        const std::string next = "import f" + std::to_string(i + 1) + "\r\n";
        folder.Write("language\\f" + std::to_string(i) + ".properties", next + "k=1\r\n" + next);
    }
    folder.Write("language\\f30.properties", "k=1\r\n");
    std::vector<std::string> atStart, atExit;
    RunOnce(atStart, atExit);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_NE(atStart[0].find(folder.File("language\\root.properties")), std::string::npos) << atStart[0];
    EXPECT_NE(atStart[0].find("1000"), std::string::npos) << atStart[0];
}

TEST_F(DamagedSettingsStart, ASessionWrittenWithAByteOrderMarkRestoresItsDocument) {
    folder.Write("a.txt", "a");
    folder.Write("session.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tarnwick>\r\n"
                                "  <session index=\"0\">\r\n    <file>" + folder.File("a.txt") +
                                    "</file>\r\n  </session>\r\n</Tarnwick>\r\n");
    ProgramProcess editor;
    ASSERT_TRUE(editor.Start(exe, "", folder.Path()));
    HWND frame = editor.WaitForMainWindow(20000);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(WaitUntil([&] { return DocumentTitles(frame) == std::vector<std::string>{"a.txt"}; }, 10000));
    EXPECT_EQ(editor.DismissMessageBox(500), "") << "nothing is damaged";
    ::PostMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, editor.WaitForExit(20000));
    EXPECT_FALSE(Exists("session.xml.damaged"));
}

}  // namespace
