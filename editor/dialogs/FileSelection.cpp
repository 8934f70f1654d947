/*
 * Turns what an open or save dialog gives back into full paths: either the buffer of a
 * multi-select dialog, or the folder and name-box text read from the running dialog. Each name is
 * joined to the folder unless it is absolute. UnspelledNames runs the same parse over UTF-16 text
 * by way of UTF-8 and keeps only the names the ANSI code page cannot hold.
 */
#include "FileSelection.h"

#include <cstring>

#include "WideText.h"

namespace {

// A name with a drive ("C:x") or a leading backslash is returned whole. Otherwise exactly one '\\'
// goes between folder and name: "C:\\a" + "b" gives "C:\\a\\b", and "C:\\" + "b" gives "C:\\b".
std::string Join(const std::string& folder, const std::string& name) {
    const bool absolute = (name.size() >= 2 && name[1] == ':') || (name.size() >= 1 && name[0] == '\\');
    if (absolute || folder.empty()) return name;
    return folder.back() == '\\' ? folder + name : folder + '\\' + name;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> PathsFromBuffer(const char* buffer, bool multiSelect) {
    std::vector<std::string> paths;
    if (!buffer || !*buffer) return paths;
    if (!multiSelect) return {buffer};
    const std::string folder = buffer;
    // Names start just past the folder's terminator. Each step skips a name and its null, and the
    // loop stops at the empty string of the closing double null.
    for (const char* name = buffer + folder.size() + 1; *name; name += std::strlen(name) + 1)
        paths.push_back(Join(folder, name));
    if (paths.empty()) paths.push_back(folder);  // one file: the first text is its path
    return paths;
}

std::vector<std::string> PathsFromSelection(const std::string& folder, const std::string& selection) {
    std::vector<std::string> paths;
    if (selection.find('"') == std::string::npos) {
        const std::string name = Trim(selection);
        if (!name.empty()) paths.push_back(Join(folder, name));
        return paths;
    }
    // Each pass takes a quote as opening and the next quote as closing, then searches on past the
    // close. So `"a" "b"` yields a and then b, and any text between the pairs is skipped.
    for (size_t at = selection.find('"'); at != std::string::npos; at = selection.find('"', at)) {
        const size_t close = selection.find('"', at + 1);
        if (close == std::string::npos) break;  // an unclosed quote holds no name
        const std::string name = selection.substr(at + 1, close - at - 1);
        if (!name.empty()) paths.push_back(Join(folder, name));
        at = close + 1;
    }
    return paths;
}

std::vector<std::wstring> UnspelledNames(const std::wstring& folder, const std::wstring& selection) {
    std::vector<std::wstring> names;
    // The selection's syntax ('"', blanks, '\\', ':') is ASCII, whole in UTF-8.
    for (const std::string& path : PathsFromSelection(ToAnsi(folder, CP_UTF8), ToAnsi(selection, CP_UTF8))) {
        // Decoded back from the same UTF-8 it was split in, so the name reaches CodePageSpells
        // whole.
        const std::wstring name = ToWide(path, CP_UTF8);
        if (!CodePageSpells(name)) names.push_back(name);
    }
    return names;
}
