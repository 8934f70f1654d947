// Applying a language to the view: lexer, keyword sets, styles,
// indentation, margins, fold markers and the other display properties, all
// read from the property store.
#include <cstdlib>

#include "EditorView.h"
#include "FoldSymbols.h"
#include "HexColour.h"
#include "LanguageTable.h"
#include "PathParts.h"
#include "PropertySets.h"
#include "StyleSpec.h"

namespace {

// Passed to the lexer as they stand (no expansion), in this order.
const char* const kLexerProperties[] = {
    "asp.default.language",
    "fold",
    "fold.at.else",
    "fold.comment",
    "fold.comment.yaml",
    "fold.compact",
    "fold.directive",
    "fold.html",
    "fold.html.preprocessor",
    "fold.perl.package",
    "fold.perl.pod",
    "fold.preprocessor",
    "fold.quotes.python",
    "fold.sql.only.begin",
    "fold.verilog.flags",
    "html.tags.case.sensitive",
    "lexer.caml.magic",
    "lexer.cpp.allow.dollars",
    "lexer.d.fold.at.else",
    "lexer.metapost.comment.process",
    "lexer.metapost.interface.default",
    "lexer.sql.backticks.identifier",
    "lexer.tex.auto.if",
    "lexer.tex.comment.process",
    "lexer.tex.interface.default",
    "lexer.tex.use.keywords",
    "nsis.ignorecase",
    "nsis.uservars",
    "ps.level",
    "ps.tokenize",
    "sql.backslash.escapes",
    "styling.within.preprocessor",
    "tab.timmy.whinge.level",
};

// Builds the key for one style of one language. For example, ("cpp", 5) gives "style.cpp.5", and
// ("*", 5) gives "style.*.5". ApplyStyles applies "*" before the lexer's own name, so the lexer's
// values win.
std::string StyleKey(const std::string& name, int style) { return "style." + name + "." + std::to_string(style); }

// The name after the last '\', or the whole path when it has none.
std::string FileNameOf(const char* path) {
    std::string name = GetPathPart(path, PathPart::Name);
    return name.empty() ? std::string(path) : name;
}

// A "#RRGGBB" property turns a colour on; an empty one turns it off again,
// so that no colour of an earlier language stays.
void SendOptionalColour(const CEditingComponent& component, unsigned int message, const std::string& text) {
    // A non-empty value goes through ColourFromString with wParam 1 so that the colour is used.
    if (text.empty())
        component.Send(message, 0, 0);
    else
        component.Send(message, 1, static_cast<sptr_t>(ColourFromString(text)));
}

}  // namespace

// When there is no language source, or it has no property sets, this falls back to one static
// empty set shared by every view. Callers always get a reference, and writes such as ApplyStyles'
// Set land in that shared set.
CPropertySets& CEditorView::PropertyStore() const {
    static CPropertySets s_empty;
    CPropertySets* sets = m_languageSource ? m_languageSource->PropertySets() : nullptr;
    return sets ? *sets : s_empty;
}

// This returns a copy: the source's settings, or default-constructed ones when there is no source.
LanguageDisplaySettings CEditorView::DisplaySettings() const {
    return m_languageSource ? m_languageSource->DisplaySettings() : LanguageDisplaySettings();
}

// Reads the lexer of m_languageIndex, so it follows the language stored by the last ApplyLanguage.
std::string CEditorView::GetLexerName() const { return PropertyStore().GetLanguage(m_languageIndex).lexer; }

