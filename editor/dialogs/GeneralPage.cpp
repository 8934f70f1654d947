/*
 * Backs the general options page. It fills its controls from the window preferences and the stored
 * recent-file count when the dialog opens, and writes them back in Apply. The two tables below
 * drive both directions, so a row added to one is read and stored alike. The count read at open is
 * kept so that editing the count edit only marks the page changed when the number differs from it.
 */
#include "GeneralPage.h"


#include "PreferencesCodec.h"

namespace {

// Each row ties one check box to a bool of WindowPreferences; CheckSwitches reads the row into the
// box and StoreSwitches writes it back.
const SwitchControl<WindowPreferences> kGeneralSwitches[] = {
    {IDC_GENERAL_MULTI_INSTANCE, &WindowPreferences::multipleInstances},
    {IDC_GENERAL_MAXIMIZED, &WindowPreferences::openMaximized},
    {IDC_GENERAL_FULL_PATH, &WindowPreferences::fullPathTitle},
    {IDC_GENERAL_NEW_AT_START, &WindowPreferences::newDocumentAtStart},
    {IDC_GENERAL_TABS_AT_BOTTOM, &WindowPreferences::tabsAtBottom},
    {IDC_GENERAL_CLOSE_FIND, &WindowPreferences::closeFindDialogs},
};
// One radio per double-click choice; at most one is meant to be checked.
const struct {
    int id;
    ClientDoubleClick choice;
} kDoubleClickRadios[] = {
    {IDC_GENERAL_DBLCLK_OPEN, ClientDoubleClick::OpenDialog},
    {IDC_GENERAL_DBLCLK_NEW, ClientDoubleClick::NewDocument},
    {IDC_GENERAL_DBLCLK_NOTHING, ClientDoubleClick::Nothing},
};

}  // namespace

LRESULT CGeneralPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    const WindowPreferences& window = m_context.preferences.window;
    // Kept so OnRecentCountChange can tell a real change from the text it sets just below.
    m_recentRead = ReadRecentCount(m_context.store);
    ::SetDlgItemInt(m_hWnd, IDC_GENERAL_MRU_SIZE, (UINT)m_recentRead, TRUE);
    SetSpinRange(IDC_GENERAL_MRU_SPIN, kRecentMin, kRecentMax);
    CheckSwitches(kGeneralSwitches, window);
    // A choice no radio stands for checks none.
    for (const auto& radio : kDoubleClickRadios)
        if (radio.choice == window.clientDoubleClick) Check(radio.id, true);
    return TRUE;
}

LRESULT CGeneralPage::OnRecentCountChange(WORD, WORD, HWND, bool&) {
    // An empty or non-numeric edit reads as 12, so clearing the box marks a change only when the
    // stored count was not 12.
    if (ReadNumber(IDC_GENERAL_MRU_SIZE, kRecentDefault) != m_recentRead) SetChanged();
    return 0;
}

void CGeneralPage::Apply() {
    WindowPreferences& window = m_context.preferences.window;
    StoreSwitches(kGeneralSwitches, window);
    // When no radio is checked, the open dialog is the choice that gets stored.
    window.clientDoubleClick = ClientDoubleClick::OpenDialog;  // none checked: the open dialog
    for (const auto& radio : kDoubleClickRadios)
        if (IsChecked(radio.id)) window.clientDoubleClick = radio.choice;
    // Out-of-range text is clamped: "40" stores 16, "1" stores 2, and "abc" stores 12.
    Keep(m_context.host.SetRecentFileCount(
        ReadNumberInRange(IDC_GENERAL_MRU_SIZE, kRecentDefault, kRecentMin, kRecentMax)));
}
