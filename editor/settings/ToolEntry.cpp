/*
 * Reads, parses, formats and writes the user tools' lines, and turns a parsed tool into its
 * shortcuts, its test against a document and its command line. ReadToolLines splits the whole
 * section at NULs into ToolLines and parses each with ParseToolEntry. WriteToolLines formats them
 * back through FormatToolValue into one buffer and replaces the section in one write, and a line
 * that did not parse travels as its original text.
 */
#include "ToolEntry.h"

#include <shlwapi.h>

#include <cstdio>
#include <cstdlib>

#include "IniKeys.h"
#include "SettingsStore.h"

namespace {

// Splits at the first sep at or after from; false when there is none.
bool Take(const std::string& text, size_t& from, char sep, std::string& part) {
    const size_t at = text.find(sep, from);
    if (at == std::string::npos) return false;
    // part excludes the separator and from moves past it, so successive calls walk the parts left
    // to right; on failure neither part nor from changes.
    part = text.substr(from, at - from);
    from = at + 1;
    return true;
}

}  // namespace

bool ParseToolEntry(ToolEntry& entry, const std::string& text, bool valueOnly) {
    // Parts go into a fresh entry, so a failed parse leaves entry untouched.
    ToolEntry parsed;
    size_t from = 0;
    if (!valueOnly && !Take(text, from, '=', parsed.name)) return false;
    // Fixed order of separators: for "make=make.exe?all|C:\src|?*.c;*.h|1" the command is
    // "make.exe?all", the folder "C:\src", the keys "", the patterns "*.c;*.h" and the flags text
    // "1".
    if (!Take(text, from, '|', parsed.command) || !Take(text, from, '|', parsed.folder) ||
        !Take(text, from, '?', parsed.keys) || !Take(text, from, '|', parsed.patterns))
        return false;
    // Whatever follows the last '|' is the flags; text that is no number reads as 0.
    parsed.flags = (uint32_t)std::strtoul(text.c_str() + from, nullptr, 10);
    // A value alone carries no name, so the entry keeps the one it had.
    if (valueOnly) parsed.name = entry.name;
    entry = parsed;
    return true;
}

bool FormatToolValue(const ToolEntry& entry, std::string& value) {
    const auto has = [](const std::string& text, char c) { return text.find(c) != std::string::npos; };
    // When read back, the command, folder and patterns end at '|' and the keys at '?', so any of
    // these inside a part would shift every later part.
    if (has(entry.command, '|') || has(entry.folder, '|') || has(entry.patterns, '|') || has(entry.keys, '?') ||
        has(entry.keys, '|'))
        return false;
    value = entry.command + "|" + entry.folder + "|" + entry.keys + "?" + entry.patterns + "|" +
            std::to_string((int)entry.flags);
    return true;
}

std::vector<ACCEL> ParseToolKeys(const std::string& keys, WORD command) {
    std::vector<ACCEL> accelerators;
    size_t from = 0;
    for (;;) {
        // For example 7340033 = 0x70 x 65536 + 1 gives key 0x70 and fVirt 1; bits 8 to 15 are
        // dropped, and the loop ends at the first 0, at text that is no number, or after the last
        // comma.
        const unsigned long value = std::strtoul(keys.c_str() + from, nullptr, 10);
        if (value == 0) break;
        ACCEL accel{};
        accel.fVirt = (BYTE)(value & 0xFF);
        accel.key = (WORD)(value >> 16);
        accel.cmd = command;
        accelerators.push_back(accel);
        const size_t comma = keys.find(',', from);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return accelerators;
}

std::vector<ToolLine> ReadToolLines(const CSettingsStore& store) {
    std::vector<ToolLine> lines;
    // The whole section rather than a fixed buffer, so a long section is never cut.
    const std::string section = store.ReadWholeSection(ini::kTool);
    for (size_t at = 0; at < section.size();) {
        const size_t end = section.find('\0', at);
        const std::string text = section.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A section without a final NUL still yields its last line.
        at = end == std::string::npos ? section.size() : end + 1;
        // Empty pieces, such as the list's closing NUL, are skipped.
        if (text.empty()) continue;
        ToolLine line;
        line.text = text;
        // A line with an empty name counts as unparsed and is written back as it was read.
        line.parsed = ParseToolEntry(line.entry, text, false) && !line.entry.name.empty();
        lines.push_back(line);
    }
    return lines;
}

Expected<bool> WriteToolLines(CSettingsStore& store, const std::vector<ToolLine>& lines) {
    // Formatted first: a line that cannot be written leaves the section as it was.
    std::string section;
    for (const ToolLine& line : lines) {
        if (!line.parsed) {
            section += line.text;
        } else {
            std::string value;
            if (line.entry.name.empty() || line.entry.name.find('=') != std::string::npos ||
                !FormatToolValue(line.entry, value))
                return false;
            section += line.entry.name + "=" + value;
        }
        section += '\0';
    }
    // Each line ends with its own NUL; this extra one closes the list.
    section += '\0';
    const Status written = store.WriteSection(ini::kTool, section.c_str());
    if (written.Failed()) return written.Reason();
    return true;
}

bool ToolAppliesTo(const ToolEntry& entry, const std::string& documentPath) {
    if (!(entry.flags & kToolNeedsDocument)) return true;
    if (documentPath.empty()) return false;
    if (entry.patterns.empty()) return true;
    // An untitled document has no path to match, so a tool with patterns never applies to it.
    if (documentPath[0] == '<') return false;
    // The whole path is matched against the ';'-separated wildcards.
    return ::PathMatchSpecA(documentPath.c_str(), entry.patterns.c_str()) != FALSE;
}

std::string ToolCommandLine(const std::string& expanded) {
    const size_t mark = expanded.find('?');
    // Without a '?' the text is run as it is.
    if (mark == std::string::npos) return expanded;
    std::string program = expanded.substr(0, mark);
    // A program path with blanks would be searched piece by piece
    // ("C:\Program.exe" first) unless it is quoted.
    const size_t first = program.find_first_not_of(' ');
    // Quoted only when there is a blank after the first nonblank character and that character is
    // not already a quote.
    if (first != std::string::npos && program[first] != '"' && program.find(' ', first) != std::string::npos) {
        const size_t last = program.find_last_not_of(' ');
        program = "\"" + program.substr(first, last - first + 1) + "\"";
    }
    // For example "C:\My Tools\x.exe?-v" becomes "\"C:\My Tools\x.exe\" -v", with outer blanks of
    // the program dropped.
    return program + " " + expanded.substr(mark + 1);
}