// Returns true on every path. When no component is attached, nothing is applied and the index is
// not stored.
bool CEditorView::ApplyLanguage(int index, const char* fileName) {
    if (!m_component.IsAttached()) return true;
    CPropertySets& sets = PropertyStore();
    const CPropertySet& props = sets.Main();
    const LanguageDisplaySettings settings = DisplaySettings();
    // The index is stored before ReadTypingSettings runs, because that method reads the lexer name
    // through GetLexerName and this index.
    m_languageIndex = index;
    const LanguageEntry& entry = sets.GetLanguage(index);
    // With no file name, the name comes from the language's extension, so per-file keys still find
    // a match.
    const std::string file = fileName ? std::string(fileName) : LookupNameForExtension(entry.extension);
    const std::string lexer = entry.lexer;
    const bool highlight = HasOption(kViewHighlight);

    // Properties and keywords belong to the lexer object: it comes first.
    if (highlight) {
        m_component.SetLexer(lexer);
        m_lexerId = static_cast<int>(Send(SCI_GETLEXER));
        // Sends keyword sets 0 to 8 from the keys "keywords.", then "keywords2." to "keywords9.".
        // For example, n = 2 reads "keywords2." for this file into set 1.
        for (int n = 1; n <= 9; ++n) {
            const std::string key = n == 1 ? "keywords." : "keywords" + std::to_string(n) + ".";
            const std::string words = props.GetExpanded(key, file);
            Send(SCI_SETKEYWORDS, static_cast<uptr_t>(n - 1), reinterpret_cast<sptr_t>(words.c_str()));
        }
    }
    // The api files themselves are read by the typing aids.
    m_apiValue = props.GetExpanded("api.", file);
    ApplyIndentSettings(file);
    Send(SCI_CALLTIPUSESTYLE, STYLE_DEFAULT);
    ReadTypingSettings(file);
    // Every listed property is sent for each language, so a value set by an earlier language is
    // overwritten.
    for (const char* name : kLexerProperties)
        Send(SCI_SETPROPERTY, reinterpret_cast<uptr_t>(name), reinterpret_cast<sptr_t>(props.Get(name).c_str()));

    // Read before ApplyStyles, because ApplyStyle sends this character set to every style it
    // touches. The default is 1.
    m_characterSet = props.GetInt("character.set", 1);
    Send(SCI_SETCARETFORE, 0);
    Send(SCI_SETMOUSEDWELLTIME, static_cast<uptr_t>(props.GetInt("dwell.period", 10000000)));
    ApplyDisplayProperties(settings);
    ApplyStyles(lexer);

    Send(SCI_SETPRINTMAGNIFICATION, static_cast<uptr_t>(props.GetInt("print.magnification", 0)));
    Send(SCI_SETPRINTCOLOURMODE, static_cast<uptr_t>(props.GetInt("print.colour.mode", 0)));
    Send(SCI_SETMARGINLEFT, 0, props.GetInt("blank.margin.left", 1));
    Send(SCI_SETMARGINRIGHT, 0, props.GetInt("blank.margin.right", 1));
    Send(SCI_SETFOLDFLAGS, static_cast<uptr_t>(props.GetInt("fold.flags", 0)));

    // Only fold-level changes are reported as modifications.
    Send(SCI_SETMODEVENTMASK, SC_MOD_CHANGEFOLD);
    Send(SCI_SETMARGINTYPEN, kFoldMargin, SC_MARGIN_SYMBOL);
    // Both margins are 12 pixels wide. Only the fold margin is set to symbols and given the folder
    // mask, so only fold markers draw there.
    Send(SCI_SETMARGINWIDTHN, kBookmarkMargin, 12);
    Send(SCI_SETMARGINWIDTHN, kFoldMargin, 12);
    Send(SCI_SETMARGINMASKN, kFoldMargin, static_cast<sptr_t>(SC_MASK_FOLDERS));
    Send(SCI_SETMARGINSENSITIVEN, kFoldMargin, 1);
    // The fold marker shapes depend on "fold.symbols", which defaults to 0.
    DefineFoldMarkers(m_component, props.GetInt("fold.symbols", 0));

    Send(SCI_SETSCROLLWIDTH, static_cast<uptr_t>(props.GetInt("horizontal.scroll.width", 2000)));
    Send(SCI_SETHSCROLLBAR, static_cast<uptr_t>(props.GetInt("horizontal.scrollbar", 1)));
    Send(SCI_SETENDATLASTLINE, static_cast<uptr_t>(props.GetInt("end.at.last.line", 1)));
    Send(SCI_SETCARETSTICKY, static_cast<uptr_t>(props.GetInt("caret.sticky", 0)));

    // PrepareContextMenu tests this marker's bit on the caret line to choose the bookmark menu
    // text.
    Send(SCI_MARKERSETFORE, kBookmarkMarker, 0);
    Send(SCI_MARKERSETBACK, kBookmarkMarker, 0xFFFF00);
    Send(SCI_MARKERDEFINE, kBookmarkMarker, SC_MARK_CIRCLE);
    Send(SCI_SETMARGINSENSITIVEN, kBookmarkMargin, 1);

    m_typing.indentAutomatic = props.GetInt("indent.automatic", 0) != 0;
    // The key holds the lexer's name. For example, lexer "cpp" reads "braces.cpp.style", and an
    // unset key gives 0.
    m_bracesStyle = props.GetInt("braces." + lexer + ".style", 0);

    Send(SCI_AUTOCSETCANCELATSTART, 0);
    Send(SCI_AUTOCSETDROPRESTOFWORD, 0);
    // Word characters are reset first. A language without "word.characters." then gets the
    // defaults, not those of the previous language, and the typing aids get the matching default
    // list.
    Send(SCI_SETCHARSDEFAULT);
    const std::string wordCharacters = props.GetExpanded("word.characters.", file);
    if (!wordCharacters.empty()) {
        Send(SCI_SETWORDCHARS, 0, reinterpret_cast<sptr_t>(wordCharacters.c_str()));
        m_typing.wordCharacters = wordCharacters;
    } else {
        m_typing.wordCharacters = kDefaultWordCharacters;
    }
    // wParam 1 turns on the given selection colours, which are taken from the system's highlight
    // colours.
    Send(SCI_SETSELFORE, 1, static_cast<sptr_t>(::GetSysColor(COLOR_HIGHLIGHTTEXT)));
    Send(SCI_SETSELBACK, 1, static_cast<sptr_t>(::GetSysColor(COLOR_HIGHLIGHT)));

    // Without highlighting, no lexer or keywords were set above. Any lexer is removed here, after
    // everything else, and every style is reset to the default.
    if (!highlight) {
        Send(SCI_SETILEXER, 0, 0);
        Send(SCI_STYLECLEARALL);
    }
    return true;
}

