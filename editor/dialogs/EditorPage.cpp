#include "EditorPage.h"

#include <commctrl.h>


#include "PreferencesCodec.h"

namespace {

const SwitchControl<EditorPreferences> kEditorSwitches[] = {
    {IDC_EDITOR_HIGHLIGHT, &EditorPreferences::syntaxHighlight},
    {IDC_EDITOR_WRAP, &EditorPreferences::wrap},
    {IDC_EDITOR_LINE_NUMBERS, &EditorPreferences::lineNumbers},
    {IDC_EDITOR_WHITESPACE, &EditorPreferences::whiteSpace},
    {IDC_EDITOR_LINE_ENDS, &EditorPreferences::lineEnds},
    {IDC_EDITOR_INDENT_GUIDES, &EditorPreferences::indentGuides},
    {IDC_EDITOR_CURRENT_LINE, &EditorPreferences::highlightLine},
    {IDC_EDITOR_EDGE, &EditorPreferences::showEdge},
    {IDC_EDITOR_TRANSPARENT, &EditorPreferences::transparentLine},
};
const struct {
    int id;
    IndentFrom choice;
} kIndentRadios[] = {
    {IDC_EDITOR_INDENT_PROPERTIES, IndentFrom::Properties},
    {IDC_EDITOR_INDENT_SPACES, IndentFrom::Spaces},
    {IDC_EDITOR_INDENT_TABS, IndentFrom::Tabs},
};

// What the column-edge and current-line check boxes switch on and off.
const int kEdgeControls[] = {IDC_EDITOR_EDGE_POS,  IDC_EDITOR_EDGE_SPIN,      IDC_EDITOR_EDGE_BACKGROUND,
                             IDC_EDITOR_EDGE_LINE, IDC_EDITOR_EDGE_COLOR,     IDC_EDITOR_EDGE_POS_LABEL,
                             IDC_EDITOR_EDGE_COLOR_LABEL};
const int kLineControls[] = {IDC_EDITOR_TRANSPARENT, IDC_EDITOR_ALPHA, IDC_EDITOR_LINE_COLOR,
                             IDC_EDITOR_LINE_COLOR_LABEL};

}  // namespace

LRESULT CEditorPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    const EditorPreferences& editor = m_context.preferences.editor;
    CheckSwitches(kEditorSwitches, editor);
    Check(editor.edgeAsLine ? IDC_EDITOR_EDGE_LINE : IDC_EDITOR_EDGE_BACKGROUND, true);
    // Spaces and tabs both (no radio of its own) checks none.
    for (const auto& radio : kIndentRadios)
        if (radio.choice == editor.indentFrom) Check(radio.id, true);

    m_lineColor.automaticColor = editor.highlightColour;
    m_lineColor.Attach(GetDlgItem(IDC_EDITOR_LINE_COLOR));
    m_edgeColor.automaticColor = editor.edgeColour;
    m_edgeColor.Attach(GetDlgItem(IDC_EDITOR_EDGE_COLOR));

    ::SetDlgItemInt(m_hWnd, IDC_EDITOR_TAB_SIZE, editor.tabSize, FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_EDITOR_INDENT_SIZE, editor.indentSize, FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_EDITOR_ALPHA, editor.lineTransparency, FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_EDITOR_EDGE_POS, (UINT)editor.edgeColumn, FALSE);
    SetSpinRange(IDC_EDITOR_TAB_SPIN, kWidthMin, kWidthMax);
    SetSpinRange(IDC_EDITOR_INDENT_SPIN, kWidthMin, kWidthMax);
    SetSpinRange(IDC_EDITOR_EDGE_SPIN, kEdgeMin, kEdgeMax);

    HWND slider = GetDlgItem(IDC_EDITOR_ALPHA_SLIDER);
    ::SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(kAlphaMin, kAlphaMax));
    ::SendMessageA(slider, TBM_SETPOS, TRUE, editor.lineTransparency);
    ::SendMessageA(slider, TBM_SETBUDDY, FALSE, (LPARAM)GetDlgItem(IDC_EDITOR_ALPHA));
    ApplyEnablingRules();
    return TRUE;
}

void CEditorPage::ApplyEnablingRules() const {
    const bool edge = IsChecked(IDC_EDITOR_EDGE);
    for (int id : kEdgeControls) Enable(id, edge);
    const bool line = IsChecked(IDC_EDITOR_CURRENT_LINE);
    for (int id : kLineControls) Enable(id, line);
    Enable(IDC_EDITOR_ALPHA_SLIDER, line && IsChecked(IDC_EDITOR_TRANSPARENT));
}

LRESULT CEditorPage::OnButtonClicked(WORD, WORD, HWND, bool& handled) {
    ApplyEnablingRules();
    handled = false;  // the page's own change reporting follows
    return 0;
}

LRESULT CEditorPage::OnSlider(UINT, WPARAM, LPARAM l, bool& handled) {
    if ((HWND)l != GetDlgItem(IDC_EDITOR_ALPHA_SLIDER)) {
        handled = false;
        return 0;
    }
    const int position = (int)::SendMessageA((HWND)l, TBM_GETPOS, 0, 0);
    ::SetDlgItemInt(m_hWnd, IDC_EDITOR_ALPHA, (UINT)position, FALSE);
    SetChanged();
    return 0;
}

LRESULT CEditorPage::OnAlphaTyped(WORD, WORD, HWND, bool&) {
    // The slider follows what is typed.
    const int value = ReadNumberInRange(IDC_EDITOR_ALPHA, 0, kAlphaMin, kAlphaMax);
    ::SendDlgItemMessageA(m_hWnd, IDC_EDITOR_ALPHA_SLIDER, TBM_SETPOS, TRUE, value);
    SetChanged();
    return 0;
}

void CEditorPage::Apply() {
    EditorPreferences& editor = m_context.preferences.editor;
    StoreSwitches(kEditorSwitches, editor);
    editor.edgeAsLine = !IsChecked(IDC_EDITOR_EDGE_BACKGROUND);
    editor.indentFrom = IndentFrom::Properties;  // none checked: from the properties files
    for (const auto& radio : kIndentRadios)
        if (IsChecked(radio.id)) editor.indentFrom = radio.choice;

    // A button still automatic gives the value its key had when the page opened.
    editor.highlightColour = m_lineColor.ShownColor();
    editor.edgeColour = m_edgeColor.ShownColor();
    // Typed values outside a range are kept at its nearest end.
    editor.tabSize = (uint8_t)ReadNumberInRange(IDC_EDITOR_TAB_SIZE, 4, kWidthMin, kWidthMax);
    editor.indentSize = (uint8_t)ReadNumberInRange(IDC_EDITOR_INDENT_SIZE, 4, kWidthMin, kWidthMax);
    editor.lineTransparency = (uint8_t)ReadNumberInRange(IDC_EDITOR_ALPHA, 24, kAlphaMin, kAlphaMax);
    editor.edgeColumn = ReadNumberInRange(IDC_EDITOR_EDGE_POS, 90, kEdgeMin, kEdgeMax);
    Keep(WriteEditorValues(m_context.store, editor));
    m_context.EditorSettingsChanged = true;
}
