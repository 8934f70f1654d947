// Choosing the view for a file, the recent-file list, the dialogs' filter,
// the message for names that could not be opened and the names the code page
// cannot spell.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileFilter.h"
#include "OpenChoice.h"
#include "OpenFailures.h"
#include "OpenRefusal.h"
#include "RecentFiles.h"
#include "ResourceText.h"
#include "StartFiles.h"
#include "resource.h"
#include "UnspellableName.h"

namespace {

// DescribeOpenFailures has two shapes. A single failure is IDS_OPEN_FILE_FAILED formatted with the
// name and its reason. Several failures start with IDS_OPEN_FILES_FAILED and the total, then list
// each reason once with its names under it. A wide name such as the Hangul one is kept as typed,
// even where the code page has no form for it.
TEST(OpenFailures, OneNameIsToldAloneSeveralUnderTheirReasons) {
    const std::string missing = SystemErrorText(ERROR_FILE_NOT_FOUND);
    const std::string device = LoadText(IDS_NOT_A_DISK_FILE);
    ASSERT_FALSE(device.empty()) << "the string table is linked in";
    // The name as the user typed it, also where the code page has no form.
    const std::wstring hangul = L"C:\\w\\\uD55C\uAE00.txt";
    EXPECT_EQ(ToWide(FormatText(IDS_OPEN_FILE_FAILED, {"C:\\a.txt", missing})),
              DescribeOpenFailures({MakeOpenFailure("C:\\a.txt", missing)}));
    const std::wstring one = DescribeOpenFailures({{hangul, UnspellableNameReason()}});
    // Only the format's first line is compared, because the rest of IDS_OPEN_FILE_FAILED is filled
    // with the name and reason.
    const std::string firstLine = LoadText(IDS_OPEN_FILE_FAILED).substr(0, LoadText(IDS_OPEN_FILE_FAILED).find('\n'));
    EXPECT_EQ(0u, one.find(ToWide(firstLine)));
    EXPECT_NE(std::wstring::npos, one.find(hangul));
    EXPECT_NE(std::wstring::npos, one.find(ToWide(UnspellableNameReason())));

    // Four failures under three reasons. The reasons are "missing" (two names), "device" (one) and
    // "other" (the Hangul name).
    const std::wstring text = DescribeOpenFailures({MakeOpenFailure("C:\\a.txt", missing),
                                                    MakeOpenFailure("C:\\CON", device),
                                                    MakeOpenFailure("C:\\b.txt", missing), {hangul, "other"}});
    const auto at = [&](const std::string& part) { return text.find(ToWide(part)); };
    // The heading is formatted with the total count, here "4". It must sit at offset 0 of the
    // text.
    EXPECT_EQ(0u, at(FormatText(IDS_OPEN_FILES_FAILED, {"4"})));
    // Each reason once (without the system's line break), its names below it.
    std::string trimmed = missing;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    // Groups follow the order in which their reason first appears. Names within a group keep their
    // input order. That gives missing, then a.txt and b.txt, then device, then CON.
    EXPECT_LT(at(trimmed), at("C:\\a.txt"));
    EXPECT_LT(at("C:\\a.txt"), at("C:\\b.txt"));
    EXPECT_LT(at("C:\\b.txt"), at(device));
    EXPECT_LT(at(device), at("C:\\CON"));
    // A search starting one past the first match finds no second copy, so the shared reason is
    // written only once.
    EXPECT_EQ(std::wstring::npos, text.find(ToWide(trimmed), at(trimmed) + 1));
    EXPECT_NE(std::wstring::npos, text.find(hangul));
}

TEST(OpenFailures, ALongListNamesTheFirstAndCountsTheRest) {
    std::vector<OpenFailure> failures;
    // 404 names share one reason and a 405th has another. With a limit of 20, only the first 20
    // names are listed.
    for (int i = 0; i < 404; ++i) failures.push_back(MakeOpenFailure("C:\\gone" + std::to_string(i), "missing"));
    failures.push_back(MakeOpenFailure("C:\\CON", "device"));
    const std::wstring text = DescribeOpenFailures(failures, 20);
    // The trailing "\n" keeps gone19 from matching as a prefix of gone190 and similar names. Names
    // gone0 through gone19 are shown and gone20 is not.
    EXPECT_NE(std::wstring::npos, text.find(L"C:\\gone19\n"));
    EXPECT_EQ(std::wstring::npos, text.find(L"C:\\gone20\n"));
    // The hidden remainder of the first reason is 404 − 20 = 384, told with IDS_OPEN_FILES_MORE.
    EXPECT_NE(std::wstring::npos, text.find(ToWide(FormatText(IDS_OPEN_FILES_MORE, {"384"}))));
    // A reason past the limit is still named, with its count.
    EXPECT_NE(std::wstring::npos, text.find(L"device"));
    // The device name falls past the limit. Its group still appears, counted as "1" more.
    EXPECT_NE(std::wstring::npos, text.find(ToWide(FormatText(IDS_OPEN_FILES_MORE, {"1"}))));
    // The listing stays short however many names fail: fewer than 30 lines for 405 failures.
    EXPECT_LT(std::count(text.begin(), text.end(), L'\n'), 30);
}

TEST(StartNames, CodePage936SpellsChineseButNotHangulThaiEmojiOrDoubleAcute) {
    const struct {
        std::wstring name;
        bool spelled;
    } rows[] = {{L"C:\\a b\\plain.txt", true}, {L"\u4E2D\u6587.txt", true},  {L"\uD55C\uAE00.txt", false},
                {L"\u0E44\u0E17\u0E22.txt", false}, {L"\U0001F600.txt", false}, {L"\u0151.txt", false}};
    // CodePageSpells reports whether the name survives code page 936. The failure message prints
    // the name as UTF-8 so that any name is readable.
    for (const auto& row : rows) EXPECT_EQ(row.spelled, CodePageSpells(row.name, 936)) << ToAnsi(row.name, CP_UTF8);
}

TEST(OpenRefusal, DeviceNamesAndOverlongPathsAreRefusedByName) {
    const struct {
        std::string path;
        OpenRefusal expected;
    } rows[] = {
        {"CON", kOpenDeviceName},
        {"con", kOpenDeviceName},
        {"C:\\work\\aux.txt", kOpenDeviceName},
        {"sub/COM1", kOpenDeviceName},
        {"NUL:", kOpenDeviceName},
        {"lpt9.tar.gz", kOpenDeviceName},
        {"CON .c", kOpenDeviceName},
        {"\\\\.\\pipe\\x", kOpenDeviceName},
        {"C:\\CONFIG.SYS", kOpenAllowed},
        {"COM0", kOpenAllowed},
        {"COM10", kOpenAllowed},
        {"C:\\con\\a.txt", kOpenAllowed},  // a folder of that name holds ordinary files
        {"consoles.c", kOpenAllowed},
        {"C:\\" + std::string(kLongestPath - 3, 'a'), kOpenAllowed},
        {"C:\\" + std::string(kLongestPath - 2, 'a'), kOpenPathTooLong},
    };
    // CheckOpenName matches reserved device names case-insensitively. It matches them in any path
    // component, after a trailing colon, before any extension and before a space. COM0, COM10,
    // CONFIG and "consoles" are not device names. "C:\" is three characters, so the first long row
    // is exactly kLongestPath long and allowed, while one more character is refused.
    for (const auto& row : rows) EXPECT_EQ(CheckOpenName(row.path), row.expected) << row.path;
}

TEST(OpenChoice, SizeHeadAndOpenTypeDecideTheView) {
    // Builds a head of 'a' bytes and then writes each (offset, value) pair into it. For example,
    // bytes(64, {{63, 0}}) gives 63 'a's and a final NUL.
    auto bytes = [](size_t length, std::vector<std::pair<size_t, unsigned char>> set = {}) {
        std::vector<unsigned char> head(length, 'a');
        for (auto [at, value] : set) head[at] = value;
        return head;
    };
    const struct {
        const char* name;
        uint64_t size;
        std::vector<unsigned char> head;
        EncodingCode openType;
        bool binary;
        EncodingCode passedType;
    } rows[] = {
        {"63 zero bytes", 63, std::vector<unsigned char>(63, 0), kEncodingDefault, false, kEncodingDefault},
        {"NUL pair at 62-63", 64, bytes(64, {{62, 0}, {63, 0}}), kEncodingDefault, true, kEncodingDefault},
        {"single NUL at 63", 64, bytes(64, {{63, 0}}), kEncodingDefault, false, kEncodingDefault},
        {"over 50 MiB", 52428801, bytes(64), kEncodingDefault, true, kEncodingAnsi},
        {"exactly 50 MiB", 52428800, bytes(64), kEncodingDefault, false, kEncodingDefault},
        {"over 4 GiB", 0x100000010ULL, bytes(64), kEncodingDefault, true, kEncodingAnsi},
        {"the hex view asked for", 10, bytes(10), kEncodingBinary, true, kEncodingAnsi},
        {"UTF-8 asked for, never sniffed", 64, std::vector<unsigned char>(64, 0), kEncodingUtf8, false, kEncodingUtf8},
        {"UTF-16LE with BOM", 64, bytes(64, {{0, 0xFF}, {1, 0xFE}, {3, 0}, {4, 0}}), kEncodingDefault, false, kEncodingDefault},
        {"UTF-16BE with BOM", 64, bytes(64, {{0, 0xFE}, {1, 0xFF}, {2, 0}, {3, 0}}), kEncodingDefault, false, kEncodingDefault},
        {"UTF-8 with BOM", 64, bytes(64, {{0, 0xEF}, {1, 0xBB}, {2, 0xBF}, {9, 0}, {10, 0}}), kEncodingDefault, false, kEncodingDefault},
    };
    for (const auto& row : rows) {
        const OpenChoice choice = ChooseOpenView(row.size, row.head.data(), row.head.size(), row.openType);
        EXPECT_EQ(choice.binary, row.binary) << row.name;
        EXPECT_EQ(choice.openType, row.passedType) << row.name;
    }
}

// Copies the list newest-first, index 0 being the most recent Add.
std::vector<std::string> Entries(const CRecentFiles& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Newest(i));
    return entries;
}

