/*
 * Writes the document as XHTML. Write decides which styles count as used, WriteHead writes the
 * declaration, title, charset and folding script, WriteStyles writes one CSS rule for each used
 * style and unmarks styles that have no settings, and WriteBody walks the text byte by byte.
 * WriteStyles must run before WriteBody, since the body opens a span class only for styles that
 * are still marked. The body expands tabs and runs of spaces, turns line ends into breaks and,
 * with folding, nests the collapsible regions; each character XML cannot hold becomes U+FFFD and
 * is counted in m_replaced.
 */
#include "HtmlExporter.h"

#include <scintilla/Scintilla.h>

#include "TextConversion.h"

namespace {

const char kScript[] =
    "<script language=\"JavaScript\" type=\"text/javascript\">\n"
    "<!--\n"
    "function symbol(id, sym) {\n"
    "if (id.textContent==undefined) {\n"
    "id.innerText=sym; } else {\n"
    "id.textContent=sym; }\n"
    "}\n"
    "function toggle(id) {\n"
    "var thislayer=document.getElementById('ln'+id);\n"
    "id-=1;\n"
    "var togline=document.getElementById('hd'+id);\n"
    "var togsym=document.getElementById('bt'+id);\n"
    "if (thislayer.style.display == 'none') {\n"
    "thislayer.style.display='block';\n"
    "togline.style.textDecoration='none';\n"
    "symbol(togsym,'- ');\n"
    "} else {\n"
    "thislayer.style.display='none';\n"
    "togline.style.textDecoration='underline';\n"
    "symbol(togsym,'+ ');\n"
    "}\n"
    "}\n"
    "//-->\n"
    "</script>\n";

// The HTML charset name of an ANSI code page.
std::string CharsetOf(unsigned codePage) {
    // The four listed code pages map to their registered names; any other becomes "windows-" and
    // the number, so 1252 gives "windows-1252".
    switch (codePage) {
    case 936: return "gbk";
    case 950: return "big5";
    case 932: return "shift_jis";
    case 949: return "euc-kr";
    default: return "windows-" + std::to_string(codePage);
    }
}

// Any byte above 127 means the ANSI text needs its code page named.
bool HasBytesAbove127(const StyledText& text) {
    for (size_t i = 0, n = text.Length(); i < n; ++i) {
        if (static_cast<unsigned char>(text.CharAt(i)) > 127) return true;
    }
    return false;
}

bool HasBytesAbove127(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 127) return true;
    }
    return false;
}

// A no-break space as a character reference: "&nbsp;" is defined only by
// the DTD, which a reader need not load.
const char kNoBreakSpace[] = "&#160;";
// What stands for a character XML cannot hold, in any declared encoding.
const char kReplacement[] = "&#xFFFD;";

// Whether XML 1.0 allows the code point as a character.
bool IsXmlCharacter(unsigned code) {
    // Below 0x20 only tab, CR and LF are allowed; above that, surrogates, U+FFFE, U+FFFF and
    // anything past U+10FFFF are excluded.
    if (code < 0x20) return code == '\t' || code == '\r' || code == '\n';
    return !(code >= 0xD800 && code <= 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// The level of a line as the export counts it, and whether it heads a fold.
int LevelOf(const StyledText& text, int line) { return (text.FoldLevel(line) & SC_FOLDLEVELNUMBERMASK) - SC_FOLDLEVELBASE; }
// A line heads a fold when its level carries the header flag; LevelOf, above, masks off the flags
// and subtracts the base level, so a top-level line counts as 0.
bool IsHeader(const StyledText& text, int line) { return (text.FoldLevel(line) & SC_FOLDLEVELHEADERFLAG) != 0; }

}  // namespace

HtmlExportOptions HtmlExportOptions::Read(const PropertyMap& properties) {
    HtmlExportOptions options;
    options.tabSize = properties.GetInt("tabsize", 0);
    // A missing, zero or negative tab size becomes 4. Wysiwyg is on unless set to 0, and the other
    // switches are off unless set.
    if (options.tabSize <= 0) options.tabSize = 4;
    options.wysiwyg = properties.GetInt("export.html.wysiwyg", 1) != 0;
    options.keepTabs = properties.GetInt("export.html.tabs", 0) != 0;
    options.folding = properties.GetInt("export.html.folding", 0) != 0;
    options.onlyUsedStyles = properties.GetInt("export.html.styleused", 0) != 0;
    options.fullPathTitle = properties.GetInt("export.html.title.fullpath", 0) != 0;
    return options;
}

void WriteXmlEscaped(ExportWriter& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out.Write("&amp;"); break;
        case '<': out.Write("&lt;"); break;
        case '>': out.Write("&gt;"); break;
        case '\t':
        case '\r':
        case '\n': out.Put(c); break;
        // Bytes of 0x80 and above pass unchanged, since only values below 0x20 are replaced.
        default: out.Put(static_cast<unsigned char>(c) < 0x20 ? '?' : c); break;
        }
    }
}

