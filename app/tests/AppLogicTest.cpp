// Start-up logic that needs no window: the character classes, the hand-over
// block, code-page-safe cutting and the settings over real ini files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AppSettings.h"
#include "CharClass.h"
#include "DbcsText.h"
#include "ForwardedFileList.h"
#include "KeptSessionEntries.h"
#include "ResourceText.h"
#include "TempFolder.h"

namespace {

TEST(CharClass, ClassifiesEveryCode) {
    unsigned char table[256];
    FillCharClassTable(table);
    struct { int code; int cls; } rows[] = {
        {10, 1}, {13, 1}, {0, 0}, {9, 0}, {32, 0}, {'a', 2}, {'Z', 2}, {'0', 2},
        {'_', 2}, {128, 2}, {255, 2}, {'!', 3}, {'~', 3}, {127, 3}, {'@', 3}, {'[', 3}};
    for (auto& row : rows) EXPECT_EQ(row.cls, table[row.code]) << row.code;
}

std::string Block(const char* data, size_t length) { return std::string(data, length); }

TEST(ForwardedFileList, MakesAbsolutePathsAndKnowsSwitches) {
    struct Row {
        std::string argument, folder;
        std::string expected;  // "" for a switch, which is not handed over
    } rows[] = {
        {"C:\\a.txt", "D:\\w", "C:\\a.txt"},
        {"b.txt", "D:\\w", "D:\\w\\b.txt"},
        {"-x", "D:\\w", ""},
        {"/y", "D:\\w", ""},
        {"\\\\srv\\s\\f", "D:\\w", ""},
        {"\\root", "D:\\w", ""},
        {"name.txt", "C:\\", "C:\\name.txt"},
        {"..\\x.txt", "D:\\w\\sub", "D:\\w\\x.txt"},
        {".\\y.txt", "D:\\w\\sub", "D:\\w\\sub\\y.txt"},
        {"C:rel.txt", "D:\\w", "C:rel.txt"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected.empty(), IsForwardingSwitch(row.argument)) << row.argument;
        if (!row.expected.empty()) EXPECT_EQ(row.expected, MakeForwardedPath(row.folder, row.argument)) << row.argument;
    }
}

TEST(ForwardedFileList, ABlockTakesWhatFitsAndKeepsTheTerminatorInside) {
    const std::string longPath = "C:\\f\\" + std::string(200, 'a');
    const std::vector<std::string> paths = {longPath, "C:\\f\\b.txt", longPath};
    char block[kForwardBlockSize + 8];
    std::memset(block, 'x', sizeof(block));
    size_t next = 0;
    const size_t length = FillForwardedBlock(paths, next, block, kForwardBlockSize);
    const std::string expected = longPath + '\0' + "C:\\f\\b.txt" + '\0';
    ASSERT_EQ(expected.size(), length);
    EXPECT_EQ(2u, next) << "the path that does not fit waits for the next block";
    EXPECT_EQ(expected + '\0', Block(block, length + 1));
    EXPECT_EQ('x', block[kForwardBlockSize]) << "nothing written past the block";

    // A path that needs exactly the whole block, with both NULs, still fits.
    std::string exact(kForwardBlockSize - 2, 'z');
    exact.replace(0, 3, "C:\\");
    next = 0;
    EXPECT_EQ(kForwardBlockSize - 1, FillForwardedBlock({exact}, next, block, kForwardBlockSize));
    EXPECT_EQ(1u, next);
    next = 0;
    EXPECT_EQ(0u, FillForwardedBlock({exact + "z"}, next, block, kForwardBlockSize));
    EXPECT_EQ(0u, next);
    EXPECT_EQ('\0', block[0]);
}

TEST(ForwardedFileList, BlockAfterBlockTakesEveryPathOnceInItsOrder) {
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) paths.push_back("C:\\work\\" + std::string(i % 7 == 0 ? 200 : 10, 'a' + i % 26) + std::to_string(i));
    std::vector<std::string> received;
    size_t next = 0;
    int blocks = 0;
    while (next < paths.size()) {
        char block[kForwardBlockSize + 8];
        std::memset(block, 'x', sizeof(block));
        const size_t before = next;
        const size_t length = FillForwardedBlock(paths, next, block, kForwardBlockSize);
        ASSERT_GT(next, before) << "each block takes a path";
        EXPECT_EQ('x', block[kForwardBlockSize]);
        for (std::string& path : ParseForwardedFileList(block, kForwardBlockSize, length)) received.push_back(path);
        ++blocks;
    }
    EXPECT_EQ(received, paths);
    EXPECT_LT(blocks, 300) << "short paths share a block";
}

