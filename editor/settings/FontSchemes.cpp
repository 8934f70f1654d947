/*
 * Reads and writes the numbered font schemes and the chosen index through the settings store,
 * using the index's decimal text as the key; indexes outside 1 to kCount read as empty and write
 * nothing.
 */
#include "FontSchemes.h"

#include "IniKeys.h"
#include "SettingsStore.h"

namespace {

bool InRange(int index) { return index >= 1 && index <= CFontSchemes::kCount; }

}  // namespace

std::string CFontSchemes::Text(int index) const {
    if (!InRange(index)) return {};
    return m_store.ReadString(ini::kFont, std::to_string(index).c_str(), "");
}

Status CFontSchemes::SetText(int index, const std::string& text) const {
    // Done is returned, so callers see no failure for an ignored index.
    if (!InRange(index)) return Status::Done();
    return m_store.WriteString(ini::kFont, std::to_string(index).c_str(), text.c_str());
}

int CFontSchemes::Chosen() const {
    int index = m_store.ReadInt(ini::kFont, ini::kFontCurSel, 1);
    return InRange(index) ? index : 1;
}

Status CFontSchemes::SetChosen(int index) const {
    if (!InRange(index)) return Status::Done();
    return m_store.WriteInt(ini::kFont, ini::kFontCurSel, index);
}
