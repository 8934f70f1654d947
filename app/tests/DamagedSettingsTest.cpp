// Which settings files count as damaged at start, and where they are put
// aside: every kind with its unreadable, random, empty and folder forms,
// the absent file of a first start and the files the program ships.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "DamagedSettings.h"
#include "Keymap.h"
#include "SessionFile.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// Bytes no settings file holds: NULs among them, as in any random file.
const std::string kRandom("\x8F\x00\x13[EDITOR]\x00\xFF\xFE\x01=\x9C\x00", 14);

// A one-file session at index 0, written by SessionToXml itself, so the case follows whatever
// format it produces. The truncated case keeps its first 30 characters.
std::string ValidSession() {
    Session session;
    session.index = 0;
    SessionEntry entry;
    entry.path = "C:\\a.txt";
    session.files.push_back(entry);
    return SessionToXml(session);
}

// One binding, Ctrl+N for File New, encoded by EncodeKeymap. The truncated case keeps its first 7
// bytes.
std::string ValidKeymap() {
    const std::vector<uint8_t> bytes = EncodeKeymap({{ID_FILE_NEW, {{'N', kHotKeyCtrl}}}});
    return std::string(bytes.begin(), bytes.end());
}

struct Case {
    const char* what;
    SettingsFileKind kind;
    std::string content;
    bool damaged;
};

// An empty file counts as damage only for the session, key and properties kinds. Empty ini, layout
// and api files pass. A properties file holding nothing but a BOM, blank and whitespace lines, and
// comments is damaged, including a comment that a trailing backslash continues onto the next line.
// A single key after a 70000-character comment line passes, and so does a lone "if" line.
TEST(DamagedSettings, EachKindTellsDamageFromContentItCanRead) {
    const Case cases[] = {
        {"ini text", SettingsFileKind::Ini, "[EDITOR]\r\nEditorMask=1\r\n", false},
        {"empty ini", SettingsFileKind::Ini, "", false},
        {"UTF-16 ini", SettingsFileKind::Ini, std::string("\xFF\xFE[\0E\0]\0", 8), false},
        {"random ini", SettingsFileKind::Ini, kRandom, true},
        {"session", SettingsFileKind::Session, ValidSession(), false},
        {"empty session", SettingsFileKind::Session, "", true},
        {"truncated session", SettingsFileKind::Session, ValidSession().substr(0, 30), true},
        {"random session", SettingsFileKind::Session, kRandom, true},
        {"layout text", SettingsFileKind::Layout, "[MainWindow]\r\nplacement=2c 00\r\n", false},
        {"empty layout", SettingsFileKind::Layout, "", false},
        {"random layout", SettingsFileKind::Layout, kRandom, true},
        {"key file", SettingsFileKind::Keymap, ValidKeymap(), false},
        {"empty key file", SettingsFileKind::Keymap, "", true},
        {"truncated key file", SettingsFileKind::Keymap, ValidKeymap().substr(0, 7), true},
        {"properties", SettingsFileKind::Properties, "import cpp\r\nfile.patterns.cpp=*.c\r\n", false},
        {"empty properties", SettingsFileKind::Properties, "", true},
        {"properties of comments and blank lines", SettingsFileKind::Properties,
         "\xEF\xBB\xBF# the languages\r\n\r\n   \t\r\n  # indented\r\n# joined \\\r\nstill the comment\r\n", true},
        {"one key after a long comment", SettingsFileKind::Properties, "#" + std::string(70000, '-') + "\nk=1\n",
         false},
        {"an if alone", SettingsFileKind::Properties, "# c\r\nif PLAT_WIN\r\n", false},
        {"random properties", SettingsFileKind::Properties, kRandom, true},
        {"api", SettingsFileKind::Api, "printf(const char* format, ...)\r\n", false},
        {"empty api", SettingsFileKind::Api, "", false},
        {"random api", SettingsFileKind::Api, kRandom, true},
    };
    // One path is overwritten for each case. SettingsFileDamage returns a reason, and an empty
    // reason means the file is not damaged.
    TempFolder folder;
    for (const Case& c : cases) {
        folder.Write("file", c.content);
        EXPECT_EQ(c.damaged, !SettingsFileDamage(folder.File("file"), c.kind).empty()) << c.what;
    }
}

