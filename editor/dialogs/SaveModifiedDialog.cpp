/*
 * Builds a resizable modal dialog in memory that lists the modified documents with a tick per row,
 * then saves the ticked ones, discards all, or cancels. FillList adds one ticked row per document
 * and stores the document's collection index in the row. OnYes uses those indices to cut the
 * caller's vector down to the ticked documents, in their original order. Space, clicks on the tick
 * icon and double clicks all change ticks through Toggle. OnSize keeps the list stretched and the
 * buttons anchored at the bottom right.
 */
#include "SaveModifiedDialog.h"

#include <string>
#include <utility>

#include "CheckBoxImages.h"
#include "LastModifiedText.h"
#include "resource.h"
#include "ResourceText.h"

namespace {

// Centres over the parent's window rect, or over the work area when the parent is null, hidden or
// minimised. Example: an outer rect from 0 to 1000 and a 300 pixel wide dialog put the dialog's
// left edge at 350.
void CentreOver(HWND dialog, HWND parent) {
    RECT outer, inner;
    if (parent && ::IsWindowVisible(parent) && !::IsIconic(parent))
        ::GetWindowRect(parent, &outer);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &outer, 0);
    ::GetWindowRect(dialog, &inner);
    int cx = inner.right - inner.left, cy = inner.bottom - inner.top;
    ::SetWindowPos(dialog, nullptr, outer.left + (outer.right - outer.left - cx) / 2,
                   outer.top + (outer.bottom - outer.top - cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CSaveModifiedDialog::CSaveModifiedDialog(std::vector<CModifiedDocument>& documents, SaveModifiedCancel cancel)
    : m_documents(documents), m_cancel(cancel) {}

INT_PTR CSaveModifiedDialog::Run(HWND parent) {
    if (!parent) parent = ::GetActiveWindow();
    CDialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | DS_MODALFRAME,
                                   WS_EX_CONTROLPARENT, 0, 0, 300, 150, LoadWideText(IDS_SAVEDLG_CAPTION).c_str(),
                                   L"MS Shell Dlg", 8);
    builder.AddItem(WS_VISIBLE, 0, 7, 7, 180, 8, 0xFFFF, 0x0082, LoadWideText(IDS_SAVEDLG_PROMPT).c_str());
    builder.AddItem(WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_ALIGNLEFT | LVS_NOSORTHEADER |
                        LVS_SHAREIMAGELISTS,
                    0, 7, 20, 286, 102, kListId, 0, L"", WC_LISTVIEWW);
    // With Cancel hidden, Yes and No each move right by one 55 unit slot, so No takes Cancel's
    // place at 243.
    short yesX = CancelShown() ? 133 : 188, noX = CancelShown() ? 188 : 243;
    DWORD cancelVisible = CancelShown() ? WS_VISIBLE : 0;
    builder.AddItem(WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, yesX, 129, 50, 14, IDYES, 0x0080,
                    LoadWideText(IDS_SAVEDLG_YES).c_str());
    builder.AddItem(WS_VISIBLE | WS_TABSTOP, 0, noX, 129, 50, 14, IDNO, 0x0080, LoadWideText(IDS_SAVEDLG_NO).c_str());
    // Cancel is created in every mode, only without WS_VISIBLE when hidden, so
    // GetDlgItem(IDCANCEL) always finds a window.
    builder.AddItem(cancelVisible | WS_TABSTOP, 0, 243, 129, 50, 14, IDCANCEL, 0x0080,
                    LoadWideText(IDS_SAVEDLG_CANCEL).c_str());
    return DoModalIndirect(parent, builder.Get());
}

LRESULT CSaveModifiedDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CentreOver(m_hWnd, ::GetWindow(m_hWnd, GW_OWNER));
    HWND list = GetDlgItem(kListId);
    m_list.SubclassWindow(list);
    ::SendMessageA(list, CCM_SETVERSION, 5, 0);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    // The tick images are made at small-icon size; kCheckTicked and kCheckUnticked index them as
    // state images.
    m_stateImages.reset(CreateCheckBoxImages(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)));
    ListView_SetImageList(list, m_stateImages.get(), LVSIL_STATE);

