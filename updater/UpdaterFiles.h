#pragma once
// Small file-system questions the staging and the install both ask: paths
// below the program folder, whether a path is there or inside a folder
// however it is spelt, and the folder of old files of this run.
#include <string>

namespace vantrel {

std::string Below(const std::string& folder, const char* relative);
bool Exists(const std::string& path);
bool IsFolder(const std::string& path);

// The path as the system resolves it, with existing short names spelt long,
// so that two spellings of one file compare equal.
std::string Resolved(const std::string& path);
// True when path lies inside folder (both resolved; letter case does not count).
bool IsInside(const std::string& path, const std::string& folder);
bool SameFile(const std::string& a, const std::string& b);

// This run's folder of old files below update\backup.
std::string BackupRoot(const std::string& folder);

// Removes the folder and what it holds; false when anything stayed.
bool RemoveTree(std::string path);

}  // namespace vantrel
