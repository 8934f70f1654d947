#include "DocumentFrame.h"
// Before <windowsx.h>, whose SubclassWindow macro would rename its member.
#include "TabbedMdiClient.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "ClipboardText.h"
#include "GoToLineDialog.h"
#include "ModifiedDocument.h"
#include "RegexSearch.h"
#include "ReplacingFile.h"
#include "ResourceText.h"
#include "StatusBar.h"
#include "UiSeams.h"
#include "resource.h"
#include "UnspellableName.h"

namespace {

constexpr int kDocumentButtons[] = {ID_FILE_SAVE_ALL, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_SEARCH_FIND,
                                    ID_SEARCH_REPLACE};

SaveAsPrompt g_saveAsPrompt = nullptr;

// A save that wrote nothing: the text, with the reason below it, and its caption.
constexpr char kSaveFailedText[] = "Could not save file \"%s\".";
constexpr char kSaveFailedCaption[] = "ERROR";

}  // namespace

bool ShowSaveAsDialog(HWND owner, const char* initialName, const std::string& filterLines, SaveAsChoice& choice);

SaveAsPrompt SetSaveAsPrompt(SaveAsPrompt prompt) {
    SaveAsPrompt previous = g_saveAsPrompt;
    g_saveAsPrompt = prompt;
    return previous;
}

void DisableDocumentButtons(HWND toolbar) {
    if (!toolbar) return;
    for (int id : kDocumentButtons) ::PostMessageA(toolbar, TB_ENABLEBUTTON, (WPARAM)id, MAKELPARAM(FALSE, 0));
    for (int id : {ID_VIEW_WRAP, ID_VIEW_LINE_ENDS})
        ::PostMessageA(toolbar, TB_ENABLEBUTTON, (WPARAM)id, MAKELPARAM(FALSE, 0));
}

// ---- life ---------------------------------------------------------------------

CDocumentFrame::CDocumentFrame(IDocumentFrameOwner& owner, const char* path, bool binary)
    // The one place that picks the kind of view.
    : m_owner(owner),
      m_view(binary ? MakeHexDocumentView(*this, owner) : MakeEditorDocumentView(*this, owner)),
      m_binary(binary) {
    SetPath(path ? path : kUntitled);
    for (int id : kDocumentButtons) EnableToolbarButton(id, true);
    EnableOptionButtons();
}

CDocumentFrame::~CDocumentFrame() = default;

CDocumentFrame* CDocumentFrame::Create(IDocumentFrameOwner& owner, HWND mdiClient, const char* path, bool binary,
                                       bool maximized) {
    auto* frame = new CDocumentFrame(owner, path, binary);
    const DWORD style = WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (maximized ? WS_MAXIMIZE : 0);
    if (!frame->CreateMdiChild(mdiClient, frame->Title(), style)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

// The class carries the document icon: the maximised document's menu bar
// takes the window's small icon, and without one its slot stays blank.
// Shared icons from the program's own resources, so they are never freed.
WindowClassInfo CDocumentFrame::GetWindowClassInfo() const {
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    WindowClassInfo info;
    info.name = kWindowClass;
    info.icon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(IDI_DOCUMENT), IMAGE_ICON, 0, 0,
                                    LR_DEFAULTSIZE | LR_SHARED);
    info.iconSmall = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(IDI_DOCUMENT), IMAGE_ICON,
                                         ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                         LR_SHARED);
    return info;
}

CDocumentFrame* CDocumentFrame::FromWindow(HWND window) {
    return static_cast<CDocumentFrame*>(FrameDocumentOf(window));
}

LRESULT CDocumentFrame::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    AttachFrameDocument(m_hWnd, this);  // before the activation that follows creation
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    m_viewWindow = m_view->Create(m_hWnd, rect);
    if (!m_viewWindow) return -1;
    m_tabbedChild.SetViewWindow(m_viewWindow);
    UpdateTitle();
    handled = false;
    return 0;
}

void CDocumentFrame::OnFinalMessage(HWND) {
    IDocumentFrameOwner& owner = m_owner;
    owner.DocumentChanged(*this, DocumentEvent::Destroyed);
    // Held: the code that holds it is inside a box whose loop destroyed the
    // window, and deletes it when it lets go.
    if (m_holds > 0) {
        m_deleteWhenFree = true;
        owner.DocumentClosed();
        return;
    }
    delete this;
    owner.DocumentClosed();
}

