// The "%s" filler the editor's and the updater's messages share, and a
// command line's arguments as a program hands them on.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "CommandLineText.h"
#include "FillText.h"

// Each case fills the "%s" places in order: a missing text leaves its place empty, a spare text is
// ignored, and "%%" gives one "%".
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

// The program name, quoted or not, is dropped with the blanks after it; the rest stays as written,
// inner and trailing blanks included.
TEST(CommandLineText, TheArgumentsFollowTheProgramNameAsWritten) {
    struct Case {
        const char* line;
        const char* arguments;
    } cases[] = {
        {"\"C:\\Program Files\\T\\Tarnwick.exe\" \"a b.txt\"  /x", "\"a b.txt\"  /x"},
        {"Tarnwick.exe a.txt", "a.txt"},
        {"Tarnwick.exe", ""},
        {"\"C:\\T\\Tarnwick.exe\"", ""},
        {"Tarnwick.exe \t a.txt ", "a.txt "},
    };
    for (const Case& c : cases) EXPECT_EQ(ArgumentsText(c.line), c.arguments) << c.line;
}
