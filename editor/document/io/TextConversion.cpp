/*
 * Converts text between an ANSI code page and UTF-8 by way of wide text, and rewrites line ends in
 * one mode.
 */
#include "TextConversion.h"

#include <windows.h>

#include "Utf8.h"
#include "WideText.h"

namespace {

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const Utf8Sequence s = DecodeUtf8(bytes + i, text.size() - i);
        // Code points above 0xFFFF become a surrogate pair: U+1F600 gives 0xF600, so 0xD800 + 0x3D
        // = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (s.codePoint >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((s.codePoint - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((s.codePoint - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(s.codePoint);
        }
        i += s.length;
    }
    return wide;
}

}  // namespace

std::string AnsiToUtf8(const std::string& text, unsigned codePage, bool* lost) {
    // Bytes become wide text in codePage (where lost is set), then UTF-8 through ToAnsi with
    // CP_UTF8.
    return ToAnsi(ToWide(text, codePage, lost), CP_UTF8);
}

std::string Utf8ToAnsi(const std::string& text, unsigned codePage, bool* lost) {
    return ToAnsi(Utf8ToWide(text), codePage, lost);
}

std::string ConvertLineEnds(const std::string& text, EolCode eolMode) {
    const char* eol = eolMode == kEolCr ? "\r" : eolMode == kEolLf ? "\n" : "\r\n";
    std::string out;
    // The sixteenth extra makes room for LFs growing into CRLFs.
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CRLF pair is taken as one line end: "a\r\nb\rc\n" in kEolLf gives "a\nb\nc\n".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += eol;
        } else {
            out += c;
        }
    }
    return out;
}
