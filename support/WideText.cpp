/*
 * Converts between a code page and UTF-16 in two calls: one measures the result, the next fills a
 * string of that length. The plain forms convert leniently; the strict forms decode strictly or
 * encode without best fit, and report any loss through *lost.
 */
#include "WideText.h"

std::wstring ToWide(std::string_view text, UINT codePage) {
    if (text.empty()) return {};
    const int units = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // A failed measure (0) leaves an empty string and skips the filling call.
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
    return wide;
}

std::string ToAnsi(std::wstring_view wide, UINT codePage) {
    if (wide.empty()) return {};
    const int bytes =
        ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), text.data(), bytes, nullptr,
                              nullptr);
    return text;
}

std::wstring ToWide(std::string_view text, UINT codePage, bool* lost) {
    if (lost) *lost = false;
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int units = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // Strict decoding fails on any invalid byte; the text is then decoded again leniently, so
    // those bytes still become U+FFFD, with *lost set.
    if (units <= 0) {
        if (lost) *lost = true;
        return ToWide(text, codePage);
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), units);
    return wide;
}

std::string ToAnsi(std::wstring_view wide, UINT codePage, bool* lost) {
    if (lost) *lost = false;
    if (wide.empty()) return {};
    const int units = static_cast<int>(wide.size());
    const int bytes =
        ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    // Set by the call when any character took the code page's default character.
    BOOL usedDefault = FALSE;
    if (bytes > 0)
        ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), units, text.data(), bytes, nullptr,
                              &usedDefault);
    if (lost) *lost = usedDefault != FALSE;
    return text;
}

// A round trip that returns other text means some character has no exact form in the code page.
bool CodePageSpells(std::wstring_view text, UINT codePage) { return ToWide(ToAnsi(text, codePage), codePage) == text; }
