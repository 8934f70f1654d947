/*
 * A first call sizes the buffer, a second fills it.
 */
#include "FullPath.h"

#include <windows.h>

std::wstring FullPath(const std::wstring& path) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD got = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    // A result of length or more did not fit; path is returned.
    if (got == 0 || got >= length) return path;
    full.resize(got);
    return full;
}
