// The file and path helpers on real files under Wine: file stamps, existence
// and the parts of a path. The Wine session runs code page 936.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "FileInfo.h"
#include "PathParts.h"
#include "TempFolder.h"

namespace {

// Sets the file's last-write time to a local calendar time.
void SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    // The SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, milliseconds.
    // The day of week is 0 because SystemTimeToFileTime does not read it.
    SYSTEMTIME local{year, month, 0, day, hour, minute, second, 0};
    FILETIME localTime{}, utc{};
    ASSERT_TRUE(::SystemTimeToFileTime(&local, &localTime));
    // SetFileTime takes UTC, so the local calendar time is shifted to UTC here. The stamp is read
    // back as a local time, so it should match the time given.
    ASSERT_TRUE(::LocalFileTimeToFileTime(&localTime, &utc));
    // FILE_WRITE_ATTRIBUTES is enough for SetFileTime. The file must already exist because of
    // OPEN_EXISTING.
    HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // Only the last-write time is set; the null creation and access times are left as they are.
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &utc));
    ::CloseHandle(file);
}

// The stamp alone; -1 where the detail cannot be read.
FileStamp GetFileStamp(const char* path) {
    FileStampDetail detail;
    // The call's result is not checked; the stamp is returned as the detail holds it.
    GetFileStampDetail(path, detail);
    return detail.stamp;
}

FileStamp DosStamp(int year, int month, int day, int hour, int minute, int second) {
    // The date keeps years since 1980 from bit 9 up, the month in bits 5-8 and the day in bits
    // 0-4. For 2020-06-15 that is (40<<9)|(6<<5)|15 = 20687.
    uint32_t date = ((year - 1980) << 9) | (month << 5) | day;
    // Seconds are kept in 2-second units. For 10:20:30 that is (10<<11)|(20<<5)|15 = 21135, and
    // both 33 s and 32 s give 16.
    uint32_t time = (hour << 11) | (minute << 5) | (second / 2);
    return (FileStamp)((date << 16) | time);
}

TEST(FileStamp, IsTheLocalDosTimeOfTheLastWrite) {
    TempFolder folder;
    folder.Write("a.txt", "12345");
    std::string path = folder.File("a.txt");
    SetLocalWriteTime(path, 2020, 6, 15, 10, 20, 30);
    EXPECT_EQ(DosStamp(2020, 6, 15, 10, 20, 30), GetFileStamp(path.c_str()));

    FileStampDetail detail;
    ASSERT_TRUE(GetFileStampDetail(path.c_str(), detail));
    // The size is the 5 bytes of "12345".
    EXPECT_EQ(5u, detail.size);

    // A rewrite more than 2 s later is a new stamp; one within the same 2 s
    // is not, but the UTC time still tells them apart.
    SetLocalWriteTime(path, 2020, 6, 15, 10, 20, 33);
    EXPECT_EQ(DosStamp(2020, 6, 15, 10, 20, 33), GetFileStamp(path.c_str()));
    FileStampDetail later;
    SetLocalWriteTime(path, 2020, 6, 15, 10, 20, 32);
    ASSERT_TRUE(GetFileStampDetail(path.c_str(), later));
    // 32 s halves to the same 16 as 33 s, so the stamp does not change even though the UTC write
    // times differ by a second.
    EXPECT_EQ(DosStamp(2020, 6, 15, 10, 20, 33), later.stamp);
    EXPECT_NE(0, ::CompareFileTime(&detail.lastWriteUtc, &later.lastWriteUtc));
}

TEST(FileStamp, IsMinusOneWithoutADosTime) {
    TempFolder folder;
    folder.Write("old.txt", "x");
    // 1975 is before 1980, so it has no DOS date and its year field would be negative.
    SetLocalWriteTime(folder.File("old.txt"), 1975, 1, 2, 3, 4, 6);
    folder.Write("b.txt", "x");
    // The paths are the folder itself, a missing file, a drive root, the 1975 file and a wildcard
    // pattern.
    const std::string paths[] = {folder.Path(), folder.File("missing.txt"), "C:\\", folder.File("old.txt"),
                                 folder.File("b*.txt")};
    for (const std::string& path : paths) EXPECT_EQ(kNoFileStamp, GetFileStamp(path.c_str())) << path;
}

TEST(FileInfo, ExistsForFilesAndFolders) {
    TempFolder folder;
    folder.Write("f.txt", "x");
    struct Row {
        std::string path;
        bool exists;
    } rows[] = {
        {folder.File("f.txt"), true},
        {folder.Path(), true},
        {folder.File("missing"), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.exists, FileExists(row.path.c_str())) << row.path;
    }
}

TEST(PathParts, KindsOfAPath) {
    const struct {
        const char* path;
        PathPart kind;
        const char* part;
    } rows[] = {
        {"C:\\a\\b.txt", PathPart::Full, "C:\\a\\b.txt"}, {"C:\\a\\b.txt", PathPart::Name, "b.txt"},
        {"C:\\a\\b.txt", PathPart::Folder, "C:\\a"},      {"C:\\a\\b.txt", PathPart::BaseName, "b"},
        {"C:\\a\\b.txt", PathPart::Extension, "txt"},     {"b.txt", PathPart::Name, ""},
        {"b.txt", PathPart::Folder, ""},                  {"b.txt", PathPart::BaseName, ""},
        {"C:\\v1.2\\Makefile", PathPart::Extension, ""},  {"C:\\v1.2\\Makefile", PathPart::BaseName, "Makefile"},
        {"C:\\a\\b.tar.gz", PathPart::BaseName, "b.tar"}, {"C:\\a\\b.tar.gz", PathPart::Extension, "gz"},
    };
    // A bare "b.txt" gives empty name, folder and base name. The dot in "v1.2" belongs to a
    // folder, so it is not taken as an extension. "b.tar.gz" splits at its last dot.
    for (const auto& row : rows) EXPECT_EQ(GetPathPart(row.path, row.kind), row.part) << row.path << " " << (int)row.kind;
}

}  // namespace
