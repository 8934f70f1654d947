/*
 * Shared helpers for the exporters: a style's spec merged from the generic key and the lexer's
 * key, the title taken from the output path, and decoders that step through the styled text one
 * character at a time. One decoder reads UTF-8 and the other reads the ANSI code page, and each
 * moves the caller's position past what it read.
 */
#include "ExportDocument.h"

#include <windows.h>

#include <cstdio>

#include "Utf8.h"

CStyleSpec ExportStyle(const PropertyMap& properties, const std::string& lexer, int style) {
    char key[200];
    std::snprintf(key, sizeof key, "style.*.%d", style);
    // The wildcard key is parsed first and the lexer's key is parsed over it, so a lexer setting
    // wins field by field; for style 5 and lexer "cpp" the keys are "style.*.5" and then
    // "style.cpp.5".
    CStyleSpec spec(properties.GetExpanded(key).c_str());
    std::snprintf(key, sizeof key, "style.%s.%d", lexer.c_str(), style);
    spec.Parse(properties.GetExpanded(key).c_str());
    return spec;
}

std::string ExportTitle(const std::string& path, bool fullPath) {
    if (fullPath) return path;
    // Either separator counts, so C:\src/a.txt gives a.txt.
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

unsigned NextCodePoint(const StyledText& text, size_t& i) {
    unsigned char bytes[4];
    size_t available = 0;
    // Up to four bytes are gathered, fewer near the end of the text, so the decoder sees a
    // sequence cut off by the end as incomplete.
    while (available < 4 && i + available < text.Length()) {
        bytes[available] = static_cast<unsigned char>(text.CharAt(i + available));
        ++available;
    }
    const Utf8Sequence sequence = DecodeUtf8(bytes, available);
    // An incomplete sequence moves on by one byte only, so a lone 0xC3 at the end returns 0xC3 and
    // advances i by 1.
    i += sequence.incomplete ? 1 : sequence.length;
    return sequence.incomplete ? bytes[0] : sequence.codePoint;
}

unsigned NextCharacter(const ExportDocument& document, size_t& i) {
    const StyledText& text = document.text;
    if (IsUnicodeEncoding(document.encoding)) {
        const size_t start = i;
        const unsigned code = NextCodePoint(text, i);
        // A byte that starts no valid sequence is no character of its own.
        return i - start == 1 && code >= 0x80 ? kNoCharacter : code;
    }
    char bytes[2] = {text.CharAt(i), 0};
    int count = 1;
    // A lead byte takes the next byte as its trail only when one is left in the text.
    if (::IsDBCSLeadByteEx(document.ansiCodePage, static_cast<BYTE>(bytes[0])) && i + 1 < text.Length())
        bytes[count++] = text.CharAt(i + 1);
    i += static_cast<size_t>(count);
    if (static_cast<unsigned char>(bytes[0]) < 0x80) return static_cast<unsigned char>(bytes[0]);
    wchar_t wide[2] = {};
    const int units = ::MultiByteToWideChar(document.ansiCodePage, MB_ERR_INVALID_CHARS, bytes, count, wide, 2);
    // With MB_ERR_INVALID_CHARS the conversion returns 0 for bytes that map to no character; any
    // result other than one UTF-16 unit yields kNoCharacter.
    if (units == 1) return wide[0];
    // A lead byte without a valid trail byte: the next byte is a character of its own.
    if (count == 2) --i;
    return kNoCharacter;
}
