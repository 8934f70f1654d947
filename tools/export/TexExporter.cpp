#include "TexExporter.h"

#include <cstdio>

#include "HexColour.h"
#include "Utf8.h"

namespace {

constexpr int kLinesPerParagraph = 1000;
// TeX reads a source line whole into a buffer of 200,000 bytes, takes a
// macro's argument whole, and builds a whole paragraph before breaking it
// into lines: a long line is cut into runs of this many characters, each
// on a line of its own with a break allowed between them, ...
constexpr int kRunCharacters = 500;
// ... and a paragraph ends after about this many characters, as after 1000
// lines. A 5 MB line in one paragraph exceeds pdflatex's main memory; at
// 100,000 it stays far below.
constexpr size_t kParagraphCharacters = 100000;

// Characters beyond Latin-1 that the T1 fonts and the text companion
// symbols set, as pdflatex of TeX Live 2022 reads them in UTF-8: dashes,
// quotes, daggers, bullet, ellipsis, per mille, guillemets, euro, trade
// mark and the four arrows.
const unsigned kSettableSymbols[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020,
                                     0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122, 0x2190,
                                     0x2191, 0x2192, 0x2193};
// Latin Extended-A letters that T1 lacks.
const unsigned kUnsettableLatin[] = {0x126, 0x127, 0x138, 0x13F, 0x140, 0x149, 0x166, 0x167, 0x17F};

template <size_t N>
bool Holds(const unsigned (&list)[N], unsigned code) {
    for (unsigned item : list) {
        if (item == code) return true;
    }
    return false;
}

// Writes the character at i (moving i past it) that is not printable
// ASCII: as UTF-8 when the fonts set it, else '?'.
void WriteOtherCharacter(ExportWriter& out, const ExportDocument& document, size_t& i) {
    const unsigned char byte = static_cast<unsigned char>(document.text.CharAt(i));
    // Control characters are invalid input to LaTeX.
    const unsigned code = byte < 0x80 ? (++i, byte) : NextCharacter(document, i);
    if (!IsTexSettable(code)) {
        out.Put('?');
        return;
    }
    char bytes[4];
    out.Write(std::string_view(bytes, EncodeUtf8(code, bytes)));
}

// The title line as a text of its own: the path is in the ANSI code page.
ExportDocument TitleDocument(const ExportDocument& document, const StyledText& title) {
    return ExportDocument{title, document.properties, document.lexer, kEncodingAnsi, document.path,
                          document.ansiCodePage};
}

std::string TitleOf(const ExportDocument& document) {
    return ExportTitle(document.path, document.properties.GetInt("export.tex.title.fullpath", 0) != 0);
}

bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

std::string TexColour(const std::string& colour) {
    const COLORREF value = ColourFromString(colour);
    char text[48];
    std::snprintf(text, sizeof text, "%.1f, %.1f, %.1f", GetRValue(value) / 256.0, GetGValue(value) / 256.0,
                  GetBValue(value) / 256.0);
    return text;
}

void WriteMacro(ExportWriter& out, int style, const CStyleSpec& spec) {
    out.Printf("\\newcommand{\\ed%s}[1]{\\noindent{\\ttfamily{", TexStyleName(style).c_str());
    int braces = 3;
    if (spec.italics) {
        out.Write("\\textit{");
        ++braces;
    }
    if (spec.bold) {
        out.Write("\\textbf{");
        ++braces;
    }
    if (spec.mask & CStyleSpec::kFore) {
        out.Printf("\\textcolor[rgb]{%s}{", TexColour(spec.fore).c_str());
        ++braces;
    }
    if (spec.mask & CStyleSpec::kBack) {
        out.Printf("\\colorbox[rgb]{%s}{", TexColour(spec.back).c_str());
        ++braces;
    }
    out.Write("#1");
    for (; braces > 0; --braces) out.Put('}');
    out.Put('\n');
}

}  // namespace

std::string TexStyleName(int style) {
    std::string name;
    do {
        name += static_cast<char>('a' + style % 24);
        style /= 24;
    } while (style > 0);
    return name;
}

void WriteTexEscaped(ExportWriter& out, char c, char next) {
    switch (c) {
    case '#': case '$': case '%': case '&': case '_': case '{': case '}':
        out.Put('\\');
        out.Put(c);
        break;
    // "\\^" and "\\~" would be accents over the next character.
    case '^': out.Write("\\textasciicircum{}"); break;
    case '~': out.Write("\\textasciitilde{}"); break;
    case '<': case '>': case '@':
        out.Put('$');
        out.Put(c);
        out.Put('$');
        break;
    case '\\': out.Write("{\\textbackslash}"); break;
    // The T1 fonts print these two as curly quotes, and pairs of them as
    // one double quote: code must read as it was typed.
    case '\'': out.Write("\\textquotesingle{}"); break;
    case '`': out.Write("\\textasciigrave{}"); break;
    case '-': case ',':
        // "--" and ",," would be set as one dash or one low quote.
        out.Put(c);
        if (next == c) out.Write("{}");
        break;
    default:
        // Control characters are invalid input to LaTeX.
        out.Put(IsPrintableAscii(c) ? c : '?');
        break;
    }
}

bool IsTexSettable(unsigned code) {
    if (code < 0x80) return code >= 0x20 && code < 0x7F;
    if (code >= 0xA0 && code <= 0x17F) return !Holds(kUnsettableLatin, code);
    return Holds(kSettableSymbols, code);
}

