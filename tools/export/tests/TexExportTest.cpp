/*
 * Checks the TeX exporter's output through ExportFixture: each test sets properties, styled text,
 * a path or an encoding, runs CTexExporter and compares either the whole file or the part inside
 * the \tiny group. Each style used gets a \newcommand macro named by TexStyleName. The body is a
 * series of those macros, one per run of a style, joined by line breaks, paragraph ends or allowed
 * breaks. Escaping of TeX specials, blanks TeX would drop, line and paragraph limits, and
 * characters the fonts cannot set are each checked as a table of cases. CountTexUnsettable is
 * checked alongside the '?' marks in the body.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ExportFixture.h"
#include "TexExporter.h"

namespace {

std::string Tex(const ExportFixture& f) { return f.Run<CTexExporter>(); }
// Cuts out what lies between the \tiny group's opening and closing lines; the last run's closing
// brace falls inside it, which is why the case tables append "}" to their expected bodies.
std::string BodyOf(const std::string& tex) { return Between(tex, "\\tiny{%\n", "\n} %end tiny"); }

TEST(TexExport, MacroNames) {
    // The expected names read as base 24 in the letters a to x, lowest digit first: 24 = 0 + 1×24
    // gives "ab", and 127 = 7 + 5×24 gives "hf".
    const std::pair<int, const char*> names[] = {{0, "a"}, {5, "f"}, {23, "x"}, {24, "ab"}, {25, "bb"}, {32, "ib"}, {127, "hf"}};
    for (const auto& [style, name] : names) EXPECT_EQ(TexStyleName(style), name) << style;
}

TEST(TexExport, WholeFile) {
    ExportFixture f;
    // Every option of style 5 shows up nested in its macro, and the colours become rgb fractions
    // with one decimal: FF gives 1.0 and 80 gives 0.5.
    f.properties.Set("style.cpp.5", "italics,bold,fore:#FF0000,back:#0080FF");
    // The size does not show in the output: \edib is written with the font alone, and only the
    // styles the text uses plus style 32 get a macro.
    f.properties.Set("style.*.32", "size:10");
    f.text.Append("int", 5);
    f.text.Append(" x_1;", 0);
    // By default only the file name goes into the title, with its underscore escaped.
    f.path = "C:\\src\\my_file.cpp";
    EXPECT_EQ(Tex(f),
              "\\documentclass[a4paper]{article}\n"
              "\\usepackage[a4paper,margin=2cm]{geometry}\n"
              "\\usepackage[T1]{fontenc}\n"
              "\\usepackage{color}\n"
              "\\usepackage{alltt}\n"
              "\\usepackage{times}\n"
              "\\newcommand{\\eda}[1]{\\noindent{\\ttfamily{#1}}}\n"
              "\\newcommand{\\edf}[1]{\\noindent{\\ttfamily{\\textit{\\textbf{\\textcolor[rgb]{1.0, 0.0, 0.0}{"
              "\\colorbox[rgb]{0.0, 0.5, 1.0}{#1}}}}}}}\n"
              "\\newcommand{\\edib}[1]{\\noindent{\\ttfamily{#1}}}\n"
              "\\begin{document}\n\n"
              "Source File: my\\_file.cpp\n\n\\noindent\n\\tiny{%\n"
              "\\edf{int}%\n\\eda{\\ x\\_1;}\n"
              "} %end tiny\n\n\\end{document}\n");
    // With the full-path property, each backslash of the path becomes {\textbackslash}.
    f.properties.Set("export.tex.title.fullpath", "1");
    EXPECT_NE(Tex(f).find("Source File: C:{\\textbackslash}src{\\textbackslash}my\\_file.cpp\n"), std::string::npos);
}

TEST(TexExport, CharactersOfTheBody) {
    struct Case {
        const char* name;
        const char* text;
        const char* body;
    } cases[] = {
        {"specials", "#$%&_{}", "\\eda{\\#\\$\\%\\&\\_\\{\\}"},
        {"accents as text", "a^b~", "\\eda{a\\textasciicircum{}b\\textasciitilde{}"},
        {"math characters", "<>@", "\\eda{$<$$>$$@$"},
        {"backslash", "a\\b", "\\eda{a{\\textbackslash}b"},
        {"blanks", "a  b c", "\\eda{a{\\hspace*{1em}} b c"},
        {"tabs", "\tx\ty", "\\eda{\\hspace*{4em}x\\hspace*{3em}y"},
        {"line ends", "a\r\nb\rc\nd", "\\eda{a} \\\\\n\\eda{b} \\\\\n\\eda{c} \\\\\n\\eda{d"},
        {"control characters", "a\fb", "\\eda{a?b"},
        {"ligature pairs broken", "i--; ---,,,", "\\eda{i-{}-; -{}-{}-,{},{},"},
        {"quotes as typed", "`` '' !` ?`", "\\eda{\\textasciigrave{}\\textasciigrave{} "
                                           "\\textquotesingle{}\\textquotesingle{} !\\textasciigrave{} ?\\textasciigrave{}"},
    };
    // Tabs stop every four columns: in "\tx\ty" the first tab, at column 0, becomes 4em, and the
    // second, after x at column 1, becomes 3em. Of two blanks, the first becomes an \hspace and
    // the last stays a plain space.
    for (const Case& c : cases) {
        ExportFixture f;
        f.text = MemoryStyledText(c.text, 0);
        EXPECT_EQ(BodyOf(Tex(f)), std::string(c.body) + "}") << c.name;
    }
}

// Blanks where TeX would drop them: after the colour macros' look-ahead at
// the start of a run, and after a line break.
TEST(TexExport, BlanksTeXWouldSwallow) {
    struct Case {
        const char* name;
        const char* text;
        const char* styles;
        const char* body;
    } cases[] = {
        {"a run that starts with a blank", "a b c", "\1\0\0\0\0", "\\edb{a}%\n\\eda{\\ b c"},
        {"a blank alone in its run", "a b", "\1\0\1", "\\edb{a}%\n\\eda{\\ }%\n\\edb{b"},
        {"a line that starts with a blank", " a\n b", "\0\0\0\0\0", "\\eda{\\mbox{}\\ a} \\\\\n\\eda{\\mbox{}\\ b"},
        {"a blank before more blanks", "\n  b", "\0\0\0\0", "\\eda{} \\\\\n\\eda{{\\hspace*{1em}} b"},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        // The styles hold zero bytes, so their length is taken from the text; a plain C string
        // would end at the first zero.
        f.text = MemoryStyledText(c.text, std::string(c.styles, std::char_traits<char>::length(c.text)));
        EXPECT_EQ(BodyOf(Tex(f)), std::string(c.body) + "}") << c.name;
    }
}

TEST(TexExport, LineEndInsideARun) {
    ExportFixture f;
    f.text.Append("a", 0);
    // A line end inside a run closes that style's macro and reopens the same macro on the next
    // line, so b and c are both \edb. The style-2 run ends in a line end, which leaves an empty
    // \edc.
    f.text.Append("b\nc", 1);
    f.text.Append("d\n", 2);
    EXPECT_EQ(BodyOf(Tex(f)), "\\eda{a}%\n\\edb{b} \\\\\n\\edb{c}%\n\\edc{d} \\\\\n\\edc{}");
    // Every thousandth line ends a paragraph instead.
    std::string lines;
    // 2001 line ends make 2002 lines and 2001 joins: the 1000th and 2000th joins are \par, and the
    // other 1999 are \\.
    for (int i = 0; i < 2001; ++i) lines += "x\n";
    f.text = MemoryStyledText(lines, 0);
    const std::string body = BodyOf(Tex(f));
    EXPECT_EQ(CountOf(body, "}\\par\n\\eda{"), 2u);
    EXPECT_EQ(CountOf(body, "} \\\\\n\\eda{"), 1999u);
    // An empty document still names a defined macro.
    f.text = MemoryStyledText("");
    const std::string tex = Tex(f);
    // With no text, the body is an empty run of style 32's macro, and that macro is still defined.
    EXPECT_EQ(BodyOf(tex), "\\edib{}");
    EXPECT_NE(tex.find("\\newcommand{\\edib}"), std::string::npos);
}

// Characters the fonts cannot set are written as '?' and counted, so that
// the user is asked first; those they set are written as UTF-8, whatever
// the document's encoding.
TEST(TexExport, CharactersTheFontsCannotSet) {
    struct Case {
        const char* name;
        std::string text;
        EncodingCode encoding;
        const char* body;
        size_t unsettable;
    } cases[] = {
        {"control characters", std::string("a\0b\x01\x1B\x7F" "c", 7), kEncodingAnsi, "a?b???c", 4},
        {"lone surrogate", "a\xED\xA0\x80" "b", kEncodingUtf16Le, "a?b", 1},
        {"bytes of no UTF-8 character", "\x80x\xE4", kEncodingUtf8, "?x?", 2},
        {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", kEncodingUtf8NoBom, "??", 2},
        {"Chinese in GBK", "\xD6\xD0x", kEncodingAnsi, "?x", 1},
        {"Latin letters and symbols", "\xC3\xA9\xC5\x82\xE2\x82\xAC\xE2\x80\x94", kEncodingUtf8,
         "\xC3\xA9\xC5\x82\xE2\x82\xAC\xE2\x80\x94", 0},
        {"a letter T1 lacks, and Greek", "\xC4\xA7\xCE\xB1", kEncodingUtf8, "??", 2},
    };
    // The control-characters text is built with an explicit length of 7 so that its zero byte
    // stays in; that byte and the other three control bytes are each written as '?' and counted.
    for (const Case& c : cases) {
        ExportFixture f;
        f.text = MemoryStyledText(c.text, 0);
        f.encoding = c.encoding;
        EXPECT_EQ(BodyOf(Tex(f)), std::string("\\eda{") + c.body + "}") << c.name;
        EXPECT_EQ(CountTexUnsettable(f.Document()), c.unsettable) << c.name;
    }
    // An ANSI document's Latin-1 letter, and the title in the ANSI code page.
    ExportFixture f;
    f.ansiCodePage = 1252;
    f.text = MemoryStyledText("caf\xE9", 0);
    // The body and the title both pass through the ANSI code page into UTF-8; the title's control
    // byte becomes '?' and is the one character counted.
    f.path = "C:\\caf\xE9\x01.c";
    const std::string tex = Tex(f);
    EXPECT_EQ(BodyOf(tex), "\\eda{caf\xC3\xA9}");
    EXPECT_NE(tex.find("Source File: caf\xC3\xA9?.c\n"), std::string::npos);
    EXPECT_EQ(CountTexUnsettable(f.Document()), 1u);
}

// A long line is cut into runs with a break allowed between them, each on
// a line of its own, and a paragraph ends now and then inside it: TeX reads
// lines, macro arguments and paragraphs whole.
TEST(TexExport, ALongLineIsCutWhereTeXCanBreakIt) {
    ExportFixture f;
    f.text = MemoryStyledText(std::string(250000, 'x') + "\ny", 0);
    const std::string body = BodyOf(Tex(f));
    EXPECT_EQ(CountOf(body, "x"), 250000u);
    // 250000 characters cut every 500 make 500 runs and 499 joins; 2 of those joins are paragraph
    // ends, which leaves 497 allowed breaks.
    EXPECT_EQ(CountOf(body, "}%\n\\allowbreak\\eda{"), 250000u / 500 - 1 - 2);
    EXPECT_EQ(CountOf(body, "}\\par\n\\eda{"), 2u);
    size_t longest = 0;
    // Measures each line of the body between newlines; the last line ends at the end of the body.
    for (size_t start = 0, end; start < body.size(); start = end + 1) {
        end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        longest = std::max(longest, end - start);
    }
    // A 500-character run, with its macro around it, stays under 600 characters on its line.
    EXPECT_LE(longest, 600u);
    // A line of ordinary length is written as before.
    f.text = MemoryStyledText(std::string(500, 'x'), 0);
    // A line of exactly 500 characters stays a single run, so cutting starts only past that
    // length.
    EXPECT_EQ(BodyOf(Tex(f)), "\\eda{" + std::string(500, 'x') + "}");
}

}  // namespace