TEST(KeptSessionEntries, EachPathOnceInTheOrderKeptWhateverIsDropped) {
    const auto entry = [](int i, const char* folder = "C:\\gone\\") {
        SessionEntry kept;
        kept.path = folder + std::to_string(i) + ".txt";
        kept.marks = {i};
        return kept;
    };
    CKeptSessionEntries kept;
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(kept.Add(entry(i)));
    EXPECT_FALSE(kept.Add(entry(5, "c:\\GONE\\"))) << "the same path in other letter case";
    // Dropped by any spelling of the path; most of them, so that what is
    // kept is packed again on the way.
    for (int i = 0; i < 1000; ++i)
        if (i % 4 != 1) kept.Remove(entry(i, "C:\\Gone\\").path);
    kept.Remove("C:\\never kept.txt");
    std::vector<std::string> paths;
    for (const SessionEntry& left : kept.Entries()) {
        paths.push_back(left.path);
        EXPECT_EQ(left.marks, std::vector<int>{std::stoi(left.path.substr(8))});
    }
    std::vector<std::string> expected;
    for (int i = 1; i < 1000; i += 4) expected.push_back(entry(i).path);
    EXPECT_EQ(paths, expected);
    // One dropped may be kept again, after the rest.
    EXPECT_TRUE(kept.Add(entry(0)));
    EXPECT_EQ(kept.Entries().back().path, entry(0).path);
    // A name the code page cannot spell is kept by that name, not by its
    // empty path, and dropped by it.
    SessionEntry unspelled;
    unspelled.unspelled = L"C:\\gone\\\u0151.txt";
    SessionEntry other = unspelled;
    other.unspelled = L"C:\\gone\\\u0171.txt";
    EXPECT_TRUE(kept.Add(unspelled));
    EXPECT_TRUE(kept.Add(other));
    EXPECT_FALSE(kept.Add(unspelled));
    kept.Remove(unspelled.unspelled);
    EXPECT_EQ(kept.Entries().back().unspelled, other.unspelled);
    kept.Clear();
    EXPECT_TRUE(kept.Empty());
    EXPECT_TRUE(kept.Entries().empty());
}

TEST(ForwardedFileList, ReadingStopsAtTheEmptyStringAndNeverPassesTheBlock) {
    std::string block("C:\\a\0D:\\b\0\0C:\\after\0", 21);
    EXPECT_EQ((std::vector<std::string>{"C:\\a", "D:\\b"}), ParseForwardedFileList(block.data(), block.size(), 10));
    // A sender's length that is too short cuts the list there.
    EXPECT_EQ((std::vector<std::string>{"C:\\a"}), ParseForwardedFileList(block.data(), block.size(), 5));
    // No terminator anywhere: the tail is dropped, nothing is read past the block.
    std::vector<char> full(kForwardBlockSize, 'q');
    full[0] = 'C'; full[1] = ':'; full[2] = '\0';
    EXPECT_EQ((std::vector<std::string>{"C:"}), ParseForwardedFileList(full.data(), full.size(), 100000));
    EXPECT_TRUE(ParseForwardedFileList(full.data(), full.size(), 0).size() <= 1);
}