// Caret line, edge, fold margin, drawing and white-space colours.
void CEditorView::ApplyDisplayProperties(const LanguageDisplaySettings& settings) {
    const CPropertySet& props = PropertyStore().Main();
    const EditorPreferences& editor = settings.editor;
    // The caret line's alpha is the configured transparency when transparency is on, otherwise no
    // alpha.
    if (editor.highlightLine) {
        Send(SCI_SETCARETLINEVISIBLE, 1);
        Send(SCI_SETCARETLINEBACK, static_cast<uptr_t>(editor.highlightColour));
        Send(SCI_SETCARETLINEBACKALPHA,
             editor.transparentLine ? static_cast<uptr_t>(editor.lineTransparency) : SC_ALPHA_NOALPHA);
    } else {
        Send(SCI_SETCARETLINEVISIBLE, 0);
    }
    // With the edge on, the column is marked either by a line or by a background colour past it,
    // as edgeAsLine chooses.
    if (editor.showEdge) {
        Send(SCI_SETEDGECOLUMN, static_cast<uptr_t>(editor.edgeColumn));
        Send(SCI_SETEDGEMODE, editor.edgeAsLine ? EDGE_LINE : EDGE_BACKGROUND);
        Send(SCI_SETEDGECOLOUR, static_cast<uptr_t>(editor.edgeColour));
    } else {
        Send(SCI_SETEDGEMODE, EDGE_NONE);
    }
    SendOptionalColour(m_component, SCI_SETFOLDMARGINCOLOUR, props.Get("fold.margin.colour"));
    SendOptionalColour(m_component, SCI_SETFOLDMARGINHICOLOUR, props.Get("fold.margin.highlight.colour"));
    Send(SCI_SETBUFFEREDDRAW, static_cast<uptr_t>(props.GetInt("buffered.draw", 1)));
    // The component's two-phase switch became the phases setting.
    Send(SCI_SETPHASESDRAW, props.GetInt("two.phase.draw", 1) ? SC_PHASES_TWO : SC_PHASES_ONE);
    Send(SCI_SETLAYOUTCACHE, static_cast<uptr_t>(props.GetInt("cache.layout", 1)));
    SendOptionalColour(m_component, SCI_SETWHITESPACEFORE, props.Get("whitespace.fore"));
    SendOptionalColour(m_component, SCI_SETWHITESPACEBACK, props.Get("whitespace.back"));
}