bool CHtmlExporter::Write(IByteSink& sink) {
    m_replaced = 0;
    const StyledText& text = m_document.text;
    bool used[256] = {};
    if (m_options.onlyUsedStyles) {
        // Styles are masked to seven bits, so the text marks only indices 0 to 127.
        for (size_t i = 0, n = text.Length(); i < n; ++i) used[text.StyleAt(i) & 0x7F] = true;
    } else {
        for (bool& u : used) u = true;
    }
    // The default style is always marked, since it supplies the page background and the span rule.
    used[kDefaultStyle] = true;

    ExportWriter out(sink);
    WriteHead(out, used);
    std::string defaultBack;
    WriteStyles(out, used, defaultBack);
    if (!defaultBack.empty()) {
        out.Write("<body bgcolor=\"");
        WriteXmlEscaped(out, defaultBack);
        out.Write("\">\n");
    } else {
        out.Write("<body>\n");
    }
    // With wysiwyg the body is one span, so the default style's span rule applies to it; otherwise
    // <pre> keeps the spaces and line breaks.
    out.Write(m_options.wysiwyg ? "<span>" : "<pre>");
    WriteBody(out, used);
    out.Write(m_options.wysiwyg ? "</span>" : "</pre>");
    out.Write("\n</body>\n</html>\n");
    return out.Flush();
}

