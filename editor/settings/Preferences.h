#pragma once
// The user's preferences as plain values: what tarnwick.ini holds for the
// search, the main window, the editor views, the panes' colours and the
// update check. Each part of the editor is handed the struct it uses; only
// the codec (PreferencesCodec.h) knows the ini's keys and mask bits.
#include <windows.h>

#include <cstdint>
#include <string>

// Where Replace All replaces. Unknown: a stored value no dialog sets; it
// replaces as Document and is kept so that the exit writes it back.
enum class ReplaceScope { Document, Selection, AllDocuments, Unknown };

// The find options and texts of the find, replace and find-in-files
// dialogs, shared by every document's find next and previous. Run state (a
// pending replacement, the direction of one find) is the view's search's.
struct SearchPreferences {
    std::string findText;     // in the ANSI code page, at most 255 bytes
    std::string replaceText;  // likewise
    bool wholeWord = false;
    bool matchCase = false;
    bool regex = false;
    bool down = false;
    bool backslashEscapes = false;
    // Every dialog search sets it; a find next before any dialog uses what
    // was stored.
    bool wrap = false;
    bool subfolders = false;
    ReplaceScope scope = ReplaceScope::Document;
    bool secondPane = false;  // find in files into the second results pane
};

// What a double click on the empty document area does. Unknown: a stored
// value no page sets; it does nothing, and is kept as read.
enum class ClientDoubleClick { OpenDialog, NewDocument, Nothing, Unknown };

// The main window's options (the general page).
struct WindowPreferences {
    bool multipleInstances = false;
    bool openMaximized = false;
    bool fullPathTitle = false;
    bool newDocumentAtStart = false;
    bool tabsAtBottom = false;
    bool hideTabs = false;
    ClientDoubleClick clientDoubleClick = ClientDoubleClick::OpenDialog;
    bool closeFindDialogs = false;  // after a find that found
};

// How a view indents: from the language's properties, or the editor's own
// tab and indent sizes with spaces, tabs, or both.
enum class IndentFrom { Properties, Spaces, Tabs, Both };

// The editor views' display options (the editor page).
struct EditorPreferences {
    bool syntaxHighlight = false;
    bool wrap = false;
    bool lineNumbers = false;
    bool whiteSpace = false;
    bool lineEnds = false;
    bool indentGuides = false;
    bool highlightLine = false;
    bool showEdge = false;
    bool edgeAsLine = false;  // else the background past the edge
    IndentFrom indentFrom = IndentFrom::Properties;
    bool transparentLine = false;
    COLORREF highlightColour = 0xFFFFFF;
    COLORREF edgeColour = 0xFFDAFA;
    int edgeColumn = 90;
    uint8_t tabSize = 4;
    uint8_t indentSize = 4;
    uint8_t lineTransparency = 0;  // 0 to 100
};

// The update check (the update page).
struct UpdatePreferences {
    bool checkAtStart = false;
    int lastUpdate = 0;    // the day of the last check
    uint8_t interval = 3;  // days between checks, 1 to 30
};

// The template, symbol and find-results panes' colours (the colours page).
struct PaneColours {
    COLORREF templateFore = 0, templateBack = 0xFFFFFF;
    COLORREF symbolFore = 0, symbolBack = 0xFFFFFF;
    COLORREF find1Fore = 0, find1Back = 0xFFFFFF;
    COLORREF find2Fore = 0, find2Back = 0xFFFFFF;
};

// The user's own texts for the templates' and tools' variables.
struct UserVariables {
    std::string name;
    std::string company;
    std::string email;
};

// Everything read at start and written at exit. Mask bits no option stands
// for are kept as they were read, so that the exit writes them back.
struct Preferences {
    SearchPreferences search;
    WindowPreferences window;
    EditorPreferences editor;
    UpdatePreferences update;
    PaneColours colours;
    uint32_t otherEditorBits = 0;
    uint32_t otherSearchBits = 0;
};
