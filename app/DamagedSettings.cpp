#include "DamagedSettings.h"

#include <windows.h>

#include <cstdint>

#include "Keymap.h"
#include "LogicalLine.h"
#include "ResourceText.h"
#include "SessionFile.h"
#include "SettingsWriteFailure.h"
#include "WholeFile.h"
#include "resource.h"

namespace {

// Enough to tell text from binary: random bytes hold a NUL in the first
// few hundred, and a properties file of tens of megabytes is not read twice.
constexpr DWORD kProbeBytes = 64 * 1024;
// Beyond this many ".damaged" names the file is left where it is.
constexpr int kMaxKeptCopies = 100;
// Two editors closed at once collide on the copies written beside the
// session and the layout: under Wine one of the two writes failed (a
// sharing violation or a missing file) in 2 of 3 runs of two editors closed
// together, and none did in 10 runs with these tries. A file that cannot be
// written at all holds the exit up for 400 ms.
constexpr int kWriteTries = 5;
constexpr DWORD kWriteRetryMs = 100;

// Reads the first bytes; "" and ok, or the system's reason.
std::string Probe(const std::string& path, std::string& bytes, bool& absent) {
    absent = false;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return absent ? std::string() : SystemReason(error);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return LoadText(IDS_SETTINGS_IS_FOLDER);
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SystemReason(::GetLastError());
    bytes.resize(kProbeBytes);
    DWORD got = 0;
    const BOOL read = ::ReadFile(file, &bytes[0], kProbeBytes, &got, nullptr);
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    if (!read) return SystemReason(error);
    bytes.resize(got);
    return std::string();
}

// The profile functions also read UTF-16 files that start with their mark.
bool IsText(const std::string& bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return true;
    return bytes.find('\0') == std::string::npos;
}

// True when the properties text has a line the reader applies: a key, an
// "if " or an "import ". Comments and blank lines define nothing.
bool DefinesAnything(const std::string& bytes) {
    const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const char* pos = bytes.data() + skip;
    const char* end = bytes.data() + bytes.size();
    std::string line;
    while (NextLogicalLine(pos, end, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line[first] != '#') return true;
    }
    return false;
}

// The paths of damaged files that could not be set aside: the exit's writes
// leave them as they are.
std::vector<std::string>& HeldFromExitWrites() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

bool IsWrittenBack(SettingsFileKind kind) {
    return kind == SettingsFileKind::Ini || kind == SettingsFileKind::Session || kind == SettingsFileKind::Layout ||
           kind == SettingsFileKind::Keymap;
}

std::string SettingsFileDamage(const std::string& path, SettingsFileKind kind) {
    std::string bytes;
    bool absent = false;
    const std::string failure = Probe(path, bytes, absent);
    if (absent || !failure.empty()) return failure;
    switch (kind) {
    case SettingsFileKind::Session: {
        Session session;
        return ReadSessionFile(path, session) ? std::string() : LoadText(IDS_SETTINGS_NOT_PARSED);
    }
    case SettingsFileKind::Keymap: {
        const Expected<std::vector<uint8_t>> whole = ReadKeymapFile(path);
        if (!whole) return SystemReason(whole.Error());
        std::vector<ACCEL> entries;
        return ParseKeymap(*whole, entries) ? std::string() : LoadText(IDS_SETTINGS_NOT_PARSED);
    }
    case SettingsFileKind::Properties:
        // An empty one takes away what it was imported for: the languages
        // of "root.properties", a language's keywords and styles.
        if (bytes.empty()) return LoadText(IDS_SETTINGS_EMPTY);
        // Read whole: a long comment may come before the first key.
        if (bytes.size() == kProbeBytes) {
            Expected<std::string> whole = ReadWholeFile(path);
            if (!whole) return SystemReason(whole.Error());
            bytes = std::move(*whole);
        }
        // Only comments and blank lines take it away as surely.
        if (IsText(bytes) && !DefinesAnything(bytes)) return LoadText(IDS_SETTINGS_DEFINES_NOTHING);
        break;
    case SettingsFileKind::Ini:
    case SettingsFileKind::Layout:
    case SettingsFileKind::Api: break;
    }
    return IsText(bytes) ? std::string() : LoadText(IDS_SETTINGS_NOT_TEXT);
}

std::string DamagedFileName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 2; ::GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES && n <= kMaxKeptCopies; ++n)
        name = path + ".damaged" + std::to_string(n);
    return name;
}

