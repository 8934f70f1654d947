#pragma once
// What the main frame keeps for the template pane: the pane made over
// "template.mdb" in the program folder, and its answers to it (the active
// view, the buffer it inserts through, what the macros stand for).
#include <windows.h>

#include <memory>

#include "TemplateHost.h"
#include "TemplatePane.h"

class CAppPreferences;
class CMainFrame;

class CTemplateParts : public ITemplateHost {
public:
    CTemplateParts(CMainFrame& frame, CAppPreferences& settings);

    // The second tab beside `beside`; without it the left side, position 1,
    // as the layout store expects it.
    bool CreatePane(HWND frame, HWND beside);
    CTemplatePane* Pane() const { return m_pane.get(); }

    // ITemplateHost
    CEditorView* ActiveEditorView() override;
    PackBuf* TemplateBuffer() override;
    MacroSources TemplateMacroSources() override;

private:
    CMainFrame& m_frame;
    CAppPreferences& m_settings;
    std::unique_ptr<CTemplatePane> m_pane;
};
