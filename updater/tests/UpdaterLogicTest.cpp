// The updater's decisions as tables: switches, the reply, versions, the
// machine texts, the progress figures and the cabinet entry targets.
#include <gtest/gtest.h>
#include <windows.h>
#include <wininet.h>

#include "InstallJournal.h"
#include "UpdaterLogic.h"
#include "UpdaterText.h"

using namespace vantrel;

// A switch is '/', '-' or '\' followed by a second character, read without case: S is silent and X
// is the temporary copy, and the rest of the argument is ignored ("/Sxyz"). A bare "S", "//S" and
// a lone "/" count as nothing. Several arguments add up, as {"/X", "/S"} sets both.
TEST(UpdaterLogic, SwitchesCountTheSecondCharacterAfterAMark) {
    struct Case {
        std::vector<std::string> arguments;
        bool silent, copy;
    } cases[] = {
        {{"/S"}, true, false},   {{"-s"}, true, false},  {{"\\x"}, false, true}, {{"/Sxyz"}, true, false},
        {{"S"}, false, false},   {{"//S"}, false, false}, {{"/X", "/S"}, true, true}, {{"/"}, false, false},
    };
    // The failure message names c.arguments[0], so every case needs at least one argument.
    for (const Case& c : cases) {
        const UpdaterSwitches s = ParseUpdaterCommandLine(c.arguments);
        EXPECT_EQ(s.silent, c.silent) << c.arguments[0];
        EXPECT_EQ(s.temporaryCopy, c.copy) << c.arguments[0];
        EXPECT_FALSE(s.settleOnly) << c.arguments[0];
    }
    EXPECT_TRUE(ParseUpdaterCommandLine({"/R"}).settleOnly) << "the editor's start";

    // After the settle switch comes the editor's own command line, as
    // written: its switches are its own.
    struct Line {
        const char* arguments;
        bool silent, copy, settle;
        const char* restart;
    } lines[] = {
        {"/X /S", true, true, false, ""},
        {"\"a /S\"\t/X", false, true, false, ""},  // quotes group, tabs separate
        {"/X /R \"C:\\T\\Tarnwick.exe\" /S \"a  b.txt\"", false, true, true, "\"C:\\T\\Tarnwick.exe\" /S \"a  b.txt\""},
        {"/r", false, false, true, ""},
        {"\"/R\"  x /X", false, false, true, "x /X"},
        {"/S /Rest", true, false, true, ""},
    };
    // Parses one raw command line. Quotes group, so "a /S" is one argument whose first character
    // is no mark. Everything after the settle switch's argument is kept as written, with its own
    // "/S" unread. "\"/R\"" still settles, the doubled space before "x" is dropped, and "/Rest"
    // settles with nothing left to restart.
    for (const Line& l : lines) {
        const UpdaterSwitches s = ReadUpdaterCommandLine(l.arguments);
        EXPECT_EQ(s.silent, l.silent) << l.arguments;
        EXPECT_EQ(s.temporaryCopy, l.copy) << l.arguments;
        EXPECT_EQ(s.settleOnly, l.settle) << l.arguments;
        EXPECT_EQ(s.restart, l.restart) << l.arguments;
    }
}

// Versions compare numerically, major then minor then build, so 1.10.0 is newer than 1.9.99. An
// equal version is not newer. The ".cab" ending is optional. A name without '_', with fewer than
// three parts, with a folder, a drive, a doubled dot or major 0 never counts as newer.
TEST(UpdaterLogic, PackagesAreNewerByMajorThenMinorThenBuild) {
    struct Case {
        const char* package;
        Version installed;
        bool newer;
    } cases[] = {
        {"tarnwick_2.0.318.cab", {1, 9, 9315}, true},
        {"tarnwick_1.10.0.cab", {2, 0, 0}, false},
        {"tarnwick_2.0.5.cab", {2, 0, 5}, false},
        {"tarnwick_2.0.6", {2, 0, 5}, true},
        // A minor of ten or more is still a minor.
        {"tarnwick_2.0.1.cab", {1, 10, 7}, true},
        {"tarnwick_1.12.0.cab", {2, 1, 0}, false},
        {"tarnwick_1.10.0.cab", {1, 9, 99}, true},
        // Unreadable names are never newer.
        {"tarnwick2.0.1.cab", {1, 0, 0}, false},
        {"tarnwick_0.9.1.cab", {0, 1, 0}, false},
        {"tarnwick_3.cab", {1, 0, 0}, false},
        {"tarnwick_3.1", {1, 0, 0}, false},
        {"..\\tarnwick_9.0.0.cab", {1, 0, 0}, false},
        {"a/tarnwick_9.0.0.cab", {1, 0, 0}, false},
        {"C:tarnwick_9.0.0.cab", {1, 0, 0}, false},
        {"tarnwick_9.0.0..cab", {1, 0, 0}, false},
    };
    // Only a readable name is compared, so whatever ReadPackageVersion leaves in package on
    // failure cannot make a case newer.
    for (const Case& c : cases) {
        Version package;
        const bool readable = ReadPackageVersion(c.package, package);
        EXPECT_EQ(readable && IsNewerVersion(package, c.installed), c.newer) << c.package;
    }
    Version v;
    ASSERT_TRUE(ReadPackageVersion("t_2.0.318.cab", v));
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.build, 318);
    EXPECT_FALSE(ReadPackageVersion("t_" + std::string(100, '1'), v)) << "over 99 characters after '_'";
    // The first word gives major in its high half (2) and minor in its low half (1). The second
    // word's high half gives the build: 0x013E is 318.
    const Version installed = InstalledVersion(0x00020001, 0x013E0000);
    EXPECT_EQ(installed.major, 2);
    EXPECT_EQ(installed.minor, 1);
    EXPECT_EQ(installed.build, 318);
}

