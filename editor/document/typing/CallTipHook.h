#pragma once
// Call tips: typing a parameter start after a word from the api files shows
// its definition (several are marked with the arrow bytes), the parameter
// the caret is in is highlighted as the user types, and the tip closes with
// the call. ID_EDIT_CALLTIP shows it on request.
#include <string>

#include "ViewHooks.h"

class CApiSource;

class CCallTipHook : public IViewHooks {
public:
    explicit CCallTipHook(CApiSource& source) : m_source(source) {}

    // The hook's command table (CallTipHook.cpp).
    static CommandTable<CCallTipHook, CEditorView&> Commands();
    bool OnCommand(CEditorView& view, WORD id) override;
    CommandState StateOfCommand(CEditorView& view, WORD id) override;
    // Every character while a tip is shown; a parameter start or end while
    // a list is shown; a parameter start otherwise.
    bool OnCharAdded(CEditorView& view, int ch) override;

private:
    void StartCallTip(CEditorView& view);
    void ContinueCallTip(CEditorView& view);
    bool FillFunctionDefinition(CEditorView& view, sptr_t position);

    CApiSource& m_source;
    int m_braceCount = 0;
    std::string m_callTipWord;
    size_t m_callTipWordStart = 0;  // byte offset in the caret line
    std::string m_definition;
    int m_definitionCount = 0;
    sptr_t m_lastCallTipPosition = 0;
};