CDocumentFrame::Hold::Hold(CDocumentFrame& frame) : m_frame(frame) { ++m_frame.m_holds; }

CDocumentFrame::Hold::~Hold() {
    if (--m_frame.m_holds == 0 && m_frame.m_deleteWhenFree) delete &m_frame;
}

// ---- path and title -------------------------------------------------------------

void CDocumentFrame::SetPath(const char* path) {
    m_path = path;
    m_titleOffset = 0;
}

void CDocumentFrame::UpdateTitle() {
    size_t name = 0;
    for (const char* p = m_path.c_str(); *p; p = ::CharNextA(p))
        if (*p == '\\') name = (size_t)(p - m_path.c_str()) + 1;
    m_titleOffset = m_owner.FullPathTitle() ? 0 : name;
    if (m_hWnd) ::SetWindowTextA(m_hWnd, Title());
    SendToClient(WM_MDI_TABTEXT, (LPARAM)(m_path.c_str() + name));
    SendToClient(WM_MDI_DOCFRAME, (LPARAM)this);
    SendToClient(WM_MDI_TABTOOLTIP, (LPARAM)m_path.c_str());
}

void CDocumentFrame::SendToClient(UINT message, LPARAM lParam) const {
    if (HWND client = m_hWnd ? ::GetParent(m_hWnd) : nullptr) ::SendMessageA(client, message, (WPARAM)m_hWnd, lParam);
}

// ---- load, save, reload -----------------------------------------------------------

void CDocumentFrame::RememberFileState() {
    GetFileStampDetail(Path(), m_fileState);
    m_stamp = m_fileState.stamp;
}

void CDocumentFrame::RememberWrittenState() {
    // The state the save's own handle left the file in: read by name, it
    // could be another program's file that took the name meanwhile.
    const FileState written = m_view->LastSaveReport().written;
    if (written.lastWriteUtc.dwLowDateTime == 0 && written.lastWriteUtc.dwHighDateTime == 0) {
        RememberFileState();  // a view that does not report it
        return;
    }
    m_fileState = StampDetailOf(written.lastWriteUtc, written.size);
    m_stamp = m_fileState.stamp;
}

Status CDocumentFrame::Load(const char* path, EncodingCode openType) {
    const Hold hold(*this);
    UpdateTitle();
    const std::optional<OpenedFileState> opened = std::exchange(m_opened, std::nullopt);
    if (opened) m_fileState = opened->state;
    else GetFileStampDetail(path, m_fileState);
    m_stamp = m_fileState.stamp;
    const Status loaded = m_view->Load(path, openType);
    m_view->CheckOptionButtons();
    if (loaded && m_view->IsText()) m_owner.DocumentChanged(*this, DocumentEvent::Loaded);
    const DWORD attributes = opened ? opened->attributes : ::GetFileAttributesW(ToWide(path).c_str());
    m_fileReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (m_fileReadOnly) {
        m_viewReadOnly = true;
        m_view->SetReadOnly(true);
    }
    SetTabState(m_fileReadOnly ? kTabReadOnly : kTabNormal);
    if (loaded) {
        ReportDroppedByte();
        if (WindowGone()) return Failure{0, "the window closed"};
        OfferSaveCopy();
        if (WindowGone()) return Failure{0, "the window closed"};
    }
    m_owner.UpdateStatusBar();
    return loaded;
}

void CDocumentFrame::ReportDroppedByte() {
    if (m_view->DroppedOddByte()) ShowMessage(m_hWnd, FormatText(IDS_UTF16_ODD_BYTE, {m_path}), MB_OK | MB_ICONWARNING);
}

void CDocumentFrame::OfferSaveCopy() {
    const std::string copy = SaveCopyFor(m_path);
    if (copy.empty()) return;
    // No answer deletes text: No opens the file as it is and leaves the copy
    // where the message says, to be offered again, until a save of this file
    // succeeds (which removes it).
    const std::string text = FormatText(IDS_SAVE_COPY_FOUND, {m_path, copy});
    if (ShowMessage(m_hWnd, text, MB_YESNO | MB_ICONWARNING) != IDYES || WindowGone()) return;
    switch (m_view->TakeSaveCopy(copy.c_str(), Path())) {
    // The copy's text, unsaved: the file still holds what the interrupted
    // save left, and the copy stays until the next save replaces it.
    case CopyTaken::kUnsaved: SetDiskChanged(true); break;
    case CopyTaken::kWritten: RememberFileState(); break;
    // The view says only that the copy could not be taken.
    case CopyTaken::kFailed: ReportSaveFailure(Path(), Failure(), m_view->LastSaveReport()); break;
    }
}

