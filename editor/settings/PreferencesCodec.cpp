/*
 * Converts the ini's values into Preferences and back. The two masks are packed and unpacked
 * through tables of pointer-to-member pairs: one bit for each switch, and a two-bit field for each
 * four-way choice. On read, bits outside kEditorBits and kSearchBits are set aside in
 * otherEditorBits and otherSearchBits, and on write they are merged back. ReadPreferences reads
 * everything at start, clamps numbers to their ranges and keeps the struct's defaults for missing
 * keys. The multi-key writers try every key and report through FirstFailure.
 */
#include "PreferencesCodec.h"


#include "DbcsText.h"
#include "IniKeys.h"

namespace {

// "EditorMask": one bit for each switch, two for each choice of four.
template <class Part>
struct MaskFlag {
    // Picks the part of Preferences the flag belongs to; field then picks the bool within that
    // part, so one table type serves every part.
    Part Preferences::*part;
    bool Part::*field;
    uint32_t bit;
};
const MaskFlag<WindowPreferences> kWindowFlags[] = {
    {&Preferences::window, &WindowPreferences::multipleInstances, 0x1},
    {&Preferences::window, &WindowPreferences::openMaximized, 0x2},
    {&Preferences::window, &WindowPreferences::fullPathTitle, 0x4},
    {&Preferences::window, &WindowPreferences::newDocumentAtStart, 0x8},
    {&Preferences::window, &WindowPreferences::tabsAtBottom, 0x10},
    {&Preferences::window, &WindowPreferences::hideTabs, 0x20},
    {&Preferences::window, &WindowPreferences::closeFindDialogs, 0x100},
};
const MaskFlag<EditorPreferences> kEditorFlags[] = {
    {&Preferences::editor, &EditorPreferences::syntaxHighlight, 0x200},
    {&Preferences::editor, &EditorPreferences::wrap, 0x400},
    {&Preferences::editor, &EditorPreferences::lineNumbers, 0x800},
    {&Preferences::editor, &EditorPreferences::whiteSpace, 0x1000},
    {&Preferences::editor, &EditorPreferences::lineEnds, 0x2000},
    {&Preferences::editor, &EditorPreferences::indentGuides, 0x4000},
    {&Preferences::editor, &EditorPreferences::highlightLine, 0x8000},
    {&Preferences::editor, &EditorPreferences::showEdge, 0x10000},
    {&Preferences::editor, &EditorPreferences::edgeAsLine, 0x20000},
    {&Preferences::editor, &EditorPreferences::transparentLine, 0x100000},
};
const MaskFlag<UpdatePreferences> kUpdateFlags[] = {
    {&Preferences::update, &UpdatePreferences::checkAtStart, 0x200000},
};
// Each choice enum has four values and takes two bits: ClientDoubleClick::NewDocument (1) becomes
// 0x40, and IndentFrom::Tabs (2) becomes 0x80000.
constexpr int kDoubleClickShift = 6;  // bits 6-7
constexpr int kIndentShift = 18;      // bits 18-19: 1 spaces, 2 tabs, 3 both
constexpr uint32_t kTwoBits = 0x3;
// Every bit an option above stands for.
constexpr uint32_t kEditorBits = 0x3FFFFF;

// "SearchMask".
const MaskFlag<SearchPreferences> kSearchFlags[] = {
    {&Preferences::search, &SearchPreferences::wholeWord, 0x1},
    {&Preferences::search, &SearchPreferences::matchCase, 0x2},
    {&Preferences::search, &SearchPreferences::regex, 0x4},
    {&Preferences::search, &SearchPreferences::down, 0x8},
    {&Preferences::search, &SearchPreferences::backslashEscapes, 0x10},
    {&Preferences::search, &SearchPreferences::wrap, 0x20},
    {&Preferences::search, &SearchPreferences::subfolders, 0x80},
    {&Preferences::search, &SearchPreferences::secondPane, 0x400},
};
// ReplaceScope's four values, Unknown included, fill bits 8-9 (0x300), so a stored 3 reads as
// Unknown and is written back unchanged.
constexpr int kScopeShift = 8;  // bits 8-9
// Every bit an option above stands for; 0x40 was a replacement pending,
// which a start never reads.
constexpr uint32_t kSearchBits = 0x7BF;

template <class Part, size_t N>
void EncodeFlags(const MaskFlag<Part> (&flags)[N], const Preferences& preferences, uint32_t& mask) {
    // This only sets bits; the caller starts the mask with the known bits cleared, so a false
    // option leaves its bit at 0.
    for (const MaskFlag<Part>& flag : flags)
        if (preferences.*flag.part.*flag.field) mask |= flag.bit;
}

template <class Part, size_t N>
void DecodeFlags(const MaskFlag<Part> (&flags)[N], uint32_t mask, Preferences& preferences) {
    // Every listed bit is read whether it is set or not, so each bool is overwritten rather than
    // left at its default.
    for (const MaskFlag<Part>& flag : flags) preferences.*flag.part.*flag.field = (mask & flag.bit) != 0;
}

template <class Choice>
uint32_t ChoiceBits(Choice choice, int shift) {
    // Masked to two bits, so a value cannot spill into the neighbouring options.
    return (static_cast<uint32_t>(choice) & kTwoBits) << shift;
}

template <class Choice>
Choice ChoiceOf(uint32_t mask, int shift) {
    // Every two-bit value is one of the enum's four enumerators, so any stored mask decodes to a
    // valid choice.
    return static_cast<Choice>((mask >> shift) & kTwoBits);
}

// The search texts as the dialogs keep them: 255 bytes, whole characters.
std::string SearchText(const CSettingsStore& store, const char* key) {
    const std::string text = store.ReadString(ini::kSearch, key, "");
    return text.substr(0, FitCharacters(text.c_str(), 255));
}

}  // namespace

