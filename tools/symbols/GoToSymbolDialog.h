#pragma once
// The go-to-symbol dialog (IDD_GOTO_SYMBOL): the document's symbols in a table of
// name, scope and line; typing a name's beginning selects the first match.
// Ctags runs on a worker: the dialog shows at once, says that it reads,
// can be cancelled meanwhile, and says what went wrong when ctags fails.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "ControlWrappers.h"
#include "CtagsRunner.h"
#include "Dialog.h"
#include "FillSymbols.h"
#include "SymbolJobs.h"
#include "TagRecord.h"
#include "resource.h"

class CDocumentFrame;

class CGoToSymbolDialog : public CMsgDialog, public TagSink {
public:
    // Symbols come from ctags over the document's file, run by jobs (its
    // own workers when null), or, when filler is set, from it.
    using Filler = std::function<void(TagSink& sink)>;
    CGoToSymbolDialog(const CDocumentFrame* document, CSymbolJobs* jobs, CtagsProgram program = {});
    ~CGoToSymbolDialog() override;
    void SetFiller(Filler filler) { m_filler = std::move(filler); }

    // The images of the symbols' kinds in the list (not owned); none without.
    void SetImages(HIMAGELIST images) { m_images = images; }

    // Modal over owner: the chosen symbol's line, or -1 for Cancel.
    static int Prompt(HWND owner, const CDocumentFrame& document, CSymbolJobs* jobs, const CtagsProgram& program,
                      HIMAGELIST images);

    int GetSelectedLine() const { return m_line; }
    void AddTag(int kind, const TagRecord& record) override;

    TW_BEGIN_MSG_MAP(CGoToSymbolDialog)
        TW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        TW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        TW_MESSAGE_HANDLER(m_parsedMessage, OnParsed)
        TW_COMMAND_HANDLER(IDC_GOTO_SYMBOL_NAME, EN_CHANGE, OnNameChange)
        TW_NOTIFY_HANDLER(IDC_GOTO_SYMBOL_LIST, NM_DBLCLK, OnDoubleClick)
        TW_COMMAND_ID_HANDLER(IDOK, OnOk)
        TW_COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    TW_END_MSG_MAP()

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnParsed(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnNameChange(WORD, WORD, HWND, bool&);
    LRESULT OnDoubleClick(int, NMHDR*, bool&);
    LRESULT OnOk(WORD, WORD, HWND, bool&);
    LRESULT OnCancel(WORD, WORD, HWND, bool&);
    void StartReading();
    void SelectTyped();
    void Choose();
    void SetStatus(const std::string& text);
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    const CDocumentFrame* m_document;
    std::unique_ptr<CSymbolJobs> m_ownJobs;
    CSymbolJobs* m_jobs;
    UINT m_parsedMessage;
    unsigned m_jobId = 0;
    CtagsProgram m_program;
    HIMAGELIST m_images = nullptr;
    Filler m_filler;
    ListViewControl m_list;
    HWND m_edit = nullptr;
    int m_line = -1;
    // Distances of the list, the buttons and the status line to the right and bottom edges.
    SIZE m_listMargin{}, m_okMargin{}, m_cancelMargin{}, m_statusMargin{};
};

// What the user is told of a ctags run that did not go well; "" when it went well.
std::string CtagsFailureText(const SymbolResult& result, const CtagsProgram& program);
