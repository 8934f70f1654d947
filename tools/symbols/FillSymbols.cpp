/*
 * Builds what a ctags run needs from a document, copying its path and lexer, and the text shown
 * when ctags cannot start.
 */
#include "FillSymbols.h"

#include "DocumentFrame.h"
#include "ResourceText.h"
#include "SettingsWriteFailure.h"
#include "resource.h"

std::string CtagsStartFailureText(const CtagsProgram& program, const Failure& failure) {
    return FormatText(IDS_CTAGS_START_FAILED, {ToAnsi(program.command), SystemReason(failure.error)});
}

std::optional<SymbolRequest> SymbolRequestOf(const CDocumentFrame& document, const CtagsProgram& program) {
    CEditorView* view = document.GetEditor();
    // An untitled document has no file for ctags to read.
    if (!view || document.IsUntitled()) return std::nullopt;
    return SymbolRequest{ToWide(document.Path()), view->GetLexerName(), TagMask{}, program};
}
