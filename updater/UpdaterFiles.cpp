#include "UpdaterFiles.h"

#include <windows.h>

#include <cstdio>

#include "UpdaterLogic.h"
#include "dovari_common/folder_tree.h"

namespace vantrel {

std::string Below(const std::string& folder, const char* relative) { return folder + "\\" + relative; }

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Resolved(const std::string& path) {
    char full[MAX_PATH];
    const DWORD n = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return path;
    std::string out(full, n);
    // The longest existing folder above the path is spelt long.
    const size_t slash = out.rfind('\\');
    char longer[MAX_PATH];
    if (Exists(out)) {
        const DWORD m = ::GetLongPathNameA(out.c_str(), longer, sizeof longer);
        if (m > 0 && m < sizeof longer) return std::string(longer, m);
    } else if (slash != std::string::npos) {
        const DWORD m = ::GetLongPathNameA(out.substr(0, slash).c_str(), longer, sizeof longer);
        if (m > 0 && m < sizeof longer) return std::string(longer, m) + out.substr(slash);
    }
    return out;
}

bool IsInside(const std::string& path, const std::string& folder) {
    const std::string p = Resolved(path), f = Resolved(folder);
    return p.size() > f.size() + 1 && p[f.size()] == '\\' &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, p.data(), (int)f.size(), f.data(), (int)f.size()) ==
               CSTR_EQUAL;
}

bool SameFile(const std::string& a, const std::string& b) {
    return ::lstrcmpiA(Resolved(a).c_str(), Resolved(b).c_str()) == 0;
}

std::string BackupRoot(const std::string& folder) {
    char name[32];
    std::snprintf(name, sizeof name, "\\%lu", ::GetCurrentProcessId());
    return Below(folder, kBackupFolder) + name;
}

bool RemoveTree(std::string path) { return dovari_common::RemoveFolderTree(path); }

}  // namespace vantrel
