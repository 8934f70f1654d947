/*
 * Runs the add or edit dialog of one template and writes the result back with a single SQL
 * statement. m_command decides the mode: ID_TEMPLATE_ADD starts with empty fields and a caption of
 * its own, and any other command loads the row named m_name from m_table. On OK an insert or an
 * update is built from the typed text, the update keyed by the old name so that a rename changes
 * that row. The database is opened only for the read in OnInitDialog and for the write in OnOK.
 */
#include "TemplateEditDialog.h"

#include "ResourceText.h"
#include "TemplateDatabase.h"
#include "TemplateSql.h"
#include "UiSeams.h"
#include "WindowText.h"

std::string CTemplateEditDialog::ItemText(int id) const {
    return WindowText(GetDlgItem(id));
}

LRESULT CTemplateEditDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    // What the pane can read back whole: a longer text would be cut there.
    ::SendMessageA(GetDlgItem(IDC_TEMPLATE_NAME), EM_LIMITTEXT, CTemplateDatabase::kNameChars, 0);
    ::SendMessageA(GetDlgItem(IDC_TEMPLATE_CONTENT), EM_LIMITTEXT, CTemplateDatabase::kContentChars, 0);
    // Returning FALSE from WM_INITDIALOG keeps the focus set here, instead of the system's default
    // focus.
    if (m_command == ID_TEMPLATE_ADD) {
        ::SetWindowTextA(m_hWnd, LoadText(IDS_TEMPLATE_ADD_CAPTION).c_str());
        ::SetFocus(GetDlgItem(IDC_TEMPLATE_NAME));
        return FALSE;
    }
    // If the database cannot be opened or the row is missing, both fields stay empty and the
    // dialog still opens.
    CTemplateDatabase database(m_path);
    std::string name, content;
    // Raising the limit to the text's byte count always leaves room, since a text of n bytes never
    // has more than n characters.
    if (database.IsOpen() && database.ReadTemplate(m_table, m_name, name, content)) {
        // A longer one, written by another program, is shown and kept
        // whole; it can be shortened, not lengthened.
        if (name.size() > static_cast<size_t>(CTemplateDatabase::kNameChars))
            ::SendMessageA(GetDlgItem(IDC_TEMPLATE_NAME), EM_LIMITTEXT, name.size(), 0);
        if (content.size() > static_cast<size_t>(CTemplateDatabase::kContentChars))
            ::SendMessageA(GetDlgItem(IDC_TEMPLATE_CONTENT), EM_LIMITTEXT, content.size(), 0);
        ::SetDlgItemTextA(m_hWnd, IDC_TEMPLATE_NAME, name.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_TEMPLATE_CONTENT, content.c_str());
    }
    ::SetFocus(GetDlgItem(IDC_TEMPLATE_CONTENT));
    return FALSE;
}

LRESULT CTemplateEditDialog::OnOK(WORD, WORD, HWND, bool&) {
    const std::string name = ItemText(IDC_TEMPLATE_NAME);
    // The dialog is not ended here, so the user can type a name and press OK again.
    if (name.empty()) {
        ShowMessage(m_hWnd, LoadText(IDS_TEMPLATE_NAME_EMPTY), MB_OK);
        return 0;
    }
    const std::string content = ItemText(IDC_TEMPLATE_CONTENT);
    // An update uses m_name as the row to change and name as its new value, so editing the name
    // renames the row rather than adding one.
    const std::string statement = m_command == ID_TEMPLATE_ADD
                                      ? template_sql::InsertTemplate(m_table, name, content)
                                      : template_sql::UpdateTemplate(m_table, name, content, m_name);
    // The dialog ends with IDOK whatever the statement did, and the pane then refills its list
    // from the database.
    ExecuteTemplateSql(m_path, statement);
    EndDialog(IDOK);
    return 0;
}

LRESULT CTemplateEditDialog::OnCancel(WORD, WORD, HWND, bool&) {
    EndDialog(IDCANCEL);
    return 0;
}
