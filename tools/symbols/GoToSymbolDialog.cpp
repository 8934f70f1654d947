/*
 * Shows a modal table of a document's symbols, found by ctags on a CSymbolJobs worker or supplied
 * by a filler. OnInitDialog builds the columns, subclasses the name box and starts the run. The
 * worker's message reaches OnParsed, which replays the recorded tags through AddTag and selects
 * the first name that starts with the typed text. m_jobId is the one run the dialog waits for; it
 * is cleared once taken, and cancel or destruction abandons it. Choosing stores the row's line,
 * which Prompt returns.
 */
#include "GoToSymbolDialog.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "CenterOnOwner.h"
#include "ResourceText.h"

namespace {

// The distance from a control's bottom-right corner to the dialog's.
SIZE MarginOf(HWND dialog, HWND control) {
    // Both corners of the control's screen rectangle are mapped into the dialog's client area as
    // two POINTs, so a list ending at 380,260 in a 400x300 client gives 20,40.
    RECT client{}, rect{};
    ::GetClientRect(dialog, &client);
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return SIZE{client.right - rect.right, client.bottom - rect.bottom};
}

// The dialog's own workers answer with this when it is given none.
constexpr UINT kOwnParsedMessage = WM_APP + 1;

}  // namespace

// Checks in order: a start failure, a timeout, a stop, then a nonzero exit code, so a run that
// parsed and exited with 0 gives empty text.
std::string CtagsFailureText(const SymbolResult& result, const CtagsProgram& program) {
    const CtagsRunReport& report = result.report;
    if (report.started.Failed()) return CtagsStartFailureText(program, report.started.Reason());
    if (report.timedOut) return LoadText(IDS_CTAGS_ENDED);
    if (!result.parsed) return "";  // stopped by the user
    if (report.exitCode) return FormatText(IDS_CTAGS_EXIT_CODE, {std::to_string(report.exitCode)});
    return "";
}

// m_ownJobs is declared before m_jobs, so it exists when m_jobs takes its pointer, and
// m_parsedMessage is then read from whichever jobs object is used.
CGoToSymbolDialog::CGoToSymbolDialog(const CDocumentFrame* document, CSymbolJobs* jobs, CtagsProgram program)
    : m_document(document),
      m_ownJobs(jobs ? nullptr : std::make_unique<CSymbolJobs>(kOwnParsedMessage)),
      m_jobs(jobs ? jobs : m_ownJobs.get()),
      m_parsedMessage(m_jobs->Message()),
      m_program(std::move(program)) {}

CGoToSymbolDialog::~CGoToSymbolDialog() {
    // A run the dialog no longer waits for ends on its own.
    if (m_jobId) m_jobs->Abandon(m_jobId);
}

int CGoToSymbolDialog::Prompt(HWND owner, const CDocumentFrame& document, CSymbolJobs* jobs,
                              const CtagsProgram& program, HIMAGELIST images) {
    CGoToSymbolDialog dialog(&document, jobs, program);
    dialog.SetImages(images);
    return dialog.DoModal(owner, IDD_GOTO_SYMBOL) == IDOK ? dialog.GetSelectedLine() : -1;
}

