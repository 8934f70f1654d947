// Start-up logic that needs no window: the hand-over block and the kept
// session entries.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ForwardedFileList.h"
#include "KeptSessionEntries.h"

namespace {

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

}  // namespace
