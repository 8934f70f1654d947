// The main frame's side of the explorer pane.
#include "MainFrameExplorer.h"

#include "AppPreferences.h"
#include "EncodingCodes.h"
#include "MainFrame.h"
#include "PaneCreation.h"
#include "resource.h"

CExplorerParts::CExplorerParts(CMainFrame& frame) : m_frame(frame) {}

bool CExplorerParts::CreatePane(HWND frame, HWND beside) {
    // The pane gets this object as its host, so its requests to open a file, report an unspelled
    // name or organize favourites come back through the overrides below.
    m_pane = std::make_unique<CExplorerPane>(*this, m_frame.Settings().Store());
    // The third tab, after the templates.
    return CreateTabbedPane(*m_pane, frame, IDS_PANE_EXPLORER, {kSideLeft, 0, 0.0f}, beside, 2);
}

// The view translates only messages whose window's grandparent is the pane window itself. Every
// other message, and any call made before the pane and its view exist, returns false.
bool CExplorerParts::TranslateViewAccelerator(MSG* msg) const {
    if (!m_pane || !m_pane->View() || !m_pane->m_hWnd) return false;
    const HWND parent = ::GetParent(msg->hwnd);
    if (!parent || ::GetParent(parent) != m_pane->m_hWnd) return false;
    return m_pane->View()->TranslateAccelerator(msg) == S_OK;
}

// Unlike the accelerator check, any depth of descendant counts, because IsChild covers
// grandchildren too. Non-key messages are rejected first.
bool CExplorerParts::IsViewKey(const MSG& msg) const {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !m_pane) return false;
    const HWND view = m_pane->ViewWindow();
    return view && (msg.hwnd == view || ::IsChild(view, msg.hwnd));
}

void CExplorerParts::OpenDocument(const char* path) { m_frame.OpenDocument(path, kEncodingDefault, true); }

// The single name is wrapped in a one-element list for the frame.
void CExplorerParts::TellUnspelled(const std::wstring& name) { m_frame.TellUnspelled({name}); }

// Posted rather than sent, so the favourites command runs only after the explorer's own handler
// has returned.
void CExplorerParts::OrganizeFavorites() { m_frame.PostMessage(WM_COMMAND, ID_OPTIONS_FAVORITES); }

// ---- the frame's part -------------------------------------------------------------

void CMainFrame::CreateExplorerPane() {
    m_explorer.reset(new CExplorerParts(*this));
    // Without a symbols pane, beside is null and the explorer docks alone on the left instead of
    // becoming a tab.
    CDockPaneBase* symbols = PaneOfCommand(ID_PANE_SYMBOLS);
    // The slot is filled only when the pane was made, so a failed pane is not listed with the
    // other panes.
    if (m_explorer->CreatePane(m_hWnd, symbols ? symbols->m_hWnd : nullptr))
        m_paneOfCommand[ID_PANE_EXPLORER - ID_PANE_EXPLORER] = m_explorer->Pane();
}

// Null until CreateExplorerPane has run.
CExplorerPane* CMainFrame::GetExplorerPane() const { return m_explorer ? m_explorer->Pane() : nullptr; }

void CMainFrame::LocateFile(const char* path) {
    // ShowPane runs whether or not an explorer pane exists.
    if (CExplorerPane* pane = GetExplorerPane()) pane->SelectFile(path);
    ShowPane(ID_PANE_EXPLORER);
}
