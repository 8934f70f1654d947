#pragma once
// The font schemes: ten numbered style texts in the "FONT" section (keys
// "1" to "10") and the chosen one ("CurSel"). The main frame's drop-down
// and the options dialog's fonts page read and write them here.
#include <string>

class CAppSettings;

class CFontSchemes {
public:
    static constexpr int kCount = 10;

    explicit CFontSchemes(const CAppSettings& settings) : m_settings(settings) {}

    // The scheme's text as stored; "" for an empty or missing key or an index out of range.
    std::string Text(int index) const;
    // False when the index is out of range or the ini was not written.
    bool SetText(int index, const std::string& text) const;
    // 1 to kCount; 1 when the stored value is out of range.
    int Chosen() const;
    bool SetChosen(int index) const;

private:
    const CAppSettings& m_settings;
};
