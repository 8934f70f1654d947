// The main frame's side of the symbol pane.
#include "MainFrameSymbols.h"

#include "AppPreferences.h"
#include "Globals.h"
#include "MainFrame.h"
#include "PaneCreation.h"
#include "resource.h"

CSymbolParts::CSymbolParts(CMainFrame& frame) : m_frame(frame) {}

// Colours and images are given to the pane before its window exists; a false return leaves m_pane
// set with no window.
bool CSymbolParts::CreatePane(HWND frame) {
    m_pane = std::make_unique<CSymbolPane>(*this);
    const PaneColours& colours = m_frame.Settings().Values().colours;
    m_pane->Recolour(colours.symbolFore, colours.symbolBack);
    m_pane->SetImages(g_smallImages);
    return CreateDockedPane(*m_pane, frame, IDS_PANE_SYMBOLS, {kSideLeft, 2, 0.0f});
}

// Does nothing until CreatePane has run; each event maps to one pane call.
void CSymbolParts::DocumentChanged(CDocumentFrame& document, DocumentEvent event) {
    if (!m_pane) return;
    switch (event) {
    case DocumentEvent::Loaded: m_pane->AddDocument(&document); break;
    case DocumentEvent::Saved: m_pane->RefreshDocument(&document); break;
    case DocumentEvent::Activated: m_pane->ShowDocument(&document); break;
    case DocumentEvent::Destroyed:
        m_pane->RemoveDocument(&document);
        // With no active document left, whatever the pane still holds is cleared too.
        if (!m_frame.GetActiveMdiChild()) m_pane->RemoveAllDocuments();
        break;
    }
}

CDocumentFrame* CSymbolParts::ActiveDocument() { return CDocumentFrame::FromWindow(m_frame.GetActiveMdiChild()); }

void CSymbolParts::SetStatusMessage(const char* text) { m_frame.SetStatusMessage(text); }

bool CSymbolParts::IsRestoringSession() const { return m_frame.IsStarting(); }

// ---- the frame's part -------------------------------------------------------------

void CMainFrame::CreateSymbolPane() {
    m_symbols.reset(new CSymbolParts(*this));
    // The pane enters the command table only if its window was made, so the pane commands skip a
    // failed pane; the slot index counts from ID_PANE_EXPLORER.
    if (m_symbols->CreatePane(m_hWnd)) m_paneOfCommand[ID_PANE_SYMBOLS - ID_PANE_EXPLORER] = m_symbols->Pane();
}

CSymbolPane* CMainFrame::GetSymbolPane() const { return m_symbols ? m_symbols->Pane() : nullptr; }

void CMainFrame::DocumentChanged(CDocumentFrame& document, DocumentEvent event) {
    // The index forgets the document before the symbol pane hears of its end.
    if (event == DocumentEvent::Destroyed) m_documentIndex.Remove(&document);
    if (m_symbols) m_symbols->DocumentChanged(document, event);
}

void CMainFrame::ShowActiveSymbols() {
    // Needs both a pane and an active document; otherwise nothing is shown.
    if (CSymbolPane* pane = GetSymbolPane())
        if (CDocumentFrame* document = CDocumentFrame::FromWindow(GetActiveMdiChild())) pane->ShowDocument(document);
}
