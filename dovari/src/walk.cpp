// Recursive folder walks with a callback per entry (exports 5 and 6).
//
// One path buffer serves the whole walk: it holds the listing pattern while
// a folder is opened, then the folder part plus each entry's name, and is
// extended and cut in place as the walk goes down and up.
//
// A recursive walk enters each real folder once: a link to an ancestor or
// to a folder walked already would otherwise lead it round the same folders
// until the path limit, which with more than one link takes for ever.
#include "dovari.h"

#include "handles.h"
#include "paths.h"

#include <shlwapi.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>

namespace dovari {
namespace {

// The listing pattern for a folder text: trailing separators dropped, then
// "\*" appended unless the text already ends in a pattern of its own.
bool MakePattern(const char* folder, std::string& pattern)
{
    if (!FitsPath(folder))
        return false;
    pattern = folder;
    DropTrailingSeparators(pattern);
    if (pattern.empty() || pattern.back() != '*')
        pattern += "\\*";
    return pattern.size() < kPathBytes;
}

// Length of the folder part of a pattern, separator included. Full paths are
// built from it, so a pattern like "src\a*" gives "src\abc.cpp".
size_t FolderPartLength(const std::string& pattern)
{
    size_t sep = pattern.find_last_of("\\/");
    if (sep != std::string::npos)
        return sep + 1;
    return pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
}

bool IsFolder(const WIN32_FIND_DATAA& data)
{
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folders a walk has entered, by volume serial number and file index:
// the same for every path that leads to a folder, links included (under
// Wine a link to a folder lists as a folder with the reparse-point
// attribute, and opening it gives the target's identity).
class WalkedFolders {
public:
    // True the first time a folder is met, and for a folder whose identity
    // cannot be read (walked as it always was).
    bool FirstVisit(const std::string& folder)
    {
        std::string name = folder;
        DropTrailingSeparators(name);
        if (name.empty())
            name.push_back('.');
        else if (name.back() == ':')
            name += '\\';
        UniqueHandle handle(CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        BY_HANDLE_FILE_INFORMATION info;
        if (!handle || !GetFileInformationByHandle(handle.get(), &info))
            return true;
        const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        return seen_.insert({info.dwVolumeSerialNumber, index}).second;
    }

private:
    std::set<std::pair<DWORD, uint64_t>> seen_;
};

// One walk of a folder tree. The walk lists each folder, passes over names
// beginning with '.', keeps the path buffer and enters each real folder once;
// what it does with the entries is the caller's.
struct Walk {
    bool recurse;
    // A file met, with its full path; false ends the listing of its folder.
    // Without it the walk passes files over.
    std::function<bool(const WIN32_FIND_DATAA&, const char*)> file;
    // A folder met, with its full path ending in '\', before the walk
    // enters it. Without it folders are only entered.
    std::function<void(const WIN32_FIND_DATAA&, const char*)> folder;
    std::string path;  // on entry to WalkFolder, the pattern to list
    WalkedFolders walked;
};

void WalkFolder(Walk& w)
{
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA(w.path.c_str(), &data));
    const size_t base = FolderPartLength(w.path);
    if (!find)
        return;
    do {
        if (data.cFileName[0] == '.')
            continue;
        w.path.resize(base);
        w.path += data.cFileName;
        if (!IsFolder(data)) {
            if (!w.file || w.path.size() >= kPathBytes)
                continue;
            if (!w.file(data, w.path.c_str()))
                break;
            continue;
        }
        w.path += '\\';
        if (w.path.size() >= kPathBytes)
            continue;
        const bool enter = w.recurse && w.path.size() + 1 < kPathBytes;  // room for the '*'
        // A folder met again through a link is neither passed nor entered; a
        // folder is taken as met only when it is passed or entered.
        if ((enter || (w.recurse && w.folder)) && !w.walked.FirstVisit(w.path))
            continue;
        if (w.folder)
            w.folder(data, w.path.c_str());
        if (enter) {
            w.path += '*';
            WalkFolder(w);
        }
    } while (FindNextFileA(find.get(), &data));
}

// Walks the folder text as both exports take it.
void WalkFrom(const char* folder, Walk& w)
{
    if (!MakePattern(folder, w.path))
        return;
    if (w.recurse)
        w.walked.FirstVisit(w.path.substr(0, FolderPartLength(w.path)));
    WalkFolder(w);
}

} // namespace
} // namespace dovari

using namespace dovari;

extern "C" int EnumFiles(const char* folder, const char* patterns, int recurse,
                         EnumFilesCallback callback, void* param, void* user)
{
    if (callback == nullptr)
        return 0;
    Walk w{recurse != 0, {}, {}, {}, {}};
    w.file = [&](const WIN32_FIND_DATAA& data, const char* path) {
        if (patterns != nullptr && !PathMatchSpecA(data.cFileName, patterns))
            return true;
        return callback(&data, path, param, user) != 0;
    };
    WalkFrom(folder, w);
    return 0;
}

extern "C" int EnumDirs(const char* folder, int recurse, EnumDirsCallback callback, void* param,
                        void* user)
{
    if (callback == nullptr)
        return 0;
    // Only exactly 1 recurses.
    Walk w{recurse == 1, {}, {}, {}, {}};
    w.folder = [&](const WIN32_FIND_DATAA& data, const char* path) { callback(&data, path, param, user); };
    WalkFrom(folder, w);
    return 0;
}
