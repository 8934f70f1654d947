/*
 * Reads byte ranges of a file for the hex view by path: each Read opens the file, seeks to the
 * offset and reads until the buffer is full, the file ends or a read fails, returning the count
 * read so far. FileSize opens the same way and gives the size or the open failure.
 */
#include "FilePageSource.h"

#include <windows.h>

#include <algorithm>

#include "UniqueHandle.h"

namespace {

// Shared for writing too, as the text view opens: a file another program
// holds open for writing still shows.
UniqueHandle OpenToRead(const std::string& path) {
    return UniqueHandle(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

size_t FilePageSource::Read(uint64_t offset, uint8_t* buffer, size_t length) {
    UniqueHandle file = OpenToRead(m_path);
    if (!file) return 0;
    LARGE_INTEGER position;
    position.QuadPart = (LONGLONG)offset;
    if (!::SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN)) return 0;
    size_t total = 0;
    while (total < length) {
        // ReadFile takes a DWORD count, so a long request goes in pieces of at most 1 GiB; 3 GiB
        // takes three calls.
        DWORD chunk = (DWORD)std::min<size_t>(length - total, 1u << 30);
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer + total, chunk, &got, nullptr) || got == 0) break;
        total += got;
    }
    return total;
}

Expected<uint64_t> FilePageSource::FileSize(const std::string& path) {
    UniqueHandle file = OpenToRead(path);
    if (!file) return LastFailure(path);
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) return LastFailure(path);
    return (uint64_t)size.QuadPart;
}
