/*
 * Formats numbers for display. It reads the user's thousands separator, inserts it into digit
 * strings in place, and builds byte-size texts: plain grouped digits below 1024, and above that a
 * two-decimal value formatted by the user locale.
 */
#include "SizeText.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

std::string UserThousandsSeparator() {
    char text[8] = {};
    // A failed read gives an apostrophe. CharNextA keeps the whole first character, so a
    // double-byte separator is not cut in half.
    if (!::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, sizeof(text))) return "'";
    if (!text[0]) return "";  // a NUL inserted as separator would cut the text
    return std::string(text, (size_t)(::CharNextA(text) - text));
}

bool AddThousandsSeparator(char* text, size_t capacity, const std::string& separator) {
    if (!text[0] || separator.empty()) return true;
    std::vector<size_t> starts;  // character starts, so a double-byte digit is never split
    for (const char* p = text; *p; p = ::CharNextA(p)) starts.push_back((size_t)(p - text));
    size_t length = std::strlen(text);
    // For "1234567" there are 7 characters, so (7-1)/3 = 2 inserts and a total of 9 bytes:
    // "1,234,567". Three characters give none.
    size_t inserts = (starts.size() - 1) / 3;
    size_t total = length + inserts * separator.size();
    if (total + 1 > capacity) return false;
    std::string result;
    result.reserve(total);
    for (size_t i = 0; i < starts.size(); ++i) {
        size_t fromEnd = starts.size() - i;
        // A separator goes before each character whose count from the end is a multiple of three,
        // never before the first.
        if (i > 0 && fromEnd % 3 == 0) result += separator;
        size_t end = i + 1 < starts.size() ? starts[i + 1] : length;
        result.append(text + starts[i], end - starts[i]);
    }
    std::memcpy(text, result.c_str(), result.size() + 1);
    return true;
}

bool AddThousandsSeparator(char* text, size_t capacity) {
    return AddThousandsSeparator(text, capacity, UserThousandsSeparator());
}

void FormatByteSize(char* buffer, size_t size, uint64_t count) {
    static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB"};
    const int lastUnit = 3;
    if (!size) return;
    if (count < 1024) {
        char digits[32];
        // Counts below 1024 have at most four digits, so 1023 becomes "1,023 Bytes" when the
        // separator is a comma.
        std::snprintf(digits, sizeof(digits), "%u", (unsigned)count);
        AddThousandsSeparator(digits, sizeof(digits));
        std::snprintf(buffer, size, "%s %s", digits, kUnits[0]);
        return;
    }
    double value = (double)count;
    int unit = 0;
    // 1536 divides once to 1.5 and shows as "1.50 KB". Once three divisions are done the loop
    // stops, so 4096 GB shows as "4096.00 GB" before locale formatting.
    while (value >= 1024.0 && unit < lastUnit) {
        value /= 1024.0;
        ++unit;
    }
    char plain[64], shown[64];
    std::snprintf(plain, sizeof(plain), "%.2f", value);
    // GetNumberFormatA applies the user locale's decimal and grouping rules. If it fails, the
    // plain "%.2f" text is shown as it is.
    if (!::GetNumberFormatA(LOCALE_USER_DEFAULT, 0, plain, nullptr, shown, sizeof(shown))) {
        std::memcpy(shown, plain, sizeof(plain));
    }
    std::snprintf(buffer, size, "%s %s", shown, kUnits[unit]);
}
