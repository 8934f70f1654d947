/*
 * Reads file stamps, existence and identity through the wide Win32 calls, converting the ANSI path
 * first. A stamp packs the local DOS date and time into one value, kept beside the UTC time and
 * size, and FileStateDiffers compares all three. Two names are judged one file first by volume
 * serial and file index, then by case-insensitive full paths, then by short paths. A process-wide
 * counter counts each identity read so that the work can be measured.
 */
#include "FileInfo.h"

#include <string>

#include "FullPath.h"
#include "ResourceText.h"
#include "UniqueHandle.h"

FileStampDetail StampDetailOf(const FILETIME& lastWriteUtc, uint64_t size) {
    FileStampDetail detail;
    FILETIME local{};
    WORD date = 0, time = 0;
    if (::FileTimeToLocalFileTime(&lastWriteUtc, &local) && ::FileTimeToDosDateTime(&local, &date, &time))
        detail.stamp = (FileStamp)(((uint32_t)date << 16) | time);
    detail.lastWriteUtc = lastWriteUtc;
    detail.size = size;
    return detail;
}

bool GetFileStampDetail(const char* path, FileStampDetail& detail) {
    // Cleared first so that every false return leaves the stamp at kNoFileStamp.
    detail = FileStampDetail();
    // Not FindFirstFile: a wildcard in the path would match another file.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ToWide(path).c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301 bytes.
    const FileStampDetail read = StampDetailOf(data.ftLastWriteTime, ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow);
    if (read.stamp == kNoFileStamp) return false;
    detail = read;
    return true;
}

bool FileStateDiffers(const FileStampDetail& a, const FileStampDetail& b) {
    return a.stamp != b.stamp || a.size != b.size || a.lastWriteUtc.dwLowDateTime != b.lastWriteUtc.dwLowDateTime ||
           a.lastWriteUtc.dwHighDateTime != b.lastWriteUtc.dwHighDateTime;
}

bool FileExists(const char* path) { return ::GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

namespace {

// Counts identity reads, both by name and from a handle; it is only ever incremented.
uint64_t s_identityReads = 0;

// Under Wine the index is the Unix inode number and the serial number the
// drive's, so a symbolic link, its target and every hard link of a file give
// the same identity.
bool IdentityOf(const BY_HANDLE_FILE_INFORMATION& information, FileIdentity& identity) {
    // A file system without indices gives zero for every file.
    if (information.nFileIndexHigh == 0 && information.nFileIndexLow == 0) return false;
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

// Opened for nothing but its attributes, followed through links, shared
// with every other user; folders too.
bool GetFileIdentity(const std::wstring& path, FileIdentity& identity) {
    ++s_identityReads;
    UniqueHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) return false;
    return IdentityOf(information, identity);
}

std::wstring ShortPath(const std::wstring& path) {
    // With no buffer the call returns the length needed including the NUL; with one, the length
    // written without it. So got must be below length, and a name that grew between the two calls
    // gives an empty result.
    const DWORD length = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return std::wstring();
    std::wstring brief(length, L'\0');
    const DWORD got = ::GetShortPathNameW(path.c_str(), brief.data(), length);
    if (got == 0 || got >= length) return std::wstring();
    brief.resize(got);
    return brief;
}

bool SameText(const std::wstring& a, const std::wstring& b) { return ComparePathText(a, b) == 0; }

}  // namespace

int ComparePathText(const std::wstring& a, const std::wstring& b) {
    // CompareStringW returns 1, 2 or 3 for less, equal and greater; subtracting CSTR_EQUAL maps
    // these to -1, 0 and 1.
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) - CSTR_EQUAL;
}

uint64_t FileIdentityReads() { return s_identityReads; }

FileNames ReadFileNames(const char* path, bool withShortPath) {
    FileNames names;
    const std::wstring wide = ToWide(path);
    // A missing file leaves hasIdentity false, but the full path is still resolved.
    names.hasIdentity = GetFileIdentity(wide, names.identity);
    names.fullPath = FullPath(wide);
    if (withShortPath) names.shortPath = ShortPath(wide);
    return names;
}

void ReadShortPath(const char* path, FileNames& names) { names.shortPath = ShortPath(ToWide(path)); }

bool ReadOpenedFile(const char* path, HANDLE file, OpenedFile& opened) {
    opened = OpenedFile();
    // Counted before the call, so a handle that tells nothing still counts as a read.
    ++s_identityReads;
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) return false;
    opened.names.hasIdentity = IdentityOf(information, opened.names.identity);
    opened.names.fullPath = FullPath(ToWide(path));
    opened.size = ((uint64_t)information.nFileSizeHigh << 32) | information.nFileSizeLow;
    opened.attributes = information.dwFileAttributes;
    // As GetFileStampDetail reads it by name.
    const FileStampDetail read = StampDetailOf(information.ftLastWriteTime, opened.size);
    // A folder, or a time with no DOS form, leaves state at its default stamp of -1, as
    // GetFileStampDetail's false return does.
    if (read.stamp != kNoFileStamp && !(opened.attributes & FILE_ATTRIBUTE_DIRECTORY)) opened.state = read;
    return true;
}

bool IsSameFile(const FileNames& a, const FileNames& b) {
    // When both identities are known they alone decide, so different identities are never matched
    // by equal paths.
    if (a.hasIdentity && b.hasIdentity) return a.identity == b.identity;
    if (SameText(a.fullPath, b.fullPath)) return true;
    // An empty short path, from a missing file or one never read, never matches.
    return !a.shortPath.empty() && !b.shortPath.empty() && SameText(a.shortPath, b.shortPath);
}

bool IsSameFile(const char* a, const char* b) {
    const std::wstring first = ToWide(a), second = ToWide(b);
    FileIdentity one, other;
    // Both identities must be read; if only one is, the path comparisons decide.
    if (GetFileIdentity(first, one) && GetFileIdentity(second, other)) return one == other;
    if (SameText(FullPath(first), FullPath(second))) return true;
    const std::wstring shortFirst = ShortPath(first), shortSecond = ShortPath(second);
    return !shortFirst.empty() && !shortSecond.empty() && SameText(shortFirst, shortSecond);
}
