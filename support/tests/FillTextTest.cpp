// The "%s" filler the editor's and the updater's messages share.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "FillText.h"

TEST(FillText, TextsFillEachPlaceInTurn) {
    struct Case {
        const char* format;
        std::vector<std::string_view> texts;
        const char* out;
    } cases[] = {
        {"安装%s失败：%s", {"a.txt", "Access denied."}, "安装a.txt失败：Access denied."},
        {"%s%%", {"90"}, "90%"},
        {"%s and %s", {"one"}, "one and "},
        {"none", {"x"}, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillText(c.format, c.texts), c.out) << c.format;
}