uint32_t EncodeEditorMask(const Preferences& preferences) {
    // The known bits are cleared from the kept ones first, so only the options below decide them.
    // For example, otherEditorBits 0x400000 with only lineNumbers set gives 0x400800.
    uint32_t mask = preferences.otherEditorBits & ~kEditorBits;
    EncodeFlags(kWindowFlags, preferences, mask);
    EncodeFlags(kEditorFlags, preferences, mask);
    EncodeFlags(kUpdateFlags, preferences, mask);
    mask |= ChoiceBits(preferences.window.clientDoubleClick, kDoubleClickShift);
    mask |= ChoiceBits(preferences.editor.indentFrom, kIndentShift);
    return mask;
}

void DecodeEditorMask(uint32_t mask, Preferences& preferences) {
    DecodeFlags(kWindowFlags, mask, preferences);
    DecodeFlags(kEditorFlags, mask, preferences);
    DecodeFlags(kUpdateFlags, mask, preferences);
    preferences.window.clientDoubleClick = ChoiceOf<ClientDoubleClick>(mask, kDoubleClickShift);
    preferences.editor.indentFrom = ChoiceOf<IndentFrom>(mask, kIndentShift);
    // Bits outside kEditorBits are kept here for EncodeEditorMask to write back.
    preferences.otherEditorBits = mask & ~kEditorBits;
}

uint32_t EncodeSearchMask(const Preferences& preferences) {
    // This works as the editor mask does: a stored 0x40 lies outside kSearchBits, so it stays in
    // otherSearchBits and is written back at exit.
    uint32_t mask = preferences.otherSearchBits & ~kSearchBits;
    EncodeFlags(kSearchFlags, preferences, mask);
    mask |= ChoiceBits(preferences.search.scope, kScopeShift);
    return mask;
}

void DecodeSearchMask(uint32_t mask, Preferences& preferences) {
    DecodeFlags(kSearchFlags, mask, preferences);
    preferences.search.scope = ChoiceOf<ReplaceScope>(mask, kScopeShift);
    preferences.otherSearchBits = mask & ~kSearchBits;
}

