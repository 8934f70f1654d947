/*
 * Holds the editor's settings in memory and reads and writes them through one in-memory copy of
 * the ini file, created on first use from the path that SetFolder composes. Construction sets the
 * folder, taken either from the program's own path or from the caller, and then Load reads the
 * cached values with defaults and range checks and creates the pane brushes from the colours.
 * Every write passes its Status through Kept, which answers a bool, sets the platform's last error
 * and records the first failure until TakeWriteFailure collects and clears it. The three pane
 * brushes are owned here: they are deleted on replacement and in the destructor.
 */
#include "AppSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DbcsText.h"

namespace {

// Kind -> subfolder appended to the program folder.
const char* const kFolderSuffix[] = {"", "\\language", "\\template", "", "\\ui", "\\dat"};

// Keeps the prefix of text whose length FitCharacters gives for maxBytes.
std::string Cut(const std::string& text, size_t maxBytes) { return text.substr(0, FitCharacters(text.c_str(), maxBytes)); }

}  // namespace

CAppSettings::CAppSettings() {
    char path[MAX_PATH + 1] = {};
    // GetModuleFileNameA answers the full buffer length, MAX_PATH, when the path did not fit, and
    // 0 on failure; either case leaves the folder unset and IsValid false.
    DWORD got = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that filled the buffer was cut short: no folder can be trusted.
    if (got > 0 && got < MAX_PATH) {
        // Cutting at the last backslash leaves the folder without a trailing '\', the form
        // SetFolder expects, so "C:\T\app.exe" becomes "C:\T".
        if (char* slash = const_cast<char*>(FindLastChar(path, '\\'))) {
            *slash = '\0';
            SetFolder(path);
        }
    }
    Load();
}

CAppSettings::CAppSettings(const char* programFolder) {
    SetFolder(programFolder);
    Load();
}

CAppSettings::~CAppSettings() { DeletePaneBrushes(); }

void CAppSettings::SetFolder(const char* programFolder) {
    // sizeof counts the NUL, 14 bytes, so a folder of up to 246 characters is accepted (246 + 14 =
    // 260); a longer or empty one leaves the settings invalid.
    size_t length = std::strlen(programFolder);
    // Room for the longest composed name: the folder, a kind's subfolder and the ini name.
    if (length == 0 || length + sizeof("\\tarnwick.ini") > sizeof(folder)) return;
    std::memcpy(folder, programFolder, length + 1);
    folderLength = (int32_t)length;
    // iniPath is composed only here, and Ini() reads it on its first call, so the folder must be
    // set before any ini access.
    std::snprintf(iniPath, sizeof(iniPath), "%s\\%s", folder, ini::kFileName);
}

CProfileFile& CAppSettings::Ini() const {
    // Created on the first call; every later read and write shares this one copy.
    if (!m_ini) m_ini.emplace(iniPath);
    return *m_ini;
}

void CAppSettings::Load() {
    EditorMask = (uint32_t)ReadInt(ini::kEditor, ini::kEditorMask, ini::kDefaultEditorMask);
    CopyCharacters(search.FindText, sizeof(search.FindText), Ini().ReadString(ini::kSearch, ini::kFindText, "").c_str());
    CopyCharacters(search.ReplaceText, sizeof(search.ReplaceText),
                   Ini().ReadString(ini::kSearch, ini::kReplaceText, "").c_str());
    search.SearchMask = (uint32_t)ReadInt(ini::kSearch, ini::kSearchMask, 0);

    TemplateBack = (COLORREF)ReadInt(ini::kEditor, ini::kTemplateBack, 0xFFFFFF);
    SymbolBack = (COLORREF)ReadInt(ini::kEditor, ini::kSymbolBack, 0xFFFFFF);
    Find1Back = (COLORREF)ReadInt(ini::kEditor, ini::kFind1Back, 0xFFFFFF);
    Find2Back = (COLORREF)ReadInt(ini::kEditor, ini::kFind2Back, 0xFFFFFF);
    TemplateFore = (COLORREF)ReadInt(ini::kEditor, ini::kTemplateFore, 0);
    SymbolFore = (COLORREF)ReadInt(ini::kEditor, ini::kSymbolFore, 0);
    Find1Fore = (COLORREF)ReadInt(ini::kEditor, ini::kFind1Fore, 0);
    Find2Fore = (COLORREF)ReadInt(ini::kEditor, ini::kFind2Fore, 0);
    HighLightColor = (COLORREF)ReadInt(ini::kEditor, ini::kHighLightColor, 0xFFFFFF);
    LineEdgeColor = (COLORREF)ReadInt(ini::kEditor, ini::kLineEdgeColor, 0xFFDAFA);

    // Each cast comes before its check: a stored 256 becomes 0 and then the default 4, and a
    // stored 300 for LineTransparent becomes 44, which is under the cap of 100.
    TabSize = (uint8_t)ReadInt(ini::kEditor, ini::kTabSize, 4);
    if (TabSize == 0) TabSize = 4;
    IndentSize = (uint8_t)ReadInt(ini::kEditor, ini::kIndentSize, 4);
    if (IndentSize == 0) IndentSize = 4;
    LineTransparent = (uint8_t)ReadInt(ini::kEditor, ini::kLineTransparent, 0);
    if (LineTransparent > 100) LineTransparent = 100;
    LineEdgePos = ReadInt(ini::kEditor, ini::kLineEdgePos, 90);
    // A column at or before the first is as meaningless as one past 300.
    if (LineEdgePos <= 0 || LineEdgePos > 300) LineEdgePos = 90;

    LastUpdate = ReadInt(ini::kUpdate, ini::kLastUpdate, 0);
    int interval = ReadInt(ini::kUpdate, ini::kUpdateInterval, 3);
    // The interval is checked as an int before it is narrowed, so only 1 to 30 survive; 0,
    // negative values and 31 all give 3.
    UpdateInterval = (uint8_t)(interval <= 0 || interval > 30 ? 3 : interval);

    // Without replace, so any brushes that already exist are not deleted here.
    CreatePaneBrushes(false);
}