// Uses atoi, so an empty or non-numeric "indent.maintain." turns the setting off, and an empty
// "statement.lookback." gives a lookback of 0.
void CEditorView::ReadTypingSettings(const std::string& file) {
    const CPropertySet& props = PropertyStore().Main();
    m_typing.indentOpening = props.GetInt("indent.opening", 0) != 0;
    m_typing.indentClosing = props.GetInt("indent.closing", 0) != 0;
    m_typing.indentMaintain = std::atoi(props.GetExpanded("indent.maintain.", file).c_str()) != 0;
    m_typing.statementLookback = std::atoi(props.GetExpanded("statement.lookback.", file).c_str());
    m_typing.statementIndent = ParseStyleWords(props.GetExpanded("statement.indent.", file));
    m_typing.statementEnd = ParseStyleWords(props.GetExpanded("statement.end.", file));
    m_typing.blockStart = ParseStyleWords(props.GetExpanded("block.start.", file));
    m_typing.blockEnd = ParseStyleWords(props.GetExpanded("block.end.", file));

    // The lexer name depends on m_languageIndex, which ApplyLanguage has already set to the new
    // language.
    const std::string lexer = GetLexerName();
    m_typing.callTip = ReadCallTipSettings(props, lexer);
    m_typing.autoComplete = ReadAutoCompleteSettings(props, lexer);
    m_typing.autoCompleteWords = props.GetInt("autocompleteword.automatic", 0) != 0;
    const std::string closeTags = props.GetExpanded("xml.auto.close.tags", file);
    // Any value other than empty or "0" turns on closing of XML tags, for example "1" or "yes".
    m_typing.closeXmlTags = !closeTags.empty() && closeTags != "0";
    // Pushes the autocompletion fill-up characters, case mode and single-choice behaviour just
    // read into the component.
    Send(SCI_AUTOCSETFILLUPS, 0, reinterpret_cast<sptr_t>(m_typing.autoComplete.fillups.c_str()));
    Send(SCI_AUTOCSETIGNORECASE, m_typing.autoComplete.ignoreCase ? 1 : 0);
    Send(SCI_AUTOCSETCHOOSESINGLE, static_cast<uptr_t>(m_typing.autoComplete.chooseSingle));
}

// When the preferences do not defer to the properties, tabs or spaces and both sizes come from the
// preferences alone, and no property is read.
void CEditorView::ApplyIndentSettings(const std::string& file) {
    const CPropertySet& props = PropertyStore().Main();
    const EditorPreferences settings = DisplaySettings().editor;
    if (settings.indentFrom != IndentFrom::Properties) {
        Send(SCI_SETUSETABS, settings.indentFrom == IndentFrom::Spaces ? 0 : 1);
        Send(SCI_SETTABWIDTH, settings.tabSize);
        Send(SCI_SETINDENT, settings.indentSize);
        return;
    }
    const std::string useTabs = props.GetExpanded("use.tabs.", file);
    // The per-file key is tried first, then the global "use.tabs". When neither is set the result
    // is 1, so tabs are used.
    const int tabs = useTabs.empty() ? props.GetInt("use.tabs", 1) : std::atoi(useTabs.c_str());
    Send(SCI_SETUSETABS, static_cast<uptr_t>(tabs));
    const std::string tabSize = props.GetExpanded("tab.size.", file);
    // With no per-file tab size and a preference of 0, the tab width is left as the component
    // already has it.
    if (!tabSize.empty())
        Send(SCI_SETTABWIDTH, static_cast<uptr_t>(std::atoi(tabSize.c_str())));
    else if (settings.tabSize != 0)
        Send(SCI_SETTABWIDTH, settings.tabSize);
    const std::string indentSize = props.GetExpanded("indent.size.", file);
    Send(SCI_SETINDENT, indentSize.empty() ? settings.indentSize : static_cast<uptr_t>(std::atoi(indentSize.c_str())));
}

// The order matters. The default style is reset, then the font scheme and the lexer's style 32 are
// set on it. STYLECLEARALL then copies that default to every style. Last come the "*" styles and
// the lexer's own, each changing only what its spec names.
void CEditorView::ApplyStyles(const std::string& lexer) {
    CPropertySet& props = PropertyStore().Main();
    Send(SCI_STYLERESETDEFAULT);
    // The font scheme is the base of every style; the exporters read it back
    // from the store.
    const std::string scheme = DisplaySettings().fontScheme;
    ApplyStyle(STYLE_DEFAULT, CStyleSpec(scheme.c_str()));
    // The scheme is stored as "style.*.32". ApplyStylesFor skips STYLE_DEFAULT, so this key is
    // only read back by the exporters.
    props.Set("style.*.32", scheme);
    ApplyStyle(STYLE_DEFAULT, CStyleSpec(props.GetExpanded(StyleKey(lexer, STYLE_DEFAULT), "").c_str()));
    Send(SCI_STYLECLEARALL);
    ApplyStylesFor("*");
    ApplyStylesFor(lexer);
}

