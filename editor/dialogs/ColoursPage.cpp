#include "ColoursPage.h"

#include "PreferencesCodec.h"

namespace {

struct PaneColour {
    int id;
    COLORREF PaneColours::*field;
};
const PaneColour kPaneColours[CColoursPage::kButtonCount] = {
    {IDC_COLOURS_TEMPLATE_BACK, &PaneColours::templateBack}, {IDC_COLOURS_SYMBOL_BACK, &PaneColours::symbolBack},
    {IDC_COLOURS_FIND1_BACK, &PaneColours::find1Back},       {IDC_COLOURS_FIND2_BACK, &PaneColours::find2Back},
    {IDC_COLOURS_TEMPLATE_FORE, &PaneColours::templateFore}, {IDC_COLOURS_SYMBOL_FORE, &PaneColours::symbolFore},
    {IDC_COLOURS_FIND1_FORE, &PaneColours::find1Fore},       {IDC_COLOURS_FIND2_FORE, &PaneColours::find2Fore},
};

}  // namespace

LRESULT CColoursPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    for (int i = 0; i < kButtonCount; ++i) {
        // Automatic shows the key's value as it is now.
        m_buttons[i].automaticColor = m_context.preferences.colours.*kPaneColours[i].field;
        m_buttons[i].Attach(GetDlgItem(kPaneColours[i].id));
    }
    return TRUE;
}

void CColoursPage::Apply() {
    PaneColours& colours = m_context.preferences.colours;
    for (int i = 0; i < kButtonCount; ++i) colours.*kPaneColours[i].field = m_buttons[i].ShownColor();
    m_context.host.RecolourPanes();
    Keep(WritePaneColours(m_context.store, colours));
}
