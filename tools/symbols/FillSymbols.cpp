#include "FillSymbols.h"

#include "DocumentFrame.h"
#include "ResourceText.h"

std::optional<SymbolRequest> SymbolRequestOf(const CDocumentFrame& document, const CtagsProgram& program) {
    CEditorView* view = document.GetEditor();
    if (!view || document.IsUntitled()) return std::nullopt;
    return SymbolRequest{ToWide(document.Path()), view->GetLexerName(), TagMask{}, program};
}
