// The document window's command table, and which commands a document or its
// views carry out at all.
#include "DocumentFrame.h"

#include "BraceHook.h"
#include "CallTipHook.h"
#include "CompletionHook.h"
#include "HexView.h"

CommandTable<CDocumentFrame> CDocumentFrame::Commands() {
    using D = CDocumentFrame;
    static const CommandRow<CDocumentFrame> kCommands[] = {
        {ID_FILE_CLOSE, &D::OnCloseCommand},
        {ID_FILE_SAVE, &D::OnSaveCommand, &D::IsModified},
        {ID_FILE_SAVE_AS, &D::OnSaveAsCommand},
        {ID_FILE_RELOAD, &D::OnReloadCommand, &D::IsModified},
        {ID_EDIT_COPY_FILENAME, ID_EDIT_COPY_PATH, &D::OnCopyPathPart},
        {ID_DOC_READONLY, &D::OnToggleReadOnly},
        {ID_DOC_CLEAR_READONLY, &D::OnToggleFileReadOnly, &D::IsFileReadOnly},
        {ID_TOOLS_LOCATE_FILE, &D::OnLocateFile},
        {ID_TOOLS_OPEN_DEFAULT, &D::OnOpenWithDefaultProgram},
    };
    return kCommands;
}

// The views' hooks are the ones the editor document view gives its view.
bool CDocumentFrame::IsDocumentCommand(WORD id) {
    return HoldsCommand(Commands(), id) || HoldsCommand(CEditorView::Commands(), id) ||
           HoldsCommand(CSearchHooks::Commands(), id) || HoldsCommand(CBraceHook::Commands(), id) ||
           HoldsCommand(CCallTipHook::Commands(), id) || HoldsCommand(CCompletionHook::Commands(), id) ||
           HoldsCommand(CHexView::Commands(), id);
}