LRESULT CGoToSymbolDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CenterOnOwner(m_hWnd);
    m_list = ListViewControl(::GetDlgItem(m_hWnd, IDC_GOTO_SYMBOL_LIST));
    m_edit = ::GetDlgItem(m_hWnd, IDC_GOTO_SYMBOL_NAME);
    ::SendMessageA(m_list.Window(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                   LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    ::SetWindowSubclass(m_edit, EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    RECT rect{};
    ::GetClientRect(m_list.Window(), &rect);
    // The list's client width is split 40/40/20, less 2 pixels on the last, so 500 gives 200, 200
    // and 98.
    const int width = rect.right;
    m_list.AddColumn(0, LoadText(IDS_COLUMN_SYMBOL).c_str(), width * 4 / 10);
    m_list.AddColumn(1, LoadText(IDS_COLUMN_CLASS).c_str(), width * 4 / 10);
    m_list.AddColumn(2, LoadText(IDS_COLUMN_LINE).c_str(), width * 2 / 10 - 2);
    if (m_images) m_list.SetSmallImages(m_images);
    // The class column is shown first, while column 0 still holds the name that SelectTyped reads
    // and OnSize stretches.
    int order[3] = {1, 0, 2};
    ::SendMessageA(m_list.Window(), LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
    // The margins come from the template's layout before any resize, and OnSize keeps each of
    // these distances.
    m_listMargin = MarginOf(m_hWnd, m_list.Window());
    m_okMargin = MarginOf(m_hWnd, ::GetDlgItem(m_hWnd, IDOK));
    m_cancelMargin = MarginOf(m_hWnd, ::GetDlgItem(m_hWnd, IDCANCEL));
    m_statusMargin = MarginOf(m_hWnd, ::GetDlgItem(m_hWnd, IDC_GOTO_SYMBOL_STATUS));
    // A filler replaces ctags entirely: no job starts and nothing is waited for.
    if (m_filler) m_filler(*this);
    else StartReading();
    return TRUE;  // the focus goes to the name box
}

void CGoToSymbolDialog::StartReading() {
    const std::optional<SymbolRequest> request = m_document ? SymbolRequestOf(*m_document, m_program) : std::nullopt;
    // Without a request (no document, no editor view, or an untitled document) the list stays
    // empty and the status unchanged.
    if (!request) return;
    // The dialog's own window gets the finished message, with the id in wParam, handled by
    // OnParsed.
    const Expected<unsigned> started = m_jobs->Start(*request, m_hWnd);
    if (!started) {
        SetStatus(CtagsStartFailureText(m_program, started.Reason()));
        return;
    }
    m_jobId = *started;
    SetStatus(LoadText(IDS_SYMBOLS_READING));
}

LRESULT CGoToSymbolDialog::OnParsed(UINT, WPARAM wParam, LPARAM, bool&) {
    const unsigned id = static_cast<unsigned>(wParam);
    // Messages of runs the dialog no longer waits for are ignored, and id 0 is never a job.
    if (!id || id != m_jobId) return 0;
    // Cleared before Take, so that cancel and the destructor do not abandon a job already reaped.
    m_jobId = 0;
    const std::unique_ptr<SymbolResult> result = m_jobs->Take(id);
    if (!result) return 0;
    ::SendMessageA(m_list.Window(), WM_SETREDRAW, FALSE, 0);
    result->tags.Replay(*this);
    ::SendMessageA(m_list.Window(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_list.Window(), nullptr, TRUE);
    SetStatus(CtagsFailureText(*result, m_program));
    // Text typed while ctags ran is matched now that the rows exist.
    SelectTyped();
    return 0;
}

void CGoToSymbolDialog::SetStatus(const std::string& text) {
    ::SetDlgItemTextA(m_hWnd, IDC_GOTO_SYMBOL_STATUS, text.c_str());
}

void CGoToSymbolDialog::AddTag(int, const TagRecord& record) {
    // The line goes into the row's data, which Choose reads back; a failed append gives a negative
    // index, and that row is skipped.
    const int index = m_list.Append(record.name.c_str(), TagCategoryImage(record.category), record.line);
    if (index < 0) return;
    m_list.SetText(index, 1, record.scope.c_str());
    char line[16];
    std::snprintf(line, sizeof(line), "%d", record.line);
    m_list.SetText(index, 2, line);
}

LRESULT CGoToSymbolDialog::OnNameChange(WORD, WORD, HWND, bool&) {
    SelectTyped();
    return 0;
}

void CGoToSymbolDialog::SelectTyped() {
    char typed[256] = {};
    ::GetWindowTextA(m_edit, typed, sizeof(typed));
    const size_t length = std::strlen(typed);
    if (!length) return;
    for (int i = 0, n = m_list.Count(); i < n; ++i) {
        const std::string name = m_list.Text(i, 0);
        // This is a case-insensitive prefix match on the name column, and the first row in list
        // order wins.
        if (name.size() >= length && ::_strnicmp(name.c_str(), typed, length) == 0) {
            m_list.Select(i);
            return;
        }
    }
}

LRESULT CALLBACK CGoToSymbolDialog::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                             DWORD_PTR data) {
    auto* self = reinterpret_cast<CGoToSymbolDialog*>(data);
    // Up and Down move the list's selection while the focus stays in the name box, and they are
    // swallowed even when the list is empty.
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        const int count = self->m_list.Count();
        if (count > 0) {
            const int current = self->m_list.Selected();
            int next = wParam == VK_DOWN ? current + 1 : current - 1;
            // With nothing selected, either key selects the first row; the clamps keep next within
            // 0 to count-1.
            if (current < 0) next = 0;
            if (next >= count) next = count - 1;
            if (next < 0) next = 0;
            self->m_list.Select(next);
        }
        return 0;
    }
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(edit, EditProc, 1);
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

void CGoToSymbolDialog::Choose() {
    const int selected = m_list.Selected();
    // Without a selection, OK and double-click leave the dialog open.
    if (selected < 0) return;
    m_line = static_cast<int>(m_list.Data(selected));
    EndDialog(IDOK);
}

LRESULT CGoToSymbolDialog::OnDoubleClick(int, NMHDR*, bool&) {
    Choose();
    return 0;
}

LRESULT CGoToSymbolDialog::OnOk(WORD, WORD, HWND, bool&) {
    Choose();
    return 0;
}

LRESULT CGoToSymbolDialog::OnCancel(WORD, WORD, HWND, bool&) {
    // Cancel while ctags reads stops it; the dialog does not wait for it.
    if (m_jobId) m_jobs->Abandon(m_jobId);
    m_jobId = 0;
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CGoToSymbolDialog::OnSize(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    // Before OnInitDialog the list has no window, so an early WM_SIZE is ignored; handled stays
    // false, so the base still sees the message.
    if (wParam == SIZE_MINIMIZED || !m_list.Window()) return 0;
    const int width = LOWORD(lParam), height = HIWORD(lParam);
    RECT rect{};
    ::GetWindowRect(m_list.Window(), &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    ::SetWindowPos(m_list.Window(), nullptr, 0, 0, width - m_listMargin.cx - rect.left,
                   height - m_listMargin.cy - rect.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto [id, margin] : {std::pair{IDOK, m_okMargin}, std::pair{IDCANCEL, m_cancelMargin}}) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        ::GetWindowRect(button, &rect);
        ::SetWindowPos(button, nullptr, width - margin.cx - (rect.right - rect.left),
                       height - margin.cy - (rect.bottom - rect.top), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The status line keeps its left edge and follows the bottom, up to the buttons.
    if (HWND status = ::GetDlgItem(m_hWnd, IDC_GOTO_SYMBOL_STATUS)) {
        ::GetWindowRect(status, &rect);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(status, nullptr, rect.left, height - m_statusMargin.cy - (rect.bottom - rect.top),
                       width - m_statusMargin.cx - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::GetClientRect(m_list.Window(), &rect);
    // The name column takes what the other two columns leave of the list's new client width.
    m_list.SetColumnWidth(0, rect.right - m_list.ColumnWidth(1) - m_list.ColumnWidth(2));
    return 0;
}
