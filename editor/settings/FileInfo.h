#pragma once
// What the editor asks of a file on disk: its stamp, whether it is there,
// whether it is a folder, and whether two names name one file.
#include <windows.h>

#include <cstdint>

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
FileStamp GetFileStamp(const char* path);
// Files and folders alike.
bool FileExists(const char* path);
bool IsDirectory(const char* path);

// Whether two paths name one file, whatever the names: a symbolic link and
// its target, two hard links, a short and a long name, two spellings of one
// path. Judged by the files' identity (volume serial number and file index)
// when both can be read; else by the resolved full paths, and last by the
// short paths.
bool IsSameFile(const char* a, const char* b);
