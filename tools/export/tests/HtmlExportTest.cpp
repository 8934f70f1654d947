/*
 * Checks the HTML exporter end to end. Each test fills an ExportFixture with styled text, style
 * properties, a path and an encoding, then runs CHtmlExporter through Html or through a sink of
 * its own. It compares either the whole page or only the text between the body tags. The cases
 * cover the CSS rules written, how blanks, tabs, line ends and markup characters become entities,
 * the preformatted mode, title and charset, fold regions, characters replaced with U+FFFD, and how
 * the file writer behaves when the writer fails.
 */
#include <gtest/gtest.h>

#include <scintilla/Scintilla.h>

#include "ExportFixture.h"
#include "HtmlExporter.h"
#include "TempFolder.h"

namespace {

// Fixed start of a page exported from a fixture with default settings, whose title comes out as
// demo.cpp; it holds no charset line, so it matches only output that needs none.
const char kHead[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
    "<head>\n"
    "<title>demo.cpp</title>\n"
    "<meta name=\"Generator\" content=\"Tarnwick\" />\n";

// Returns the bytes ExportFixture::Run gives back for this exporter type.
std::string Html(const ExportFixture& f) { return f.Run<CHtmlExporter>(); }
// Keeps what Between finds inside the outer span of a wysiwyg body, so cases compare text without
// the head and style rules.
std::string BodyOf(const std::string& html) { return Between(html, "<body>\n<span>", "</span>\n</body>"); }

// Style 32 becomes the rule for the outer span, with monospace as a fallback family and its size
// in points; styles 5 and 6 get class rules, with bold and italics turned into font-weight and
// font-style. Text in style 0 gets no span of its own, its '<' becomes &lt; and the LF becomes <br
// /> plus a newline.
TEST(HtmlExport, WholeFileOfTwoStyledLines) {
    ExportFixture f;
    f.properties.Set("style.*.32", "font:Courier New,size:10");
    f.properties.Set("style.cpp.5", "fore:#0000FF,bold");
    f.properties.Set("style.cpp.6", "back:#FFFF00,italics");
    f.text.Append("int", 5);
    f.text.Append(" a<b;\n", 0);
    f.text.Append("\"s\"", 6);
    EXPECT_EQ(Html(f), std::string(kHead) +
                           "<style type=\"text/css\">\n"
                           ".S5 {\n\tfont-weight: bold;\n\tcolor: #0000FF;\n}\n"
                           ".S6 {\n\tfont-style: italic;\n\tbackground: #FFFF00;\n}\n"
                           "span {\n\tfont-family: 'Courier New', monospace;\n\tcolor: #000000;\n\tfont-size: 10pt;\n}\n"
                           "</style>\n</head>\n<body>\n<span>"
                           "<span class=\"S5\">int</span> a&lt;b;<br />\n"
                           "<span class=\"S6\">\"s\"</span>"
                           "</span>\n</body>\n</html>\n");
}

// With styleused on, only styles present in the text get rules: style 5 has keys but is unused, so
// no class rule appears, and the text still carries its class S32.
TEST(HtmlExport, OnlyUsedStylesGiveRules) {
    ExportFixture f;
    f.properties.Set("style.*.32", "size:10");
    f.properties.Set("style.cpp.5", "bold");
    f.text = MemoryStyledText("plain text", kDefaultStyle);
    f.properties.Set("export.html.styleused", "1");
    std::string html = Html(f);
    EXPECT_EQ(CountOf(html, "span {\n"), 1u);
    EXPECT_EQ(CountOf(html, ".S"), 0u);
    EXPECT_NE(html.find("<span class=\"S32\">plain text</span>"), std::string::npos);
    // With styleused off, every style that has keys gets a rule, used or not.
    f.properties.Set("export.html.styleused", "0");
    html = Html(f);
    EXPECT_EQ(CountOf(html, ".S5 {"), 1u);
    EXPECT_EQ(CountOf(html, " {\n"), 2u);  // style 5 and the default; styles without keys get none
}

// Each row exports text in style 1 with the given tabsize and compares the body alone. Runs of
// blanks alternate &#160; and a plain space so a browser cannot collapse them. The tab in "a\tb"
// starts at column 1 and fills to column 4, so it takes three cells. A tabsize of 0 still expands
// a leading tab to four cells. CR LF, a lone CR and a lone LF each give a single <br />.
TEST(HtmlExport, BlanksTabsAndEscapes) {
    struct Case {
        const char* name;
        const char* text;
        const char* tabSize;
        const char* body;
    } cases[] = {
        {"leading blanks", "    a", "4", "&#160;&#160;&#160;&#160;a"},
        {"inner blanks", "a  b", "4", "a &#160;b"},
        {"tab at column 1", "a\tb", "4", "a&#160; &#160;b"},
        {"tab default width", "\tb", "0", "&#160; &#160; b"},
        {"entities", "a<b&c>d", "4", "a&lt;b&amp;c&gt;d"},
        {"control characters", "a\fb\x01" "c", "4", "a&#xFFFD;b&#xFFFD;c"},
        {"CR LF counts once", "a\r\nb\rc\nd", "4", "a<br />\nb<br />\nc<br />\nd"},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        f.text = MemoryStyledText(c.text, 1);
        f.properties.Set("tabsize", c.tabSize);
        EXPECT_EQ(BodyOf(Html(f)), c.body) << c.name;
    }
}

// With wysiwyg off, the body is a pre block: blanks stay as they are, and no font-family or
// font-size is written even though style 32 sets both. In "a  b\tc" the tab sits at column 4 and
// fills to column 8, so it becomes four spaces.
TEST(HtmlExport, PreformattedWithoutWysiwyg) {
    ExportFixture f;
    f.properties.Set("export.html.wysiwyg", "0");
    f.properties.Set("style.*.32", "font:Arial,size:12");
    f.text = MemoryStyledText("a  b\tc\nd", 1);
    std::string html = Html(f);
    EXPECT_EQ(Between(html, "<body>\n<pre>", "</pre>\n</body>"), "a  b    c\nd");
    EXPECT_EQ(html.find("font-family"), std::string::npos);
    EXPECT_EQ(html.find("font-size"), std::string::npos);
    // export.html.tabs keeps tab characters in the pre block instead of expanding them.
    f.properties.Set("export.html.tabs", "1");
    EXPECT_EQ(Between(Html(f), "<pre>", "</pre>"), "a  b\tc\nd");

    // Written in text mode: CR LF in the file.
    TempFolder folder;
    // The document must outlive the exporter made inside the lambda, so it is built here.
    const ExportDocument document = f.Document();
    ASSERT_TRUE(WriteExportFile(folder.File("out.html"), ExportFileMode::Text,
                                [&](IByteSink& sink) { return CHtmlExporter(document).Write(sink); }));
    const std::string bytes = folder.Read("out.html");
    EXPECT_NE(bytes.find("<pre>a  b\tc\r\nd</pre>\r\n</body>\r\n</html>\r\n"), std::string::npos);
    // Equal counts mean every LF in the file has a CR in front of it.
    EXPECT_EQ(CountOf(bytes, "\n"), CountOf(bytes, "\r\n"));
}

// By default the title is the part of the path after the last backslash; with
// export.html.title.fullpath on, it is the whole path. In both cases &, < and > are escaped.
TEST(HtmlExport, TitleAndCharset) {
    ExportFixture f;
    f.path = "C:\\a&b\\<x>.html";
    EXPECT_NE(Html(f).find("<title>&lt;x&gt;.html</title>"), std::string::npos);
    f.properties.Set("export.html.title.fullpath", "1");
    EXPECT_NE(Html(f).find("<title>C:\\a&amp;b\\&lt;x&gt;.html</title>"), std::string::npos);
    const char kUtf8Meta[] = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n";
    // The UTF-8 charset meta appears for every Unicode encoding and never for ANSI.
    for (EncodingCode code : {kEncodingAnsi, kEncodingUtf16Be, kEncodingUtf16Le, kEncodingUtf8, kEncodingUtf8NoBom}) {
        f.encoding = code;
        EXPECT_EQ(Html(f).find(kUtf8Meta) != std::string::npos, code != kEncodingAnsi) << code;
    }
    // An ANSI document with Chinese text names its code page, for browsers
    // and, in the declaration ahead of everything, for XML readers; one
    // with only ASCII needs neither.
    f.encoding = kEncodingAnsi;
    f.properties.Set("export.html.title.fullpath", "0");
    f.text = MemoryStyledText("\xD6\xD0\xCE\xC4", 0);
    std::string html = Html(f);
    // rfind with position 0 can only match at offset 0, so this asserts that the XML declaration
    // opens the file and the doctype follows it directly.
    EXPECT_EQ(html.rfind("<?xml version=\"1.0\" encoding=\"gbk\"?>\n<!DOCTYPE html ", 0), 0u);
    EXPECT_NE(html.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\" />\n"), std::string::npos);
    f.text = MemoryStyledText("plain", 0);
    html = Html(f);
    EXPECT_EQ(html.rfind("<!DOCTYPE html ", 0), 0u);
    EXPECT_EQ(html.find("charset="), std::string::npos);
    // Unicode documents are written as UTF-8, which XML readers assume.
    f.encoding = kEncodingUtf16Le;
    f.text = MemoryStyledText("\xE4\xB8\xAD", 0);
    EXPECT_EQ(Html(f).rfind("<!DOCTYPE html ", 0), 0u);
}

// With folding on, a toggle(id) script is written. Each header line becomes a clickable span hdN
// whose button span btN shows "- ". The lines under it go into a span lnM that the click shows or
// hides. Lines that are not headers get "&#160; " in place of the button, so their text lines up
// with header text.
TEST(HtmlExport, FoldRegionsBalance) {
    ExportFixture f;
    f.properties.Set("export.html.folding", "1");
    f.properties.Set("export.html.wysiwyg", "0");
    // a {            header, level 0
    //   b {          header, level 1
    //     c          level 2
    // d              level 0: two regions end here
    f.text = MemoryStyledText("a\nb\nc\nd", 1);
    // Levels are Scintilla fold levels: the base plus the depth, with the header flag or'ed onto
    // lines that open a region.
    const int base = SC_FOLDLEVELBASE, header = SC_FOLDLEVELHEADERFLAG;
    f.text.SetFoldLevels({base | header, (base + 1) | header, base + 2, base});
    const std::string html = Html(f);
    EXPECT_NE(html.find("function toggle(id)"), std::string::npos);
    EXPECT_EQ(Between(html, "<pre>", "</pre>"),
              "<span id=\"hd0\" onclick=\"toggle('1')\"><span id=\"bt0\">- </span>a</span>\n"
              "<span id=\"ln1\"><span id=\"hd1\" onclick=\"toggle('2')\"><span id=\"bt1\">- </span>b</span>\n"
              "<span id=\"ln2\">&#160; c</span></span>\n"
              "&#160; d");
    // Balanced tag counts show that every region span and button span was closed.
    EXPECT_EQ(CountOf(html, "<span"), CountOf(html, "</span>"));
    // A region still open at the end is closed.
    f.text.SetFoldLevels({base | header, base + 1, base + 1, base + 1});
    const std::string open = Html(f);
    EXPECT_EQ(CountOf(open, "<span"), CountOf(open, "</span>"));
}

// Each row uses its own exporter and StringSink so that Replaced(), the number of characters
// written as &#xFFFD;, can be read after Write. Valid multibyte characters pass through as raw
// bytes. A U+FFFD already in the text is kept and not counted. In ANSI, NUL is replaced but DEL is
// not, and a lead byte with no trail byte at the end is replaced.
TEST(HtmlExport, CharactersXmlCannotHoldBecomeReplacementCharactersAndAreCounted) {
    struct Case {
        const char* name;
        std::string text;
        EncodingCode encoding;
        const char* body;
        size_t replaced;
    } cases[] = {
        // A Chinese character, then a stray continuation byte and a cut-off lead byte.
        {"bytes of no UTF-8 character", "\xE4\xB8\xAD\x80x\xE4", kEncodingUtf8NoBom, "\xE4\xB8\xAD&#xFFFD;x&#xFFFD;", 2},
        // U+D800 kept from a UTF-16 file, and U+FFFF.
        {"lone surrogate", "a\xED\xA0\x80" "b\xEF\xBF\xBF", kEncodingUtf16Le, "a&#xFFFD;b&#xFFFD;", 2},
        {"the text's own U+FFFD", "\xEF\xBF\xBD", kEncodingUtf8, "\xEF\xBF\xBD", 0},
        {"NUL and DEL", std::string("a\0b\x7F", 4), kEncodingAnsi, "a&#xFFFD;b\x7F", 1},
        {"a GBK lead byte without its trail", "\xD6\xD0\xD6", kEncodingAnsi, "\xD6\xD0&#xFFFD;", 1},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        f.encoding = c.encoding;
        f.text = MemoryStyledText(c.text, 1);
        const ExportDocument document = f.Document();
        CHtmlExporter exporter(document);
        StringSink sink;
        exporter.Write(sink);
        EXPECT_EQ(BodyOf(sink.bytes), c.body) << c.name;
        EXPECT_EQ(exporter.Replaced(), c.replaced) << c.name;
    }
}

// The writer puts 8 bytes into the sink and then reports failure, for an existing target and for a
// new one. The existing file must keep its content and the new one must never appear.
TEST(HtmlExport, AFailedExportLeavesNoFile) {
    TempFolder folder;
    folder.Write("old.html", "old");
    for (const char* name : {"old.html", "new.html"}) {
        EXPECT_FALSE(WriteExportFile(folder.File(name), ExportFileMode::Text, [](IByteSink& sink) {
            EXPECT_TRUE(sink.Write("partial\n", 8));
            return false;
        }));
    }
    EXPECT_EQ(folder.Read("old.html"), "old");
    EXPECT_EQ(::GetFileAttributesA(folder.File("new.html").c_str()), INVALID_FILE_ATTRIBUTES);
    // Only entries without the directory attribute are counted; if FindFirstFileA fails, more
    // starts false and the count stays 0.
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(folder.File("*").c_str(), &data);
    int files = 0;
    for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = ::FindNextFileA(find, &data))
        files += !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::FindClose(find);
    EXPECT_EQ(files, 1);  // no half-written file beside it either
}

// An empty text still produces the full page, with nothing between the body's span tags.
TEST(HtmlExport, EmptyDocument) {
    ExportFixture f;
    f.text = MemoryStyledText("");
    EXPECT_EQ(BodyOf(Html(f)), "");
}

}  // namespace
