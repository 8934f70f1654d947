#pragma once
// What the editor asks of a file on disk: its stamp, whether it is there,
// and whether two names name one file.
#include <windows.h>

#include <cstdint>
#include <string>

// The last-write time as local DOS date (high 16 bits) and time (low 16 bits).
using FileStamp = int32_t;
inline constexpr FileStamp kNoFileStamp = -1;

// The stamp with what it cannot tell apart: the stamp has 2-second steps and
// moves with daylight saving, so a change is judged on the UTC time at full
// precision and the size.
struct FileStampDetail {
    FileStamp stamp = kNoFileStamp;
    FILETIME lastWriteUtc = {};
    uint64_t size = 0;
};
// True when the two describe different states of a file: a rewrite within
// the stamp's two seconds, or one that kept the time but not the size.
bool FileStateDiffers(const FileStampDetail& a, const FileStampDetail& b);

// The detail of a file last written at lastWriteUtc with size bytes (as a
// save's own handle saw it); stamp -1 for a time without DOS form.
FileStampDetail StampDetailOf(const FILETIME& lastWriteUtc, uint64_t size);

// False (stamp -1) for a missing file, a folder or a time without DOS form.
// The path is used whole (wide calls), however long.
bool GetFileStampDetail(const char* path, FileStampDetail& detail);
// Files and folders alike.
bool FileExists(const char* path);

// Whether two paths name one file, whatever the names: a symbolic link and
// its target, two hard links, a short and a long name, two spellings of one
// path. Judged by the files' identity (volume serial number and file index)
// when both can be read; else by the resolved full paths, and last by the
// short paths.
bool IsSameFile(const char* a, const char* b);

// A file's identity on its volume, the same under each of its names.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const FileIdentity& o) const {
        return volume == o.volume && indexHigh == o.indexHigh && indexLow == o.indexLow;
    }
    bool operator<(const FileIdentity& o) const {
        if (volume != o.volume) return volume < o.volume;
        if (indexHigh != o.indexHigh) return indexHigh < o.indexHigh;
        return indexLow < o.indexLow;
    }
};

// What IsSameFile judges a name by, read at one moment: whoever keeps the
// names of many files (the open documents) reads each once, and a new name
// is compared with all of them without opening any.
struct FileNames {
    bool hasIdentity = false;  // false: a missing file, or a file system without indices
    FileIdentity identity;
    std::wstring fullPath;
    std::wstring shortPath;  // "" when the name has none (a missing file)
};
// The identity alone costs one open of the file; the short path, asked for
// with withShortPath, a look at each folder on the way.
FileNames ReadFileNames(const char* path, bool withShortPath = true);
// The short path of the names of path, when it was not read with them.
void ReadShortPath(const char* path, FileNames& names);
// What a handle to a file tells of it, so that an open asks the file once:
// the names ReadFileNames(path, false) reads, the detail GetFileStampDetail
// reads, the size and the attributes.
struct OpenedFile {
    FileNames names;
    FileStampDetail state;  // empty (stamp -1) for a time without DOS form
    uint64_t size = 0;
    DWORD attributes = 0;
};
// Counts as a read of the identity; false when the handle tells nothing.
bool ReadOpenedFile(const char* path, HANDLE file, OpenedFile& opened);
// IsSameFile's rule over names read before; their short paths count only
// where one of the two has no identity, and must have been read then.
bool IsSameFile(const FileNames& a, const FileNames& b);
// The letter-case rule of IsSameFile's path comparisons, as an order for
// keeping names sorted: negative, 0 (the same path) or positive.
int ComparePathText(const std::wstring& a, const std::wstring& b);
// The same as an order for sorted containers of paths.
struct PathTextLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return ComparePathText(a, b) < 0; }
};
// How many times a file's identity has been read in this process: the work
// of finding the document of a name, which tests count.
uint64_t FileIdentityReads();