    const UINT headings[] = {IDS_SAVEDLG_FILE, IDS_SAVEDLG_PATH, IDS_SAVEDLG_MODIFIED};
    for (int i = 0; i < 3; ++i) {
        std::wstring heading = LoadWideText(headings[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = LVCFMT_LEFT;
        // Provisional width: SizeColumns sets the real widths once FillList has found out whether
        // any row has a path or a time.
        column.cx = 50;
        column.pszText = heading.data();
        ::SendMessageW(list, LVM_INSERTCOLUMNW, i, (LPARAM)&column);
    }
    FillList();
    SizeColumns();

    RECT rc;
    GetClientRect(&rc);
    // The size grip is a scroll bar child, as wide as a vertical scroll bar, placed in the
    // client's bottom right corner; OnSize moves it on.
    int grip = ::GetSystemMetrics(SM_CXVSCROLL);
    ::CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP | SBS_SIZEBOXBOTTOMRIGHTALIGN,
                      rc.right - grip, rc.bottom - grip, grip, grip, m_hWnd, (HMENU)(INT_PTR)kGripId, nullptr,
                      nullptr);

    // Refused keeps Cancel visible but disabled and takes Close off the system menu; OnCancel also
    // ignores IDCANCEL in this mode, so Escape does nothing.
    if (m_cancel == SaveModifiedCancel::Refused) {
        ::DeleteMenu(::GetSystemMenu(m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND);
        ::EnableWindow(GetDlgItem(IDCANCEL), FALSE);
    }
    return TRUE;
}

void CSaveModifiedDialog::FillList() {
    HWND list = m_list.m_hWnd;
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    for (size_t i = 0; i < m_documents.size(); ++i) {
        const CModifiedDocument& item = m_documents[i];
        // A document without a name is listed as (New), and every row starts ticked.
        std::string name = item.displayName.empty() ? "(New)" : item.displayName;
        LVITEMA row{};
        row.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        row.iItem = (int)i;
        row.pszText = name.data();
        row.lParam = (LPARAM)i;  // the item's place in the collection
        row.state = INDEXTOSTATEIMAGEMASK(kCheckTicked);
        row.stateMask = LVIS_STATEIMAGEMASK;
        int index = (int)::SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&row);
        if (index < 0) continue;
        if (!item.fullPath.empty()) {
            // Set when any row has a path, as m_hasTime is for times; both feed
            // ComputeColumnWidths.
            m_hasPath = true;
            std::string path = item.fullPath;
            ListView_SetItemText(list, index, 1, path.data());
        }
        // An empty answer leaves the time column blank for that row.
        std::string time = LastModifiedText(item.lastModified, now);
        if (!time.empty()) {
            m_hasTime = true;
            ListView_SetItemText(list, index, 2, time.data());
        }
    }
}

void CSaveModifiedDialog::SizeColumns() {
    RECT rc;
    m_list.GetClientRect(&rc);
    ColumnWidths widths = ComputeColumnWidths(rc.right - rc.left, m_hasPath, m_hasTime);
    ListView_SetColumnWidth(m_list.m_hWnd, 0, widths.name);
    ListView_SetColumnWidth(m_list.m_hWnd, 1, widths.path);
    ListView_SetColumnWidth(m_list.m_hWnd, 2, widths.time);
}

LRESULT CSaveModifiedDialog::OnSize(UINT, WPARAM, LPARAM lParam, bool&) {
    // The list grows with the dialog; the buttons and the grip keep to the bottom right.
    if (!m_list.m_hWnd) return 0;
    int width = LOWORD(lParam), height = HIWORD(lParam);
    // The margin and button size are 7, 50 and 14 dialog units, as in Run, converted to pixels for
    // the dialog's font.
    RECT units{7, 7, 50, 14};
    ::MapDialogRect(m_hWnd, &units);
    int margin = units.left, buttonWidth = units.right, buttonHeight = units.bottom;
    RECT listRect;
    m_list.GetWindowRect(&listRect);
    ::MapWindowPoints(nullptr, m_hWnd, (POINT*)&listRect, 2);
    int buttonsTop = height - margin - buttonHeight;
    // The list keeps its top-left corner and stretches to one margin from the right edge and one
    // margin above the buttons.
    m_list.SetWindowPos(nullptr, 0, 0, width - margin - listRect.left, buttonsTop - margin - listRect.top,
                        SWP_NOMOVE | SWP_NOZORDER);
    // Example: a 600 pixel client, an 11 pixel margin and 75 pixel buttons give a gap of 7, with
    // Cancel at 514, No at 432 and Yes at 350. With Cancel hidden, No moves to 514 and Yes to 432.
    int gap = buttonWidth / 10;
    const int order[] = {IDCANCEL, IDNO, IDYES};
    int x = width - margin;
    for (int id : order) {
        HWND button = GetDlgItem(id);
        if (id == IDCANCEL && !CancelShown()) continue;
        x -= buttonWidth;
        ::SetWindowPos(button, nullptr, x, buttonsTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        x -= gap;
    }
    if (HWND grip = GetDlgItem(kGripId)) {
        int size = ::GetSystemMetrics(SM_CXVSCROLL);
        ::SetWindowPos(grip, nullptr, width - size, height - size, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    SizeColumns();
    return 0;
}

LRESULT CSaveModifiedDialog::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // The list shares its state images: they are ours to free.
    m_stateImages.reset();
    handled = false;
    return 0;
}

bool CSaveModifiedDialog::IsTicked(int row) const {
    UINT state = ListView_GetItemState(m_list.m_hWnd, row, LVIS_STATEIMAGEMASK);
    // The state image index sits in bits 12 to 15, where INDEXTOSTATEIMAGEMASK put it.
    return (state >> 12) == kCheckTicked;
}

void CSaveModifiedDialog::SetTicked(int row, bool ticked) {
    ListView_SetItemState(m_list.m_hWnd, row, INDEXTOSTATEIMAGEMASK(ticked ? kCheckTicked : kCheckUnticked),
                          LVIS_STATEIMAGEMASK);
}

// The new state is the opposite of the given row's, applied to every selected row when that row is
// selected. Example: rows 1 and 2 are selected, 1 ticked and 2 not; toggling row 1 unticks both. A
// negative row, as when no item has the focus, does nothing.
void CSaveModifiedDialog::Toggle(int row) {
    if (row < 0) return;
    bool ticked = !IsTicked(row);
    HWND list = m_list.m_hWnd;
    if (ListView_GetItemState(list, row, LVIS_SELECTED) & LVIS_SELECTED) {
        for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0;
             i = ListView_GetNextItem(list, i, LVNI_SELECTED))
            SetTicked(i, ticked);
    } else {
        SetTicked(row, ticked);
    }
}

LRESULT CSaveModifiedDialog::CCheckList::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Control+Space goes on to the list's own handling; only plain Space toggles.
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (wParam == VK_SPACE && !control) {
        m_owner.Toggle(ListView_GetNextItem(m_hWnd, -1, LVNI_FOCUSED));
        return 0;
    }
    if (wParam == 'Y' || wParam == 'N') {
        // Posted, so the dialog acts on it after this key message has returned.
        m_owner.PostMessage(WM_COMMAND, wParam == 'Y' ? IDYES : IDNO, 0);
        return 0;
    }
    handled = false;
    return 0;
}

LRESULT CSaveModifiedDialog::CCheckList::OnChar(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Keys already acted on in WM_KEYDOWN must not start an incremental search.
    if (wParam == ' ' || wParam == 'y' || wParam == 'Y' || wParam == 'n' || wParam == 'N') return 0;
    handled = false;
    return 0;
}

LRESULT CSaveModifiedDialog::OnListClick(int, NMHDR*, bool&) {
    // Control-clicks are left to selection. The click point is the message's cursor position
    // mapped into the list, and only a hit on the tick icon toggles. NM_DBLCLK also comes here, so
    // a quick second click on the icon toggles again.
    if (::GetKeyState(VK_CONTROL) < 0) return 0;
    LVHITTESTINFO hit{};
    DWORD pos = ::GetMessagePos();
    hit.pt = {(short)LOWORD(pos), (short)HIWORD(pos)};
    ::ScreenToClient(m_list.m_hWnd, &hit.pt);
    if (ListView_HitTest(m_list.m_hWnd, &hit) >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) Toggle(hit.iItem);
    return 0;
}

LRESULT CSaveModifiedDialog::OnYes(WORD, WORD, HWND, bool&) {
    HWND list = m_list.m_hWnd;
    // Starts with every document kept. Each row without a tick clears the flag at the index in its
    // lParam, and indices outside the collection are ignored.
    std::vector<bool> keep(m_documents.size(), true);
    int rows = ListView_GetItemCount(list);
    for (int row = 0; row < rows; ++row) {
        if (IsTicked(row)) continue;
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        if (ListView_GetItem(list, &item) && (size_t)item.lParam < keep.size()) keep[item.lParam] = false;
    }
    size_t kept = 0;
    // Compacts in place and keeps the order. Example: three documents with the middle one unticked
    // move the third into slot 1, then resize to 2.
    for (size_t i = 0; i < m_documents.size(); ++i) {
        if (!keep[i]) continue;
        if (kept != i) m_documents[kept] = std::move(m_documents[i]);
        ++kept;
    }
    m_documents.resize(kept);
    EndDialog(IDYES);
    return 0;
}

LRESULT CSaveModifiedDialog::OnNo(WORD, WORD, HWND, bool&) {
    EndDialog(IDNO);
    return 0;
}

LRESULT CSaveModifiedDialog::OnCancel(WORD, WORD, HWND, bool&) {
    // Escape, the close box and Alt+F4 arrive here too: without Cancel they do nothing.
    if (CancelOffered()) EndDialog(IDCANCEL);
    return 0;
}
