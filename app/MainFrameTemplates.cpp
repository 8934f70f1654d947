// The main frame's side of the template pane: the pane made at start.
#include "MainFrameTemplates.h"

#include <memory>
#include <string>

#include "AppPreferences.h"
#include "DocumentFrame.h"
#include "DocumentMacros.h"
#include "MainFrame.h"
#include "PaneCreation.h"

namespace {
// Appended straight to the data folder's path, hence the leading backslash.
constexpr char kTemplateDatabase[] = "\\template.mdb";
}  // namespace

CTemplateParts::CTemplateParts(CMainFrame& frame, CAppPreferences& settings) : m_frame(frame), m_settings(settings) {
    // The pane reads its colour and brush through pointers into the settings, so it sees later
    // changes to them; the window itself comes only with CreatePane.
    const TemplatePaneLook look{&settings.Values().colours.templateFore, &settings.Brushes().templateBack};
    m_pane = std::make_unique<CTemplatePane>(*this, settings.Store(), look,
                                             settings.Folders().Of(kFolderData) + kTemplateDatabase);
}

bool CTemplateParts::CreatePane(HWND frame, HWND beside) {
    // Tab index 1 beside the symbol pane; with no `beside`, or when docking onto it fails, the
    // pane docks at the left side, position 1.
    return CreateTabbedPane(*m_pane, frame, IDS_PANE_TEMPLATES, {kSideLeft, 1, 0.0f}, beside, 1);
}

CEditorView* CTemplateParts::ActiveEditorView() {
    CDocumentFrame* document = CDocumentFrame::FromWindow(m_frame.GetActiveMdiChild());
    return document ? document->GetEditor() : nullptr;
}

PackBuf* CTemplateParts::TemplateBuffer() { return m_frame.ToolBuffer(); }

MacroSources CTemplateParts::TemplateMacroSources() {
    CDocumentFrame* document = CDocumentFrame::FromWindow(m_frame.GetActiveMdiChild());
    // Without an active document the macros get an empty path.
    return DocumentMacroSources(m_settings.Store(), document ? document->Path() : "");
}

void CMainFrame::CreateTemplatePane() {
    m_templates.reset(new CTemplateParts(*this, m_settings));
    // Must follow CreateSymbolPane to be tabbed with it; a failed creation leaves the table slot
    // empty while GetTemplatePane still returns the pane object.
    CDockPaneBase* symbols = PaneOfCommand(ID_PANE_SYMBOLS);
    if (!m_templates->CreatePane(m_hWnd, symbols ? symbols->m_hWnd : nullptr)) return;
    m_paneOfCommand[ID_PANE_TEMPLATES - ID_PANE_EXPLORER] = m_templates->Pane();
}

CTemplatePane* CMainFrame::GetTemplatePane() const { return m_templates ? m_templates->Pane() : nullptr; }
