#pragma once
// UTF-8 sequences as the editing component holds them. Surrogate code
// points are accepted as three-byte sequences so that a lone surrogate read
// from a UTF-16 file is written back unchanged.
#include <cstddef>

struct Utf8Sequence {
    unsigned codePoint;  // for an invalid byte, the byte's own value
    size_t length;       // bytes used; 1 for an invalid byte
    bool incomplete;     // valid so far, but the bytes ran out
};

Utf8Sequence DecodeUtf8(const unsigned char* bytes, size_t available);

// Writes codePoint (up to 0x10FFFF, surrogates included) and returns the
// number of bytes written (1-4). Inline: a UTF-16 load calls it for each unit.
inline size_t EncodeUtf8(unsigned codePoint, char* out) {
    if (codePoint < 0x80) {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}