void CEditorView::ApplyStylesFor(const std::string& name) {
    const CPropertySet& props = PropertyStore().Main();
    // Runs from style 0 to STYLE_MAX, skipping STYLE_DEFAULT, which ApplyStyles has already set
    // and copied to all styles.
    for (int style = 0; style <= STYLE_MAX; ++style) {
        if (style == STYLE_DEFAULT) continue;
        ApplyStyle(style, CStyleSpec(props.GetExpanded(StyleKey(name, style), "").c_str()));
    }
}

// Sends only the attributes whose bit is in the spec's mask, so unset attributes keep what
// STYLECLEARALL copied. The character set is always sent.
void CEditorView::ApplyStyle(int style, const CStyleSpec& spec) {
    const uptr_t s = static_cast<uptr_t>(style);
    if (spec.mask & CStyleSpec::kItalics) Send(SCI_STYLESETITALIC, s, spec.italics);
    if (spec.mask & CStyleSpec::kBold) Send(SCI_STYLESETBOLD, s, spec.bold);
    if (spec.mask & CStyleSpec::kFace) Send(SCI_STYLESETFONT, s, reinterpret_cast<sptr_t>(spec.face.c_str()));
    if (spec.mask & CStyleSpec::kFore) Send(SCI_STYLESETFORE, s, static_cast<sptr_t>(spec.ForeColour()));
    if (spec.mask & CStyleSpec::kBack) Send(SCI_STYLESETBACK, s, static_cast<sptr_t>(spec.BackColour()));
    if (spec.mask & CStyleSpec::kSize) Send(SCI_STYLESETSIZE, s, spec.size);
    if (spec.mask & CStyleSpec::kEolFilled) Send(SCI_STYLESETEOLFILLED, s, spec.eolfilled);
    if (spec.mask & CStyleSpec::kUnderlined) Send(SCI_STYLESETUNDERLINE, s, spec.underlined);
    if (spec.mask & CStyleSpec::kCase) Send(SCI_STYLESETCASE, s, spec.caseMode);
    if (spec.mask & CStyleSpec::kVisible) Send(SCI_STYLESETVISIBLE, s, spec.visible);
    if (spec.mask & CStyleSpec::kChangeable) Send(SCI_STYLESETCHANGEABLE, s, spec.changeable);
    Send(SCI_STYLESETCHARACTERSET, s, m_characterSet);
}

// A null path changes nothing. Otherwise the store picks the language for the path and only the
// file's name is passed on.
void CEditorView::ApplyLanguageForFile(const char* path) {
    if (!path) return;
    ApplyLanguage(PropertyStore().LexerForFile(path), FileNameOf(path).c_str());
}

// Fold levels are about to be cleared: no line may stay hidden under a
// header that is gone.
void CEditorView::ShowAllLines() {
    // Shows every line, then expands each collapsed header, so no header is left collapsed above
    // lines that are shown.
    const sptr_t last = Send(SCI_GETLINECOUNT) - 1;
    Send(SCI_SHOWLINES, 0, last);
    ExpandCollapsedHeaders(0, last);
    SettleFoldChanges();
}

void CEditorView::SetLanguage(int index) {
    if (!m_component.IsAttached()) return;
    // Lines are shown before the old styles and fold levels are cleared. The whole text is then
    // styled again with the new lexer.
    ShowAllLines();
    Send(SCI_CLEARDOCUMENTSTYLE);
    ApplyLanguage(index, nullptr);
    UpdateLineNumberWidth(false);
    Send(SCI_COLOURISE, 0, -1);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

// Turning highlighting on runs the whole SetLanguage for the current index. Turning it off removes
// the lexer first, so that the COLOURISE below applies no lexer.
void CEditorView::SetHighlighting(bool on) {
    if (!m_component.IsAttached()) return;
    if (on) {
        SetLanguage(m_languageIndex);
        return;
    }
    Send(SCI_SETILEXER, 0, 0);
    ShowAllLines();
    Send(SCI_CLEARDOCUMENTSTYLE);
    Send(SCI_COLOURISE, 0, -1);
    Send(SCI_STYLECLEARALL);
}

// Only the styles are applied again. The lexer, keywords and properties stay, and the whole text
// is styled again.
void CEditorView::Restyle() {
    if (!m_component.IsAttached()) return;
    ApplyStyles(GetLexerName());
    Send(SCI_COLOURISE, 0, -1);
    ::InvalidateRect(m_window, nullptr, TRUE);
}
