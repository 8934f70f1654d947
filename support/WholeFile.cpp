#include "WholeFile.h"

#include <windows.h>

#include "UniqueHandle.h"
#include "WideText.h"

Expected<std::string> ReadWholeFile(const std::string& path, size_t atMost) {
    UniqueHandle file(::CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return LastFailure(path);
    // Read to the end rather than to the size: a file still growing, or a
    // size that does not say, reads as far as it goes.
    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr)) return LastFailure(path);
        if (got == 0) return bytes;
        bytes.append(chunk, got);
        if (bytes.size() > atMost) return bytes;
    }
}

Status WriteWholeFile(const std::string& path, const void* bytes, size_t length, WrittenBytes kept) {
    CReplacingFile file;
    Status written = file.Open(path, kept);
    if (written) written = file.Write(bytes, length);
    if (written) written = file.Commit();
    return written;
}
