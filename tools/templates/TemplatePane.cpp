/*
 * Builds the template pane's child windows and keeps them filled from the template database.
 * OnCreate makes a category combo and a list box, subclassed as CTemplateNameList, and then calls
 * FillTables. A category change, an add, an edit or a delete refills the list through FillNames,
 * and each of these opens its own CTemplateDatabase. The static table returned by Commands() pairs
 * each context-menu command with its handler and its enabled check, so the menu's grey states and
 * the dispatch follow the same rules. OnDestroy stores the combo's text in the settings store, and
 * FillTables reads it back to choose the category.
 */
#include "TemplatePane.h"

#include <cstdio>

#include "EditorView.h"
#include "GdiHandles.h"
#include "IniKeys.h"
#include "Outcome.h"
#include "ResourceText.h"
#include "SettingsStore.h"
#include "TemplateDatabase.h"
#include "TemplateEditDialog.h"
#include "TemplateSql.h"
#include "TemplateText.h"
#include "UiSeams.h"
#include "UniqueHandle.h"
#include "WindowText.h"

namespace {

// Resources such as the menu and the icon are loaded from the executable's own module.
HINSTANCE Program() { return ::GetModuleHandleA(nullptr); }

// Gives the font's line height in pixels, taken from GetTextMetricsA while the font is selected
// into a client device context.
int FontHeight(HFONT font) {
    const CClientDc dc(nullptr);
    const CSelectObject selected(dc, font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    return metrics.tmHeight;
}

}  // namespace

// ---- the name list ---------------------------------------------------------------

LRESULT CTemplateNameList::OnRightButtonDown(UINT, WPARAM, LPARAM lParam, bool&) {
    // The nearest item, also below the last one.
    const LRESULT hit = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, lParam);
    // The low word of LB_ITEMFROMPOINT is the nearest item index. An empty list gets no selection,
    // so CanEditOrDelete stays false and Edit and Delete are greyed.
    if (::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0) > 0) ::SendMessageA(m_hWnd, LB_SETCURSEL, LOWORD(hit), 0);
    const CContextMenu menu(::LoadMenuA(Program(), MAKEINTRESOURCEA(IDR_MENU_TEMPLATES)));
    const HMENU popup = menu.Popup();
    // Without the menu resource or a pane, the click does nothing more.
    if (!popup || !m_pane) return 0;
    const CTemplatePane& pane = *m_pane;
    // The grey states come from the same command table that dispatches the commands, evaluated
    // against the pane at the moment the menu opens.
    EnableMenuCommands(popup, [&pane](WORD id) { return CommandStateOf(CTemplatePane::Commands(), pane, id); });
    // The coordinates are client-relative signed shorts, so a negative value keeps its sign before
    // being turned into screen coordinates.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(m_hWnd, &at);
    // The commands go to the pane.
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_pane->m_hWnd, nullptr);
    return 0;
}

// ---- the pane --------------------------------------------------------------------

CTemplatePane::CTemplatePane(ITemplateHost& host, CSettingsStore& store, const TemplatePaneLook& look,
                             std::string databasePath)
    : m_host(host), m_store(store), m_look(look), m_path(std::move(databasePath)) {}

// The icon is destroyed only if OnCreate managed to load it.
CTemplatePane::~CTemplatePane() {
    if (m_icon) ::DestroyIcon(m_icon);
}