// The name runs to the first line feed and the mirrors to the second, each without a '\r' before
// it. The notes are the rest, line ends and all. One line feed is enough, and the missing parts
// are empty. A reply with no line feed fails and leaves the fields empty.
TEST(UpdaterLogic, TheReplySplitsAtItsFirstTwoLineFeeds) {
    struct Case {
        const char* reply;
        bool ok;
        const char *name, *mirrors, *notes;
    } cases[] = {
        {"t_2.0.1.cab\r\nhttp://a/|http://b/\r\nnew\r\nthings", true, "t_2.0.1.cab", "http://a/|http://b/", "new\r\nthings"},
        {"t_2.0.1.cab\nhttp://a/|http://b/\nnew\nthings", true, "t_2.0.1.cab", "http://a/|http://b/", "new\nthings"},
        {"t_2.0.1.cab\n", true, "t_2.0.1.cab", "", ""},
        {"t_2.0.1.cab\nhttp://a/", true, "t_2.0.1.cab", "http://a/", ""},
        {"t_2.0.1.cab", false, "", "", ""},
    };
    for (const Case& c : cases) {
        ServerReply reply;
        ASSERT_EQ(SplitReply(c.reply, reply), c.ok) << c.reply;
        EXPECT_EQ(reply.packageName, c.name);
        EXPECT_EQ(reply.mirrorLine, c.mirrors);
        EXPECT_EQ(reply.notes, c.notes);
    }
    // Mirrors split at '|'. An empty mirror line gives no mirror at all, not one empty address.
    EXPECT_EQ(SplitMirrors("http://a/|http://b/"), (std::vector<std::string>{"http://a/", "http://b/"}));
    EXPECT_TRUE(SplitMirrors("").empty());
}

TEST(UpdaterLogic, MachineTextsAndTheRequest) {
    // Only "VMvare" is passed over, as the server's machine texts have
    // always been made; VMware's own adapters are not.
    const AdapterRecord vm{"VMvare Virtual Ethernet", {1, 2, 3, 4, 5, 6}, 6};
    const AdapterRecord vmware{"VMware Virtual Ethernet Adapter for VMnet1", {0x00, 0x50, 0x56, 0xC0, 0x00, 0x01}, 6};
    const AdapterRecord real{"Intel", {0x00, 0x1A, 0x2B, 0xC3, 0xD4, 0xE5}, 6};
    const AdapterRecord broken{"Odd", {1, 2, 3, 4, 5, 6, 7, 8}, 9};
    // The first adapter not named "VMvare" gives the text: its 6 address bytes as 12 upper-case
    // hex digits.
    EXPECT_EQ(AdapterText({vm, real}), "001A2BC3D4E5");
    EXPECT_EQ(AdapterText({vm}), "");
    EXPECT_EQ(AdapterText({vmware, real}), "005056C00001");
    EXPECT_EQ(AdapterText({}), "");
    // A record whose length exceeds its address field ends the walk with "", even with a real
    // adapter after it.
    EXPECT_EQ(AdapterText({broken, real}), "") << "a length beyond the address field ends the walk";
    EXPECT_EQ(AdapterText({AdapterRecord{"Huge", {}, 4096}, real}), "");

    // Each register becomes its four bytes low byte first in hex, so 0x0000000D gives "0D000000",
    // and the four together give 32 digits. An EAX whose low byte is 0 (0x100 here) gives "".
    EXPECT_EQ(ProcessorText(0x0000000D, 0x756E6547, 0x6C65746E, 0x49656E69), "0D00000047656E756E74656C696E6549");
    EXPECT_EQ(ProcessorText(0x00000100, 1, 2, 3), "") << "EAX's low byte 0";

    EXPECT_EQ(RequestPath(7, "001A2BC3D4E5", "0D00"), "/version.asp?id=7&mac=001A2BC3D4E5&cpuid=0D00");
}

