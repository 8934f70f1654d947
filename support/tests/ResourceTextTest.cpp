// The system's texts as the editor's messages show them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ResourceText.h"

namespace {

// The system's own text as the editor's messages show it, line end included.
TEST(SystemErrorText, IsTheSystemsTextWithItsLineEnd) {
    for (const DWORD error : {static_cast<DWORD>(ERROR_FILE_NOT_FOUND), static_cast<DWORD>(ERROR_ACCESS_DENIED),
                              static_cast<DWORD>(ERROR_SHARING_VIOLATION), static_cast<DWORD>(0xDEAD)}) {
        char* raw = nullptr;
        const DWORD length = ::FormatMessageA(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
            MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&raw), 0, nullptr);
        const std::string expected = length ? std::string(raw, length) : std::string();
        if (raw) ::LocalFree(raw);
        EXPECT_EQ(SystemErrorText(error), expected) << error;
    }
}

}  // namespace
