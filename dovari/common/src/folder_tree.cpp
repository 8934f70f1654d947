#include "dovari_common/folder_tree.h"

#include <windows.h>

#include "UniqueHandle.h"

namespace dovari_common {
namespace {

bool IsDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsLinkedFolder(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

bool RemoveFolderTree(std::string& dir)
{
    const DWORD attributes = GetFileAttributesA(dir.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && IsLinkedFolder(attributes))
        return RemoveDirectoryA(dir.c_str()) != FALSE; // the link only, never its target
    const size_t base = dir.size();
    dir += "\\*";
    WIN32_FIND_DATAA data;
    UniqueFind find(FindFirstFileA(dir.c_str(), &data));
    if (find) {
        do {
            if (IsDotOrDotDot(data.cFileName))
                continue;
            dir.resize(base + 1);
            dir += data.cFileName;
            if (dir.size() >= MAX_PATH)
                continue;
            if (IsLinkedFolder(data.dwFileAttributes))
                RemoveDirectoryA(dir.c_str());
            else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (dir.size() + 2 < MAX_PATH)
                    RemoveFolderTree(dir);
            } else
                DeleteFileA(dir.c_str());
        } while (FindNextFileA(find.get(), &data));
    }
    find.reset();
    dir.resize(base);
    // Whatever stayed below (a read-only file, a name too long to reach)
    // keeps the folder, and the folder is then what answers.
    RemoveDirectoryA(dir.c_str());
    return GetFileAttributesA(dir.c_str()) == INVALID_FILE_ATTRIBUTES;
}

} // namespace dovari_common
