// Opening documents: finding an open one, choosing the view, creating the
// document frame; the New and Open commands, dropped files and the
// recent-file list.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AppPreferences.h"
#include "DocumentFrameOwner.h"
#include "GoToSymbolDialog.h"
#include "EncodingCodes.h"
#include "FileFilter.h"
#include "GdiHandles.h"
#include "ResourceText.h"
#include "UniqueHandle.h"
#include "Globals.h"
#include "PreferencesCodec.h"
#include "MainFrame.h"
#include "MultiOpenDialog.h"
#include "OpenChoice.h"
#include "OpenRefusal.h"
#include "StartFiles.h"
#include "SymbolPane.h"
#include "resource.h"
#include "UiSeams.h"
#include "UnspellableName.h"
#include "WideText.h"

// ---- the owner adapter ----------------------------------------------------------

HWND CMainFrameDocumentOwner::MainWindow() const { return m_frame.m_hWnd; }
HWND CMainFrameDocumentOwner::Toolbar() const { return m_frame.Toolbar(); }
HWND CMainFrameDocumentOwner::StatusBar() const { return m_frame.StatusBar(); }
bool CMainFrameDocumentOwner::IsMenuBarVisible() const { return m_frame.IsMenuBarVisible(); }
void CMainFrameDocumentOwner::UpdateStatusBar() { m_frame.UpdateStatusBar(); }
void CMainFrameDocumentOwner::SetStatusMessage(const char* text) { m_frame.SetStatusMessage(text); }
void CMainFrameDocumentOwner::ShowPane(UINT id) { m_frame.ShowPane(id); }
void CMainFrameDocumentOwner::AddToRecent(const char* path) { m_frame.AddToRecent(path); }
bool CMainFrameDocumentOwner::HandleEscape() { return m_frame.HandleEscape(); }
void CMainFrameDocumentOwner::DocumentChanged(CDocumentFrame& document, DocumentEvent event) {
    if (event == DocumentEvent::Saved) m_lastSaveFlushMicroseconds = document.LastSaveFlushMicroseconds();
    m_frame.DocumentChanged(document, event);
}
void CMainFrameDocumentOwner::DocumentFileChanged(CDocumentFrame& document) { m_frame.DocumentFileChanged(document); }
int CMainFrameDocumentOwner::PromptSymbolLine(CDocumentFrame& document, HWND owner) {
    // The pane's workers run the dialog's ctags too, and outlive the dialog.
    CSymbolPane* pane = m_frame.GetSymbolPane();
    return CGoToSymbolDialog::Prompt(owner, document, pane ? &pane->Jobs() : nullptr,
                                     pane ? pane->Program() : CtagsProgram{}, g_smallImages);
}
void CMainFrameDocumentOwner::LocateFile(const char* path) { m_frame.LocateFile(path); }
CDocumentFrame* CMainFrameDocumentOwner::OtherDocumentFor(const char* path, const CDocumentFrame& except) const {
    return m_frame.FindDocumentFrame(path, &except);
}

HFONT CMainFrameDocumentOwner::HexViewFont(COLORREF& background) const {
    if (!m_frame.StyleFont().font) {
        background = ::GetSysColor(COLOR_WINDOW);
        return g_outputFont;
    }
    background = m_frame.StyleFont().back;
    return m_frame.StyleFont().font;
}
const EditorPreferences& CMainFrameDocumentOwner::EditorPrefs() const { return m_frame.Settings().Values().editor; }
bool CMainFrameDocumentOwner::FullPathTitle() const { return m_frame.Settings().Values().window.fullPathTitle; }
SearchPreferences& CMainFrameDocumentOwner::SearchPrefs() { return m_frame.Settings().Values().search; }
const ILanguageSource& CMainFrameDocumentOwner::LanguageSource() const { return m_frame.LanguageSource(); }
std::string CMainFrameDocumentOwner::LanguageFolder() const {
    return m_frame.Settings().Folders().Of(kFolderLanguage);
}
std::string CMainFrameDocumentOwner::FileFilterLines() const { return ReadFilterLines(m_frame.Settings().Store()); }
void CMainFrameDocumentOwner::DocumentClosed() {
    if (m_frame.GetActiveMdiChild()) return;
    m_frame.UpdateStatusBar();
    DisableDocumentButtons(m_frame.Toolbar());
}