// An absent file passes for every kind, even when its parent folder is missing too. A folder
// standing at the path is damage for every kind.
TEST(DamagedSettings, AnAbsentFileIsAFirstStartAndAFolderInItsPlaceIsDamage) {
    TempFolder folder;
    ASSERT_TRUE(::CreateDirectoryA(folder.File("in the way").c_str(), nullptr));
    for (SettingsFileKind kind : {SettingsFileKind::Ini, SettingsFileKind::Session, SettingsFileKind::Layout,
                                  SettingsFileKind::Keymap, SettingsFileKind::Properties, SettingsFileKind::Api}) {
        EXPECT_EQ("", SettingsFileDamage(folder.File("absent"), kind));
        EXPECT_EQ("", SettingsFileDamage(folder.File("no folder\\absent"), kind));
        EXPECT_NE("", SettingsFileDamage(folder.File("in the way"), kind));
    }
}

// The shipped ini is copied into a scratch program folder, while the language folder is checked
// where it lies. Both existence checks make sure a clean result has actually looked at real files.
TEST(DamagedSettings, TheShippedFilesAreNotDamaged) {
    TempFolder program;
    ::CopyFileA(TW_SHIPPED_INI, program.File("tarnwick.ini").c_str(), FALSE);
    ASSERT_NE(::GetFileAttributesA(program.File("tarnwick.ini").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(::GetFileAttributesA(TW_LANGUAGE_DIR "/root.properties"), INVALID_FILE_ATTRIBUTES);
    const std::vector<DamagedSettingsFile> damaged = PutAsideDamagedSettings(program.Path(), TW_LANGUAGE_DIR);
    for (const DamagedSettingsFile& file : damaged) ADD_FAILURE() << file.path << ": " << file.reason;
}

// Six files are damaged: the random ini, root.properties and cpp.api, the cut-off session, the
// empty key file, and the folder named default.ui. cpp.properties holds a key and passes.
TEST(DamagedSettings, TheWrittenFilesArePutAsideAndTheLanguageFilesLeftInPlace) {
    TempFolder program;
    ASSERT_TRUE(::CreateDirectoryA(program.File("language").c_str(), nullptr));
    program.Write("tarnwick.ini", kRandom);
    program.Write("session.xml", "<Tarnwick><session index=\"0\"><file>C:\\a");
    program.Write("session.xml.damaged", "kept from an earlier start");
    program.Write("keymap.key", "");
    ASSERT_TRUE(::CreateDirectoryA(program.File("default.ui").c_str(), nullptr));
    program.Write("language\\root.properties", kRandom);
    program.Write("language\\cpp.properties", "keywords.$(file.patterns.cpp)=int\r\n");
    program.Write("language\\cpp.api", kRandom);

    const std::vector<DamagedSettingsFile> damaged = PutAsideDamagedSettings(program.Path(), program.File("language"));
    ASSERT_EQ(damaged.size(), 6u);
    // In the order the program reads them.
    const char* order[] = {"tarnwick.ini", "language\\root.properties", "language\\cpp.api",
                           "keymap.key", "default.ui", "session.xml"};
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(damaged[i].path, program.File(order[i]));
        EXPECT_FALSE(damaged[i].reason.empty()) << order[i];
    }
    EXPECT_EQ(damaged[0].keptAs, program.File("tarnwick.ini.damaged"));
    EXPECT_EQ(program.Read("tarnwick.ini.damaged"), kRandom);
    // The language files are never written: they stay where the user can mend them.
    EXPECT_EQ(damaged[1].keptAs, "");
    EXPECT_EQ(program.Read("language\\root.properties"), kRandom);
    EXPECT_EQ(damaged[3].keptAs, program.File("keymap.key.damaged"));
    // The damaged file is renamed rather than copied, so nothing remains at the original path.
    EXPECT_EQ(::GetFileAttributesA(program.File("keymap.key").c_str()), INVALID_FILE_ATTRIBUTES);
    // A folder in the way is put aside under the same .damaged name and stays a folder.
    EXPECT_TRUE(::GetFileAttributesA(program.File("default.ui.damaged").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    // An earlier copy is not overwritten.
    EXPECT_EQ(damaged[5].keptAs, program.File("session.xml.damaged2"));
    EXPECT_EQ(program.Read("session.xml.damaged"), "kept from an earlier start");
    EXPECT_EQ(program.Read("session.xml.damaged2"), "<Tarnwick><session index=\"0\"><file>C:\\a");

    // One message names each file and where it went.
    const std::string message = DamagedSettingsMessage(damaged);
    for (const DamagedSettingsFile& file : damaged) {
        EXPECT_NE(message.find(file.path), std::string::npos) << file.path;
        if (!file.keptAs.empty()) {
            EXPECT_NE(message.find(file.keptAs), std::string::npos) << file.keptAs;
        }
    }
    // With no damaged files there is nothing to say, so the message is empty.
    EXPECT_EQ(DamagedSettingsMessage({}), "");
    // Nothing is left to tell the next time.
    EXPECT_EQ(PutAsideDamagedSettings(program.Path(), program.File("language")).size(), 2u);
}

// A damaged file that could not be set aside (here another program holds it
// open without delete sharing, so it cannot be renamed) is not written at
// exit; the others are.
TEST(DamagedSettings, AFileThatCouldNotBeSetAsideIsLeftUnwrittenAtExit) {
    TempFolder program;
    ASSERT_TRUE(::CreateDirectoryA(program.File("language").c_str(), nullptr));
    program.Write("session.xml", kRandom);
    program.Write("default.ui", kRandom);
    // The handle shares reading and writing but not deletion, which makes the rename fail. Per the
    // order above, default.ui is reported first and session.xml second.
    HANDLE held = ::CreateFileA(program.File("session.xml").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::vector<DamagedSettingsFile> damaged = PutAsideDamagedSettings(program.Path(), program.File("language"));
    ::CloseHandle(held);
    ASSERT_EQ(damaged.size(), 2u);
    ASSERT_EQ(damaged[1].path, program.File("session.xml"));
    EXPECT_EQ(damaged[1].keptAs, "");
    EXPECT_EQ(damaged[0].keptAs, program.File("default.ui.damaged"));
    HoldFromExitWrites(damaged);

    std::vector<std::string> written;
    for (const char* name : {"session.xml", "default.ui"}) {
        const std::string path = program.File(name);
        // Both calls succeed: skipping a held-back file counts as a successful write, but its
        // writer is never called.
        EXPECT_TRUE(WriteSettingsAtExit(path, [&] {
            written.push_back(path);
            return Status::Done();
        })) << name;
    }
    EXPECT_EQ(written, std::vector<std::string>{program.File("default.ui")});
    EXPECT_EQ(program.Read("session.xml"), kRandom);
}

// A writer that keeps failing is called five times in all. The first four return sharing
// violations; the fifth returns access denied, and that reason is what the caller gets.
TEST(DamagedSettings, AnExitWriteThatKeepsFailingIsTriedAgainAndSaysWhy) {
    TempFolder program;
    int tries = 0;
    const Status written = WriteSettingsAtExit(program.File("session.xml"), [&] {
        ++tries;
        // The last try's reason is the one told.
        return Status(Failure{tries < 5 ? static_cast<DWORD>(ERROR_SHARING_VIOLATION) : ERROR_ACCESS_DENIED});
    });
    EXPECT_EQ(tries, 5);
    EXPECT_EQ(written.Error(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    tries = 0;
    // A writer that succeeds on its third call stops the retries there, so tries ends at 3.
    EXPECT_TRUE(WriteSettingsAtExit(program.File("session.xml"), [&] {
        return ++tries < 3 ? Status(Failure{ERROR_SHARING_VIOLATION}) : Status::Done();
    }));
    EXPECT_EQ(tries, 3);
}

}  // namespace