// The maximum is 3. Adding "c:\A" matches "C:\a" without regard to case, so the entry moves to the
// front under the new spelling. Adding "C:\d" then drops the oldest entry, "C:\b". RemoveNewest(1)
// removes the entry at position 1 counted from the newest.
TEST(RecentFiles, DuplicatesMoveAndAFullListDropsTheOldest) {
    CRecentFiles list;
    list.SetMaxCount(3);
    for (const char* path : {"C:\\a", "C:\\b", "C:\\c"}) list.Add(path);
    list.Add("c:\\A");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"c:\\A", "C:\\c", "C:\\b"}));
    list.Add("C:\\d");
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"C:\\d", "c:\\A", "C:\\c"}));
    list.RemoveNewest(1);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"C:\\d", "C:\\c"}));
}

TEST(RecentFiles, TheMaximumIsClampedToTwoThroughSixteen) {
    // Requests of 20, 1 and 12 become 16, 2 and 12. The list fills to that size from 30 adds, and
    // the last add is always at the front.
    const struct { int asked, held; } rows[] = {{20, 16}, {1, 2}, {12, 12}};
    for (const auto& row : rows) {
        CRecentFiles list;
        list.SetMaxCount(row.asked);
        for (int i = 0; i < 30; ++i) list.Add("C:\\f" + std::to_string(i));
        EXPECT_EQ(list.Count(), row.held) << row.asked;
        EXPECT_EQ(list.Newest(0), "C:\\f29");
    }
}