// ---- opening --------------------------------------------------------------------

namespace {

// The names a document is kept under: its short path only where it has no
// identity, since only a comparison with such a file looks at short paths.
FileNames KeptNames(const char* path, FileNames names) {
    if (!names.hasIdentity && names.shortPath.empty()) ReadShortPath(path, names);
    return names;
}

// The client and the part of each child not covered by the children over
// it. Under Wine a child's update region is not cut by its siblings: a
// document wholly under others would lay its text out to paint nothing
// (300 documents cascaded: 300 paints of 6 ms, where some 20 show). One
// that comes out from under the others later is drawn as any window is.
void RedrawShownChildren(HWND client) {
    ::RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    const CGdiObject<HRGN> above(::CreateRectRgn(0, 0, 0, 0)), own(::CreateRectRgn(0, 0, 0, 0)),
        shown(::CreateRectRgn(0, 0, 0, 0));
    // Topmost first, listed at once: each step of a GetWindow walk is a
    // request to the Wine server.
    std::vector<HWND> children;
    ::EnumChildWindows(client, [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (::GetParent(child) != client || !(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
        ::SetRectRgn(own, rect.left, rect.top, rect.right, rect.bottom);
        if (::CombineRgn(shown, own, above, RGN_DIFF) != NULLREGION)
            ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        ::CombineRgn(above, above, own, RGN_OR);
    }
}

}  // namespace

void CMainFrame::DocumentFileChanged(CDocumentFrame& document) {
    if (document.IsUntitled()) m_documentIndex.Remove(&document);
    else m_documentIndex.Set(&document, KeptNames(document.Path(), ReadFileNames(document.Path(), false)));
}

CDocumentFrame* CMainFrame::FindDocumentFrame(const char* path, const CDocumentFrame* except) const {
    return FindDocumentFrame(path, ReadFileNames(path, false), except);
}

CDocumentFrame* CMainFrame::FindDocumentFrame(const char* path, FileNames names, const CDocumentFrame* except) const {
    // Short paths are compared only where one of the two files has no identity.
    if (!names.hasIdentity || m_documentIndex.AnyWithoutIdentity()) ReadShortPath(path, names);
    std::vector<CDocumentFrame*> found;
    for (CDocumentFrame* candidate : m_documentIndex.Candidates(names)) {
        if (candidate == except || candidate->IsUntitled()) continue;
        // What was kept may be older than the file: each is confirmed
        // against the file as it is now.
        FileNames now = ReadFileNames(candidate->Path(), false);
        if (!now.hasIdentity) {
            ReadShortPath(candidate->Path(), now);
            if (names.shortPath.empty()) ReadShortPath(path, names);
        }
        if (IsSameFile(names, now)) found.push_back(candidate);
    }
    if (found.size() < 2) return found.empty() ? nullptr : found.front();
    // One file in several documents (a file replaced under one of them):
    // the first in tab order.
    for (HWND window : DocumentWindows()) {
        CDocumentFrame* document = CDocumentFrame::FromWindow(window);
        if (std::find(found.begin(), found.end(), document) != found.end()) return document;
    }
    return found.front();
}

CMainFrame::DocumentBatch::DocumentBatch(CMainFrame& frame, bool holdDrawing) : m_frame(frame) {
    if (frame.m_documentBatches++ > 0) return;
    frame.TabOwner().Strip().HoldLayout();
    // Nothing of the documents is drawn until the batch ends: a document
    // window shown, activated or closed over the others would draw them
    // (measured under Wine: half of the time of opening 300 files, and most
    // of their reading, went on drawing windows no one would see). Not for
    // one document: drawing again what shows at the end looks at every
    // document window (some 20 microseconds each). Nor under questions: the
    // client would not be drawn behind the box.
    frame.m_batchHoldsDrawing = holdDrawing;
    if (frame.m_batchHoldsDrawing) ::SendMessageA(frame.m_mdiClient, WM_SETREDRAW, FALSE, 0);
}

CMainFrame::DocumentBatch::~DocumentBatch() {
    if (--m_frame.m_documentBatches > 0) return;
    if (m_frame.m_batchHoldsDrawing) {
        m_frame.m_batchHoldsDrawing = false;
        ::SendMessageA(m_frame.m_mdiClient, WM_SETREDRAW, TRUE, 0);
        RedrawShownChildren(m_frame.m_mdiClient);
    }
    m_frame.TabOwner().Strip().ReleaseLayout();
    if (m_frame.m_statusBarStale) {
        m_frame.m_statusBarStale = false;
        m_frame.UpdateStatusBar();
    }
    if (m_frame.m_recentChanged) {
        m_frame.m_recentChanged = false;
        m_frame.RebuildRecentMenu();
        m_frame.WriteRecentFiles();
    }
}

void CMainFrame::ReportOpenFailure(const char* path, const std::string& reason) {
    if (m_openFailures) m_openFailures->push_back(MakeOpenFailure(path, reason));
    else if (!m_starting) ShowWideMessage(m_hWnd, DescribeOpenFailures({MakeOpenFailure(path, reason)}), MB_ICONERROR);
}

void CMainFrame::TellUnspelled(const std::vector<std::wstring>& names) {
    if (names.empty() || !IsWindow()) return;
    std::vector<OpenFailure> failures;
    for (const std::wstring& name : names) failures.push_back({name, UnspellableNameReason()});
    ShowWideMessage(m_hWnd, DescribeOpenFailures(failures), MB_ICONERROR);
}

void CMainFrame::OpenStartFiles() {
    std::vector<OpenFailure> failures = StartRefusals();
    {
        FailureBatch batch(*this, failures);
        DocumentBatch documents(*this, StartFiles().size() > 1);
        for (const std::string& name : StartFiles()) OpenDocument(name.c_str(), kEncodingDefault, true);
    }
    if (!failures.empty()) ShowWideMessage(m_hWnd, DescribeOpenFailures(failures), MB_ICONERROR);
}

LRESULT CMainFrame::OnOpenHandedOver(UINT, WPARAM, LPARAM, bool&) {
    // Names handed over while a box of this loop is up wait for the box and
    // then get one of their own: boxes never nest.
    if (m_openingHandedOver) return 0;
    m_openingHandedOver = true;
    while (!m_handedOver.empty() && IsWindow()) {
        std::vector<std::string> names;
        names.swap(m_handedOver);
        std::vector<OpenFailure> failures;
        {
            FailureBatch batch(*this, failures);
            DocumentBatch documents(*this, names.size() > 1);
            for (const std::string& name : names) OpenDocument(name.c_str(), kEncodingDefault, true);
        }
        if (!failures.empty()) ShowWideMessage(m_hWnd, DescribeOpenFailures(failures), MB_ICONERROR);
    }
    m_openingHandedOver = false;
    return 0;
}

CDocumentFrame* CMainFrame::OpenDocument(const char* path, EncodingCode openType, bool addToRecent) {
    if (!path || !*path || !m_mdiClient) return nullptr;
    // A batch of many takes seconds: the window answers between its opens.
    if (m_documentBatches > 0) AnswerSentMessages();
    // Refused by name before anything opens them: reading a device can block
    // for ever, and a path cut to fit a buffer would name another file.
    if (const OpenRefusal refusal = CheckOpenName(path); refusal != kOpenAllowed) {
        ReportOpenFailure(path, RefusalReason(refusal));
        return nullptr;
    }
    // One open tells what opening needs of the file: the identity it is
    // found by among the documents, the type, size and head that choose its
    // view, and the stamp and attributes its document keeps.
    UniqueHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD openError = file ? 0 : ::GetLastError();
    OpenedFile opened;
    const bool seen = file && ReadOpenedFile(path, file.get(), opened);
    // A file this cannot read may still be open in a document, found by its name.
    const FileNames names = seen ? opened.names : ReadFileNames(path, false);
    if (CDocumentFrame* open = FindDocumentFrame(path, names)) {
        ::BringWindowToTop(*open);
        return open;
    }
    OpenChoice choice;
    {
        if (!file) {
            ReportOpenFailure(path, SystemErrorText(openError));
            return nullptr;
        }
        // A name the platform maps to a device or pipe under another form.
        if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
            ReportOpenFailure(path, LoadText(IDS_NOT_A_DISK_FILE));
            return nullptr;
        }
        LARGE_INTEGER size{};
        if (seen) size.QuadPart = (LONGLONG)opened.size;
        else ::GetFileSizeEx(file.get(), &size);
        unsigned char head[kSniffLength] = {};
        DWORD read = 0;
        if (openType == kEncodingDefault && (uint64_t)size.QuadPart <= kLargestTextFile &&
            !::ReadFile(file.get(), head, sizeof(head), &read, nullptr)) {
            ReportOpenFailure(path, SystemErrorText(::GetLastError()));
            return nullptr;
        }
        choice = ChooseOpenView((uint64_t)size.QuadPart, head, read, openType);
        // The view opens the file again to read it.
        file.reset();
    }
    CDocumentFrame* frame = CreateDocumentFrame(path, choice.binary);
    if (!frame) return nullptr;
    if (seen) frame->TakeOpenedFileState(opened.state, opened.attributes);
    // A close that comes inside a box of the load (End Task, a log-off)
    // takes the window: the object waits for this to let go of it.
    const CDocumentFrame::Hold hold(*frame);
    if (const Status loaded = frame->Load(path, choice.openType); !loaded) {
        if (frame->WindowGone()) return nullptr;
        ReportOpenFailure(path, SystemErrorText(CDocumentFrame::LoadFailureError(loaded)));
        // No window stays bound to a file it could not read.
        ::SendMessageA(*frame, WM_DOC_CLOSE, 0, 0);
        if (::IsWindow(*frame)) ::SendMessageA(m_mdiClient, WM_MDIDESTROY, (WPARAM)(HWND)*frame, 0);
        return nullptr;
    }
    m_documentIndex.Set(frame, KeptNames(path, names));
    if (addToRecent) AddToRecent(path);
    // A kept session entry whose file opens is an open document from now on.
    m_keptSessionEntries.Remove(path);
    return frame;
}

CDocumentFrame* CMainFrame::CreateDocumentFrame(const char* path, bool binary) {
    if (!m_documentOwner) m_documentOwner = std::make_unique<CMainFrameDocumentOwner>(*this);
    BOOL activeMaximized = FALSE;
    ActiveMdiChild(m_mdiClient, &activeMaximized);
    const bool maximized = activeMaximized || m_settings.Values().window.openMaximized;
    // A batch may hold the client's drawing for all of its documents.
    const bool freeze = activeMaximized && !m_batchHoldsDrawing;
    if (freeze) ::SendMessageA(m_mdiClient, WM_SETREDRAW, FALSE, 0);
    CDocumentFrame* frame = CDocumentFrame::Create(*m_documentOwner, m_mdiClient, path, binary, maximized);
    if (freeze) {
        ::SendMessageA(m_mdiClient, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_mdiClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_ERASE);
    }
    if (frame && frame->ViewWindow()) ::SetFocus(frame->ViewWindow());
    return frame;
}

void CMainFrame::OnFileNew(WORD) {
    if (CDocumentFrame* frame = CreateDocumentFrame(nullptr, false)) {
        if (CEditorView* editor = frame->GetEditor()) editor->ApplyLanguage(0, nullptr);
        frame->UpdateTitle();
        UpdateStatusBar();
    }
}

void CMainFrame::OnFileOpen(WORD) {
    const std::string filter = LoadFileFilter(ReadFilterLines(m_settings.Store()));
    CMultiOpenDialog dialog(filter.c_str());
    dialog.SetMultiSelect(true);
    if (CDocumentFrame* active = CDocumentFrame::FromWindow(GetActiveMdiChild()); active && !active->IsUntitled())
        dialog.SetInitialFolder(active->GetPathPart(PathPart::Folder).c_str());
    HWND owner = ::GetActiveWindow() ? ::GetActiveWindow() : m_hWnd;
    if (dialog.Run(owner) != IDOK) return;
    DocumentBatch documents(*this, dialog.Paths().size() > 1);
    for (const std::string& path : dialog.Paths()) OpenDocument(path.c_str(), dialog.Encoding(), true);
    // Told with the same reason as on the command line, never as a name with '?'.
    TellUnspelled(dialog.Unspelled());
}

LRESULT CMainFrame::OnDropFiles(UINT, WPARAM wParam, LPARAM, bool&) {
    HDROP drop = (HDROP)wParam;
    POINT point{};
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // The point is in client coordinates; the explorer pane takes its own drops.
    if (::DragQueryPoint(drop, &point) && ::PtInRect(&client, point)) {
        const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        DocumentBatch documents(*this, count > 1);
        std::vector<std::wstring> unspelled;
        for (UINT i = 0; i < count; ++i) {
            // A name the code page cannot spell is told, not opened under '?'.
            std::wstring wide(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            wide.resize(::DragQueryFileW(drop, i, wide.data(), (UINT)wide.size()));
            if (!CodePageSpells(wide)) {
                const DWORD attributes = ::GetFileAttributesW(wide.c_str());
                if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) break;
                unspelled.push_back(std::move(wide));
                continue;
            }
            // Sized by the drop itself: a long path is refused whole, never cut.
            std::string path(::DragQueryFileA(drop, i, nullptr, 0) + 1, '\0');
            if (!::DragQueryFileA(drop, i, path.data(), (UINT)path.size())) continue;
            path.resize(std::strlen(path.c_str()));
            const DWORD attributes = ::GetFileAttributesA(path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) break;
            OpenDocument(path.c_str(), kEncodingDefault, true);
        }
        TellUnspelled(unspelled);
    }
    ::DragFinish(drop);
    return 0;
}

// ---- the recent-file list ----------------------------------------------------------

HMENU CMainFrame::RecentFilesMenu() const {
    HMENU file = m_menuPopups[0];
    const int count = file ? ::GetMenuItemCount(file) : 0;
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(file, i);
        if (sub && ::GetMenuItemCount(sub) > 0 && ::GetMenuItemID(sub, 0) == ID_FILE_MRU_FIRST) return sub;
    }
    return nullptr;
}

void CMainFrame::AttachRecentFiles() {
    if (HMENU menu = RecentFilesMenu()) {
        char text[128] = {};
        m_recentEmptyText = ::GetMenuStringA(menu, 0, text, sizeof(text), MF_BYPOSITION) > 0 ? text : "(empty)";
        m_recentMenu = menu;
    }
    m_recentFiles.SetMaxCount(ReadRecentCount(m_settings.Store()));
    ReadRecentFiles();
}

void CMainFrame::RebuildRecentMenu() {
    m_recentFiles.FillMenu(m_recentMenu, ID_FILE_MRU_FIRST, m_recentEmptyText.c_str());
}

void CMainFrame::ReadRecentFiles() {
    m_recentFiles.Read(m_recentRoot);
    RebuildRecentMenu();
}

void CMainFrame::WriteRecentFiles() { m_recentFiles.Write(m_recentRoot); }

void CMainFrame::AddToRecent(const char* path) {
    m_recentFiles.Add(path);
    if (m_documentBatches > 0) {
        m_recentChanged = true;
        return;
    }
    RebuildRecentMenu();
    WriteRecentFiles();
}

Status CMainFrame::SetRecentFileCount(int count) {
    Status written = WriteRecentCount(m_settings.Store(), count);
    m_recentFiles.SetMaxCount(count);
    WriteRecentFiles();
    ReadRecentFiles();
    return written;
}

void CMainFrame::OpenRecentFile(UINT id) {
    const int index = (int)(id - ID_FILE_MRU_FIRST);
    const std::string path = m_recentFiles.Newest(index);
    if (path.empty()) {
        ::MessageBeep(MB_ICONHAND);
        return;
    }
    // Success moves the entry to the top through AddToRecent.
    if (!OpenDocument(path.c_str(), kEncodingDefault, true)) {
        m_recentFiles.RemoveNewest(index);
        RebuildRecentMenu();
    }
    WriteRecentFiles();
}

void CMainFrame::OnRecentFile(WORD id) {
    OpenRecentFile(id);
}

void CMainFrame::OnSaveAll(WORD) {
    for (HWND window : DocumentWindows()) {
        IFrameDocument* document = FrameDocumentOf(window);
        if (document && document->Describe().modified) ::SendMessageA(window, WM_DOC_SAVE, 0, 0);
    }
}
