// The status bar's number texts: byte sizes with the user's thousands
// separator. The Wine session has ',' as thousands separator and '.' as
// decimal point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "SizeText.h"

namespace {

// The rows expect a separator every three digits from the right and none for three or fewer
// digits. A two-byte separator goes in whole, and an empty one leaves the text unchanged.
TEST(SizeText, AddsThousandsSeparators) {
    struct Row {
        std::string text, separator, expected;
    } rows[] = {
        {"", ",", ""},          {"1", ",", "1"},       {"123", ",", "123"},
        {"1234", ",", "1,234"}, {"123456", ",", "123,456"}, {"1234567", ",", "1,234,567"},
        {"1234", "", "1234"},   {"1234", "\xA1\xA4", "1\xA1\xA4" "234"},
    };
    for (const Row& row : rows) {
        char text[32];
        std::strcpy(text, row.text.c_str());
        EXPECT_TRUE(AddThousandsSeparator(text, sizeof(text), row.separator));
        EXPECT_EQ(row.expected, text) << row.text;
    }
    EXPECT_EQ(",", UserThousandsSeparator());
}

TEST(SizeText, RefusesWhatDoesNotFit) {
    char text[8] = "1234567";  // "1,234,567" needs 10 bytes
    EXPECT_FALSE(AddThousandsSeparator(text, sizeof(text), ","));
    // A refused insertion leaves the text as it was.
    EXPECT_STREQ("1234567", text);
    // "1,234" plus its terminator takes exactly six bytes, so an exact fit succeeds.
    char exact[6] = "1234";
    EXPECT_TRUE(AddThousandsSeparator(exact, sizeof(exact), ","));
    EXPECT_STREQ("1,234", exact);
}

// 1048575 bytes is 1023.999 KB, which rounds to "1,024.00 KB" rather than "1.00 MB". 2^40 bytes
// stays in GB, so GB is the largest unit these rows show.
TEST(SizeText, FormatsByteSizes) {
    struct Row {
        uint64_t count;
        const char* text;
    } rows[] = {
        {0, "0 Bytes"},          {1023, "1,023 Bytes"},      {1024, "1.00 KB"},
        {1536, "1.50 KB"},       {1048575, "1,024.00 KB"},   {1048576, "1.00 MB"},
        {0xFFFFFFFFull, "4.00 GB"}, {1ull << 40, "1,024.00 GB"},
    };
    for (const Row& row : rows) {
        char buffer[50];
        FormatByteSize(buffer, sizeof(buffer), row.count);
        EXPECT_STREQ(row.text, buffer) << row.count;
    }
    // Six bytes hold five characters and the terminator.
    char small[6];
    FormatByteSize(small, sizeof(small), 1023);
    EXPECT_STREQ("1,023", small) << "cut to the buffer, still terminated";
}

}  // namespace
