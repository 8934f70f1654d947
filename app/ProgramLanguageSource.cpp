#include "ProgramLanguageSource.h"

#include <string>

#include "AppPreferences.h"
#include "FontSchemes.h"
#include "Globals.h"

CPropertySets* CProgramLanguageSource::PropertySets() const { return g_propertySets; }

LanguageDisplaySettings CProgramLanguageSource::DisplaySettings() const {
    LanguageDisplaySettings display;
    display.editor = m_settings.Values().editor;
    // The chosen scheme as the ini holds it; an empty one is the default.
    const CFontSchemes schemes(m_settings.Store());
    const std::string scheme = schemes.Text(schemes.Chosen());
    if (!scheme.empty()) display.fontScheme = scheme;
    return display;
}
