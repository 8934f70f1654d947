#pragma once
// tarnwick.ini as a store of keys: every read and write of the ini goes
// through its one copy in memory (CProfileFile). Each write answers whether
// it was stored and, when not, the platform's reason: a user action that
// writes several keys keeps its own first failure and tells it once.
#include <windows.h>

#include <optional>
#include <string>

#include "Outcome.h"
#include "ProfileFile.h"

class CSettingsStore {
public:
    explicit CSettingsStore(std::string iniPath) : m_path(std::move(iniPath)) {}
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    const std::string& Path() const { return m_path; }

    // A key's text cut to 259 bytes at a character boundary; defaultText
    // (null: "") when it is absent.
    std::string ReadString(const char* section, const char* key, const char* defaultText) const;
    // A key's integer, read as base-10 text; defaultValue when it is absent.
    int ReadInt(const char* section, const char* key, int defaultValue) const;
    // The section's lines, each NUL-terminated, then an empty line; true when
    // anything was read.
    bool ReadSection(const char* section, char* buffer, DWORD size) const;
    // The section's lines whole, however long, each NUL-terminated; "" for none.
    std::string ReadWholeSection(const char* section) const;

    Status WriteInt(const char* section, const char* key, int value);
    // A null text removes the key; a null key and text, the whole section.
    Status WriteString(const char* section, const char* key, const char* text);
    // The section's lines replaced, as WritePrivateProfileSection does.
    Status WriteSection(const char* section, const char* lines);

private:
    CProfileFile& Ini() const;

    std::string m_path;
    mutable std::optional<CProfileFile> m_ini;
};

// The first failure of a user action that writes several keys: each write
// is kept until one fails, and the rest are still tried.
class FirstFailure {
public:
    void Keep(const Status& status) {
        if (status.Failed() && !m_status.Failed()) m_status = status;
    }
    const Status& Result() const { return m_status; }

private:
    Status m_status;
};