// Under code page 936: "淺" is B2 5C and "墊" is 89 7C; their trail bytes are '\' and '|'.
TEST(DbcsText, ScansAndCutsByCharacter) {
    ASSERT_EQ(936u, ::GetACP()) << "these tests run under code page 936";
    const char path[] = "C:\\dir\\\xB2\x5C";  // C:\dir\淺
    EXPECT_EQ(path + 6, FindLastChar(path, '\\'));
    const char tool[] = "\x89\x7C|x";  // 墊|x
    EXPECT_EQ(tool + 2, FindFirstChar(tool, '|'));
    EXPECT_EQ(1u, FitCharacters("a\xB2\x5C", 2)) << "never ends inside a character";
    EXPECT_EQ(3u, FitCharacters("a\xB2\x5C", 3));
    char buffer[3];
    CopyCharacters(buffer, sizeof(buffer), "a\xB2\x5C");
    EXPECT_STREQ("a", buffer);
}

// Settings over a fixture ini in a folder of their own.

// The system's own text as the editor's messages show it, line end included.
TEST(SystemErrorText, IsTheSystemsTextWithItsLineEnd) {
    for (const DWORD error : {static_cast<DWORD>(ERROR_FILE_NOT_FOUND), static_cast<DWORD>(ERROR_ACCESS_DENIED),
                              static_cast<DWORD>(ERROR_SHARING_VIOLATION), static_cast<DWORD>(0xDEAD)}) {
        char* raw = nullptr;
        const DWORD length = ::FormatMessageA(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
            MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&raw), 0, nullptr);
        const std::string expected = length ? std::string(raw, length) : std::string();
        if (raw) ::LocalFree(raw);
        EXPECT_EQ(SystemErrorText(error), expected) << error;
    }
}
class SettingsTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string IniPath() const { return folder.File("tarnwick.ini"); }
};

TEST_F(SettingsTest, AMissingIniGivesTheDefaults) {
    CAppSettings settings(folder.Path().c_str());
    EXPECT_EQ(0x8A00u, settings.EditorMask) << "highlighting, line numbers, current line";
    EXPECT_EQ(4, settings.TabSize);
    EXPECT_EQ(4, settings.IndentSize);
    EXPECT_EQ(0, settings.LineTransparent);
    EXPECT_EQ(90, settings.LineEdgePos);
    EXPECT_EQ(0xFFDAFAu, settings.LineEdgeColor);
    EXPECT_EQ(0xFFFFFFu, settings.HighLightColor);
    for (COLORREF back : {settings.TemplateBack, settings.SymbolBack, settings.Find1Back, settings.Find2Back})
        EXPECT_EQ(0xFFFFFFu, back);
    for (COLORREF fore : {settings.TemplateFore, settings.SymbolFore, settings.Find1Fore, settings.Find2Fore})
        EXPECT_EQ(0u, fore);
    EXPECT_EQ(3, settings.UpdateInterval);
    EXPECT_EQ(0, settings.LastUpdate);
    EXPECT_STREQ("", settings.search.FindText);
    EXPECT_EQ(0u, settings.search.SearchMask);
    EXPECT_EQ(IniPath(), settings.iniPath);
    EXPECT_TRUE(settings.templateBrush && settings.find1Brush && settings.find2Brush);
}