Preferences ReadPreferences(const CSettingsStore& store) {
    Preferences p;
    // A missing EditorMask gives kDefaultEditorMask. A missing SearchMask gives 0: every search
    // option off and the scope Document.
    DecodeEditorMask(static_cast<uint32_t>(store.ReadInt(ini::kEditor, ini::kEditorMask, ini::kDefaultEditorMask)), p);
    p.search.findText = SearchText(store, ini::kFindText);
    p.search.replaceText = SearchText(store, ini::kReplaceText);
    DecodeSearchMask(static_cast<uint32_t>(store.ReadInt(ini::kSearch, ini::kSearchMask, 0)), p);

    PaneColours& c = p.colours;
    // Each colour's fallback is the struct's own default, so a missing key leaves that default in
    // place.
    const auto colour = [&store](const char* key, COLORREF fallback) {
        return static_cast<COLORREF>(store.ReadInt(ini::kEditor, key, static_cast<int>(fallback)));
    };
    c.templateBack = colour(ini::kTemplateBack, c.templateBack);
    c.symbolBack = colour(ini::kSymbolBack, c.symbolBack);
    c.find1Back = colour(ini::kFind1Back, c.find1Back);
    c.find2Back = colour(ini::kFind2Back, c.find2Back);
    c.templateFore = colour(ini::kTemplateFore, c.templateFore);
    c.symbolFore = colour(ini::kSymbolFore, c.symbolFore);
    c.find1Fore = colour(ini::kFind1Fore, c.find1Fore);
    c.find2Fore = colour(ini::kFind2Fore, c.find2Fore);

    EditorPreferences& e = p.editor;
    e.highlightColour = colour(ini::kHighLightColor, e.highlightColour);
    e.edgeColour = colour(ini::kLineEdgeColor, e.edgeColour);
    // The sizes are cut to 8 bits before the zero check; a stored 0 becomes 4.
    e.tabSize = static_cast<uint8_t>(store.ReadInt(ini::kEditor, ini::kTabSize, 4));
    if (e.tabSize == 0) e.tabSize = 4;
    e.indentSize = static_cast<uint8_t>(store.ReadInt(ini::kEditor, ini::kIndentSize, 4));
    if (e.indentSize == 0) e.indentSize = 4;
    e.lineTransparency = static_cast<uint8_t>(store.ReadInt(ini::kEditor, ini::kLineTransparent, 0));
    // The value is clamped after the cut to 8 bits, so a stored 150 reads as 100.
    if (e.lineTransparency > 100) e.lineTransparency = 100;
    e.edgeColumn = store.ReadInt(ini::kEditor, ini::kLineEdgePos, 90);
    // A column at or before the first is as meaningless as one past 300.
    if (e.edgeColumn <= 0 || e.edgeColumn > 300) e.edgeColumn = 90;

    // The last-update day is taken as stored, with no range check.
    p.update.lastUpdate = store.ReadInt(ini::kUpdate, ini::kLastUpdate, 0);
    const int interval = store.ReadInt(ini::kUpdate, ini::kUpdateInterval, 3);
    // The range is checked on the int before the cut to 8 bits, so 0, -5 and 31 all give 3.
    p.update.interval = static_cast<uint8_t>(interval <= 0 || interval > 30 ? 3 : interval);
    return p;
}

Status WriteAtExit(CSettingsStore& store, const Preferences& preferences) {
    // All four are tried: one that fails need not stop the others.
    FirstFailure failure;
    failure.Keep(store.WriteInt(ini::kEditor, ini::kEditorMask, static_cast<int>(EncodeEditorMask(preferences))));
    failure.Keep(store.WriteString(ini::kSearch, ini::kFindText, preferences.search.findText.c_str()));
    failure.Keep(store.WriteString(ini::kSearch, ini::kReplaceText, preferences.search.replaceText.c_str()));
    failure.Keep(store.WriteInt(ini::kSearch, ini::kSearchMask, static_cast<int>(EncodeSearchMask(preferences))));
    return failure.Result();
}

