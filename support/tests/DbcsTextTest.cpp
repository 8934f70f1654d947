// Scans and cuts of double-byte text that never split a character.
#include <gtest/gtest.h>

#include <windows.h>

#include "DbcsText.h"

namespace {

// Under code page 936: "淺" is B2 5C and "墊" is 89 7C; their trail bytes are '\' and '|'.
TEST(DbcsText, ScansAndCutsByCharacter) {
    ASSERT_EQ(936u, ::GetACP()) << "these tests run under code page 936";
    const char path[] = "C:\\dir\\\xB2\x5C";  // C:\dir\淺
    EXPECT_EQ(path + 6, FindLastChar(path, '\\'));
    const char tool[] = "\x89\x7C|x";  // 墊|x
    EXPECT_EQ(tool + 2, FindFirstChar(tool, '|'));
    EXPECT_EQ(1u, FitCharacters("a\xB2\x5C", 2)) << "never ends inside a character";
    EXPECT_EQ(3u, FitCharacters("a\xB2\x5C", 3));
}

}  // namespace
