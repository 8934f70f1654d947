#include "SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DbcsText.h"

namespace {

// The longest text a key gives back: a path and its NUL fill MAX_PATH.
constexpr size_t kLongestText = MAX_PATH - 1;

}  // namespace

CProfileFile& CSettingsStore::Ini() const {
    if (!m_ini) m_ini.emplace(m_path);
    return *m_ini;
}

std::string CSettingsStore::ReadString(const char* section, const char* key, const char* defaultText) const {
    const std::string text = Ini().ReadString(section, key, defaultText ? defaultText : "");
    return text.substr(0, FitCharacters(text.c_str(), kLongestText));
}

int CSettingsStore::ReadInt(const char* section, const char* key, int defaultValue) const {
    // Parsed here rather than by the platform, which also takes hex and
    // differs between systems.
    const char kAbsent[] = "\x01";
    const std::string text = Ini().ReadString(section, key, kAbsent);
    if (text == kAbsent) return defaultValue;
    return static_cast<int>(std::strtoll(text.c_str(), nullptr, 10));
}

bool CSettingsStore::ReadSection(const char* section, char* buffer, DWORD size) const {
    if (size < 2) return false;
    const std::optional<std::string> lines = Ini().ReadSection(section);
    if (!lines) {
        buffer[0] = buffer[1] = '\0';
        return false;
    }
    // Cut short the platform's way when the lines and their final NUL do not fit.
    if (lines->size() + 1 > size) return ::GetPrivateProfileSectionA(section, buffer, size, m_path.c_str()) > 0;
    std::memcpy(buffer, lines->data(), lines->size());
    buffer[lines->size()] = '\0';
    return true;
}

std::string CSettingsStore::ReadWholeSection(const char* section) const { return Ini().ReadSection(section).value_or(""); }

Status CSettingsStore::WriteInt(const char* section, const char* key, int value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return Ini().WriteString(section, key, text);
}

Status CSettingsStore::WriteString(const char* section, const char* key, const char* text) {
    return Ini().WriteString(section, key, text);
}

Status CSettingsStore::WriteSection(const char* section, const char* lines) {
    return Ini().WriteSection(section, lines);
}