// The keys are written in the order ReadPreferences reads them, and each one is tried even after
// another fails.
Status WritePaneColours(CSettingsStore& store, const PaneColours& c) {
    const struct {
        const char* key;
        COLORREF value;
    } keys[] = {
        {ini::kTemplateBack, c.templateBack}, {ini::kSymbolBack, c.symbolBack}, {ini::kFind1Back, c.find1Back},
        {ini::kFind2Back, c.find2Back},       {ini::kTemplateFore, c.templateFore}, {ini::kSymbolFore, c.symbolFore},
        {ini::kFind1Fore, c.find1Fore},       {ini::kFind2Fore, c.find2Fore},
    };
    FirstFailure failure;
    for (const auto& key : keys) failure.Keep(store.WriteInt(ini::kEditor, key.key, static_cast<int>(key.value)));
    return failure.Result();
}

// Only the numeric editor values are written here; WriteAtExit stores EditorPreferences' switches
// and indent choice through EncodeEditorMask.
Status WriteEditorValues(CSettingsStore& store, const EditorPreferences& e) {
    FirstFailure failure;
    failure.Keep(store.WriteInt(ini::kEditor, ini::kHighLightColor, static_cast<int>(e.highlightColour)));
    failure.Keep(store.WriteInt(ini::kEditor, ini::kLineEdgeColor, static_cast<int>(e.edgeColour)));
    failure.Keep(store.WriteInt(ini::kEditor, ini::kTabSize, e.tabSize));
    failure.Keep(store.WriteInt(ini::kEditor, ini::kIndentSize, e.indentSize));
    failure.Keep(store.WriteInt(ini::kEditor, ini::kLineTransparent, e.lineTransparency));
    failure.Keep(store.WriteInt(ini::kEditor, ini::kLineEdgePos, e.edgeColumn));
    return failure.Result();
}

// The interval is stored as it stands; ReadPreferences brings it back into 1-30 on the next start.
Status WriteUpdateInterval(CSettingsStore& store, const UpdatePreferences& update) {
    return store.WriteInt(ini::kUpdate, ini::kUpdateInterval, update.interval);
}

Status WriteLastUpdate(CSettingsStore& store, const UpdatePreferences& update) {
    return store.WriteInt(ini::kUpdate, ini::kLastUpdate, update.lastUpdate);
}

// Gives 12 when the key is missing; a stored count is returned without a range check.
int ReadRecentCount(const CSettingsStore& store) { return store.ReadInt(ini::kEditor, ini::kMruSize, 12); }

Status WriteRecentCount(CSettingsStore& store, int count) { return store.WriteInt(ini::kEditor, ini::kMruSize, count); }

// The bar is shown unless the key holds 0; any other number reads as visible.
bool ReadStatusBarVisible(const CSettingsStore& store) { return store.ReadInt(ini::kEditor, ini::kStatusBarVisible, 1) != 0; }

Status WriteStatusBarVisible(CSettingsStore& store, bool visible) {
    return store.WriteInt(ini::kEditor, ini::kStatusBarVisible, visible ? 1 : 0);
}

namespace {

// Pairs each user variable with its key and the text used while that key is missing.
const struct {
    std::string UserVariables::*field;
    const char* key;
    const char* placeholder;  // until the user gives one
} kUserKeys[] = {
    {&UserVariables::name, ini::kUserName, ini::kDefaultUserName},
    {&UserVariables::company, ini::kUserCompany, ini::kDefaultUserCompany},
    {&UserVariables::email, ini::kUserEmail, ini::kDefaultUserEmail},
};

}  // namespace

UserVariables ReadUserVariables(const CSettingsStore& store) {
    UserVariables variables;
    // A missing key reads as its placeholder, so a first start shows "YourName", "YourCompany" and
    // "YourEmail".
    for (const auto& key : kUserKeys) variables.*key.field = store.ReadString(ini::kUser, key.key, key.placeholder);
    return variables;
}

Status WriteUserVariables(CSettingsStore& store, const UserVariables& variables) {
    FirstFailure failure;
    // Empty fields are skipped, so clearing a field leaves its stored text in the ini.
    for (const auto& key : kUserKeys)
        if (!(variables.*key.field).empty())
            failure.Keep(store.WriteString(ini::kUser, key.key, (variables.*key.field).c_str()));
    return failure.Result();
}