std::vector<DamagedSettingsFile> PutAsideDamagedSettings(const std::string& programFolder,
                                                         const std::string& languageFolder) {
    struct Candidate {
        std::string path;
        SettingsFileKind kind;
    };
    std::vector<Candidate> candidates = {
        {programFolder + "\\tarnwick.ini", SettingsFileKind::Ini},
        {languageFolder + "\\root.properties", SettingsFileKind::Properties},
    };
    // The other language files, in the folder's order: the imports and the
    // api files a language names are all among them.
    const struct {
        const char* extension;
        SettingsFileKind kind;
    } languageFiles[] = {{"properties", SettingsFileKind::Properties}, {"api", SettingsFileKind::Api}};
    for (const auto& files : languageFiles) {
        WIN32_FIND_DATAA found{};
        HANDLE search = ::FindFirstFileA((languageFolder + "\\*." + files.extension).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            const std::string name = found.cFileName;
            if (::lstrcmpiA(name.c_str(), "root.properties") == 0) continue;
            // "*.api" also finds "*.apix" through the short names.
            const std::string extension = name.substr(name.find_last_of('.') + 1);
            if (::lstrcmpiA(extension.c_str(), files.extension) != 0) continue;
            candidates.push_back({languageFolder + "\\" + name, files.kind});
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    candidates.push_back({programFolder + "\\keymap.key", SettingsFileKind::Keymap});
    candidates.push_back({programFolder + "\\default.ui", SettingsFileKind::Layout});
    candidates.push_back({programFolder + "\\session.xml", SettingsFileKind::Session});

    std::vector<DamagedSettingsFile> damaged;
    for (const Candidate& candidate : candidates) {
        std::string reason = SettingsFileDamage(candidate.path, candidate.kind);
        if (reason.empty()) continue;
        DamagedSettingsFile file{candidate.kind, candidate.path, std::move(reason), std::string()};
        if (IsWrittenBack(candidate.kind)) {
            const std::string aside = DamagedFileName(candidate.path);
            if (::MoveFileA(candidate.path.c_str(), aside.c_str()))
                file.keptAs = aside;
            else
                file.reason += "\n" + FormatText(IDS_SETTINGS_NOT_KEPT, {SystemReason(::GetLastError())});
        }
        damaged.push_back(std::move(file));
    }
    return damaged;
}

std::string DamagedSettingsMessage(const std::vector<DamagedSettingsFile>& files) {
    if (files.empty()) return std::string();
    std::string list;
    for (const DamagedSettingsFile& file : files) {
        list += FormatText(IDS_SETTINGS_DAMAGED_ITEM, {file.path, file.reason});
        if (!file.keptAs.empty()) list += FormatText(IDS_SETTINGS_KEPT_AS, {file.keptAs});
        list += "\n";
    }
    return FormatText(IDS_SETTINGS_DAMAGED, {list});
}

void HoldFromExitWrites(const std::vector<DamagedSettingsFile>& files) {
    for (const DamagedSettingsFile& file : files)
        if (IsWrittenBack(file.kind) && file.keptAs.empty()) HeldFromExitWrites().push_back(file.path);
}

Status WriteSettingsAtExit(const std::string& path, const std::function<Status()>& write) {
    for (const std::string& held : HeldFromExitWrites())
        if (::lstrcmpiA(held.c_str(), path.c_str()) == 0) return Status::Done();
    for (int attempt = 1;; ++attempt) {
        Status written = write();
        if (written || attempt == kWriteTries) return written;
        ::Sleep(kWriteRetryMs);
    }
}
