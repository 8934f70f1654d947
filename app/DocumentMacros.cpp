/*
 * Builds a document's macro sources: its path, plus a lookup reading user values from the store's
 * USER section.
 */
#include "DocumentMacros.h"

#include "IniKeys.h"
#include "SettingsStore.h"

MacroSources DocumentMacroSources(const CSettingsStore& store, const std::string& documentPath) {
    MacroSources sources;
    sources.path = documentPath;
    sources.userValue = [&store](const char* key, const char* fallback) {
        return store.ReadString(ini::kUser, key, fallback);
    };
    return sources;
}
