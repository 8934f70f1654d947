#pragma once
// Braces: the brace at the caret is highlighted with its match (or as
// unmatched) as the caret moves, and ID_SEARCH_MATCH_BRACE and
// ID_SEARCH_SELECT_BRACE go or select to the matching brace (in Python, a
// colon's block end).
#include "ViewHooks.h"

class CBraceHook : public IViewHooks {
public:
    // The hook's command table (BraceHook.cpp).
    static CommandTable<CBraceHook, CEditorView&> Commands();
    bool OnCommand(CEditorView& view, WORD id) override;
    CommandState StateOfCommand(CEditorView& view, WORD id) override;
    void OnUpdateUI(CEditorView& view) override;

private:
    // ID_SEARCH_SELECT_BRACE selects to the match, the other goes to it.
    void OnMatchBrace(CEditorView& view, WORD id);
    void GoMatchingBrace(CEditorView& view, bool select);
    void HighlightBraces(CEditorView& view);
    // The brace at (or before) the caret and its opposite, -1 for none;
    // true when the caret is inside the pair.
    bool FindMatchingBracePosition(CEditorView& view, sptr_t& brace, sptr_t& opposite);
};
