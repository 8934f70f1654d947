/*
 * Scans ANSI byte strings one character at a time with CharNextA, so a trail byte is never taken
 * for a match or a cut point.
 */
#include "DbcsText.h"

#include <windows.h>

const char* FindLastChar(const char* text, char ch) {
    const char* found = nullptr;
    for (const char* p = text; *p; p = ::CharNextA(p)) {
        if (*p == ch) found = p;
    }
    return found;
}

const char* FindFirstChar(const char* text, char ch) {
    for (const char* p = text; *p; p = ::CharNextA(p)) {
        if (*p == ch) return p;
    }
    return nullptr;
}

size_t FitCharacters(const char* text, size_t maxBytes) {
    size_t fit = 0;
    for (const char* p = text; *p;) {
        const char* next = ::CharNextA(p);
        size_t end = (size_t)(next - text);
        // For "a" followed by a two-byte character, with maxBytes 2, end goes 1 then 3, so 1 is
        // returned.
        if (end > maxBytes) break;
        fit = end;
        p = next;
    }
    return fit;
}

