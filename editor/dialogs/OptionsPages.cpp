/*
 * Lists the option pages with the command that opens the dialog on each, picks the starting page
 * for a command, and runs the dialog. ShowOptions builds one page per table entry over a single
 * shared OptionsContext. It keeps ownership of the pages and hands the dialog plain pointers. Once
 * the dialog ends, it restyles the documents if the context's EditorSettingsChanged flag is set.
 */
#include "OptionsPages.h"

#include "ColoursPage.h"
#include "EditorPage.h"
#include "FavoritesPage.h"
#include "FontPage.h"
#include "GeneralPage.h"
#include "KeyboardPage.h"
#include "OptionsDialog.h"
#include "ToolsPage.h"
#include "UpdatePage.h"
#include "VariablesPage.h"
#include "resource.h"

namespace {

// One instance per page type gives the table a plain function pointer that builds that page over
// the shared context.
template <class Page>
std::unique_ptr<COptionsPage> MakePage(OptionsContext& context) {
    return std::make_unique<Page>(context);
}

}  // namespace

const std::vector<OptionsPageKind>& OptionsPageKinds() {
    static const std::vector<OptionsPageKind> kinds = {
        {ID_OPTIONS_GENERAL, MakePage<CGeneralPage>},
        {0, MakePage<CEditorPage>},
        {ID_OPTIONS_FONTS, MakePage<CFontPage>},
        {0, MakePage<CColoursPage>},
        {ID_OPTIONS_KEYS, MakePage<CKeyboardPage>},
        {ID_OPTIONS_FAVORITES, MakePage<CFavoritesPage>},
        {0, MakePage<CVariablesPage>},
        {ID_OPTIONS_TOOLS, MakePage<CToolsPage>},
        {0, MakePage<CUpdatePage>},
    };
    return kinds;
}

// The first entry whose command matches wins. Otherwise the answer is the index of the
// ID_OPTIONS_GENERAL entry, 0 here. For example, ID_OPTIONS_FONTS answers 2 and an unknown command
// answers 0.
size_t InitialOptionsPage(const std::vector<OptionsPageKind>& kinds, UINT commandId) {
    size_t general = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].openingCommand == commandId) return i;
        if (kinds[i].openingCommand == ID_OPTIONS_GENERAL) general = i;
    }
    return general;
}

INT_PTR ShowOptions(UINT commandId, Preferences& preferences, CSettingsStore& store, IOptionsHost& host) {
    OptionsContext context{preferences, store, host};
    const std::vector<OptionsPageKind>& kinds = OptionsPageKinds();
    std::vector<std::unique_ptr<COptionsPage>> pages;
    std::vector<COptionsPage*> list;
    for (const OptionsPageKind& kind : kinds) {
        pages.push_back(kind.create(context));
        list.push_back(pages.back().get());
    }
    COptionsDialog dialog(list, InitialOptionsPage(kinds, commandId));
    // Cleared before the run so that only this session's Applies cause a restyle.
    context.EditorSettingsChanged = false;
    const INT_PTR result = dialog.Run(::GetActiveWindow());
    // Also after Cancel: an earlier Apply stored settings the documents
    // should show.
    if (context.EditorSettingsChanged) host.RestyleDocuments();
    return result;
}
