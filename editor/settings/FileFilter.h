#pragma once
// The filter list of the open and save dialogs: the "FILTER" section's lines
// "description|patterns", or IDS_FILTER_ALL_FILES without the section; parts are
// separated by NUL and the list ends with two.
#include <string>

class CSettingsStore;

// Pure: lines is the section as GetPrivateProfileSection gives it (NUL
// separated, empty for none); fallback is IDS_FILTER_ALL_FILES with its '|'s.
std::string BuildFileFilter(const std::string& lines, const std::string& fallback);
// The "FILTER" section's lines as the platform gives them, each with its
// NUL; "" without the section.
std::string ReadFilterLines(const CSettingsStore& store);
// BuildFileFilter of the lines with the resources' fallback.
std::string LoadFileFilter(const std::string& lines);
