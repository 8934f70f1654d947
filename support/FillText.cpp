/*
 * Builds the text in one pass over the format, with next counting the places met so far, so values
 * fill them in order.
 */
#include "FillText.h"

std::string FillText(std::string_view format, std::span<const std::string_view> values) {
    std::string text;
    text.reserve(format.size());
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A trailing '%' has no kind after it and is copied as written.
        if (c == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (kind == 's' || kind == 'd') {
                if (next < values.size()) text += values[next];
                ++next;
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}