void CDocumentFrame::ReportSaveFailure(const char* path, const Failure& failure, const SaveReport& report) {
    std::string text;
    if (report.targetReplaced) {
        text = FormatText(IDS_SAVE_FILE_REPLACED, {path});
    } else {
        text = FillText(kSaveFailedText, {path});
        if (failure.error) text += "\n\n" + SystemErrorText(failure.error);
    }
    // Where the text the file does not hold is whole.
    if (!report.keptCopy.empty()) text += "\n\n" + FormatText(IDS_SAVE_TEXT_KEPT_AT, {ToAnsi(report.keptCopy)});
    ShowMessage(m_hWnd, text, MB_OK | MB_ICONERROR, report.targetReplaced ? nullptr : kSaveFailedCaption);
}

bool CDocumentFrame::MayWriteOver(std::optional<FileState>& expected, bool changedAgain) {
    FileStampDetail now;
    // A missing file holds nothing to lose.
    if (!GetFileStampDetail(Path(), now)) {
        expected.reset();
        return true;
    }
    expected = FileState{now.lastWriteUtc, now.size};
    if (!changedAgain && !FileStateDiffers(now, m_fileState)) return true;
    // The question's modal loop may deliver a check, which must not ask too.
    m_checking = true;
    const int answer = ShowMessage(m_hWnd, FormatText(IDS_SAVE_OVER_OUTSIDE_CHANGE, {m_path}),
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    m_checking = false;
    return answer == IDYES && !WindowGone();
}

bool CDocumentFrame::Save() {
    if (IsUntitled()) return SaveAs();
    const Hold hold(*this);
    // Every save that writes over the file comes here: Save, save-all, a
    // tool's "save first" and the save on close.
    std::optional<FileState> expected;
    if (!MayWriteOver(expected, false)) return false;
    // The write finds the file as the check (or the user) last saw it, or
    // writes nothing: another program's write in between is asked about.
    for (;;) {
        const Status saved = m_view->Save(Path(), expected ? &*expected : nullptr);
        if (saved) break;
        const SaveReport report = m_view->LastSaveReport();
        if (!report.targetChanged) {
            // A failed save keeps the stamp and the disk-changed flag, so the
            // document still counts as modified.
            ReportSaveFailure(Path(), saved.Reason(), report);
            return false;
        }
        if (!MayWriteOver(expected, true)) return false;
    }
    RememberWrittenState();
    SetDiskChanged(false);
    m_owner.DocumentFileChanged(*this);
    if (m_view->IsText()) m_owner.DocumentChanged(*this, DocumentEvent::Saved);
    return true;
}

bool CDocumentFrame::SaveAs() {
    const Hold hold(*this);
    SaveAsChoice choice;
    const HWND owner = ::GetActiveWindow() ? ::GetActiveWindow() : m_owner.MainWindow();
    const char* initial = IsUntitled() ? "" : Path();
    const bool chosen = g_saveAsPrompt ? g_saveAsPrompt(owner, initial, choice) : ShowSaveAsDialog(owner, initial, m_owner.FileFilterLines(), choice);
    if (!chosen || WindowGone()) return false;
    // Told as every path that opens a file tells it; nothing is written, and
    // the document stays as it was.
    if (!choice.unspelled.empty()) {
        ShowWideMessage(m_hWnd,
                        ToWide(FillText(kSaveFailedText, {ToAnsi(choice.unspelled, CP_UTF8)}), CP_UTF8) + L"\n\n" +
                            ToWide(UnspellableNameReason()),
                        MB_OK | MB_ICONERROR, kSaveFailedCaption);
        return false;
    }
    if (choice.path.empty()) return false;
    // Onto its own file, under any of its names: a save like any other.
    std::optional<FileState> expected;
    if (!IsUntitled() && IsSameFile(choice.path.c_str(), Path()) && !MayWriteOver(expected, false)) return false;
    // Another document of that file keeps its text and stays open; it counts
    // as changed on disk, so its own save asks as any outside change does.
    CDocumentFrame* other = m_owner.OtherDocumentFor(choice.path.c_str(), *this);
    const HWND otherWindow = other ? other->m_hWnd : nullptr;
    if (otherWindow && (ShowMessage(m_hWnd, FormatText(IDS_SAVE_AS_OPEN_ELSEWHERE, {choice.path}),
                                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES ||
                        WindowGone()))
        return false;
    // Nothing is adopted unless the file was written: a failed or cancelled
    // Save As leaves text, encoding, path and modified state as they were.
    const auto confirmLoss = [this, &choice] {
        const int answer = ShowMessage(m_hWnd, FormatText(IDS_SAVE_ANSI_LOSSY, {choice.path}), MB_YESNO | MB_ICONWARNING);
        // Closed meanwhile: the view is gone too, and nothing is written.
        return answer == IDYES && !WindowGone();
    };
    using Result = IDocumentView::SaveAsResult;
    const Expected<Result> result = m_view->SaveAs(choice.path.c_str(), choice.encoding, choice.lineEnd, confirmLoss);
    if ((result && *result == Result::kCancelled) || WindowGone()) return false;
    if (!result) {
        ReportSaveFailure(choice.path.c_str(), result.Reason(), m_view->LastSaveReport());
        return false;
    }
    if (otherWindow && ::IsWindow(otherWindow)) {
        if (CDocumentFrame* stays = FromWindow(otherWindow)) stays->SetDiskChanged(true);
    }
    SetPath(choice.path.c_str());
    RememberWrittenState();
    SetDiskChanged(false);
    m_view->PathChanged(Path());
    UpdateTitle();
    m_owner.DocumentFileChanged(*this);
    m_owner.AddToRecent(Path());
    if (m_view->IsText()) m_owner.DocumentChanged(*this, DocumentEvent::Saved);
    return true;
}

bool CDocumentFrame::Reload() {
    if (IsUntitled()) return false;
    if (const Status loaded = m_view->Reload(Path()); !loaded) {
        // A locked or deleted file: the text stays, and the user is told why.
        ShowMessage(m_hWnd, FormatText(IDS_OPEN_FILE_FAILED, {m_path, SystemErrorText(LoadFailureError(loaded))}),
                    MB_ICONERROR);
        return false;
    }
    RememberFileState();
    SetDiskChanged(false);
    m_owner.DocumentFileChanged(*this);
    return true;
}

bool CDocumentFrame::IsModified() const {
    return m_diskChanged || m_view->IsModified();
}

void CDocumentFrame::SetDiskChanged(bool changed) {
    m_diskChanged = changed;
    m_owner.UpdateStatusBar();
}

bool CDocumentFrame::QuerySave() {
    if (!IsModified()) return true;
    const Hold hold(*this);
    const std::string text = FormatText(IDS_SAVE_CHANGES, {Title()});
    const int answer = ShowMessage(m_hWnd, text, MB_YESNOCANCEL | MB_ICONWARNING);
    // Closed meanwhile: there is nothing left to close.
    if (WindowGone()) return false;
    switch (answer) {
    case IDYES: return Save();
    case IDNO: return true;
    default: return false;
    }
}

bool CDocumentFrame::CheckFile(bool quiet) {
    if (IsUntitled()) return false;
    // The stamp alone misses a rewrite within its two seconds.
    FileStampDetail now;
    GetFileStampDetail(Path(), now);
    if (!FileStateDiffers(now, m_fileState)) return false;
    // Replaced, removed or made again: the name may hold another file now.
    m_owner.DocumentFileChanged(*this);
    if (quiet) return true;
    if (FileExists(Path())) {
        const Hold hold(*this);
        m_checking = true;
        const std::string text = FormatText(IDS_FILE_CHANGED_RELOAD, {m_path});
        const int answer = ShowMessage(m_hWnd, text, MB_YESNO | MB_ICONQUESTION);
        m_checking = false;
        if (WindowGone()) return true;
        if (answer == IDYES && m_view->Reload(Path())) {
            RememberFileState();
            SetDiskChanged(false);
        } else {
            // Declined or failed: the text no longer matches the file.
            m_fileState = now;
            m_stamp = now.stamp;
            SetDiskChanged(true);
        }
    } else {
        m_owner.SetStatusMessage(FormatText(IDS_FILE_VANISHED, {m_path}).c_str());
        SetDiskChanged(true);
    }
    return true;
}

// ---- read-only ------------------------------------------------------------------

DocumentTabState CDocumentFrame::CurrentTabState() const {
    return m_viewReadOnly ? kTabReadOnly : (IsModified() ? kTabModified : kTabNormal);
}

void CDocumentFrame::OnToggleReadOnly(WORD) {
    m_viewReadOnly = !m_viewReadOnly;
    m_view->SetReadOnly(m_viewReadOnly);
    SetTabState(CurrentTabState());
}

void CDocumentFrame::OnToggleFileReadOnly(WORD) {
    const std::wstring path = ToWide(m_path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Cleared, never flipped; the flags follow only a change that took.
    if (!::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) return;
    m_fileReadOnly = false;
    m_view->SetReadOnly(false);
    m_viewReadOnly = false;
    SetTabState(CurrentTabState());
}

// ---- commands -------------------------------------------------------------------

LRESULT CDocumentFrame::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
    // Sent while a search runs in a view (its watch lets sent messages
    // through): the search stops, and the close comes again after it.
    if (DeferUntilSearchStops(m_hWnd, WM_CLOSE)) return 0;
    // A window destroyed inside the question's loop answers false: nothing
    // more is done to it.
    if (QuerySave()) {
        m_closing = true;
        handled = false;
    }
    return 0;
}

LRESULT CDocumentFrame::OnToolTipText(int, NMHDR* header, bool&) {
    auto* tip = reinterpret_cast<NMTBGETINFOTIPA*>(header);
    if (tip->pszText && tip->cchTextMax > 0)
        ::lstrcpynA(tip->pszText, LoadText((UINT)tip->iItem).c_str(), tip->cchTextMax);
    return 0;
}

void CDocumentFrame::OnCloseCommand(WORD) {
    PostMessage(WM_CLOSE);
}

void CDocumentFrame::OnSaveCommand(WORD) {
    Save();
}

void CDocumentFrame::OnSaveAsCommand(WORD) {
    SaveAs();
}

void CDocumentFrame::OnReloadCommand(WORD) {
    Reload();
}

void CDocumentFrame::OnCopyPathPart(WORD id) {
    const PathPart kind = id == ID_EDIT_COPY_FILENAME ? PathPart::Name
                          : id == ID_EDIT_COPY_FOLDER ? PathPart::Folder
                                                      : PathPart::Full;
    const CClipboard clipboard(m_hWnd);
    if (!clipboard.IsOpen()) return;
    clipboard.Empty();
    const std::string text = GetPathPart(kind);
    clipboard.PutData(CF_TEXT, text.c_str(), text.size() + 1);
}

void CDocumentFrame::OnLocateFile(WORD) {
    if (!IsUntitled()) m_owner.LocateFile(Path());
}

void CDocumentFrame::OnOpenWithDefaultProgram(WORD) {
    if (!IsUntitled()) ShellOpen(m_hWnd, Path(), SW_SHOWNORMAL);
}

LRESULT CDocumentFrame::OnOtherCommand(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // The view's own notifications are reflected back to it below.
    const LRESULT answer =
        m_viewWindow && (HWND)lParam != m_viewWindow ? ::SendMessageA(m_viewWindow, message, wParam, lParam) : 0;
    // A command goes on to the maps below; the query has the view's answer.
    if (message == WM_COMMAND) handled = false;
    return answer;
}

void CDocumentFrame::EnableOptionButtons() {
    EnableToolbarButton(ID_VIEW_WRAP, m_view->IsText());
    EnableToolbarButton(ID_VIEW_LINE_ENDS, m_view->IsText());
    // The hex view does not zoom: with it the zoom buttons would do nothing.
    EnableToolbarButton(ID_VIEW_ZOOM_IN, m_view->IsText());
    EnableToolbarButton(ID_VIEW_ZOOM_OUT, m_view->IsText());
}

LRESULT CDocumentFrame::OnMdiActivate(UINT, WPARAM, LPARAM lParam, bool& handled) {
    handled = false;
    if (!lParam) return 0;
    if ((HWND)lParam == m_hWnd) {
        m_owner.DocumentChanged(*this, DocumentEvent::Activated);
        if (Title()[0]) m_owner.UpdateStatusBar();
        EnableOptionButtons();
        m_view->CheckOptionButtons();
    }
    PostMessage(WM_DOC_CHECKFILE);
    return 0;
}

LRESULT CDocumentFrame::OnForwardMessage(UINT, WPARAM, LPARAM lParam, bool&) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return m_owner.HandleEscape() ? 1 : 0;
    return 0;
}

LRESULT CDocumentFrame::OnCheckFileMessage(UINT, WPARAM, LPARAM, bool&) {
    // A check's question runs a modal loop that may deliver another check.
    if (!m_closing && !m_checking) CheckFile(false);
    return 0;
}

LRESULT CDocumentFrame::OnTabMenu(UINT, WPARAM, LPARAM lParam, bool&) {
    HMENU menu = ::LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(IDR_MENU_DOCTAB));
    if (!menu) return 0;
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTBUTTON, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0,
                     m_owner.MainWindow(), nullptr);
    ::DestroyMenu(menu);
    return 0;
}

