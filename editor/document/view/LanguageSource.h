#pragma once
// What applying a language reads from outside the view: the property store,
// the display settings of the ini and the style text of the current font
// scheme. The document frame passes the program's own; tests pass theirs.
#include <windows.h>

#include <cstdint>
#include <string>

#include "IniKeys.h"
#include "Preferences.h"

class CPropertySets;

struct LanguageDisplaySettings {
    // The current line, the edge and the indentation are read here.
    EditorPreferences editor;
    std::string fontScheme = ini::kDefaultFontScheme;  // the style of style 32
};

class ILanguageSource {
public:
    virtual ~ILanguageSource() = default;
    // The store every look-up goes to; null while there is none.
    virtual CPropertySets* PropertySets() const = 0;
    // Read each time a language is applied, so option changes reach the
    // documents when they are restyled.
    virtual LanguageDisplaySettings DisplaySettings() const = 0;
};
