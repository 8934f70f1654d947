#pragma once
// What the program's editor views style from: the global property store,
// the editor preferences and the chosen font scheme of the settings.
#include "LanguageSource.h"

class CAppPreferences;

class CProgramLanguageSource : public ILanguageSource {
public:
    explicit CProgramLanguageSource(CAppPreferences& settings) : m_settings(settings) {}

    CPropertySets* PropertySets() const override;
    LanguageDisplaySettings DisplaySettings() const override;

private:
    CAppPreferences& m_settings;
};
