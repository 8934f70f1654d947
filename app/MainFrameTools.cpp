// The user tools of the Tools menu (ID_TOOL_FIRST to ID_TOOL_LAST): the items and
// shortcuts built from the "TOOL" section, their enable state, and running
// one in the command pane or as a process the editor waits for.
#include <cstdio>
#include <cstring>

#include "AppPreferences.h"
#include "ConsolePane.h"
#include "DocumentFrame.h"
#include "DocumentMacros.h"
#include "FileInfo.h"
#include "Keymap.h"
#include "MainFrame.h"
#include "ResourceText.h"
#include "RunningTool.h"
#include "StatusBar.h"
#include "ToolEntry.h"
#include "UiSeams.h"
#include "dovari_common/process_start.h"

namespace {

std::string ToolName(const ToolLine& line) {
    if (line.parsed) return line.entry.name;
    return line.text.substr(0, line.text.find('='));
}

// A tool's command line is one command, however many blocks it took.
void AppendBlock(const char* text, int length, void* param, void*) {
    static_cast<std::string*>(param)->append(text, (size_t)length);
}

}  // namespace

int CMainFrame::BuildToolsMenu(std::vector<ACCEL>* accelerators) {
    const HMENU menu = m_menuPopups[MENU_POS_TOOLS];
    if (!menu) return 0;
    for (UINT id = ID_TOOL_FIRST; id <= ID_TOOL_LAST; ++id) {
        if (!::DeleteMenu(menu, id, MF_BYCOMMAND)) break;
    }
    // The separator the tools put above the menu's own items.
    if (!m_tools.empty()) ::DeleteMenu(menu, 0, MF_BYPOSITION);
    m_tools.clear();

    int added = 0;
    for (const ToolLine& line : ReadToolLines(m_settings.Store())) {
        // Room for 80: the rest are left out.
        if ((int)m_tools.size() == kMaxTools) break;
        const UINT id = ID_TOOL_FIRST + (UINT)m_tools.size();
        if (m_tools.empty()) ::InsertMenuA(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        std::string text = ToolName(line).substr(0, kToolTextLimit);
        // A line that does not parse is shown, but cannot run.
        ::InsertMenuA(menu, (UINT)m_tools.size(), MF_BYPOSITION | MF_STRING | (line.parsed ? 0 : MF_GRAYED), id,
                      text.c_str());
        m_tools.push_back(line);
        if (!accelerators || !line.parsed) continue;
        for (const ACCEL& accel : ParseToolKeys(line.entry.keys, (WORD)id)) {
            if ((size_t)added == kMaxToolAccelerators) break;
            accelerators->push_back(accel);
            ++added;
        }
    }
    return added;
}

void CMainFrame::RebuildToolsMenu() {
    std::vector<ACCEL> shortcuts;
    BuildToolsMenu(&shortcuts);
    LoadKeymap(shortcuts);
}

bool CMainFrame::CanRunTool(WORD id) const {
    const size_t k = id - ID_TOOL_FIRST;
    if (k >= m_tools.size() || !m_tools[k].parsed) return false;
    const IFrameDocument* document = FrameDocumentOf(GetActiveMdiChild());
    return ToolAppliesTo(m_tools[k].entry, document ? document->Describe().path : std::string());
}

void CMainFrame::OnTool(WORD id) {
    RunTool(id);
}

void CMainFrame::RunTool(UINT id) {
    const size_t k = id - ID_TOOL_FIRST;
    if (id < ID_TOOL_FIRST || k >= m_tools.size()) return;
    // Read again: the tool may have changed or gone since the menu was built.
    const std::vector<ToolLine> lines = ReadToolLines(m_settings.Store());
    if (k >= lines.size() || !lines[k].parsed || lines[k].entry.name != ToolName(m_tools[k])) return;
    const ToolEntry& tool = lines[k].entry;

    IFrameDocument* active = FrameDocumentOf(GetActiveMdiChild());
    const std::string activePath = active ? active->Describe().path : std::string();
    CDocumentFrame* document = nullptr;
    if (tool.flags & kToolNeedsDocument) {
        document = CDocumentFrame::FromWindow(GetActiveMdiChild());
        if (!document || !ToolAppliesTo(tool, activePath)) return;
        if (document->IsModified()) {
            bool save = (tool.flags & kToolSavesWithoutAsking) != 0;
            if (!save) {
                const int answer = ShowMessage(m_hWnd, FormatText(IDS_TOOL_SAVE_FIRST, {activePath, tool.name}),
                                               MB_YESNOCANCEL | MB_ICONWARNING);
                if (answer == IDCANCEL) return;
                save = answer == IDYES;
            }
            // A failed save stops the tool: it would work on the old file.
            if (save && !document->Save()) return;
        }
    }

    char expanded[kToolTextLimit];
    const DWORD length = ::ExpandEnvironmentStringsA(tool.command.c_str(), expanded, sizeof(expanded));
    // Longer than the room: nothing runs rather than a command cut short.
    if (length == 0 || length > sizeof(expanded)) return;
    PackBuf* buffer = m_packBuf.get();
    if (!buffer) return;
    ::PackBufReset(buffer);
    if (!ExpandMacros(buffer, expanded, DocumentMacroSources(m_settings.Store(), activePath))) return;
    std::string command;
    ::DumpPackBuf(buffer, AppendBlock, &command, nullptr);
    if (!command.empty()) RunToolCommand(command, tool, document);
}

DWORD CMainFrame::WaitedToolProcessId() const { return m_waitedTool ? m_waitedTool->ProcessId() : 0; }

bool CMainFrame::IsWaitedToolDocument(HWND document) const {
    return m_waitedTool && document && m_waitedTool->documentWindow == document;
}

void CMainFrame::RunToolCommand(const std::string& text, const ToolEntry& tool, CDocumentFrame* document) {
    const std::string command = ToolCommandLine(text);
    if (tool.flags & kToolInConsole) {
        if (tool.flags & kToolShowsConsole) ShowPane(ID_PANE_CONSOLE);
        if (m_consolePane) m_consolePane->SendToConsole(command.c_str());
        return;
    }
    // One tool is waited for at a time.
    if (m_waitedTool && !AskAboutWaitedTool(true)) return;
    DWORD error = 0;
    if (!StartWaitedTool(tool, command, document, 1, &error)) {
        ShowMessage(m_hWnd, FormatText(IDS_TOOL_START_FAILED, {tool.name, command, SystemErrorText(error)}),
                    MB_ICONERROR);
        return;
    }
    m_toolStatus = FormatText(IDS_TOOL_RUNNING, {tool.name});
    SetStatusMessage(m_toolStatus.c_str());
}

bool CMainFrame::StartWaitedTool(const ToolEntry& tool, const std::string& command, CDocumentFrame* document,
                                 int attempt, DWORD* error) {
    HANDLE process =
        dovari_common::StartProcess(command.c_str(), tool.folder.empty() ? nullptr : tool.folder.c_str(), error);
    if (!process) return false;
    // The editor goes on answering while the tool runs; its end is posted here.
    m_waitedTool.reset(new CRunningTool(process, m_hWnd, kToolEndedMessage, ++m_toolSerial));
    m_waitedTool->tool = tool;
    m_waitedTool->commandLine = command;
    m_waitedTool->document = document;
    m_waitedTool->documentWindow = document ? document->m_hWnd : nullptr;
    m_waitedTool->attempt = attempt;
    return true;
}

LRESULT CMainFrame::OnToolEnded(UINT, WPARAM serial, LPARAM, bool&) {
    if (!m_waitedTool || m_waitedTool->Serial() != serial || !m_waitedTool->HasEnded()) return 0;
    std::unique_ptr<CRunningTool> ended = std::move(m_waitedTool);
    // Wine now and then fails a new process while it loads its DLLs, before
    // any of the tool's own code runs: it is started again, as RunProcess does.
    constexpr int kStartAttempts = 3;
    if (dovari_common::EndedInDllInit(ended->ExitCode()) && ended->attempt < kStartAttempts) {
        CDocumentFrame* document = CDocumentFrame::FromWindow(ended->documentWindow) == ended->document ? ended->document : nullptr;
        if (StartWaitedTool(ended->tool, ended->commandLine, document, ended->attempt + 1, nullptr)) return 0;
    }
    StopWaitingForTool();
    CheckToolDocument(*ended);
    return 0;
}

void CMainFrame::CheckToolDocument(const CRunningTool& ended) {
    CDocumentFrame* document = ended.document;
    if (!document || CDocumentFrame::FromWindow(ended.documentWindow) != document) return;
    // Quietly only over a document without unsaved changes: they would be lost.
    const uint32_t quiet = kToolNeedsDocument | kToolReloadsQuietly;
    if ((ended.tool.flags & quiet) != quiet || document->IsModified()) {
        document->CheckFile(false);
        return;
    }
    if (!document->CheckFile(true)) return;
    if (FileExists(document->Path())) {
        document->Reload();
        return;
    }
    // The tool took the file away: the text is now only in the editor, so
    // the document counts as modified and closing it asks to save.
    document->SetDiskChanged(true);
    SetStatusMessage(FormatText(IDS_FILE_VANISHED, {document->Path()}).c_str());
    ShowMessage(m_hWnd, FormatText(IDS_TOOL_FILE_GONE, {ended.tool.name, document->Path()}), MB_ICONWARNING);
}

bool CMainFrame::AskAboutWaitedTool(bool offerCancel) {
    if (!m_waitedTool) return true;
    const unsigned serial = m_waitedTool->Serial();
    const std::string text =
        FormatText(offerCancel ? IDS_TOOL_STILL_RUNNING : IDS_TOOL_STILL_RUNNING_CLOSING, {m_waitedTool->tool.name});
    const int answer = ShowMessage(m_hWnd, text, (offerCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
    // The tool may have ended while the question was open; it was then dealt with.
    if (!m_waitedTool || m_waitedTool->Serial() != serial) return true;
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) m_waitedTool->Terminate();
    StopWaitingForTool();
    return true;
}

void CMainFrame::StopWaitingForTool() {
    m_waitedTool.reset();
    // Only the tool's own text goes; a later notice stays.
    std::string shown;
    if (m_statusBar) {
        // Wine answers the length in characters, not bytes: room for the widest.
        shown.resize(LOWORD(::SendMessageA(m_statusBar, SB_GETTEXTLENGTHA, kStatusMessage, 0)) * 4 + 1);
        ::SendMessageA(m_statusBar, SB_GETTEXTA, kStatusMessage, reinterpret_cast<LPARAM>(shown.data()));
        shown.resize(std::strlen(shown.c_str()));
    }
    if (!m_toolStatus.empty() && m_toolStatus == shown) SetStatusMessage("");
    m_toolStatus.clear();
}