LRESULT CTemplatePane::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    // The icon is sized to the system's small-icon metrics. If loading fails, m_icon stays null
    // and no icon is set.
    m_icon = static_cast<HICON>(::LoadImageA(Program(), MAKEINTRESOURCEA(IDI_TEMPLATE_PANE), IMAGE_ICON,
                                             ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    if (m_icon) ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The dropped list shows about twelve lines.
    m_droppedHeight = 8 * (12 * FontHeight(font) / 8);
    RECT client{};
    GetClientRect(&client);
    m_combo = ::CreateWindowExA(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                                client.right, m_droppedHeight, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                                Program(), nullptr);
    // LBS_NOTIFY lets the list send LBN_DBLCLK to the pane. LBS_WANTKEYBOARDINPUT makes it send
    // WM_VKEYTOITEM, which OnVKeyToItem handles. The list's size here is provisional until OnSize.
    const HWND list = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
        0, 0, client.right, client.bottom, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), Program(),
        nullptr);
    // The pane is set before subclassing, so a right click always finds it.
    m_list.SetPane(this);
    // Returning -1 from WM_CREATE makes the pane's creation fail.
    if (!m_combo || !list || !m_list.SubclassWindow(list)) return -1;
    ::SendMessageA(m_combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT combo{};
    ::GetWindowRect(m_combo, &combo);
    // The closed height is measured after the font is set, because the font changes it; OnSize
    // places the list directly below it.
    m_comboHeight = combo.bottom - combo.top;
    // Any message about an unreadable database is shown here, while the pane is being created.
    FillTables();
    // The message is left unhandled so that the chained dock-pane map also processes it.
    handled = false;
    return 0;
}

LRESULT CTemplatePane::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    // A category not remembered only shows the first one at the next start.
    if (m_combo) IgnoreFailure(m_store.WriteString(ini::kUser, ini::kUserTemplate, WindowText(m_combo).c_str()));
    // With m_combo cleared, later calls to FillTables, OnSize and CurrentTable do nothing.
    m_combo = nullptr;
    handled = false;
    return 0;
}