size_t CountTexUnsettable(const ExportDocument& document) {
    size_t count = 0;
    const auto countIn = [&count](const ExportDocument& part) {
        const StyledText& text = part.text;
        for (size_t i = 0, n = text.Length(); i < n;) {
            const char c = text.CharAt(i);
            if (IsPrintableAscii(c) || c == '\t' || c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            const unsigned char byte = static_cast<unsigned char>(c);
            const unsigned code = byte < 0x80 ? (++i, byte) : NextCharacter(part, i);
            if (!IsTexSettable(code)) ++count;
        }
    };
    countIn(document);
    const MemoryStyledText title(TitleOf(document));
    countIn(TitleDocument(document, title));
    return count;
}

bool CTexExporter::Write(IByteSink& sink) {
    const StyledText& text = m_document.text;
    const size_t length = text.Length();
    const PropertyMap& properties = m_document.properties;
    int tabSize = properties.GetInt("tabsize", 0);
    if (tabSize <= 0) tabSize = 4;

    bool used[128] = {};
    for (size_t i = 0; i < length; ++i) used[text.StyleAt(i) & 0x7F] = true;
    used[kDefaultStyle] = true;

    ExportWriter out(sink);
    out.Write(
        "\\documentclass[a4paper]{article}\n"
        "\\usepackage[a4paper,margin=2cm]{geometry}\n"
        "\\usepackage[T1]{fontenc}\n"
        "\\usepackage{color}\n"
        "\\usepackage{alltt}\n"
        "\\usepackage{times}\n");
    for (int style = 0; style < 128; ++style) {
        if (!used[style]) continue;
        // Every style of the body needs its macro, keys or none.
        WriteMacro(out, style, ExportStyle(m_document, style));
    }
    out.Write("\\begin{document}\n\n");
    out.Write("Source File: ");
    // The article is read as UTF-8.
    const MemoryStyledText title(TitleOf(m_document));
    const ExportDocument titleDocument = TitleDocument(m_document, title);
    for (size_t k = 0; k < title.Length();) {
        const char c = title.CharAt(k);
        if (IsPrintableAscii(c)) {
            WriteTexEscaped(out, c, title.CharAt(k + 1));
            ++k;
        } else {
            WriteOtherCharacter(out, titleDocument, k);
        }
    }
    // Likewise before the first run.
    out.Write("\n\n\\noindent\n\\tiny{%\n");

    int previous = length ? text.StyleAt(0) & 0x7F : kDefaultStyle;
    out.Printf("\\ed%s{", TexStyleName(previous).c_str());
    int column = 0;
    int lines = 0;
    int run = 0;                 // characters of the line since it began or was cut
    size_t paragraphLength = 0;  // characters since the paragraph began
    bool runStart = true;
    for (size_t i = 0; i < length; ++i) {
        const char c = text.CharAt(i);
        const int style = text.StyleAt(i) & 0x7F;
        if (style != previous) {
            // The '%' keeps the line end from becoming a blank between the runs.
            out.Printf("}%%\n\\ed%s{", TexStyleName(style).c_str());
            previous = style;
            runStart = true;
        } else if (run >= kRunCharacters && c != '\r' && c != '\n') {
            if (paragraphLength >= kParagraphCharacters) {
                out.Printf("}\\par\n\\ed%s{", TexStyleName(style).c_str());
                paragraphLength = 0;
                lines = 0;
            } else {
                out.Printf("}%%\n\\allowbreak\\ed%s{", TexStyleName(style).c_str());
            }
            run = 0;
            runStart = true;
        }
        ++run;
        ++paragraphLength;
        const bool first = runStart;
        runStart = false;
        if (c == '\t') {
            const int positions = tabSize - column % tabSize;
            out.Printf("\\hspace*{%dem}", positions);
            column += positions;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && text.CharAt(i + 1) == '\n') ++i;
            // The run goes on after the break in the style that follows.
            if (i + 1 < length) previous = text.StyleAt(i + 1) & 0x7F;
            // TeX holds a whole paragraph in memory: now and then a line
            // ends the paragraph instead, which looks the same.
            const bool paragraph = ++lines == kLinesPerParagraph || paragraphLength >= kParagraphCharacters;
            out.Printf(paragraph ? "}\\par\n\\ed%s{" : "} \\\\\n\\ed%s{", TexStyleName(previous).c_str());
            if (paragraph) {
                lines = 0;
                paragraphLength = 0;
            }
            column = 0;
            run = 0;
            runStart = true;
        } else if (c == ' ') {
            if (text.CharAt(i + 1) == ' ')
                out.Write("{\\hspace*{1em}}");
            else if (column == 0)
                // A line break drops the glue that follows it; the empty box
                // before the blank keeps it.
                out.Write("\\mbox{}\\ ");
            else if (first)
                // The colour macros look ahead past blanks and swallow them.
                out.Write("\\ ");
            else
                out.Put(' ');
            ++column;
        } else if (IsPrintableAscii(c)) {
            // Only these two pair up; reading ahead for every character
            // would cost a look-up each.
            WriteTexEscaped(out, c, c == '-' || c == ',' ? text.CharAt(i + 1) : 0);
            ++column;
        } else {
            size_t next = i;
            WriteOtherCharacter(out, m_document, next);
            i = next - 1;
            ++column;
        }
    }
    out.Write("}\n} %end tiny\n\n\\end{document}\n");
    return out.Flush();
}
