/*
 * Adapts the main frame to the interface a document frame uses for its owner. It holds only a
 * reference to CMainFrame, and keeps the flush time of the last save, which
 * LastSaveFlushMicroseconds reads back.
 */
#pragma once
// The main frame's services as a document frame asks for them.
#include "DocumentFrame.h"

class CMainFrame;

class CMainFrameDocumentOwner : public IDocumentFrameOwner {
public:
    explicit CMainFrameDocumentOwner(CMainFrame& frame) : m_frame(frame) {}
    HWND MainWindow() const override;
    HWND Toolbar() const override;
    HWND StatusBar() const override;
    bool IsMenuBarVisible() const override;
    void UpdateStatusBar() override;
    void SetStatusMessage(const char* text) override;
    void ShowPane(UINT id) override;
    void AddToRecent(const char* path) override;
    bool HandleEscape() override;
    void DocumentClosed() override;
    void DocumentChanged(CDocumentFrame& document, DocumentEvent event) override;
    void DocumentFileChanged(CDocumentFrame& document) override;
    int PromptSymbolLine(CDocumentFrame& document, HWND owner) override;
    void LocateFile(const char* path) override;
    CDocumentFrame* OtherDocumentFor(const char* path, const CDocumentFrame& except) const override;
    HFONT HexViewFont(COLORREF& background) const override;
    const EditorPreferences& EditorPrefs() const override;
    bool FullPathTitle() const override;
    SearchPreferences& SearchPrefs() override;
    const ILanguageSource& LanguageSource() const override;
    std::string LanguageFolder() const override;
    std::string FileFilterLines() const override;
    // Of the last document saved (kLastSaveFlushMessageName answers it).
    long long LastSaveFlushMicroseconds() const { return m_lastSaveFlushMicroseconds; }

private:
    // Being a reference, the frame must outlive this object, and the class cannot be
    // copy-assigned.
    CMainFrame& m_frame;
    // Starts at zero, so the answer is 0 before it is first set.
    long long m_lastSaveFlushMicroseconds = 0;
};
