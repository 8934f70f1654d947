/*
 * Answers file-system questions by path: joining names below a folder, checking whether something
 * is there, and comparing places after Resolved has turned each spelling into the name the file
 * system itself uses. IsInside, SameFile and IsOwnFolder resolve both sides before comparing,
 * while IsInsideResolved and SamePlace expect input that is already resolved. Look and MarkOf read
 * attributes, size and write time in one call, and BackupRoot names a folder of old files for each
 * process.
 */
#include "UpdaterFiles.h"

#include <cstdio>

#include "UniqueHandle.h"
#include "UpdaterLogic.h"
#include "dovari_common/folder_tree.h"

namespace vantrel {

// Plain joining: nothing is normalized, so a relative that starts with '\' gives a doubled
// separator.
std::string Below(const std::string& folder, const char* relative) { return folder + "\\" + relative; }

// True for folders as well as files, whenever the attributes can be read.
bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The name the file system gives the existing object at path, or "".
std::string FinalName(const std::string& path) {
    // Access 0 with backup semantics lets folders be opened too. Without
    // FILE_FLAG_OPEN_REPARSE_POINT a link at the end is followed, so the name is the target's.
    UniqueHandle object(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!object) return "";
    char name[MAX_PATH + 16];
    const DWORD n = ::GetFinalPathNameByHandleA(object.get(), name, sizeof name, VOLUME_NAME_DOS);
    // A result at or above the buffer size is the size the call would need, so a name too long
    // counts as unknown.
    if (n == 0 || n >= sizeof name) return "";
    std::string final(name, n);
    // The "\\?\" prefix is stripped, and "\\?\UNC\srv\share" becomes "\\srv\share".
    if (final.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + final.substr(8);
    if (final.rfind("\\\\?\\", 0) == 0) return final.substr(4);
    return final;
}

}  // namespace

// If the full path fails or does not fit MAX_PATH, the path comes back exactly as given.
std::string Resolved(const std::string& path) {
    char full[MAX_PATH];
    const DWORD n = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    const std::string whole(full, n);
    // The longest part that exists is named as the file system names it; the
    // rest, not there yet, follows as written.
    std::string part = whole, rest;
    // For "C:\prog\new\a.txt" where only C:\prog exists, part shrinks to "C:\prog" and rest
    // becomes "\new\a.txt", giving for example "C:\Prog\new\a.txt".
    for (;;) {
        if (Exists(part)) {
            const std::string final = FinalName(part);
            return final.empty() ? whole : final + rest;
        }
        const size_t slash = part.rfind('\\');
        if (slash == std::string::npos || slash < 3) return whole;  // up to "C:\\" and no further
        rest = part.substr(slash) + rest;
        part.resize(slash);
    }
}

// A trailing '\' on the folder is ignored. The folder itself is not inside: with f "C:\P",
// "C:\P\a" passes, but "C:\P" and "C:\Pa" fail.
bool IsInsideResolved(const std::string& p, const std::string& f) {
    const size_t base = !f.empty() && f.back() == '\\' ? f.size() - 1 : f.size();
    return p.size() > base + 1 && p[base] == '\\' &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, p.data(), (int)base, f.data(), (int)base) == CSTR_EQUAL;
}

bool SamePlace(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool IsInside(const std::string& path, const std::string& folder) {
    return IsInsideResolved(Resolved(path), Resolved(folder));
}

bool SameFile(const std::string& a, const std::string& b) { return SamePlace(Resolved(a), Resolved(b)); }

// Look does not follow a link at the end, and the resolved comparison catches any link among the
// parent folders.
bool IsOwnFolder(const std::string& folder, const char* relative) {
    const std::string place = Below(folder, relative);
    const Seen seen = Look(place);
    if (!seen.exists) return true;
    return seen.folder && !seen.link && SamePlace(Resolved(place), Resolved(folder) + "\\" + relative);
}

FileMark MarkOf(const WIN32_FILE_ATTRIBUTE_DATA& data) {
    FileMark mark;
    mark.size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    mark.time = (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                data.ftLastWriteTime.dwLowDateTime;
    return mark;
}

Seen Look(const std::string& path) {
    Seen seen;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return seen;
    seen.exists = true;
    seen.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    seen.link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    seen.mark = MarkOf(data);
    return seen;
}

// With process id 4120 this gives folder\<kBackupFolder>\4120, so two runs at the same time never
// share it.
std::string BackupRoot(const std::string& folder) {
    char name[32];
    std::snprintf(name, sizeof name, "\\%lu", ::GetCurrentProcessId());
    return Below(folder, kBackupFolder) + name;
}

bool RemoveTree(std::string path) { return dovari_common::RemoveFolderTree(path); }

}  // namespace vantrel
