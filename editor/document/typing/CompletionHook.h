#pragma once
// Autocompletion: the api list at a start character (ID_EDIT_AUTOCOMPLETE
// on request), and the document's longer words for the word before the
// caret (ID_EDIT_COMPLETE_WORD; as the user types with
// autocompleteword.automatic, offered only while one word fits).
#include "ViewHooks.h"

class CApiSource;

class CCompletionHook : public IViewHooks {
public:
    explicit CCompletionHook(CApiSource& source) : m_source(source) {}

    // The hook's command table (CompletionHook.cpp).
    static CommandTable<CCompletionHook, CEditorView&> Commands();
    bool OnCommand(CEditorView& view, WORD id) override;
    CommandState StateOfCommand(CEditorView& view, WORD id) override;
    // Every character the hooks before it left: a shown list follows it or
    // closes; otherwise a start character or a word character opens one.
    bool OnCharAdded(CEditorView& view, int ch) override;

private:
    // The commands: a list shown on request starts afresh.
    void OnAutoComplete(CEditorView& view);
    void OnCompleteWord(CEditorView& view);
    void StartAutoComplete(CEditorView& view);
    void StartAutoCompleteWord(CEditorView& view, bool onlyOneWord);

    CApiSource& m_source;
    bool m_wordListShowing = false;
};
