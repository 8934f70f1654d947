/*
 * Runs the options dialog. It puts each page's title in the list with the page pointer as item
 * data, and shows the selected page in the area of a placeholder control. A page is created on its
 * first showing and only hidden afterwards. OK applies the pages marked changed and destroys the
 * created ones. Apply applies them without closing, and Cancel calls each page's Cancel before
 * destroying. Apply failures from all pages are collected in the shared context and reported in
 * one message.
 */
#include "OptionsDialog.h"

#include "CenterOnOwner.h"
#include "GdiHandles.h"
#include "UiSeams.h"

// The item data lets a selection change find its page without an index into m_pages.
LRESULT COptionsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_list = GetDlgItem(IDC_OPTIONS_LIST);
    for (COptionsPage* page : m_pages) {
        const int item = (int)::SendMessageA(m_list, LB_ADDSTRING, 0, (LPARAM)page->GetTitle().c_str());
        if (item >= 0) ::SendMessageA(m_list, LB_SETITEMDATA, item, (LPARAM)page);
    }
    CenterOnOwner(m_hWnd);
    // An out-of-range initial page leaves no page shown until the user picks one.
    if (m_initialPage < m_pages.size()) {
        ::SendMessageA(m_list, LB_SETCURSEL, m_initialPage, 0);
        ShowPage(m_pages[m_initialPage]);
    }
    return TRUE;
}

// Positions the page over the placeholder, whose screen rectangle is mapped into dialog client
// coordinates.
void COptionsDialog::ShowPage(COptionsPage* page) {
    if (!page || page == m_current) return;
    RECT area{};
    ::GetWindowRect(GetDlgItem(IDC_OPTIONS_PAGE_AREA), &area);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&area, 2);
    if (m_current) m_current->Show(SW_HIDE);
    if (!page->IsCreated()) {
        // The page goes after the list in the z-order. It is marked created only after Create
        // returns, so changes made while its controls are filled are not counted.
        if (!page->Create(m_hWnd, area, m_list, GetDlgItem(IDC_OPTIONS_APPLY))) return;
        page->SetCreated();
    }
    page->Show(SW_SHOW);
    m_current = page;
    // The header band shows the selected title, so it is repainted on each page switch.
    RECT header{};
    ::GetWindowRect(GetDlgItem(IDC_OPTIONS_HEADER), &header);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&header, 2);
    ::InvalidateRect(m_hWnd, &header, TRUE);
}

LRESULT COptionsDialog::OnSelectionChange(WORD, WORD, HWND, bool&) {
    const int item = (int)::SendMessageA(m_list, LB_GETCURSEL, 0, 0);
    if (item >= 0) ShowPage((COptionsPage*)::SendMessageA(m_list, LB_GETITEMDATA, item, 0));
    return 0;
}

// Paints the header band in the hidden placeholder's rectangle as a horizontal gradient from dark
// grey to the button face colour. The title is drawn on top in white.
void COptionsDialog::PaintHeader(HDC dc) {
    HWND placeholder = GetDlgItem(IDC_OPTIONS_HEADER);
    ::ShowWindow(placeholder, SW_HIDE);
    RECT band{};
    ::GetWindowRect(placeholder, &band);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&band, 2);

    const COLORREF right = ::GetSysColor(COLOR_BTNFACE);
    // TRIVERTEX takes 16-bit channels, so each 8-bit value is shifted up; for example, 0xF0
    // becomes 0xF000.
    TRIVERTEX ends[2] = {
        {band.left, band.top, 0x6600, 0x6600, 0x6600, 0},
        {band.right, band.bottom, (COLOR16)(GetRValue(right) << 8), (COLOR16)(GetGValue(right) << 8),
         (COLOR16)(GetBValue(right) << 8), 0},
    };
    GRADIENT_RECT rect{0, 1};
    ::GradientFill(dc, ends, 2, &rect, 1, GRADIENT_FILL_RECT_H);

    // Before any page is shown the band has no title.
    if (!m_current) return;
    const int item = (int)::SendMessageA(m_list, LB_GETCURSEL, 0, 0);
    if (item < 0) return;
    const int length = (int)::SendMessageA(m_list, LB_GETTEXTLEN, item, 0);
    if (length < 0) return;
    // The title is read in after one leading space, which pads it off the band's left edge.
    std::string text(length + 1, ' ');
    ::SendMessageA(m_list, LB_GETTEXT, item, (LPARAM)(text.data() + 1));
    text.resize(length + 1);
    CSelectObject font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::DrawTextA(dc, text.c_str(), (int)text.size(), &band, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP);
}

LRESULT COptionsDialog::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    PaintHeader(dc);
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

// The pages share one context, so asking the first page for the failure covers every page's
// writes.
void COptionsDialog::ApplyChangedPages() {
    if (m_pages.empty()) return;
    for (COptionsPage* page : m_pages)
        if (page->IsChanged()) page->Apply();
    const std::string failure = m_pages.front()->TakeApplyFailure();
    if (!failure.empty()) ShowMessage(m_hWnd, failure, MB_OK | MB_ICONWARNING);
}

void COptionsDialog::DestroyCreatedPages() {
    for (COptionsPage* page : m_pages)
        if (page->IsCreated()) page->Destroy();
    m_current = nullptr;
}

LRESULT COptionsDialog::OnApply(WORD, WORD, HWND, bool&) {
    // The changed flags stay: a later Apply or OK stores those pages again.
    ApplyChangedPages();
    ::EnableWindow(GetDlgItem(IDC_OPTIONS_APPLY), FALSE);
    return 0;
}

LRESULT COptionsDialog::OnOk(WORD, WORD, HWND, bool&) {
    ApplyChangedPages();
    // Pages are destroyed before the dialog ends.
    DestroyCreatedPages();
    EndDialog(IDOK);
    return 0;
}

LRESULT COptionsDialog::OnCancel(WORD, WORD, HWND, bool&) {
    // What an earlier Apply stored stays stored.
    for (COptionsPage* page : m_pages) page->Cancel();
    DestroyCreatedPages();
    EndDialog(IDCANCEL);
    return 0;
}