void CHtmlExporter::WriteHead(ExportWriter& out, const bool*) {
    std::string title = ExportTitle(m_document.path, m_options.fullPathTitle);
    // The path is in the ANSI code page; the page says UTF-8 for Unicode documents.
    const bool unicode = IsUnicodeEncoding(m_document.encoding);
    // The title is converted from the code page so that it matches the UTF-8 the page declares.
    if (unicode) title = AnsiToUtf8(title, m_document.ansiCodePage);
    // Without a charset a reader guesses the page of the ANSI bytes. XML
    // readers take the code page only from the declaration, browsers from
    // the meta element: both name it.
    const bool ansiBytes = !unicode && (HasBytesAbove127(m_document.text) || HasBytesAbove127(title));
    const std::string charset = CharsetOf(m_document.ansiCodePage);
    // The declaration is written only when there are ANSI bytes, because text that is pure ASCII
    // reads the same as UTF-8, the XML default.
    if (ansiBytes) out.Printf("<?xml version=\"1.0\" encoding=\"%s\"?>\n", charset.c_str());
    out.Write(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n");
    out.Write("<html xmlns=\"http://www.w3.org/1999/xhtml\">\n");
    out.Write("<head>\n<title>");
    WriteXmlEscaped(out, title);
    out.Write("</title>\n");
    out.Write("<meta name=\"Generator\" content=\"Tarnwick\" />\n");
    if (unicode) {
        out.Write("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n");
    } else if (ansiBytes) {
        out.Printf("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%s\" />\n", charset.c_str());
    }
    if (m_options.folding) out.Write(kScript);
}

void CHtmlExporter::WriteStyles(ExportWriter& out, bool* used, std::string& defaultBack) {
    out.Write("<style type=\"text/css\">\n");
    // The default background goes to the body's bgcolor, and the other styles leave out any
    // background equal to it.
    const CStyleSpec defaultStyle = ExportStyle(m_document, kDefaultStyle);
    if (defaultStyle.mask & CStyleSpec::kBack) defaultBack = defaultStyle.back;
    for (int style = 0; style < 256; ++style) {
        // Styles above the default and below 40 are skipped.
        if (style > kDefaultStyle && style < 40) continue;
        if (!used[style]) continue;
        const CStyleSpec spec = ExportStyle(m_document, style);
        if (!spec.mask) {
            // A style without settings is unmarked, so WriteBody writes its text without a span.
            used[style] = false;
            continue;
        }
        // The default style becomes the rule for every span, so each styled span inherits it and
        // its class overrides it field by field.
        if (style == kDefaultStyle)
            out.Write("span {\n");
        else
            out.Printf(".S%d {\n", style);
        if (spec.italics) out.Write("\tfont-style: italic;\n");
        if (spec.bold) out.Write("\tfont-weight: bold;\n");
        if (m_options.wysiwyg && (spec.mask & CStyleSpec::kFace) && !spec.face.empty()) {
            // The scheme's font ("fixedsys", say) is seldom a browser's: the
            // generic family keeps the code's columns where it is missing.
            out.Write("\tfont-family: '");
            WriteXmlEscaped(out, spec.face);
            out.Write("', monospace;\n");
        }
        if (spec.mask & CStyleSpec::kFore) {
            out.Write("\tcolor: ");
            WriteXmlEscaped(out, spec.fore);
            out.Write(";\n");
        } else if (style == kDefaultStyle) {
            // The default style falls back to black when it sets no foreground.
            out.Write("\tcolor: #000000;\n");
        }
        if ((spec.mask & CStyleSpec::kBack) && style != kDefaultStyle && spec.back != defaultBack) {
            out.Write("\tbackground: ");
            WriteXmlEscaped(out, spec.back);
            out.Write(";\n");
        }
        // Font size, like the face, is written only with wysiwyg, and a zero size is left out.
        if (m_options.wysiwyg && (spec.mask & CStyleSpec::kSize) && spec.size) out.Printf("\tfont-size: %dpt;\n", spec.size);
        out.Write("}\n");
    }
    out.Write("</style>\n");
    out.Write("</head>\n");
}

void CHtmlExporter::WriteBody(ExportWriter& out, const bool* used) {
    const StyledText& text = m_document.text;
    const size_t length = text.Length();
    const bool wysiwyg = m_options.wysiwyg;
    const bool folding = m_options.folding;
    int level = 0;
    int openRegions = 0;  // "ln" spans still open
    bool headerOpen = false;
    // When folding, openLine starts each line. A fold header gets its clickable span and sign, and
    // that span stays open until the line ends; any other line gets a no-break space and a space
    // in place of the sign.
    auto openLine = [&](int line) {
        if (IsHeader(text, line)) {
            out.Printf("<span id=\"hd%d\" onclick=\"toggle('%d')\">", line, line + 1);
            out.Printf("<span id=\"bt%d\">- </span>", line);
            headerOpen = true;
        } else {
            out.Write(kNoBreakSpace);
            out.Put(' ');
        }
    };
    if (folding) {
        level = LevelOf(text, 0);
        openLine(0);
    }
    // current starts at the first byte's style so that the first run opens its span before the
    // loop.
    int current = length ? text.StyleAt(0) & 0x7F : 0;
    bool spanOpen = false;
    auto openStyle = [&](int style) {
        current = style;
        if (used[style]) {
            out.Printf("<span class=\"S%d\">", style);
            spanOpen = true;
        }
    };
    auto closeStyle = [&]() {
        if (spanOpen) out.Write("</span>");
        spanOpen = false;
    };
    if (length) openStyle(current);

    int column = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = text.CharAt(i);
        const int style = text.StyleAt(i) & 0x7F;
        const bool lineEnd = c == '\r' || c == '\n';
        if (style != current) {
            closeStyle();
            current = style;
            // A style change at a line end opens no span, so a span never crosses a line break.
            if (!lineEnd) openStyle(style);
        }
        if (c == '\t') {
            // A tab moves to the next multiple of tabSize: with size 4 at column 6 it adds two
            // positions. In wysiwyg these alternate between no-break and plain spaces, starting
            // with a no-break space, so HTML keeps their width.
            const int positions = m_options.tabSize - column % m_options.tabSize;
            if (wysiwyg) {
                for (int k = 0; k < positions; ++k) out.Write(k % 2 == 0 ? kNoBreakSpace : " ");
            } else if (!m_options.keepTabs) {
                for (int k = 0; k < positions; ++k) out.Put(' ');
            } else {
                out.Put('\t');
            }
            column += positions;
        } else if (lineEnd) {
            closeStyle();
            if (headerOpen) out.Write("</span>");
            headerOpen = false;
            // A CR LF pair is taken as one line end.
            if (c == '\r' && text.CharAt(i + 1) == '\n') ++i;
            column = 0;
            // <br /> is needed because the span, unlike <pre>, folds newlines into spaces.
            if (wysiwyg) out.Write("<br />");
            if (folding) {
                const int nextLine = text.LineFromPosition(i + 1);
                // A drop from level 2 to level 0 closes two region spans below, never more spans
                // than are open.
                const int nextLevel = LevelOf(text, nextLine);
                // Several regions can end on one line (a dedent of more than one level).
                for (int drop = level - nextLevel; drop > 0 && openRegions > 0; --drop, --openRegions) out.Write("</span>");
                out.Put('\n');
                // A deeper next line opens a region span named after that line, which is the id a
                // header one line above toggles.
                if (nextLevel > level) {
                    out.Printf("<span id=\"ln%d\">", nextLine);
                    ++openRegions;
                }
                openLine(nextLine);
                level = nextLevel;
            } else {
                out.Put('\n');
            }
            if (i + 1 < length) {
                const char next = text.CharAt(i + 1);
                // When the next byte is itself a line end, only current is updated, so the empty
                // run opens no span.
                if (next != '\r' && next != '\n') openStyle(text.StyleAt(i + 1) & 0x7F);
                else current = text.StyleAt(i + 1) & 0x7F;
            }
        } else if (c == ' ' && wysiwyg) {
            size_t end = i;
            while (end < length && text.CharAt(end) == ' ') ++end;
            // A run of spaces keeps its width. Inside a line the first space of the run stays a
            // plain space and the rest become no-break spaces; at a line start every space is a
            // no-break space. Three spaces inside a line give " &#160;&#160;".
            const bool atLineStart = column == 0;
            for (size_t k = i; k < end; ++k) out.Write(k == i && !atLineStart ? " " : kNoBreakSpace);
            column += static_cast<int>(end - i);
            i = end - 1;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // One character that XML cannot hold makes the whole file
            // unreadable: a byte that is no character of the encoding, or
            // a lone surrogate kept from a UTF-16 file.
            size_t next = i;
            const unsigned code = NextCharacter(m_document, next);
            // A genuine U+FFFD in UTF-8 text takes three bytes and is kept; kNoCharacter from
            // fewer bytes means bytes that decode to nothing.
            const bool noCharacter = code == kNoCharacter && next - i != 3;
            if (noCharacter || !IsXmlCharacter(code)) {
                out.Write(kReplacement);
                ++m_replaced;
            } else {
                // A valid character is copied as its own bytes, in the charset the page names; é
                // as C3 A9 in a UTF-8 document advances i by two and the column by one.
                for (size_t k = i; k < next; ++k) out.Put(text.CharAt(k));
            }
            i = next - 1;
            ++column;
        } else if (!IsXmlCharacter(static_cast<unsigned char>(c))) {
            out.Write(kReplacement);
            ++m_replaced;
            ++column;
        } else {
            const char one[1] = {c};
            WriteXmlEscaped(out, std::string_view(one, 1));
            ++column;
        }
    }
    // Whatever is still open at the end of the text is closed: the style span, a header span and
    // every region span.
    closeStyle();
    if (headerOpen) out.Write("</span>");
    for (; openRegions > 0; --openRegions) out.Write("</span>");
}