LRESULT CTemplatePane::OnSize(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    // No layout is done while the pane is minimized or before OnCreate has made the combo.
    if (wParam == SIZE_MINIMIZED || !m_combo) return 0;
    const int width = LOWORD(lParam), height = HIWORD(lParam);
    // A combo's window height is that of its dropped list.
    ::SetWindowPos(m_combo, nullptr, 0, 0, width, m_droppedHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // A pane shorter than the closed combo leaves the list with a height of zero rather than a
    // negative one.
    const int below = height > m_comboHeight ? height - m_comboHeight : 0;
    ::SetWindowPos(List(), nullptr, 0, m_comboHeight, width, below, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CTemplatePane::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    // A minimum track size of 0 by 0 lets the pane be shrunk completely.
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{0, 0};
    return 0;
}

LRESULT CTemplatePane::OnCategoryChange(WORD, WORD, HWND, bool&) {
    FillNames(CurrentTable());
    return 0;
}

LRESULT CTemplatePane::OnCtlColorListBox(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // A missing brush pointer, an empty brush or a missing colour each leave the list with the
    // system's colours.
    if (!m_look.backBrush || !*m_look.backBrush || !m_look.textColour) {
        handled = false;
        return 0;
    }
    // Transparent text is drawn directly on the returned brush, which paints the list's
    // background.
    const HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, *m_look.textColour);
    return reinterpret_cast<LRESULT>(m_look.backBrush->Get());
}

std::string CTemplatePane::CurrentTable() const {
    // Without a selection the result is an empty string, and CanAdd, OnEditOrAdd and OnDelete all
    // treat that as no category.
    if (!m_combo || ::SendMessageA(m_combo, CB_GETCURSEL, 0, 0) == CB_ERR) return {};
    return WindowText(m_combo);
}

// LB_ERR (-1) is returned both when the list is missing and when nothing is selected.
int CTemplatePane::SelectedIndex() const {
    return List() ? static_cast<int>(::SendMessageA(List(), LB_GETCURSEL, 0, 0)) : LB_ERR;
}

std::string CTemplatePane::NameAt(int index) const {
    if (index < 0 || !List()) return {};
    const LRESULT length = ::SendMessageA(List(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    // LB_GETTEXT also writes a terminating NUL, so one byte more than the length is allocated and
    // then trimmed off.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendMessageA(List(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The list has no LBS_SORT style, so the names appear in the order the database returned them.
void CTemplatePane::SetNames(const std::vector<std::string>& names) {
    ::SendMessageA(List(), LB_RESETCONTENT, 0, 0);
    for (const std::string& name : names)
        ::SendMessageA(List(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The list is re-enabled and both controls are emptied first, so an earlier unreadable report is
// cleared before the database is tried again.
void CTemplatePane::FillTables() {
    if (!m_combo) return;
    ::SendMessageA(m_combo, CB_RESETCONTENT, 0, 0);
    ::SendMessageA(List(), LB_RESETCONTENT, 0, 0);
    ::EnableWindow(List(), TRUE);
    const std::string remembered = m_store.ReadString(ini::kUser, ini::kUserTemplate, "");
    CTemplateDatabase database(m_path);
    std::vector<std::string> tables;
    // The combo stays empty on failure, so CanAdd is false and no command is offered.
    if (!database.ReadTables(tables)) {
        ReportUnreadable();
        return;
    }
    for (const std::string& table : tables)
        ::SendMessageA(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
    const int chosen = ChooseCategory(tables, remembered);
    // A negative choice leaves the combo without a selection and the list empty.
    if (chosen < 0) return;
    ::SendMessageA(m_combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    // The database opened above is reused to read the chosen category's names.
    SetNames(database.ReadNames(tables[static_cast<size_t>(chosen)]));
}

void CTemplatePane::ReportUnreadable() {
    // No database at all leaves the pane empty in silence; one that is there
    // but cannot be read is told, with the system's reason.
    if (::GetFileAttributesA(m_path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    // If the file opens for reading, it is there and readable but is not a usable database, so the
    // corruption text is given as the reason. Otherwise the open error itself is reported.
    const UniqueHandle file(::CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    const DWORD error = file ? ERROR_FILE_CORRUPT : ::GetLastError();
    const std::string reason = SystemText(error);
    // The pane, seen later, still says why it is empty; the disabled list
    // takes no double click or context menu that could do nothing.
    ::SendMessageA(List(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FormatText(IDS_TEMPLATE_UNREADABLE, {reason}).c_str()));
    ::EnableWindow(List(), FALSE);
    ShowMessage(m_hWnd, FormatText(IDS_OPEN_FILE_FAILED, {m_path, reason}), MB_ICONERROR);
}

// Each refill opens the database afresh and closes it again as it returns.
void CTemplatePane::FillNames(const std::string& table) {
    CTemplateDatabase database(m_path);
    SetNames(database.ReadNames(table));
}

CommandTable<CTemplatePane> CTemplatePane::Commands() {
    using T = CTemplatePane;
    // The three rows share two handlers and two checks. Add and Edit both go to OnEditOrAdd, which
    // tells them apart by id, and Edit and Delete both need a selected name.
    static const CommandRow<CTemplatePane> kCommands[] = {
        {ID_TEMPLATE_ADD, &T::OnEditOrAdd, &T::CanAdd},
        {ID_TEMPLATE_EDIT, &T::OnEditOrAdd, &T::CanEditOrDelete},
        {ID_TEMPLATE_DELETE, &T::OnDelete, &T::CanEditOrDelete},
    };
    return kCommands;
}

void CTemplatePane::OnEditOrAdd(WORD id) {
    const std::string table = CurrentTable();
    const std::string name = NameAt(SelectedIndex());
    // Adding needs only a category, while editing also needs a selected name.
    if (table.empty() || (id == ID_TEMPLATE_EDIT && name.empty())) return;
    CTemplateEditDialog dialog(id, m_path, table, name);
    // The active window owns the modal dialog, with the pane as the owner when no window is
    // active.
    const HWND active = ::GetActiveWindow();
    // Only OK refills the list. LB_RESETCONTENT then drops the selection.
    if (dialog.DoModal(active ? active : m_hWnd, IDD_TEMPLATE_EDIT) == IDOK) FillNames(table);
}

void CTemplatePane::OnDelete(WORD) {
    const std::string table = CurrentTable();
    const std::string name = NameAt(SelectedIndex());
    if (table.empty() || name.empty()) return;
    // Any answer other than Yes leaves the row in place.
    if (ShowMessage(m_hWnd, FormatText(IDS_TEMPLATE_DELETE_ASK, {name}), MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    // The list is refilled whatever the statement did, so it shows what the database now holds.
    ExecuteTemplateSql(m_path, template_sql::DeleteTemplate(table, name));
    FillNames(table);
}
