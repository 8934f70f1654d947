#pragma once
// Small file-system questions the staging, the install and the settle ask:
// paths below the program folder, whether a path is there or inside a folder
// however it is spelt, a file's mark, and the folder of old files of this run.
#include <windows.h>

#include <string>

#include "InstallJournal.h"

namespace vantrel {

std::string Below(const std::string& folder, const char* relative);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

// The path as the system resolves it: made whole, with "." and ".." taken
// out, and its longest existing part as the file system names it (links
// and junctions followed, short names spelt long), so that two spellings
// of one place compare equal.
std::string Resolved(const std::string& path);
// True when path lies inside folder (both resolved; letter case does not count).
bool IsInside(const std::string& path, const std::string& folder);
bool SameFile(const std::string& a, const std::string& b);
// The same two tests on paths already resolved.
bool IsInsideResolved(const std::string& path, const std::string& folder);
bool SamePlace(const std::string& a, const std::string& b);

// True when the place below the program folder is missing, or is there as
// itself: a real folder, reached through no link, so that removing what it
// holds removes nothing elsewhere.
bool IsOwnFolder(const std::string& folder, const char* relative);

// What is at a path, without following a link at its end.
struct Seen {
    bool exists = false;
    bool folder = false;
    bool link = false;  // a reparse point: a link or a junction
    FileMark mark;
};
Seen Look(const std::string& path);
FileMark MarkOf(const WIN32_FILE_ATTRIBUTE_DATA& data);

// This run's folder of old files below update\backup.
std::string BackupRoot(const std::string& folder);

// Removes the folder and what it holds; false when anything stayed.
bool RemoveTree(std::string path);

}  // namespace vantrel
