// Pages read from real files and the edits written back.
#include <gtest/gtest.h>

#include <windows.h>

#include "FilePageSource.h"
#include "HexSave.h"
#include "TempFolder.h"
#include "UnixShell.h"

namespace {

class HexFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Given with its length so the bytes are exactly these 19.
    std::string original = std::string("0123456789abcdefXYZ", 19);

    std::string Make(const std::string& name) {
        folder.Write(name, original);
        // Full path of the file just written into the temp folder.
        return folder.File(name);
    }
    static ByteOverlay Edits(std::initializer_list<std::pair<uint64_t, uint8_t>> bytes) {
        ByteOverlay edits;
        // Each pair sets one byte; neighbouring offsets merge into one run.
        for (auto [offset, value] : bytes) edits.Set(offset, value);
        return edits;
    }
};

TEST_F(HexFileTest, ReadsAPageAndTheSize) {
    std::string path = Make("a.bin");
    const Expected<uint64_t> size = FilePageSource::FileSize(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, 19u);
    EXPECT_EQ(FilePageSource::FileSize(folder.File("missing.bin")).Error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    FilePageSource source(path);
    uint8_t page[8] = {};
    // From offset 14 only 5 of the 19 bytes are left, so the read stops short of 8.
    EXPECT_EQ(source.Read(14, page, sizeof(page)), 5u);
    EXPECT_EQ(std::string((char*)page, 5), "efXYZ");
    ::DeleteFileA(path.c_str());
    // Each read opens by path, so once the file is gone a read returns nothing rather than stale
    // bytes.
    EXPECT_EQ(source.Read(0, page, sizeof(page)), 0u);
}

TEST_F(HexFileTest, OverlayRuns) {
    // Offsets 3 and 4 touch and join one run; 9 starts another.
    auto runs = Edits({{3, 'a'}, {4, 'b'}, {9, 'c'}}).Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].offset, 3u);
    EXPECT_EQ(runs[0].bytes, (std::vector<uint8_t>{'a', 'b'}));
    EXPECT_EQ(runs[1].offset, 9u);
}

TEST_F(HexFileTest, SavesInPlaceOnlyTheChangedBytes) {
    std::string path = Make("a.bin");
    // Same path on both sides, so the edits are patched into the file itself.
    ASSERT_TRUE(SaveHexEdits(path, path, 19, Edits({{0, 'A'}, {1, 'B'}, {18, '!'}})));
    EXPECT_EQ(folder.Read("a.bin"), "AB23456789abcdefXY!");
}

TEST_F(HexFileTest, SavesUnderANewNameBesideIt) {
    std::string path = Make("a.bin");
    folder.Write("b.bin", "old contents");
    ASSERT_TRUE(SaveHexEdits(path, folder.File("b.bin"), 19, Edits({{5, '-'}})));
    EXPECT_EQ(folder.Read("b.bin"), "01234-6789abcdefXYZ");
    EXPECT_EQ(folder.Read("a.bin"), original);
    // Only a.bin and b.bin remain: the replacing writer leaves no copy behind.
    EXPECT_EQ(CountFiles(folder.Path()), 2);
}

TEST_F(HexFileTest, SavedAsAnotherFileThroughALinkTheLinkStaysAndAPrivateFileKeepsItsMode) {
    std::string path = Make("a.bin");
    const std::string cd = "cd " + ShellQuote(UnixPath(folder.Path())) + " && ";
    // A symlink and mode 600 are set up from a Unix shell, which can make both in one step.
    ASSERT_EQ(0, RunUnixShell(cd + "mkdir real && printf old > real/b.bin && chmod 600 real/b.bin && "
                                   "ln -s real/b.bin b.bin"));
    ASSERT_TRUE(SaveHexEdits(path, folder.File("b.bin"), 19, Edits({{5, '-'}})));
    EXPECT_EQ(folder.Read("real\\b.bin"), "01234-6789abcdefXYZ");
    EXPECT_EQ(0, RunUnixShell(cd + "test -L b.bin && [ \"$(stat -c %a real/b.bin)\" = 600 ]"));
    // No leftover entry with that name in either folder.
    EXPECT_EQ(0, RunUnixShell(cd + "! ls -a . real | grep -q tarnwick"));
    // The link names the file itself: its edits go in place.
    ASSERT_TRUE(SaveHexEdits(folder.File("b.bin"), folder.File("real\\b.bin"), 19, Edits({{0, '#'}})));
    EXPECT_EQ(folder.Read("real\\b.bin"), "#1234-6789abcdefXYZ");
}

TEST_F(HexFileTest, ReportsFailureAndWritesNothing) {
    std::string path = Make("a.bin");
    auto edits = Edits({{2, 'x'}});
    // The file changed size since it was opened.
    EXPECT_FALSE(SaveHexEdits(path, path, 20, edits));
    // An edit past the end would grow the file.
    EXPECT_FALSE(SaveHexEdits(path, path, 19, Edits({{19, 'x'}})));
    EXPECT_EQ(folder.Read("a.bin"), original);
    // The file is gone.
    EXPECT_FALSE(SaveHexEdits(folder.File("gone.bin"), folder.File("gone.bin"), 19, edits));
    // Another program holds the file without sharing it.
    HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(SaveHexEdits(path, path, 19, edits).Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(SaveHexEdits(path, folder.File("c.bin"), 19, edits).Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ::CloseHandle(held);
    EXPECT_EQ(folder.Read("a.bin"), original);
    // A new name in a folder that does not exist.
    EXPECT_FALSE(SaveHexEdits(path, folder.File("no\\such\\b.bin"), 19, edits));
}

}  // namespace
