/*
 * Holds the updater's decisions on plain data: reading the command line, the installed and offered
 * versions, the server's reply and its mirrors, the hardware text sent in the version request, and
 * the checks on names taken from a package. A reply goes through SplitReply, then SplitMirrors and
 * ReadPackageVersion, whose result IsNewerVersion compares with InstalledVersion. CheckNameBelow
 * either turns an entry name into a target inside the program folder or says why it refuses it.
 */
#include "UpdaterLogic.h"

#include <windows.h>

#include <cctype>
#include <cstdio>

namespace vantrel {

// Only the second character is read, so "-silent", "/S" and "\s" all set silent. Arguments without
// a leading '-', '/' or '\' are skipped.
UpdaterSwitches ParseUpdaterCommandLine(const std::vector<std::string>& arguments) {
    UpdaterSwitches switches;
    for (const std::string& argument : arguments) {
        if (argument.size() < 2) continue;
        if (argument[0] != '-' && argument[0] != '/' && argument[0] != '\\') continue;
        const char c = argument[1];
        if (c == 'S' || c == 's') switches.silent = true;
        if (c == 'X' || c == 'x') switches.temporaryCopy = true;
        if (c == 'R' || c == 'r') switches.settleOnly = true;
    }
    return switches;
}

UpdaterSwitches ReadUpdaterCommandLine(std::string_view arguments) {
    // One argument at a time, as the runtime splits simple lines (blanks
    // separate, double quotes group), up to a settle switch.
    std::vector<std::string> read;
    std::string current;
    bool quoted = false, any = false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // The step at i == size acts as a final blank, so the last argument is closed. A quoted ""
    // still makes an empty argument because any is set.
    for (size_t i = 0; i <= arguments.size(); ++i) {
        const bool last = i == arguments.size();
        if (!last && arguments[i] == '"') {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (!last && (quoted || !blank(arguments[i]))) {
            current += arguments[i];
            any = true;
            continue;
        }
        if (!any) continue;
        read.push_back(current);
        current.clear();
        any = false;
        UpdaterSwitches switches = ParseUpdaterCommandLine(read);
        // For `-r "C:\a b\x.exe" -s` the settle switch is seen after "-r", and restart becomes
        // `"C:\a b\x.exe" -s` unparsed, so a later -s is never read as a switch.
        if (switches.settleOnly) {
            while (i < arguments.size() && blank(arguments[i])) ++i;
            switches.restart = std::string(arguments.substr(i));
            return switches;
        }
    }
    return ParseUpdaterCommandLine(read);
}

// HIWORD and LOWORD of the high half give major and minor, and the high word of the low half gives
// the build. For 0x00020005 and 0x00070003 the result is 2.5.7, and the last word is dropped.
Version InstalledVersion(uint32_t versionMS, uint32_t versionLS) {
    return Version{static_cast<int>(HIWORD(versionMS)), static_cast<int>(LOWORD(versionMS)),
                   static_cast<int>(HIWORD(versionLS))};
}

namespace {

// The text up to the next line feed, without a carriage return before it.
std::string_view CutLine(std::string_view text, size_t end) {
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The leading decimal number of the text; false when it has no digit.
bool LeadingNumber(std::string_view text, int& value, size_t& used) {
    used = 0;
    long long v = 0;
    while (used < text.size() && text[used] >= '0' && text[used] <= '9') {
        v = v * 10 + (text[used] - '0');
        // The value saturates at 0x7FFFFFFF instead of overflowing.
        if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
        ++used;
    }
    value = static_cast<int>(v);
    return used > 0;
}

}  // namespace

// Line one is the package name, line two the mirror line, and everything after that the notes. A
// reply with no line feed fails, and one with a single line feed has empty notes.
bool SplitReply(std::string_view reply, ServerReply& out) {
    out = ServerReply{};
    const size_t first = reply.find('\n');
    if (first == std::string_view::npos) return false;
    out.packageName = std::string(CutLine(reply, first));
    std::string_view rest = reply.substr(first + 1);
    const size_t second = rest.find('\n');
    if (second == std::string_view::npos) {
        out.mirrorLine = std::string(rest);
        return true;
    }
    out.mirrorLine = std::string(CutLine(rest, second));
    out.notes = std::string(rest.substr(second + 1));
    return true;
}

// Empty pieces are dropped: "a||b|" gives a and b.
std::vector<std::string> SplitMirrors(std::string_view mirrorLine) {
    std::vector<std::string> mirrors;
    size_t start = 0;
    for (;;) {
        const size_t bar = mirrorLine.find('|', start);
        std::string_view piece = mirrorLine.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (!piece.empty()) mirrors.emplace_back(piece);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return mirrors;
}

bool ReadPackageVersion(std::string_view packageName, Version& out) {
    // The name becomes a file name below the download folder.
    if (packageName.empty() || packageName.find("..") != std::string_view::npos ||
        packageName.find_first_of("\\/:") != std::string_view::npos)
        return false;
    // For "prog_3.12.40.cab" the text after the first '_' reads as major 3, minor 12 and build 40,
    // and whatever follows the build is ignored.
    const size_t underscore = packageName.find('_');
    if (underscore == std::string_view::npos) return false;
    std::string_view text = packageName.substr(underscore + 1);
    if (text.size() > 99) return false;
    size_t used = 0;
    if (!LeadingNumber(text, out.major, used) || out.major == 0) return false;
    text.remove_prefix(used);
    if (text.empty() || text[0] != '.') return false;
    text.remove_prefix(1);
    // Minor and build may have no digits and then read as 0, so "p_3..x" gives 3.0.0. Only the
    // major must be a nonzero number.
    LeadingNumber(text, out.minor, used);
    text.remove_prefix(used);
    if (text.empty() || text[0] != '.') return false;
    text.remove_prefix(1);
    LeadingNumber(text, out.build, used);
    return true;
}

// Compares major, then minor, then build. An equal version is not newer.
bool IsNewerVersion(const Version& package, const Version& installed) {
    if (package.major != installed.major) return package.major > installed.major;
    if (package.minor != installed.minor) return package.minor > installed.minor;
    return package.build > installed.build;
}

std::string AdapterText(const std::vector<AdapterRecord>& adapters) {
    constexpr unsigned kAddressField = 8;  // MAX_ADAPTER_ADDRESS_LENGTH
    // Only the first adapter not passed over counts. An address longer than eight bytes makes the
    // whole text empty.
    for (const AdapterRecord& adapter : adapters) {
        if (adapter.addressLength > kAddressField) return "";
        // Spelt "VMvare", not "VMware", on purpose: the adapter text is how
        // the update server tells machines apart, and it has always been
        // made passing over only descriptions that begin "VMvare". So a
        // machine whose first adapter is VMware's ("VMware Virtual Ethernet
        // Adapter ...") sends that adapter's address; mending the spelling
        // would change what such a machine sends, and the server would
        // count it as another machine.
        if (adapter.description.starts_with("VMvare")) continue;
        std::string text;
        char digits[3];
        for (unsigned i = 0; i < adapter.addressLength && i < adapter.address.size(); ++i) {
            std::snprintf(digits, sizeof digits, "%02X", adapter.address[i]);
            text += digits;
        }
        return text;
    }
    return "";
}

// An eax whose low byte is 0 gives "". Otherwise each register adds eight hex digits, low byte
// first, so eax 0x0000000D adds "0D000000".
std::string ProcessorText(uint32_t eax, uint32_t ebx, uint32_t ecx, uint32_t edx) {
    if ((eax & 0xFF) == 0) return "";
    std::string text;
    char digits[3];
    for (uint32_t reg : {eax, ebx, ecx, edx}) {
        for (int i = 0; i < 4; ++i) {
            std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>((reg >> (8 * i)) & 0xFF));
            text += digits;
        }
    }
    return text;
}

std::string RequestPath(int productId, const std::string& adapter, const std::string& processor) {
    char path[160];
    // snprintf cuts the path at 159 characters.
    std::snprintf(path, sizeof path, "/version.asp?id=%d&mac=%s&cpuid=%s", productId, adapter.c_str(), processor.c_str());
    return path;
}

bool IsFollowedAddress(std::string_view url) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (!same) continue;
        const std::string_view rest = url.substr(scheme.size());
        const size_t hostEnd = rest.find_first_of("/?#");
        return hostEnd != 0 && rest.substr(0, hostEnd).find_first_of(" \t") == std::string_view::npos;
    }
    return false;
}

int DownloadPercent(unsigned long progress, unsigned long maximum) {
    // MulDiv gives -1 for a zero maximum or an overflow, so such a result is clamped to 0.
    // Downloading never reports more than 90.
    int percent = ::MulDiv(static_cast<int>(progress), 100, static_cast<int>(maximum));
    if (percent < 0) percent = 0;
    if (percent > 90) percent = 90;
    return percent;
}

std::string ProgramBaseName(const std::string& fileName) {
    // Cuts at the last dot: "app.v2.exe" gives "app.v2".
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && StartsNoCase(a, b); }

// A '~' can mark a short name and bytes at or above 0x80 lie outside ASCII, and StartsNoCase folds
// ASCII only, so text comparison alone cannot settle such names.
bool NeedsDiskCheck(std::string_view name) {
    for (unsigned char c : name)
        if (c == '~' || c >= 0x80) return true;
    return false;
}

// Slashes become '\' first. A path is the updater's own if it equals one of its files or folders,
// or lies below one of those folders.
bool IsUpdatersOwnPath(std::string_view relative) {
    std::string path(relative);
    for (char& c : path)
        if (c == '/') c = '\\';
    for (std::string_view file : kOwnFiles)
        if (EqualNoCase(path, file)) return true;
    for (std::string_view folder : kOwnFolders) {
        if (EqualNoCase(path, folder)) return true;
        if (path.size() > folder.size() && path[folder.size()] == '\\' && StartsNoCase(path, folder)) return true;
    }
    return false;
}

namespace {

// The names the system reads as devices in any folder, with or without an
// extension: "CON", "nul.txt", "Com1.log".
bool IsDeviceName(std::string_view part) {
    // Only the part before the first dot counts, with trailing blanks trimmed and letters
    // upper-cased: "Com1.log" gives COM1 and matches, while "COM0" and "COM10" do not.
    std::string base(part.substr(0, part.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base == device) return true;
    return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

}  // namespace

NameRefusal CheckNameBelow(const std::string& programFolder, std::string_view name, std::string& target) {
    target.clear();
    if (name.empty()) return NameRefusal::kEmpty;
    // A leading separator or any ':' (drive letter or stream name) would leave the program folder.
    if (name[0] == '\\' || name[0] == '/' || name.find(':') != std::string_view::npos) return NameRefusal::kOutside;
    bool device = false;
    for (size_t start = 0;;) {
        const size_t end = name.find_first_of("\\/", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The system drops a final '.' or blank from a name, so "x." would
        // land on "x"; ".." would leave the folder.
        if (part.empty() || part.back() == '.' || part.back() == ' ') return NameRefusal::kOutside;
        // A device in any part is refused only after every part has passed, so an outside part is
        // reported first.
        device = device || IsDeviceName(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (device) return NameRefusal::kDevice;
    if (IsUpdatersOwnPath(name)) return NameRefusal::kOwnPlace;
    std::string place = programFolder + "\\" + std::string(name);
    for (char& c : place)
        if (c == '/') c = '\\';  // one spelling, for every later step that splits at '\\'
    // On any refusal target stays empty. It is filled only when the joined path is shorter than
    // MAX_PATH.
    if (place.size() >= MAX_PATH) return NameRefusal::kTooLong;
    target = std::move(place);
    return NameRefusal::kNone;
}

}  // namespace vantrel
