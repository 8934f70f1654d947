#pragma once
// The font schemes: ten numbered style texts in the "FONT" section (keys
// "1" to "10") and the chosen one ("CurSel"). The main frame's drop-down
// and the options dialog's fonts page read and write them here.
#include <string>

#include "Outcome.h"

class CSettingsStore;

class CFontSchemes {
public:
    static constexpr int kCount = 10;

    explicit CFontSchemes(CSettingsStore& store) : m_store(store) {}

    // The scheme's text as stored; "" for an empty or missing key or an index out of range.
    std::string Text(int index) const;
    // An index out of range writes nothing; a failure is the ini's.
    Status SetText(int index, const std::string& text) const;
    // 1 to kCount; 1 when the stored value is out of range.
    int Chosen() const;
    Status SetChosen(int index) const;

private:
    CSettingsStore& m_store;
};
