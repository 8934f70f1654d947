// Font schemes: the toolbar's drop-down of schemes, choosing one, and the
// font made from it, which every open document takes.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "AppPreferences.h"
#include "DocumentFrame.h"
#include "FontSchemes.h"
#include "HexView.h"
#include "MainFrame.h"
#include "ResourceText.h"
#include "SettingsWriteFailure.h"
#include "UiSeams.h"

// The dots per inch come from the frame window's device context, which is released before the font
// is built.
void CMainFrame::LoadStyleFont(int index) {
    HDC dc = ::GetDC(m_hWnd);
    int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(m_hWnd, dc);
    // The old font goes when this one replaces it.
    m_schemeFont = MakeSchemeFont(CFontSchemes(m_settings.Store()).Text(index), dpi);
}

// Drop-downs of other buttons are left unhandled. For the scheme button, a popup is built and
// opened under the button.
LRESULT CMainFrame::OnToolbarDropDown(int, NMHDR* header, bool& handled) {
    auto* drop = reinterpret_cast<NMTOOLBARA*>(header);
    if (drop->iItem != ID_VIEW_FONT_SCHEME) {
        handled = false;
        return 0;
    }
    HMENU menu = ::CreatePopupMenu();
    const CFontSchemes schemes(m_settings.Store());
    for (int i = 1; i <= CFontSchemes::kCount; ++i) {
        // Listing stops at the first scheme whose menu text is empty, so no scheme after it is
        // shown. Scheme i gets command ID_FONT_SCHEME_FIRST - 1 + i; for example, scheme 1 gets
        // ID_FONT_SCHEME_FIRST.
        std::string text = SchemeMenuText(i, schemes.Text(i));
        if (text.empty()) break;
        ::AppendMenuA(menu, MF_STRING, ID_FONT_SCHEME_FIRST - 1 + i, text.c_str());
    }
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, ID_OPTIONS_FONTS, LoadText(IDS_EDIT_FONTS).c_str());
    // The current scheme gets the radio mark, using the same mapping from index to command.
    UINT chosen = ID_FONT_SCHEME_FIRST - 1 + m_fontScheme;
    ::CheckMenuRadioItem(menu, ID_FONT_SCHEME_FIRST, ID_FONT_SCHEME_LAST, chosen, MF_BYCOMMAND);
    // The button's rectangle is mapped to screen coordinates, and the menu opens at its
    // bottom-left. Without TPM_RETURNCMD, the chosen item reaches the frame as a WM_COMMAND.
    RECT button{};
    ::SendMessageA(header->hwndFrom, TB_GETRECT, ID_VIEW_FONT_SCHEME, (LPARAM)&button);
    ::MapWindowPoints(header->hwndFrom, nullptr, (POINT*)&button, 2);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left, button.bottom, 0, m_hWnd,
                     nullptr);
    ::DestroyMenu(menu);
    return TBDDRET_DEFAULT;
}

// An id outside the scheme range, or past kCount, keeps the current scheme, which is then applied
// again. For example, ID_FONT_SCHEME_FIRST + 2 gives scheme 3.
void CMainFrame::OnFontScheme(WORD id) {
    int index = m_fontScheme;
    if (id >= ID_FONT_SCHEME_FIRST && id <= ID_FONT_SCHEME_LAST) {
        const int chosen = id - (ID_FONT_SCHEME_FIRST - 1);
        if (chosen <= CFontSchemes::kCount) index = chosen;
    }
    // A choice the ini refuses is only not kept for the next start, and the
    // user is told so.
    if (const Status kept = ChooseFontScheme(index); kept.Failed())
        ::ShowMessage(m_hWnd, SettingsWriteFailureMessage(kept.Reason()), MB_OK | MB_ICONWARNING);
}

// The font must be loaded before the documents are restyled, because RestyleDocuments reads
// m_schemeFont.
Status CMainFrame::ChooseFontScheme(int index) {
    m_fontScheme = index;
    // The scheme is used either way.
    Status kept = CFontSchemes(m_settings.Store()).SetChosen(m_fontScheme);
    LoadStyleFont(m_fontScheme);
    RestyleDocuments();
    return kept;
}

// Editor documents reapply their language. Hex views take the scheme font and background and are
// repainted. Windows that are not document frames are skipped.
void CMainFrame::RestyleDocuments() {
    for (HWND window : DocumentWindows()) {
        CDocumentFrame* document = CDocumentFrame::FromWindow(window);
        if (!document) continue;
        if (document->GetEditor()) document->ReapplyLanguage();
        if (CHexView* hex = document->GetHexView()) {
            hex->SetStyle(m_schemeFont.font, m_schemeFont.back);
            ::InvalidateRect(hex->m_hWnd, nullptr, TRUE);
        }
    }
}
