#pragma once
// Indentation as the user types: Enter keeps the previous line's
// indentation (indent.maintain), or computes it from the language's
// statement and block words and characters (indent.automatic), which also
// outdent a block's end as it is typed.
#include <string>
#include <vector>

#include "ViewHooks.h"

class CIndentHook : public IViewHooks {
public:
    // Indents and leaves the character to the hooks after it (completion);
    // acts only while no call tip or list is shown.
    bool OnCharAdded(CEditorView& view, int ch) override;

private:
    enum class IndentState { None, KeywordStart, BlockStart, BlockEnd };

    void MaintainIndentation(CEditorView& view, int ch);
    void AutomaticIndentation(CEditorView& view, int ch);
    void SetLineIndentation(CEditorView& view, int line, int indent);
    int IndentOfBlock(CEditorView& view, int line);
    IndentState GetIndentState(CEditorView& view, int line);
    std::vector<std::string> GetLinePartsInStyle(CEditorView& view, int line, int style, size_t maxParts);
};
