// The preferences' codec and the settings store over real ini files: every
// mask bit both ways, the read rules, what the exit writes, and a write the
// platform refuses.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "IniKeys.h"
#include "PreferencesCodec.h"
#include "ProgramFolders.h"
#include "SettingsStore.h"
#include "TempFolder.h"
#include "UniqueHandle.h"

namespace {

// One case of a mask: what it changes on fresh preferences, and the exact bits that change must
// encode to; name labels a failure.
struct MaskRow {
    const char* name;
    std::function<void(Preferences&)> set;
    uint32_t bits;
};

// Each option alone, and each value of each choice but the first.
const MaskRow kEditorRows[] = {
    {"multipleInstances", [](Preferences& p) { p.window.multipleInstances = true; }, 0x1},
    {"openMaximized", [](Preferences& p) { p.window.openMaximized = true; }, 0x2},
    {"fullPathTitle", [](Preferences& p) { p.window.fullPathTitle = true; }, 0x4},
    {"newDocumentAtStart", [](Preferences& p) { p.window.newDocumentAtStart = true; }, 0x8},
    {"tabsAtBottom", [](Preferences& p) { p.window.tabsAtBottom = true; }, 0x10},
    {"hideTabs", [](Preferences& p) { p.window.hideTabs = true; }, 0x20},
    {"newDocument", [](Preferences& p) { p.window.clientDoubleClick = ClientDoubleClick::NewDocument; }, 0x40},
    {"nothing", [](Preferences& p) { p.window.clientDoubleClick = ClientDoubleClick::Nothing; }, 0x80},
    {"unknown click", [](Preferences& p) { p.window.clientDoubleClick = ClientDoubleClick::Unknown; }, 0xC0},
    {"closeFindDialogs", [](Preferences& p) { p.window.closeFindDialogs = true; }, 0x100},
    {"syntaxHighlight", [](Preferences& p) { p.editor.syntaxHighlight = true; }, 0x200},
    {"wrap", [](Preferences& p) { p.editor.wrap = true; }, 0x400},
    {"lineNumbers", [](Preferences& p) { p.editor.lineNumbers = true; }, 0x800},
    {"whiteSpace", [](Preferences& p) { p.editor.whiteSpace = true; }, 0x1000},
    {"lineEnds", [](Preferences& p) { p.editor.lineEnds = true; }, 0x2000},
    {"indentGuides", [](Preferences& p) { p.editor.indentGuides = true; }, 0x4000},
    {"highlightLine", [](Preferences& p) { p.editor.highlightLine = true; }, 0x8000},
    {"showEdge", [](Preferences& p) { p.editor.showEdge = true; }, 0x10000},
    {"edgeAsLine", [](Preferences& p) { p.editor.edgeAsLine = true; }, 0x20000},
    {"spaces", [](Preferences& p) { p.editor.indentFrom = IndentFrom::Spaces; }, 0x40000},
    {"tabs", [](Preferences& p) { p.editor.indentFrom = IndentFrom::Tabs; }, 0x80000},
    {"both", [](Preferences& p) { p.editor.indentFrom = IndentFrom::Both; }, 0xC0000},
    {"transparentLine", [](Preferences& p) { p.editor.transparentLine = true; }, 0x100000},
    {"checkAtStart", [](Preferences& p) { p.update.checkAtStart = true; }, 0x200000},
    {"other editor bits", [](Preferences& p) { p.otherEditorBits = 0x80400000; }, 0x80400000},
};

// The scope is the two-bit field 0x300 (0x100 selection, 0x200 all documents, 0x300 unknown), and
// bits no option claims, 0x40 and 0x800 among them, go through otherSearchBits.
const MaskRow kSearchRows[] = {
    {"wholeWord", [](Preferences& p) { p.search.wholeWord = true; }, 0x1},
    {"matchCase", [](Preferences& p) { p.search.matchCase = true; }, 0x2},
    {"regex", [](Preferences& p) { p.search.regex = true; }, 0x4},
    {"down", [](Preferences& p) { p.search.down = true; }, 0x8},
    {"backslashEscapes", [](Preferences& p) { p.search.backslashEscapes = true; }, 0x10},
    {"wrap", [](Preferences& p) { p.search.wrap = true; }, 0x20},
    {"subfolders", [](Preferences& p) { p.search.subfolders = true; }, 0x80},
    {"selection", [](Preferences& p) { p.search.scope = ReplaceScope::Selection; }, 0x100},
    {"all documents", [](Preferences& p) { p.search.scope = ReplaceScope::AllDocuments; }, 0x200},
    {"unknown scope", [](Preferences& p) { p.search.scope = ReplaceScope::Unknown; }, 0x300},
    {"secondPane", [](Preferences& p) { p.search.secondPane = true; }, 0x400},
    // Once a replacement pending, which a start no longer reads: kept as read.
    {"other search bits", [](Preferences& p) { p.otherSearchBits = 0x40000840; }, 0x40000840},
};

// Decoding a mask gives what setting the row gives, and encoding it again the mask.
void CheckBothWays(const MaskRow& row, uint32_t (*encode)(const Preferences&), void (*decode)(uint32_t, Preferences&)) {
    // A default-constructed Preferences has to encode to 0 on both masks, unlike what
    // ReadPreferences gives for a missing ini (0x8A00), for each row's expectation to be its bits
    // alone.
    Preferences set;
    row.set(set);
    EXPECT_EQ(row.bits, encode(set)) << row.name;
    // Decoding into fresh preferences and encoding again must give the same bits: every bit read
    // lands either in an option or in the other bits.
    Preferences decoded;
    decode(row.bits, decoded);
    EXPECT_EQ(row.bits, encode(decoded)) << row.name;
    // Decoding 0 must clear everything, including the choices whose first value is their all-clear
    // bits.
    Preferences cleared;
    decode(0, cleared);
    EXPECT_EQ(0u, encode(cleared)) << row.name;
    // The decoded preferences are the set ones: none of the others moved.
    EXPECT_EQ(encode(set), encode(decoded)) << row.name;
}

TEST(PreferencesCodec, EveryEditorMaskBitBothWays) {
    // Each row of the table is checked on its own, through the same three checks.
    for (const MaskRow& row : kEditorRows) CheckBothWays(row, EncodeEditorMask, DecodeEditorMask);
    Preferences p;
    // 0x40000 alone: the indent field 0xC0000 holds its lowest nonzero value, Spaces.
    DecodeEditorMask(0x40000, p);
    EXPECT_EQ(IndentFrom::Spaces, p.editor.indentFrom);
    // Decoding rewrites every field, not only the bits set: 0xC0 has the indent field 0xC0000
    // clear, so indentFrom returns to Properties.
    DecodeEditorMask(0xC0, p);
    EXPECT_EQ(ClientDoubleClick::Unknown, p.window.clientDoubleClick);
    EXPECT_EQ(IndentFrom::Properties, p.editor.indentFrom);
}

TEST(PreferencesCodec, EverySearchMaskBitBothWays) {
    for (const MaskRow& row : kSearchRows) CheckBothWays(row, EncodeSearchMask, DecodeSearchMask);
    Preferences p;
    // 0x208 is down (0x8) plus 0x200 in the scope field, AllDocuments; the two fields decode
    // independently.
    DecodeSearchMask(0x208, p);
    EXPECT_TRUE(p.search.down);
    EXPECT_EQ(ReplaceScope::AllDocuments, p.search.scope);
}

TEST(PreferencesCodec, AnyMaskDecodedIsEncodedAsItWas) {
    // A fixed seed gives the same thousand masks on every run; unsigned arithmetic wraps each step
    // modulo 2^32.
    uint32_t mask = 0x9E3779B9;
    for (int i = 0; i < 1000; ++i) {
        mask = mask * 1664525u + 1013904223u;
        Preferences p;
        DecodeEditorMask(mask, p);
        // The search mask gets the complement, so every bit is seen both set and clear; decoding
        // both into one Preferences also shows neither decoder touches the other's fields.
        DecodeSearchMask(~mask, p);
        // Every 32-bit value survives: unclaimed bits are kept in the other bits, and a two-bit
        // choice at 0xC0 or 0x300 decodes to Unknown instead of being dropped.
        EXPECT_EQ(mask, EncodeEditorMask(p));
        EXPECT_EQ(~mask, EncodeSearchMask(p));
    }
}

// Over a fixture ini in a folder of its own.
class SettingsStoreTest : public ::testing::Test {
protected:
    // gtest makes the fixture, and so this TempFolder, anew for each test.
    TempFolder folder;
    std::string IniPath() const { return folder.File("tarnwick.ini"); }
};

TEST_F(SettingsStoreTest, AMissingIniGivesTheDefaults) {
    const CSettingsStore store(IniPath());
    const Preferences p = ReadPreferences(store);
    // 0x200 highlighting + 0x800 line numbers + 0x8000 current line = 0x8A00.
    EXPECT_EQ(0x8A00u, EncodeEditorMask(p)) << "highlighting, line numbers, current line";
    EXPECT_TRUE(p.editor.syntaxHighlight && p.editor.lineNumbers && p.editor.highlightLine);
    EXPECT_EQ(4, p.editor.tabSize);
    EXPECT_EQ(4, p.editor.indentSize);
    EXPECT_EQ(0, p.editor.lineTransparency);
    EXPECT_EQ(90, p.editor.edgeColumn);
    EXPECT_EQ(0xFFDAFAu, p.editor.edgeColour);
    EXPECT_EQ(0xFFFFFFu, p.editor.highlightColour);
    const PaneColours& c = p.colours;
    for (COLORREF back : {c.templateBack, c.symbolBack, c.find1Back, c.find2Back}) EXPECT_EQ(0xFFFFFFu, back);
    for (COLORREF fore : {c.templateFore, c.symbolFore, c.find1Fore, c.find2Fore}) EXPECT_EQ(0u, fore);
    EXPECT_EQ(3, p.update.interval);
    EXPECT_EQ(0, p.update.lastUpdate);
    EXPECT_EQ("", p.search.findText);
    EXPECT_EQ(0u, EncodeSearchMask(p));
    EXPECT_EQ(12, ReadRecentCount(store));
    EXPECT_TRUE(ReadStatusBarVisible(store));
    const UserVariables user = ReadUserVariables(store);
    EXPECT_EQ("YourName", user.name);
    EXPECT_EQ("YourCompany", user.company);
    EXPECT_EQ("YourEmail", user.email);
}

// Without the ini, or with a damaged one set aside, every value the shipped
// one sets is what it sets: a start after either looks as a first start.
TEST_F(SettingsStoreTest, TheDefaultsAreTheShippedIniValues) {
    const std::string shipped = TW_SHIPPED_INI;
    // Read before the copy exists, so from holds the built-in defaults; with is read after it,
    // over the shipped file.
    const Preferences from = ReadPreferences(CSettingsStore(IniPath()));
    ASSERT_TRUE(::CopyFileA(shipped.c_str(), IniPath().c_str(), FALSE));
    const Preferences with = ReadPreferences(CSettingsStore(IniPath()));
    // Each value as text, so the search texts compare beside the numbers.
    const std::map<std::string, std::function<std::string(const Preferences&)>> values = {
        {"EDITOR/EditorMask", [](const Preferences& p) { return std::to_string(EncodeEditorMask(p)); }},
        {"EDITOR/TabSize", [](const Preferences& p) { return std::to_string(p.editor.tabSize); }},
        {"EDITOR/IndentSize", [](const Preferences& p) { return std::to_string(p.editor.indentSize); }},
        {"EDITOR/LineTransparent", [](const Preferences& p) { return std::to_string(p.editor.lineTransparency); }},
        {"EDITOR/LineEdgePos", [](const Preferences& p) { return std::to_string(p.editor.edgeColumn); }},
        {"EDITOR/LineEdgeColor", [](const Preferences& p) { return std::to_string(p.editor.edgeColour); }},
        {"EDITOR/HighLightColor", [](const Preferences& p) { return std::to_string(p.editor.highlightColour); }},
        {"SEARCH/FindText", [](const Preferences& p) { return p.search.findText; }},
        {"SEARCH/ReplaceText", [](const Preferences& p) { return p.search.replaceText; }},
        {"SEARCH/SearchMask", [](const Preferences& p) { return std::to_string(EncodeSearchMask(p)); }},
        {"UPDATE/UpdateInterval", [](const Preferences& p) { return std::to_string(p.update.interval); }},
    };
    // Section names come back NUL-separated and end with an empty name, which stops the loop; 4096
    // bytes bound what this test can see.
    char sections[4096] = {};
    ::GetPrivateProfileSectionNamesA(sections, sizeof(sections), shipped.c_str());
    int compared = 0;
    for (const char* section = sections; *section; section += std::strlen(section) + 1) {
        // A null key asks for the section's key names, in the same NUL-separated list form.
        char keys[4096] = {};
        ::GetPrivateProfileStringA(section, nullptr, "", keys, sizeof(keys), shipped.c_str());
        for (const char* key = keys; *key; key += std::strlen(key) + 1) {
            const auto value = values.find(std::string(section) + "/" + key);
            // A shipped key missing from the map fails the test, so every new shipped key needs
            // its default compared here.
            ASSERT_NE(value, values.end()) << section << "/" << key << ": a shipped key whose default is not compared";
            // The same accessor runs on both reads, so the texts match only when the built-in
            // default equals the shipped value.
            EXPECT_EQ(value->second(with), value->second(from)) << section << "/" << key;
            ++compared;
        }
    }
    // Keeps an empty or unreadable shipped file from passing with nothing compared.
    EXPECT_GT(compared, 0);
}

TEST_F(SettingsStoreTest, ClampsWhatItReads) {
    struct Row {
        const char* section;
        const char* key;
        const char* value;
        long long expected;
        long long (*read)(const Preferences&);
    };
    // Tab size 0 and 260 fall back to 4; 8 is kept.
    const auto tab = [](const Preferences& p) -> long long { return p.editor.tabSize; };
    // Indent size 256 falls back to 4.
    const auto indent = [](const Preferences& p) -> long long { return p.editor.indentSize; };
    // Transparency 150 is capped at 100 rather than reset to its default; 60 is kept.
    const auto alpha = [](const Preferences& p) -> long long { return p.editor.lineTransparency; };
    // Edge column 0, -5 and 301 fall back to 90; 300 is the largest kept.
    const auto edge = [](const Preferences& p) -> long long { return p.editor.edgeColumn; };
    // Interval 0, -1 and 31 fall back to 3; 30 is kept.
    const auto interval = [](const Preferences& p) -> long long { return p.update.interval; };
    // "0xFF" reads as 0: base-10 parsing stops at the 'x', and hex is not taken.
    const auto line = [](const Preferences& p) -> long long { return p.editor.highlightColour; };
    // Read through the encoder, so the row checks that the bits come back as written: 2097153 is
    // 0x200000 (checkAtStart) + 0x1 (multipleInstances).
    const auto mask = [](const Preferences& p) -> long long { return EncodeEditorMask(p); };
    // LastUpdate is taken as written, with no range.
    const auto last = [](const Preferences& p) -> long long { return p.update.lastUpdate; };
    const Row rows[] = {
        {"EDITOR", "TabSize", "0", 4, tab},          {"EDITOR", "TabSize", "260", 4, tab},
        {"EDITOR", "TabSize", "8", 8, tab},          {"EDITOR", "IndentSize", "256", 4, indent},
        {"EDITOR", "LineTransparent", "150", 100, alpha}, {"EDITOR", "LineTransparent", "60", 60, alpha},
        {"EDITOR", "LineEdgePos", "0", 90, edge},    {"EDITOR", "LineEdgePos", "301", 90, edge},
        {"EDITOR", "LineEdgePos", "300", 300, edge}, {"EDITOR", "LineEdgePos", "-5", 90, edge},
        {"UPDATE", "UpdateInterval", "0", 3, interval},   {"UPDATE", "UpdateInterval", "-1", 3, interval},
        {"UPDATE", "UpdateInterval", "31", 3, interval},  {"UPDATE", "UpdateInterval", "30", 30, interval},
        {"EDITOR", "HighLightColor", "16777215", 0xFFFFFF, line}, {"EDITOR", "HighLightColor", "0xFF", 0, line},
        {"EDITOR", "EditorMask", "2097153", 0x200001, mask},      {"UPDATE", "LastUpdate", "20000", 20000, last},
    };
    // The ini is deleted first, so each read sees only that row's key and defaults for the rest.
    for (const Row& row : rows) {
        ::DeleteFileA(IniPath().c_str());
        ::WritePrivateProfileStringA(row.section, row.key, row.value, IniPath().c_str());
        // A fresh store each row, since a store keeps the CProfileFile it made on its first use.
        EXPECT_EQ(row.expected, row.read(ReadPreferences(CSettingsStore(IniPath())))) << row.key << "=" << row.value;
    }
}

// The store alone would keep 259 bytes; the codec cuts search texts further, to 255.
TEST_F(SettingsStoreTest, SearchTextsKeepAtMost255BytesAndWholeCharacters) {
    const std::string ascii(300, 'a');
    const std::string gbk = std::string(254, 'b') + "\xC4\xE3\xBA\xC3";  // 254 bytes then 你好
    ::WritePrivateProfileStringA("SEARCH", "FindText", ascii.c_str(), IniPath().c_str());
    ::WritePrivateProfileStringA("SEARCH", "ReplaceText", gbk.c_str(), IniPath().c_str());
    const Preferences p = ReadPreferences(CSettingsStore(IniPath()));
    EXPECT_EQ(std::string(255, 'a'), p.search.findText);
    // The expected 254 'b' bytes show that the cut stops before the character that straddles byte
    // 255 instead of splitting it.
    EXPECT_EQ(std::string(254, 'b'), p.search.replaceText);
}

TEST_F(SettingsStoreTest, TheExitWritesItsFourKeysAndLeavesTheRestAlone) {
    // Without blank lines: the platform drops them whenever it rewrites the file.
    const std::string before =
        "[USER]\r\nUSER=\xD5\xC5\xC8\xFD\r\n[TOOL]\r\nmake=make.exe?all|C:\\src|?*.c|1\r\n"
        "[EDITOR]\r\nTabSize=8\r\n";
    // [USER] and [TOOL] come ahead of [EDITOR], so the prefix check below shows the exit's writes
    // leave their bytes alone.
    folder.Write("tarnwick.ini", before);
    CSettingsStore store(IniPath());
    Preferences p = ReadPreferences(store);
    // 0x80000001 is multipleInstances plus the top bit, which no option claims and which goes
    // through otherEditorBits.
    DecodeEditorMask(0x80000001, p);
    p.search.findText = "\xB2\xE9\xD5\xD2";  // 查找
    p.search.replaceText = "to";
    // 0x40F is wholeWord 0x1 + matchCase 0x2 + regex 0x4 + down 0x8 + secondPane 0x400, 1039 in
    // decimal.
    DecodeSearchMask(0x40F, p);
    EXPECT_FALSE(WriteAtExit(store, p).Failed());

    const std::string after = folder.Read("tarnwick.ini");
    // EditorMask is written as a signed int: 0x80000001 as int is -2147483647.
    EXPECT_NE(std::string::npos, after.find("EditorMask=-2147483647"));
    EXPECT_NE(std::string::npos, after.find("FindText=\xB2\xE9\xD5\xD2"));
    EXPECT_NE(std::string::npos, after.find("ReplaceText=to"));
    EXPECT_NE(std::string::npos, after.find("SearchMask=1039"));
    // A position of 0 means the [USER] and [TOOL] lines still open the file byte for byte.
    EXPECT_EQ(0u, after.find("[USER]\r\nUSER=\xD5\xC5\xC8\xFD\r\n[TOOL]\r\nmake=make.exe?all|C:\\src|?*.c|1\r\n"))
        << after;
    // A fresh store rereads the file: the written mask and text come back, and the untouched
    // TabSize=8 still reads as 8.
    const Preferences reread = ReadPreferences(CSettingsStore(IniPath()));
    EXPECT_EQ(0x80000001u, EncodeEditorMask(reread));
    EXPECT_EQ("\xB2\xE9\xD5\xD2", reread.search.findText);
    EXPECT_EQ(8, reread.editor.tabSize);
}

TEST_F(SettingsStoreTest, FoldersAndSectionOperations) {
    const ProgramFolders folders(folder.Path());
    ASSERT_TRUE(folders.IsValid());
    EXPECT_EQ(IniPath(), folders.IniPath());
    // The same suffix table ProgramFolders uses; kind 3, kFolderData, is the program folder
    // itself.
    const char* suffixes[] = {"", "\\language", "\\template", "", "\\ui", "\\dat"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(folder.Path() + suffixes[kind], folders.Of(static_cast<FolderKind>(kind))) << kind;
    // Kind 6 is past kFolderDat and yields "".
    EXPECT_EQ("", folders.Of(static_cast<FolderKind>(6)));
    EXPECT_FALSE(ProgramFolders("").IsValid());
    // The limit is MAX_PATH 260 minus sizeof("\\tarnwick.ini") 14 (with its NUL) = 246, so 247 is
    // refused and 246 kept.
    EXPECT_FALSE(ProgramFolders(std::string(247, 'a')).IsValid()) << "no room for the ini's name";
    EXPECT_TRUE(ProgramFolders(std::string(246, 'a')).IsValid());
    EXPECT_EQ("", ProgramFolders().Of(kFolderLanguage));

    CSettingsStore settings(IniPath());
    EXPECT_FALSE(settings.WriteString("FAVORITE", "1", "C:\\one").Failed());
    EXPECT_FALSE(settings.WriteString("FAVORITE", "2", "D:\\two").Failed());
    // A negative value goes out through "%d" and back through base-10 parsing unchanged.
    EXPECT_FALSE(settings.WriteInt("FONT", "CurSel", -3).Failed());
    char section[256];
    ASSERT_TRUE(settings.ReadSection("FAVORITE", section, sizeof(section)));
    EXPECT_EQ(std::string("1=C:\\one\0" "2=D:\\two\0\0", 20), std::string(section, 20));
    EXPECT_EQ(-3, settings.ReadInt("FONT", "CurSel", 1));
    // A null key and text remove the whole section, so ReadSection then reports nothing and a key
    // read gives its default.
    EXPECT_FALSE(settings.WriteString("FAVORITE", nullptr, nullptr).Failed());
    EXPECT_FALSE(settings.ReadSection("FAVORITE", section, sizeof(section)));
    EXPECT_EQ("fallback", settings.ReadString("FAVORITE", "1", "fallback"));

    // 400 bytes are stored whole but read back cut to 259, kLongestText (MAX_PATH - 1).
    EXPECT_FALSE(settings.WriteString("TOOL", "long", std::string(400, 't').c_str()).Failed());
    EXPECT_EQ(std::string(259, 't'), settings.ReadString("TOOL", "long", ""));
}

// Each write answers its own failure with the platform's reason; nothing is
// kept for a later caller.
TEST_F(SettingsStoreTest, AWriteThePlatformRefusesAnswersItsReason) {
    CSettingsStore store(IniPath());
    // The first write creates the file, so there is one to hold open.
    ASSERT_FALSE(store.WriteInt(ini::kEditor, ini::kTabSize, 8).Failed());
    Preferences p = ReadPreferences(store);
    {
        // Share mode 0: while this handle is open, any write to the file fails with
        // ERROR_SHARING_VIOLATION.
        UniqueHandle held(::CreateFileA(IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        const Status write = store.WriteInt(ini::kEditor, ini::kTabSize, 2);
        ASSERT_TRUE(write.Failed());
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), write.Error());
        // The failure's what is the ini's path, the form SettingsWriteFailureMessage takes.
        EXPECT_EQ(IniPath(), write.Reason().what);
        p.editor.tabSize = 2;
        // The writers of several keys answer with the code of their first failure.
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), WriteEditorValues(store, p.editor).Error());
        EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), WriteAtExit(store, p).Error());
    }
    // Once the handle closes the next write succeeds: the store remembers no failure.
    EXPECT_FALSE(store.WriteInt(ini::kEditor, ini::kTabSize, 2).Failed()) << "no failure left over";
    // A fresh store confirms that the 2 reached the file.
    EXPECT_EQ(2, ReadPreferences(CSettingsStore(IniPath())).editor.tabSize);
}

TEST_F(SettingsStoreTest, UserVariablesKeepAKeyWhoseTextIsEmpty) {
    CSettingsStore store(IniPath());
    UserVariables user;
    user.name = "Ada";
    // An empty company is skipped by the write, so no key appears and the read gives the
    // placeholder.
    user.company = "";
    user.email = "ada@example.org";
    EXPECT_FALSE(WriteUserVariables(store, user).Failed());
    const UserVariables reread = ReadUserVariables(CSettingsStore(IniPath()));
    EXPECT_EQ("Ada", reread.name);
    EXPECT_EQ("YourCompany", reread.company);
    EXPECT_EQ("ada@example.org", reread.email);
    // Read with a "" default, the result shows that the key is absent rather than empty.
    EXPECT_EQ("", store.ReadString(ini::kUser, ini::kUserCompany, "")) << "not written";
}

}  // namespace
