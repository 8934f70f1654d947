/*
 * Decodes one UTF-8 sequence: the lead byte sets the length and the allowed range of the second
 * byte, and each continuation byte is checked and folded in; any failure returns the lead alone.
 */
#include "Utf8.h"

namespace {

bool InRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

}  // namespace

Utf8Sequence DecodeUtf8(const unsigned char* bytes, size_t available) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) return {lead, 1, false};

    size_t length = 0;
    unsigned value = 0;
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        value = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;  // no overlong forms
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        // C0, C1, F5-FF and bare continuation bytes 80-BF start no sequence.
        return {lead, 1, false};
    }

    for (size_t i = 1; i < length; ++i) {
        // Example: E4 B8 with two bytes available is incomplete, while E4 41 is invalid.
        if (i >= available) return {lead, 1, true};
        const unsigned char b = bytes[i];
        const bool ok = i == 1 ? InRange(b, secondLow, secondHigh) : InRange(b, 0x80, 0xBF);
        if (!ok) return {lead, 1, false};
        value = (value << 6) | (b & 0x3F);
    }
    return {value, length, false};
}

