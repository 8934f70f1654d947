/*
 * Maps each View menu display toggle to its view option bit and to the preference a new view
 * starts from. It also looks up a command's entry and builds a new view's starting bits from the
 * preferences.
 */
#include "DisplayOptions.h"

#include "resource.h"

const DisplayOption kDisplayOptions[6] = {
    {ID_VIEW_HIGHLIGHT, kViewHighlight, &EditorPreferences::syntaxHighlight},
    {ID_VIEW_WRAP, kViewWrap, &EditorPreferences::wrap},
    {ID_VIEW_LINE_NUMBERS, kViewLineNumbers, &EditorPreferences::lineNumbers},
    {ID_VIEW_WHITESPACE, kViewWhiteSpace, &EditorPreferences::whiteSpace},
    {ID_VIEW_LINE_ENDS, kViewLineEnds, &EditorPreferences::lineEnds},
    {ID_VIEW_INDENT_GUIDES, kViewIndentGuides, &EditorPreferences::indentGuides},
};

const DisplayOption* DisplayOptionOfCommand(WORD command) {
    for (const DisplayOption& option : kDisplayOptions)
        if (option.command == command) return &option;
    return nullptr;
}

uint32_t ViewOptionsOf(const EditorPreferences& preferences) {
    uint32_t options = 0;
    for (const DisplayOption& option : kDisplayOptions)
        if (preferences.*option.preference) options |= option.viewBit;
    return options;
}
