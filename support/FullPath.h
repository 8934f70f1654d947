#pragma once
// A path made whole: relative to the current folder, with "." and ".."
// taken out and forward slashes turned round, through the wide call, so
// that no length limit cuts it.
#include <string>

// The full form of path; path itself when the platform cannot make one.
std::wstring FullPath(const std::wstring& path);
