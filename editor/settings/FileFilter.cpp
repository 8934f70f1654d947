/*
 * Turns the filter section's NUL-terminated "name|pattern" lines into the list that the common
 * file dialogs take: name and pattern pairs, each NUL-terminated, ending in an extra NUL. When no
 * line is usable, a resource text with '|' separators is used instead.
 */
#include "FileFilter.h"

#include <windows.h>

#include <vector>

#include "IniKeys.h"
#include "ResourceText.h"
#include "SettingsStore.h"
#include "resource.h"

std::string BuildFileFilter(const std::string& lines, const std::string& fallback) {
    std::string filter;
    for (size_t start = 0; start < lines.size();) {
        size_t end = lines.find('\0', start);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        const size_t bar = line.find('|');
        // A line without a bar, or with nothing before or after it, is skipped; "Text|*.txt" gives
        // "Text\0*.txt\0".
        if (bar == std::string::npos || bar == 0 || bar + 1 == line.size()) continue;
        filter += line.substr(0, bar);
        filter += '\0';
        filter += line.substr(bar + 1);
        filter += '\0';
    }
    if (filter.empty()) {
        filter = fallback;
        for (char& c : filter)
            if (c == '|') c = '\0';
    }
    // The fallback may lack a final separator; the last NUL added ends the list.
    if (filter.empty() || filter.back() != '\0') filter += '\0';
    filter += '\0';
    return filter;
}

std::string ReadFilterLines(const CSettingsStore& store) {
    // The section as far as the platform's own buffer of it goes.
    std::vector<char> section(32768, '\0');
    if (!store.ReadSection(ini::kFilter, section.data(), static_cast<DWORD>(section.size()))) return std::string();
    // The scan stops at the first of two NULs: "a\0\0" gives length 1 and returns "a\0", which is
    // the lines without the empty one that ends them.
    size_t length = 0;
    while (length + 1 < section.size() && (section[length] || section[length + 1])) ++length;
    return std::string(section.data(), length + 1);
}

std::string LoadFileFilter(const std::string& lines) { return BuildFileFilter(lines, LoadText(IDS_FILTER_ALL_FILES)); }