LRESULT CDocumentFrame::OnDocSave(UINT, WPARAM, LPARAM, bool&) {
    // Non-zero stops whoever is closing: the document was not written.
    return Save() ? 0 : E_ABORT;
}

LRESULT CDocumentFrame::OnDocDescribe(UINT, WPARAM, LPARAM lParam, bool&) {
    auto* item = reinterpret_cast<CModifiedDocument*>(lParam);
    if (!IsModified()) return 0;
    if (!item) return 1;
    // The save-modified list shows ANSI texts.
    item->displayName = GetPathPart(PathPart::Name);
    item->fullPath = IsUntitled() ? LoadText(IDS_UNTITLED) : m_path;
    item->window = m_hWnd;
    return 1;
}

LRESULT CDocumentFrame::OnDocClose(UINT, WPARAM, LPARAM, bool& handled) {
    m_closing = true;
    handled = false;
    return 0;
}

// ---- hosts ----------------------------------------------------------------------

void CDocumentFrame::SetTabState(DocumentTabState state) { SendToClient(WM_MDI_TABSTATE, state); }

void CDocumentFrame::EnableToolbarButton(int id, bool enable) {
    if (HWND toolbar = m_owner.Toolbar()) ::PostMessageA(toolbar, TB_ENABLEBUTTON, (WPARAM)id, MAKELPARAM(enable, 0));
}