// Without the ini, or with a damaged one set aside, every value the shipped
// one sets is what it sets: a start after either looks as a first start.
TEST_F(SettingsTest, TheDefaultsAreTheShippedIniValues) {
    const std::string shipped = TW_SHIPPED_INI;
    CAppSettings from(folder.Path().c_str());
    ASSERT_TRUE(::CopyFileA(shipped.c_str(), IniPath().c_str(), FALSE));
    CAppSettings with(folder.Path().c_str());
    const std::map<std::string, long long (*)(const CAppSettings&)> values = {
        {"EDITOR/EditorMask", [](const CAppSettings& s) { return (long long)s.EditorMask; }},
        {"EDITOR/TabSize", [](const CAppSettings& s) { return (long long)s.TabSize; }},
        {"EDITOR/IndentSize", [](const CAppSettings& s) { return (long long)s.IndentSize; }},
        {"EDITOR/LineTransparent", [](const CAppSettings& s) { return (long long)s.LineTransparent; }},
        {"EDITOR/LineEdgePos", [](const CAppSettings& s) { return (long long)s.LineEdgePos; }},
        {"EDITOR/LineEdgeColor", [](const CAppSettings& s) { return (long long)s.LineEdgeColor; }},
        {"EDITOR/HighLightColor", [](const CAppSettings& s) { return (long long)s.HighLightColor; }},
        {"SEARCH/SearchMask", [](const CAppSettings& s) { return (long long)s.search.SearchMask; }},
        {"UPDATE/UpdateInterval", [](const CAppSettings& s) { return (long long)s.UpdateInterval; }},
    };
    char sections[4096] = {};
    ::GetPrivateProfileSectionNamesA(sections, sizeof(sections), shipped.c_str());
    int compared = 0;
    for (const char* section = sections; *section; section += std::strlen(section) + 1) {
        char keys[4096] = {};
        ::GetPrivateProfileStringA(section, nullptr, "", keys, sizeof(keys), shipped.c_str());
        for (const char* key = keys; *key; key += std::strlen(key) + 1) {
            const auto value = values.find(std::string(section) + "/" + key);
            ASSERT_NE(value, values.end()) << section << "/" << key << ": a shipped key whose default is not compared";
            EXPECT_EQ(value->second(with), value->second(from)) << section << "/" << key;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST_F(SettingsTest, ClampsWhatItLoads) {
    struct Row { const char* section; const char* key; const char* value; int expected; } rows[] = {
        {"EDITOR", "TabSize", "0", 4},          {"EDITOR", "TabSize", "260", 4},
        {"EDITOR", "TabSize", "8", 8},          {"EDITOR", "IndentSize", "256", 4},
        {"EDITOR", "LineTransparent", "150", 100}, {"EDITOR", "LineTransparent", "60", 60},
        {"EDITOR", "LineEdgePos", "0", 90},     {"EDITOR", "LineEdgePos", "301", 90},
        {"EDITOR", "LineEdgePos", "300", 300},  {"EDITOR", "LineEdgePos", "-5", 90},
        {"UPDATE", "UpdateInterval", "0", 3},   {"UPDATE", "UpdateInterval", "-1", 3},
        {"UPDATE", "UpdateInterval", "31", 3},  {"UPDATE", "UpdateInterval", "30", 30},
        {"EDITOR", "HighLightColor", "16777215", 0xFFFFFF}, {"EDITOR", "HighLightColor", "0xFF", 0},
        {"EDITOR", "EditorMask", "2097153", 0x200001},      {"UPDATE", "LastUpdate", "20000", 20000},
    };
    for (const Row& row : rows) {
        ::DeleteFileA(IniPath().c_str());
        ::WritePrivateProfileStringA(row.section, row.key, row.value, IniPath().c_str());
        CAppSettings s(folder.Path().c_str());
        std::string key = row.key;
        long long got = key == "TabSize" ? s.TabSize : key == "IndentSize" ? s.IndentSize
                      : key == "LineTransparent" ? s.LineTransparent : key == "LineEdgePos" ? s.LineEdgePos
                      : key == "UpdateInterval" ? s.UpdateInterval : key == "HighLightColor" ? (long long)s.HighLightColor
                      : key == "EditorMask" ? (long long)s.EditorMask : s.LastUpdate;
        EXPECT_EQ(row.expected, got) << row.key << "=" << row.value;
    }
}

TEST_F(SettingsTest, SearchTextsKeepAtMost255BytesAndWholeCharacters) {
    std::string ascii(300, 'a');
    std::string gbk = std::string(254, 'b') + "\xC4\xE3\xBA\xC3";  // 254 bytes then 你好
    ::WritePrivateProfileStringA("SEARCH", "FindText", ascii.c_str(), IniPath().c_str());
    ::WritePrivateProfileStringA("SEARCH", "ReplaceText", gbk.c_str(), IniPath().c_str());
    CAppSettings settings(folder.Path().c_str());
    EXPECT_EQ(std::string(255, 'a'), settings.search.FindText);
    EXPECT_EQ(std::string(254, 'b'), settings.search.ReplaceText);
}

TEST_F(SettingsTest, SaveSearchWritesItsFourKeysAndLeavesTheRestAlone) {
    // Without blank lines: the platform drops them whenever it rewrites the file.
    const std::string before =
        "[USER]\r\nUSER=\xD5\xC5\xC8\xFD\r\n[TOOL]\r\nmake=make.exe?all|C:\\src|?*.c|1\r\n"
        "[EDITOR]\r\nTabSize=8\r\n";
    folder.Write("tarnwick.ini", before);
    CAppSettings settings(folder.Path().c_str());
    settings.EditorMask = 0x80000001;
    std::strcpy(settings.search.FindText, "\xB2\xE9\xD5\xD2");  // 查找
    std::strcpy(settings.search.ReplaceText, "to");
    settings.search.SearchMask = 0x40F;
    ASSERT_TRUE(settings.SaveSearch());

    std::string after = folder.Read("tarnwick.ini");
    EXPECT_NE(std::string::npos, after.find("EditorMask=-2147483647"));
    EXPECT_NE(std::string::npos, after.find("FindText=\xB2\xE9\xD5\xD2"));
    EXPECT_NE(std::string::npos, after.find("ReplaceText=to"));
    EXPECT_NE(std::string::npos, after.find("SearchMask=1039"));
    EXPECT_EQ(0u, after.find("[USER]\r\nUSER=\xD5\xC5\xC8\xFD\r\n[TOOL]\r\nmake=make.exe?all|C:\\src|?*.c|1\r\n"))
        << after;
    CAppSettings reread(folder.Path().c_str());
    EXPECT_EQ(0x80000001u, reread.EditorMask);
    EXPECT_STREQ("\xB2\xE9\xD5\xD2", reread.search.FindText);
    EXPECT_EQ(8, reread.TabSize);
}

TEST_F(SettingsTest, FoldersAndSectionOperations) {
    CAppSettings settings(folder.Path().c_str());
    const char* suffixes[] = {"", "\\language", "\\template", "", "\\ui", "\\dat"};
    for (int kind = 0; kind < 6; ++kind) {
        char buffer[MAX_PATH];
        char* end = settings.GetFolder(buffer, static_cast<FolderKind>(kind));
        std::strcpy(end, "\\root.properties");
        EXPECT_EQ(folder.Path() + suffixes[kind] + "\\root.properties", buffer) << kind;
    }
    char unknown[MAX_PATH] = "garbage";
    EXPECT_EQ(unknown, settings.GetFolder(unknown, static_cast<FolderKind>(6)));
    EXPECT_STREQ("", unknown);

    settings.WriteString("FAVORITE", "1", "C:\\one");
    settings.WriteString("FAVORITE", "2", "D:\\two");
    settings.WriteInt("FONT", "CurSel", -3);
    char section[256];
    ASSERT_TRUE(settings.ReadSection("FAVORITE", section, sizeof(section)));
    EXPECT_EQ(std::string("1=C:\\one\0" "2=D:\\two\0\0", 20), std::string(section, 20));
    EXPECT_EQ(-3, settings.ReadInt("FONT", "CurSel", 1));
    settings.ClearSection("FAVORITE");
    EXPECT_FALSE(settings.ReadSection("FAVORITE", section, sizeof(section)));
    EXPECT_EQ("fallback", settings.ReadString("FAVORITE", "1", "fallback"));

    settings.WriteString("TOOL", "long", std::string(400, 't').c_str());
    EXPECT_EQ(std::string(259, 't'), settings.ReadString("TOOL", "long", ""));
}

}  // namespace
