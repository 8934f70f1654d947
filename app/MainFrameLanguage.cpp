// The Language menu: one item per language of the table, each choosing the
// active document's language, and Hex, which shows its file in the hex view.
#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "Globals.h"
#include "MainFrame.h"
#include "PropertySets.h"

void CMainFrame::FillLanguageMenu() {
    HMENU popup = m_menuPopups[MENU_POS_LANGUAGE];
    if (g_propertySets && popup) g_propertySets->BuildLanguageMenu(popup);
}

void CMainFrame::OnLanguage(WORD id) {
    if (CDocumentFrame* frame = CDocumentFrame::FromWindow(GetActiveMdiChild()))
        frame->SetLanguage(id - ID_LANGUAGE_FIRST);
}

void CMainFrame::OnLanguageHex(WORD) {
    const HWND window = GetActiveMdiChild();
    CDocumentFrame* frame = CDocumentFrame::FromWindow(window);
    if (!frame || frame->IsBinary() || frame->IsUntitled()) return;
    // The hex view reads the file: the text document closes first, asking
    // about its changes; kept open, it stays as it is.
    const std::string path = frame->Path();
    ::SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!::IsWindow(window)) OpenDocument(path.c_str(), kEncodingBinary, false);
}
