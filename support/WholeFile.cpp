#include "WholeFile.h"

#include <windows.h>

#include "UniqueHandle.h"
#include "WideText.h"

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    UniqueHandle file(::CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return false;
    // Read to the end rather than to the size: a file still growing, or a
    // size that does not say, reads as far as it goes.
    char chunk[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr)) return false;
        if (got == 0) return true;
        bytes.append(chunk, got);
    }
}