// The percent is progress * 100 / maximum, truncated and held at 90 at most. 1/3 gives 33, while
// 95/100 and 100/100 both give 90. A maximum of 0 gives 0 rather than a division.
TEST(UpdaterLogic, ProgressHoldsTheLastTenthBack) {
    struct Case {
        unsigned long progress, maximum;
        int percent;
    } cases[] = {{95, 100, 90}, {50, 100, 50}, {0, 0, 0}, {10, 0, 0}, {100, 100, 90}, {1, 3, 33}, {0, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(DownloadPercent(c.progress, c.maximum), c.percent) << c.progress << "/" << c.maximum;
}

TEST(UpdaterLogic, NamesAndCabinetTargets) {
    // Only a final ".exe" is cut: "my.editor.exe" keeps its inner dot, and a name without ".exe"
    // stays whole.
    EXPECT_EQ(ProgramBaseName("Tarnwick.exe"), "Tarnwick");
    EXPECT_EQ(ProgramBaseName("my.editor.exe"), "my.editor");
    EXPECT_EQ(ProgramBaseName("Tarnwick"), "Tarnwick");

    // '/' becomes '\'. A name merely containing ".." or starting like a device ("console",
    // "com10") is accepted. A leading separator, a drive, a ".." step or a step ending in a space
    // is refused as outside, and "aux \\x" shows that check comes before the device check. Own
    // places match without case but only as whole steps, so a trailing dot, a "." step or a
    // doubled '\' is refused as outside rather than as an own place, and "stagingnot.txt" passes.
    const std::string folder = "C:\\Tarnwick";
    struct Case {
        const char* entry;
        NameRefusal why;
        const char* target;
    } cases[] = {
        {"Tarnwick.exe", NameRefusal::kNone, "C:\\Tarnwick\\Tarnwick.exe"},
        {"sub\\dir\\a.txt", NameRefusal::kNone, "C:\\Tarnwick\\sub\\dir\\a.txt"},
        {"sub/dir/a.txt", NameRefusal::kNone, "C:\\Tarnwick\\sub\\dir\\a.txt"},
        {"a..b.txt", NameRefusal::kNone, "C:\\Tarnwick\\a..b.txt"},
        {"console.txt", NameRefusal::kNone, "C:\\Tarnwick\\console.txt"},
        {"com10.txt", NameRefusal::kNone, "C:\\Tarnwick\\com10.txt"},
        {"..\\evil.txt", NameRefusal::kOutside, ""},
        {"sub\\..\\..\\evil.txt", NameRefusal::kOutside, ""},
        {"\\evil.txt", NameRefusal::kOutside, ""},
        {"/evil.txt", NameRefusal::kOutside, ""},
        {"D:\\evil.txt", NameRefusal::kOutside, ""},
        {"name \\a.txt", NameRefusal::kOutside, ""},
        {"", NameRefusal::kEmpty, ""},
        // Names the system takes for devices, in any folder.
        {"CON", NameRefusal::kDevice, ""},
        {"nul.txt", NameRefusal::kDevice, ""},
        {"sub\\Com1.log", NameRefusal::kDevice, ""},
        {"LPT9", NameRefusal::kDevice, ""},
        {"aux \\x", NameRefusal::kOutside, ""},
        // The updater's own places are never a package's to write.
        {"update\\setaside.txt", NameRefusal::kOwnPlace, ""},
        {"update/Install.Journal", NameRefusal::kOwnPlace, ""},
        {"UPDATE/SetAside.TXT", NameRefusal::kOwnPlace, ""},
        {"update\\refused.journal", NameRefusal::kOwnPlace, ""},
        {"update\\setaside.txt.", NameRefusal::kOutside, ""},
        {"update\\.\\setaside.txt", NameRefusal::kOutside, ""},
        {"update\\\\setaside.txt", NameRefusal::kOutside, ""},
        {"update\\staging\\Tarnwick.exe", NameRefusal::kOwnPlace, ""},
        {"update\\backup\\1\\Tarnwick.exe", NameRefusal::kOwnPlace, ""},
        {"update\\notes.txt", NameRefusal::kNone, "C:\\Tarnwick\\update\\notes.txt"},
        {"update\\stagingnot.txt", NameRefusal::kNone, "C:\\Tarnwick\\update\\stagingnot.txt"},
    };
    for (const Case& c : cases) {
        // Target starts as "untouched", so each case also proves a refusal clears it to "".
        std::string target = "untouched";
        EXPECT_EQ(CheckNameBelow(folder, c.entry, target), c.why) << c.entry;
        EXPECT_EQ(target, c.target) << c.entry;
    }
    // With the 11-character folder and its '\', 247 a's make a 259-character target, which is
    // taken, while 248 make 260, which is refused.
    std::string target;
    EXPECT_EQ(CheckNameBelow(folder, std::string(248, 'a'), target), NameRefusal::kTooLong) << "a target that does not fit";
    EXPECT_EQ(CheckNameBelow(folder, std::string(247, 'a'), target), NameRefusal::kNone);
}

// The mirrors a reply names, and where their redirects lead, may be on any
// host, over HTTP or HTTPS.
TEST(UpdaterLogic, HttpAndHttpsToAnyHostAreFollowed) {
    struct Case {
        const char* url;
        bool followed;
    } cases[] = {
        {"http://127.0.0.1/tarnwick_9.0.0.cab", true},
        {"HTTP://127.0.0.1:8080/x", true},
        {"http://127.0.0.1", true},
        {"http://127.0.0.1?a=b", true},
        {"https://mirror.example.org/x", true},
        {"HTTPS://Mirror.Example.org:8443/pub/", true},
        {"http://localhost/x", true},
        {"ftp://127.0.0.1/x", false},
        {"file:///C:/x", false},
        {"http:///x", false},
        {"https://", false},
        {"http://a b/x", false},
        {"/version.asp", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFollowedAddress(c.url), c.followed) << c.url;
}

// The network library's own texts first, then the system's, without the
// line end and the full stop; a code without any text is named by number.
TEST(UpdaterText, SystemErrorTextTakesTheNetworkLibrarysTextsFirst) {
    // wininet.dll is loaded so FormatMessage can look in its table first and fall back to the
    // system's. The expected text is built the same way.
    const HMODULE network = ::LoadLibraryA("wininet.dll");
    ASSERT_TRUE(network);
    for (const DWORD error : {static_cast<DWORD>(ERROR_INTERNET_TIMEOUT), static_cast<DWORD>(ERROR_FILE_NOT_FOUND),
                              static_cast<DWORD>(ERROR_DISK_FULL)}) {
        char* raw = nullptr;
        const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                                  FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                                              network, error, 0, reinterpret_cast<char*>(&raw), 0, nullptr);
        ASSERT_NE(length, 0u) << error;
        std::string expected(raw, length);
        ::LocalFree(raw);
        while (expected.find_last_of("\r\n .") == expected.size() - 1) expected.pop_back();
        EXPECT_EQ(vantrel::SystemErrorText(error), expected) << error;
    }
    // 0xDEAD has no text anywhere, so it is named by its decimal value, 57005.
    EXPECT_EQ(vantrel::SystemErrorText(0xDEAD), "system error 57005");
    ::FreeLibrary(network);
}

// A plan written by FormatJournal must read back field for field. Each entry is {name, hadOld,
// fresh}. The fresh mark is a pair of numbers that must survive the text round trip exactly,
// including 133000000000000001.
TEST(InstallJournal, APlanReadsBackWholeAndOnlyWhole) {
    InstallPlan plan;
    plan.package = "tarnwick_9.0.0.cab";
    plan.fromVersion = "1.2.3";
    plan.toVersion = "9.0.0";
    plan.backupName = "42";
    plan.run = "marker.exe";
    plan.folders = {"data", "new folder"};
    plan.inside = {{"data\\a.txt", false, {5, 133000000000000000ull}}, {"new folder\\b c.txt", false, {0, 1}}};
    plan.files = {{"lib.dll", true, {11, 133000000000000001ull}}, {"sub\\new file.txt", false, {7, 2}}};
    const std::string text = FormatJournal(plan);
    EXPECT_EQ(text.find(":\\"), std::string::npos) << "no place is named absolute";

    InstallPlan read;
    ASSERT_EQ(ParseJournal(text, read), JournalRead::kWhole);
    EXPECT_FALSE(read.committed);
    // Marked is set for plans of the current format, unlike the first format below.
    EXPECT_TRUE(read.marked);
    EXPECT_EQ(read.package, plan.package);
    EXPECT_EQ(read.fromVersion, "1.2.3");
    EXPECT_EQ(read.toVersion, "9.0.0");
    EXPECT_EQ(read.backupName, "42");
    EXPECT_EQ(read.run, "marker.exe");
    EXPECT_EQ(read.folders, plan.folders);
    ASSERT_EQ(read.inside.size(), 2u);
    EXPECT_EQ(read.inside[1].name, "new folder\\b c.txt");
    EXPECT_EQ(read.inside[0].fresh, plan.inside[0].fresh);
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files[1].name, plan.files[1].name);
    EXPECT_EQ(read.files[0].fresh, plan.files[0].fresh);
    EXPECT_TRUE(read.files[0].hadOld);
    EXPECT_FALSE(read.files[1].hadOld);

    // A committed plan is the same text followed by the commit line. A bare "commit" without the
    // full line still reads whole, but uncommitted.
    ASSERT_EQ(ParseJournal(text + kJournalCommitLine, read), JournalRead::kWhole);
    EXPECT_TRUE(read.committed);
    EXPECT_EQ(ParseJournal(text + "commit", read), JournalRead::kWhole) << "a commit line cut off is no commit";
    EXPECT_FALSE(read.committed);

    // Cut off anywhere before its end line, a plan is not whole: the writing
    // stopped before any file moved.
    for (size_t cut : {size_t(0), size_t(10), text.size() / 2, text.size() - 2})
        EXPECT_EQ(ParseJournal(text.substr(0, cut), read), JournalRead::kCutOff) << cut;
    // Removes the first "file" line and its line feed, so the count on plan-end no longer matches
    // the lines read.
    std::string dropped = text;
    dropped.erase(dropped.find("file\t"), dropped.find('\n', dropped.find("file\t")) + 1 - dropped.find("file\t"));
    EXPECT_EQ(ParseJournal(dropped, read), JournalRead::kNotAJournal) << "the end line counts the lines";
    EXPECT_EQ(ParseJournal("not a journal\nplan-end\t0\n", read), JournalRead::kNotAJournal);
    EXPECT_EQ(ParseJournal("not a", read), JournalRead::kNotAJournal);
    // The mark fields of a file line must be numbers: "x" in the size place makes the whole text
    // not a journal.
    EXPECT_EQ(ParseJournal("Vantrel install journal 2\nfile\t1\tx\t0\tlib.dll\nplan-end\t1\n", read),
              JournalRead::kNotAJournal)
        << "a mark is a number";
}

// A journal the updater wrote before names absolute places: each is read
// below the folder its backup line names, and a place elsewhere stays as
// written, for the settle to refuse by its name.
TEST(InstallJournal, TheFirstFormatIsReadBelowItsOwnFolder) {
    // First-format lines name absolute places. The backup line fixes the folder (C:\p), whose last
    // step gives backupName "42". A staged place under "C:\P" still counts as below it, since case
    // is not compared. A file outside the folder, or one staged outside it, is named by that
    // outside place as written, so the settle can refuse it.
    const std::string text =
        "Vantrel install journal 1\npackage\ttarnwick_9.0.0.cab\nfrom\t1.2.3\nto\t9.0.0\n"
        "backup\tC:\\p\\update\\backup\\42\n"
        "folder\tC:\\p\\data\tC:\\p\\update\\staging\\data\n"
        "file\t1\tC:\\p\\lib.dll\tC:\\P\\update\\staging\\lib.dll\tC:\\p\\update\\backup\\42\\lib.dll\n"
        "file\t0\tC:\\other\\x.txt\tC:\\p\\update\\staging\\x.txt\tC:\\p\\update\\backup\\42\\x.txt\n"
        "file\t0\tC:\\p\\y.txt\tC:\\elsewhere\\y.txt\tC:\\p\\update\\backup\\42\\y.txt\n"
        "plan-end\t3\ncommitted\n";
    InstallPlan read;
    ASSERT_EQ(ParseJournal(text, read), JournalRead::kWhole);
    // Marked stays false here: only plans of the current format carry fresh marks.
    EXPECT_FALSE(read.marked);
    EXPECT_TRUE(read.committed);
    EXPECT_EQ(read.backupName, "42");
    EXPECT_EQ(read.folders, std::vector<std::string>{"data"});
    ASSERT_EQ(read.files.size(), 3u);
    EXPECT_EQ(read.files[0].name, "lib.dll");
    EXPECT_TRUE(read.files[0].hadOld);
    EXPECT_EQ(read.files[1].name, "C:\\other\\x.txt");
    EXPECT_EQ(read.files[2].name, "C:\\elsewhere\\y.txt") << "staged elsewhere";
}
