/*
 * Loads the user variables from the store into their edit fields when the page opens, and shows a
 * fixed help text. On Apply, it reads the fields back into a fresh UserVariables and writes them
 * through the codec. The kUserFields table drives both directions, so a pair added to it is loaded
 * and saved alike.
 */
#include "VariablesPage.h"

#include "PreferencesCodec.h"

namespace {

// Pairs each edit control with the UserVariables member it shows; the member pointer lets one loop
// serve all three fields.
const struct {
    int id;
    std::string UserVariables::*field;
} kUserFields[] = {
    {IDC_VARIABLES_USER, &UserVariables::name},
    {IDC_VARIABLES_COMPANY, &UserVariables::company},
    {IDC_VARIABLES_EMAIL, &UserVariables::email},
};

}  // namespace

const char CVariablesPage::kHelpText[] =
    "File Macro Variables: (C:\\Projects\\Notes\\readme.txt)\r\n"
    "\t$(FILE)\t-> C:\\Projects\\Notes\\readme.txt\r\n"
    "\t$(FILENAME)\t-> readme.txt\r\n"
    "\t$(FILE_PATH)\t-> C:\\Projects\\Notes\r\n"
    "\t$(FILE_BASE)\t-> readme\r\n"
    "\t$(FILE_EXT)\t-> txt\r\n"
    "\r\n"
    "DateTime Macro Variables: (2008-08-08 21:58)\r\n"
    "\t$(YEAR)\t-> 2008\r\n"
    "\t$(MONTH)\t-> 8\r\n"
    "\t$(MONTH_02)\t-> 08\r\n"
    "\t$(MONTHNAME)\t-> Aug\r\n"
    "\t$(DAY)\t-> 8\r\n"
    "\t$(DAY_02)\t-> 08\r\n"
    "\t$(HOUR)\t-> 21\r\n"
    "\t$(HOUR_02)\t-> 21\r\n"
    "\t$(MINUTE)\t-> 58\r\n"
    "\t$(DATE)\t-> 2008-08-08\r\n"
    "\t$(DATENAME)\t-> Aug-08-2008\r\n"
    "\r\n"
    "Misc:\r\n"
    "\tLOWER(FILE_EXT)\t-> txt\r\n"
    "\tUPPER(FILE_EXT)\t-> TXT";

LRESULT CVariablesPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    const UserVariables user = ReadUserVariables(m_context.store);
    for (const auto& field : kUserFields) ::SetDlgItemTextA(m_hWnd, field.id, (user.*field.field).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_VARIABLES_HELP, kHelpText);
    return TRUE;
}

void CVariablesPage::Apply() {
    // An emptied field leaves the value in the ini as it was.
    UserVariables user;
    // Each field is read with a limit of 256; members not in the table keep their default values
    // in the UserVariables that is written.
    for (const auto& field : kUserFields) user.*field.field = ReadText(field.id, 256);
    Keep(WriteUserVariables(m_context.store, user));
}
