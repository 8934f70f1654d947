// The whole-word search's character classes, for every byte.
#include <gtest/gtest.h>

#include "CharClass.h"

namespace {

TEST(CharClass, ClassifiesEveryCode) {
    unsigned char table[256];
    FillCharClassTable(table);
    // The expected classes by byte: 1 for 10 and 13; 0 for 0, tab and space; 2 for letters,
    // digits, underscore, 128 and 255; 3 for punctuation and 127.
    struct { int code; int cls; } rows[] = {
        {10, 1}, {13, 1}, {0, 0}, {9, 0}, {32, 0}, {'a', 2}, {'Z', 2}, {'0', 2},
        {'_', 2}, {128, 2}, {255, 2}, {'!', 3}, {'~', 3}, {127, 3}, {'@', 3}, {'[', 3}};
    for (auto& row : rows) EXPECT_EQ(row.cls, table[row.code]) << row.code;
}

}  // namespace