void CDocumentFrame::CheckToolbarButton(int id, bool check) {
    if (HWND toolbar = m_owner.Toolbar()) ::PostMessageA(toolbar, TB_CHECKBUTTON, (WPARAM)id, MAKELPARAM(check, 0));
}

bool CDocumentFrame::IsMenuBarVisible() const { return m_owner.IsMenuBarVisible(); }

bool CDocumentFrame::IsToolbarVisible() const {
    HWND toolbar = m_owner.Toolbar();
    return toolbar && ::IsWindowVisible(toolbar);
}

int CDocumentFrame::PromptLineNumber(HWND owner, int lineCount) { return CGoToLineDialog::Prompt(owner, lineCount); }

int CDocumentFrame::PromptSymbolLine(HWND owner) { return m_owner.PromptSymbolLine(*this, owner); }

void CDocumentFrame::UpdateStatusBar(const ViewStatusTexts& texts) {
    HWND bar = m_owner.StatusBar();
    if (!bar || !m_hWnd || ::GetParent(m_hWnd) == nullptr) return;
    if (ActiveMdiChild(::GetParent(m_hWnd)) != m_hWnd) return;
    ShowViewStatusTexts(bar, texts);
}

void CDocumentFrame::SetStatusText(const char* text) {
    if (HWND bar = m_owner.StatusBar()) ::SetStatusText(bar, kStatusPosition, text);
}

// ---- what the main frame asks ---------------------------------------------------------

FrameDocumentState CDocumentFrame::Describe() const {
    FrameDocumentState state;
    state.path = m_path;
    state.modified = IsModified();
    state.readOnly = m_viewReadOnly;
    state.fileReadOnly = m_fileReadOnly;
    m_view->Describe(state);
    return state;
}

void CDocumentFrame::FillStatusBar(HWND statusBar) const { m_view->FillStatusBar(statusBar); }

std::string CDocumentFrame::HelpKeyword() const { return m_view->HelpKeyword(); }

void CDocumentFrame::DescribeSession(SessionEntry& entry) const {
    entry.path = m_path;
    m_view->DescribeSession(entry);
}

void CDocumentFrame::RestoreSession(const SessionEntry& entry) { m_view->RestoreSession(entry); }