Status CAppSettings::SaveSearch() const {
    // All four are tried: one that fails need not stop the others.
    Status written;
    const auto write = [&](const char* section, const char* key, const std::string& text) {
        Status step = Ini().WriteString(section, key, text.c_str());
        // Kept records every failure for TakeWriteFailure, while written takes only the first one,
        // because it is replaced only while it still holds success.
        if (!Kept(step) && written) written = std::move(step);
    };
    write(ini::kEditor, ini::kEditorMask, std::to_string((int)EditorMask));
    write(ini::kSearch, ini::kFindText, search.FindText);
    write(ini::kSearch, ini::kReplaceText, search.ReplaceText);
    write(ini::kSearch, ini::kSearchMask, std::to_string((int)search.SearchMask));
    return written;
}

void CAppSettings::DeletePaneBrushes() {
    // Each handle is reset to null after it is deleted, so a later call, such as the destructor's
    // after a replace, never deletes the same brush twice.
    for (HBRUSH* brush : {&templateBrush, &find1Brush, &find2Brush}) {
        if (*brush) ::DeleteObject(*brush);
        *brush = nullptr;
    }
}

void CAppSettings::CreatePaneBrushes(bool replace) {
    if (replace) DeletePaneBrushes();
    // Without replace the old brushes are kept alive: a pane may still paint with them.
    templateBrush = ::CreateSolidBrush(TemplateBack);
    find1Brush = ::CreateSolidBrush(Find1Back);
    find2Brush = ::CreateSolidBrush(Find2Back);
    // The panes are told only on replace, and only when the frame has set a callable.
    if (replace && m_paneRecolour) m_paneRecolour(*this);
}

char* CAppSettings::GetFolder(char* buffer, FolderKind kind) const {
    // An out-of-range kind or an invalid folder gives an empty string, and the returned pointer
    // sits at its NUL.
    if (kind < kFolderProgram || kind > kFolderDat || !IsValid()) {
        buffer[0] = '\0';
        return buffer;
    }
    int written = std::snprintf(buffer, MAX_PATH, "%s%s", folder, kFolderSuffix[kind]);
    return buffer + (written > 0 ? written : 0);
}

bool CAppSettings::WriteInt(const char* section, const char* key, int value) const {
    char text[16];
    // 16 bytes hold the longest int, "-2147483648", together with its NUL.
    std::snprintf(text, sizeof(text), "%d", value);
    return Kept(Ini().WriteString(section, key, text));
}

bool CAppSettings::WriteString(const char* section, const char* key, const char* text) const {
    return Kept(Ini().WriteString(section, key, text));
}

std::string CAppSettings::ReadString(const char* section, const char* key, const char* defaultText) const {
    // 259 bytes leave room for a NUL in a 260-byte buffer; a null default reads as empty.
    return Cut(Ini().ReadString(section, key, defaultText ? defaultText : ""), 259);
}

int CAppSettings::ReadInt(const char* section, const char* key, int defaultValue) const {
    // Parsed here rather than by the platform, which also takes hex and
    // differs between systems.
    const char kAbsent[] = "\x01";
    // The sentinel comes back only when the key is absent or holds exactly that text. An empty
    // value parses to 0, and "0x10" also gives 0, because base-10 strtoll stops at the 'x'.
    std::string text = Ini().ReadString(section, key, kAbsent);
    if (text == kAbsent) return defaultValue;
    return (int)std::strtoll(text.c_str(), nullptr, 10);
}

bool CAppSettings::ReadSection(const char* section, char* buffer, DWORD size) const {
    // Two bytes are the least that can hold the empty list's two NULs.
    if (size < 2) return false;
    std::optional<std::string> lines = Ini().ReadSection(section);
    if (!lines) {
        buffer[0] = buffer[1] = '\0';
        return false;
    }
    // Cut short the platform's way when the lines and their final NUL do not fit.
    if (lines->size() + 1 > size) return ::GetPrivateProfileSectionA(section, buffer, size, iniPath) > 0;
    // Each line already ends in its NUL, so one extra NUL ends the list: "a=1\0" needs 5 bytes.
    std::memcpy(buffer, lines->data(), lines->size());
    buffer[lines->size()] = '\0';
    return true;
}

std::string CAppSettings::ReadWholeSection(const char* section) const { return Ini().ReadSection(section).value_or(""); }

bool CAppSettings::ClearSection(const char* section) const { return Kept(Ini().WriteString(section, nullptr, nullptr)); }

bool CAppSettings::WriteSection(const char* section, const char* lines) const {
    return Kept(Ini().WriteSection(section, lines));
}

bool CAppSettings::Kept(const Status& written) const {
    if (written) return true;
    const DWORD error = written.Error();
    // The exchange keeps the error only for the first failure until TakeWriteFailure clears the
    // flag; SetLastError lets callers that check the platform error see it too.
    if (!m_writeFailed.exchange(true)) m_writeError = error;
    ::SetLastError(error);
    return false;
}

std::optional<unsigned long> CAppSettings::TakeWriteFailure() const {
    // The error is read before the flag is cleared, and it is answered only when the flag was set.
    const unsigned long error = m_writeError;
    if (!m_writeFailed.exchange(false)) return std::nullopt;
    return error;
}