// Reads an item's text by position into a 512-char buffer. A longer text is cut and an absent item
// gives "".
std::string MenuText(HMENU menu, int position) {
    char text[512] = {};
    ::GetMenuStringA(menu, (UINT)position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// With an empty list, FillMenu leaves one grayed placeholder item. Otherwise, items are numbered
// "&1", "&2", newest first. Each '&' in a path is doubled so it is not taken as a mnemonic.
// Command IDs count up from the first ID passed. A second FillMenu replaces the earlier items, so
// the count is 2, not 3.
TEST(RecentFiles, TheMenuShowsNewestFirstAndAnEmptyListOneGrayedItem) {
    HMENU menu = ::CreatePopupMenu();
    CRecentFiles list;
    list.FillMenu(menu, ID_FILE_MRU_FIRST, "(empty)");
    ASSERT_EQ(::GetMenuItemCount(menu), 1);
    EXPECT_EQ(MenuText(menu, 0), "(empty)");
    EXPECT_TRUE(::GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);

    list.Add("C:\\old.txt");
    list.Add("C:\\R&D\\new.txt");
    list.FillMenu(menu, ID_FILE_MRU_FIRST, "(empty)");
    ASSERT_EQ(::GetMenuItemCount(menu), 2);
    EXPECT_EQ(MenuText(menu, 0), "&1 C:\\R&&D\\new.txt");
    EXPECT_EQ(MenuText(menu, 1), "&2 C:\\old.txt");
    EXPECT_EQ(::GetMenuItemID(menu, 1), ID_FILE_MRU_FIRST + 1u);
    ::DestroyMenu(menu);
}

// HKEY_CURRENT_USER redirected to a scratch key for the test.
class ScratchUserKey {
public:
    // Opens or creates the scratch key with full access. A failure leaves m_key null.
    ScratchUserKey() {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\TarnwickTest\\RecentScratch", 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &m_key, nullptr);
    }
    // Deletes the whole test parent key, including any values a test wrote.
    ~ScratchUserKey() {
        ::RegCloseKey(m_key);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TarnwickTest");
    }
    HKEY Key() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Sixteen entries are written, then the list is shortened to 15 and written again. A read giving
// exactly the 15 shows that the second Write removed the value left from the first. The stored
// maximum of 16 is read back too.
TEST(RecentFiles, RegistryRoundTripDeletesStaleValues) {
    ScratchUserKey scratch;
    CRecentFiles full;
    full.SetMaxCount(16);
    for (int i = 1; i <= 16; ++i) full.Add("C:\\f" + std::to_string(i));
    ASSERT_TRUE(full.Write(scratch.Key()));
    full.RemoveNewest(15);  // the oldest, Document16
    ASSERT_TRUE(full.Write(scratch.Key()));

    CRecentFiles read;
    ASSERT_TRUE(read.Read(scratch.Key()));
    EXPECT_EQ(read.MaxCount(), 16);
    EXPECT_EQ(Entries(read), Entries(full));
}

// The fresh key holds no entry count. Read then reports failure and leaves the list as it was,
// without clearing it.
TEST(RecentFiles, WithoutDocumentCountNothingIsRead) {
    ScratchUserKey scratch;
    CRecentFiles list;
    list.Add("C:\\kept");
    EXPECT_FALSE(list.Read(scratch.Key()));
    EXPECT_EQ(Entries(list), std::vector<std::string>{"C:\\kept"});
}

// Each NUL-separated "description|pattern" line becomes "description\0pattern\0". A line without
// '|' is skipped. The result ends in an extra NUL. With an empty section, the fallback is used
// instead, each '|' becoming a NUL.
TEST(FileFilter, SectionLinesOrTheFallback) {
    const std::string fromSection = BuildFileFilter(std::string("Text|*.txt\0C|*.c;*.h\0bad line\0", 29), "All|*.*|");
    EXPECT_EQ(fromSection, std::string("Text\0*.txt\0C\0*.c;*.h\0\0", 22));
    EXPECT_EQ(BuildFileFilter("", "All (*.*)|*.*|"), std::string("All (*.*)\0*.*\0\0", 15));
}

}  // namespace
