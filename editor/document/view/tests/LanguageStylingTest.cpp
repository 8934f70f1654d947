// Applying a language to a real view: lexer, keywords, styles, indentation,
// caret line and edge, fold markers, and switching languages.
#include <gtest/gtest.h>

#include <vector>

#include "LanguageFixture.h"
#include "resource.h"

namespace {

const char kTwoLanguages[] =
    "menu.language=Text|txt|C|c|Python|py|\n"
    "lexer.*.c=cpp\n"
    "lexer.*.py=python\n"
    "keywords.*.c=int return\n"
    "keywords.*.py=def\n"
    "fold=1\n"
    "style.cpp.5=fore:#0000FF,bold\n"
    "style.python.5=fore:#00FF00\n";

constexpr int kC = 1;
constexpr int kPython = 2;

TEST(LanguageStyling, NamedAndUntitledDocumentsGetTheLexerAndKeywords) {
    StyledView v;
    v.source.Load(kTwoLanguages);
    v.source.folder.Write("a.c", "int x;\n");
    // The file is opened by its path and the language comes from its ".c" extension, so the C
    // entry at index kC is chosen without being asked for; "int" is in keywords.*.c and takes
    // style 5, whose "#0000FF" reads back as 0xFF0000 because the component keeps colours with red
    // in the low byte.
    ASSERT_TRUE(v.View().OpenFile(v.source.folder.File("a.c").c_str(), kEncodingDefault));
    EXPECT_EQ(SCLEX_CPP, v.Send(SCI_GETLEXER));
    EXPECT_EQ(kC, v.View().LanguageIndex());
    EXPECT_EQ("cpp", v.View().GetLexerName());
    v.Send(SCI_COLOURISE, 0, -1);
    EXPECT_EQ(5, v.StyleAt(0));
    EXPECT_EQ(0xFF0000u, v.Fore(5));
    EXPECT_EQ(1, v.Send(SCI_STYLEGETBOLD, 5));

    // Without a file the keys are matched against "x.c".
    StyledView untitled;
    untitled.source.Load(kTwoLanguages);
    // ApplyLanguage takes the language by its menu index, with no file name to match.
    untitled.View().ApplyLanguage(kC, nullptr);
    untitled.SetText("return 1;");
    EXPECT_EQ(5, untitled.StyleAt(0));
}

TEST(LanguageStyling, CodeInAnInactiveBranchIsStyledAsActiveCode) {
    StyledView v;
    v.source.Load(kTwoLanguages);
    v.View().ApplyLanguage(kC, nullptr);
    const std::string code = "int f(void) { return 0; }\n";
    v.SetText("#ifdef NOT_DEFINED\n" + code + "#else\n" + code + "#endif\n" + code);
    // "#ifdef NOT_DEFINED\n" is 19 characters and code is 26, so the first copy starts at 19 and
    // the copy after "#else\n" (6 characters) starts at 19 + 26 + 6 = 51; the loop stops before
    // each copy's newline.
    const int line = (int)std::string("#ifdef NOT_DEFINED\n").size(), elseLine = line + (int)code.size() + 6;
    for (int i = 0; i < (int)code.size() - 1; ++i) {
        EXPECT_EQ(v.StyleAt(elseLine + i), v.StyleAt(line + i)) << "column " << i;
        // Styles 64 and above are those the cpp lexer gives inactive code, so every column of the
        // undefined branch must stay below them and match the active copy.
        EXPECT_LT(v.StyleAt(line + i), 64) << "column " << i;
    }
    EXPECT_EQ(5, v.StyleAt(line));  // int
}

TEST(LanguageStyling, HighlightingOffShowsEveryStyleAsTheDefault) {
    StyledView v;
    v.source.display.fontScheme = "font:Courier New,fore:#102030,back:#405060";
    v.source.Load(kTwoLanguages);
    v.View().ApplyLanguage(kC, nullptr);
    v.SetText("int x;");
    ASSERT_EQ(0xFF0000u, v.Fore(5));

    // The highlight command turns styling off: the lexer becomes the container and every style
    // shows the default style's font and colours.
    v.w.Command(ID_VIEW_HIGHLIGHT);
    EXPECT_EQ(SCLEX_CONTAINER, v.Send(SCI_GETLEXER));
    for (int style : {0, 5, 10}) {
        EXPECT_EQ(v.Fore(STYLE_DEFAULT), v.Fore(style)) << style;
        EXPECT_EQ(v.Back(STYLE_DEFAULT), v.Back(style)) << style;
        EXPECT_EQ(v.Font(STYLE_DEFAULT), v.Font(style)) << style;
    }
    // A language applied while it is off stays plain.
    v.View().ApplyLanguage(kPython, nullptr);
    EXPECT_EQ(SCLEX_CONTAINER, v.Send(SCI_GETLEXER));
    EXPECT_EQ(v.Fore(STYLE_DEFAULT), v.Fore(5));

    // Turning highlighting back on brings in the lexer of the language applied while it was off,
    // Python, not the C one that was active before.
    v.w.Command(ID_VIEW_HIGHLIGHT);
    EXPECT_EQ(SCLEX_PYTHON, v.Send(SCI_GETLEXER));
    EXPECT_EQ(0x00FF00u, v.Fore(5));
}

TEST(LanguageStyling, StylesLayerSchemeThenLexerDefaultThenCommonThenLexer) {
    StyledView v;
    v.source.display.fontScheme = "font:Courier New,size:11,fore:#112233";
    v.source.Load(
        "menu.language=C|c|\nlexer.*.c=cpp\ncharacter.set=134\n"
        "style.cpp.32=back:#445566\n"
        "style.*.5=fore:#00FF00,italics\nstyle.cpp.5=fore:#0000FF\n"
        "style.*.6=$(colour.six)\ncolour.six=fore:#ABCDEF\n");
    // Layers in order: the font scheme sets the default, style.cpp.32 adds the background, then
    // style.*.5 gives green and italics, and style.cpp.5 overrides only the foreground with blue,
    // so style 5 ends blue, italic, on 0x665544.
    v.View().ApplyLanguage(0, nullptr);

    EXPECT_EQ("Courier New", v.Font(STYLE_DEFAULT));
    EXPECT_EQ(11, v.Send(SCI_STYLEGETSIZE, STYLE_DEFAULT));
    EXPECT_EQ(0x332211u, v.Fore(STYLE_DEFAULT));
    EXPECT_EQ(0x665544u, v.Back(STYLE_DEFAULT));
    // The lexer's own text wins over the common one; the rest comes down.
    EXPECT_EQ(0xFF0000u, v.Fore(5));
    EXPECT_EQ(1, v.Send(SCI_STYLEGETITALIC, 5));
    EXPECT_EQ(0x665544u, v.Back(5));
    // style.*.6 names $(colour.six), which is expanded to "fore:#ABCDEF" before the style is read.
    EXPECT_EQ(0xEFCDABu, v.Fore(6));
    // A style no text names is the default style with the character set.
    EXPECT_EQ(0x332211u, v.Fore(7));
    EXPECT_EQ(134, v.Send(SCI_STYLEGETCHARACTERSET, 7));
    // The font scheme is readable from the main set as the common default style's text.
    EXPECT_EQ("font:Courier New,size:11,fore:#112233", v.source.sets->Main().Get("style.*.32"));
}

TEST(LanguageStyling, FoldSymbolsChooseTheMarkerSet) {
    const struct {
        const char* symbols;
        int marker;
        int shape;
    } table[] = {
        {"0", SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},
        {"0", SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
        {"0", SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED},
        {"0", SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
        {"1", SC_MARKNUM_FOLDEROPEN, SC_MARK_CIRCLEMINUS},
        {"1", SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNERCURVE},
        {"1", SC_MARKNUM_FOLDEROPENMID, SC_MARK_CIRCLEMINUSCONNECTED},
        {"2", SC_MARKNUM_FOLDEROPEN, SC_MARK_MINUS},
        {"2", SC_MARKNUM_FOLDER, SC_MARK_PLUS},
        {"2", SC_MARKNUM_FOLDERSUB, SC_MARK_EMPTY},
        {"5", SC_MARKNUM_FOLDEROPEN, SC_MARK_ARROWDOWN},
        {"5", SC_MARKNUM_FOLDER, SC_MARK_ARROW},
        {"5", SC_MARKNUM_FOLDEREND, SC_MARK_EMPTY},
    };
    // Each row gets a fresh view, so one fold.symbols value's markers cannot carry over into the
    // next row.
    for (const auto& row : table) {
        StyledView v;
        v.source.Load(std::string("menu.language=C|c|\nfold.symbols=") + row.symbols + "\n");
        v.View().ApplyLanguage(0, nullptr);
        EXPECT_EQ(row.shape, v.Send(SCI_MARKERSYMBOLDEFINED, static_cast<uptr_t>(row.marker)))
            << "fold.symbols " << row.symbols << " marker " << row.marker;
    }
}

TEST(LanguageStyling, IndentSettingsFromTheMaskOrTheLanguage) {
    const struct {
        const char* name;
        IndentFrom from;
        const char* properties;
        uint8_t tabSize;
        int useTabs;
        int tabWidth;
        int indent;
    } table[] = {
        {"always spaces", IndentFrom::Spaces, "use.tabs.*.c=1\ntab.size.*.c=8\n", 3, 0, 3, 2},
        {"spaces and tabs", IndentFrom::Both, "use.tabs.*.c=0\n", 3, 1, 3, 2},
        {"always tabs", IndentFrom::Tabs, "use.tabs=0\n", 3, 1, 3, 2},
        {"the file's keys", IndentFrom::Properties, "use.tabs.*.c=0\ntab.size.*.c=8\nindent.size.*.c=4\n", 3, 0, 8, 4},
        {"the plain key", IndentFrom::Properties, "use.tabs=0\n", 3, 0, 3, 2},
        {"nothing set", IndentFrom::Properties, "", 3, 1, 3, 2},
        {"no tab size anywhere", IndentFrom::Properties, "", 0, 1, 7, 2},
    };
    for (const auto& row : table) {
        StyledView v(EditorPreferences{});
        v.source.display.editor.indentFrom = row.from;
        v.source.display.editor.tabSize = row.tabSize;
        v.source.display.editor.indentSize = 2;
        v.source.Load(std::string("menu.language=C|c|\n") + row.properties);
        // Set before ApplyLanguage so that the last row can see that the width was left as it was.
        v.Send(SCI_SETTABWIDTH, 7);
        v.View().ApplyLanguage(0, nullptr);
        EXPECT_EQ(row.useTabs, v.Send(SCI_GETUSETABS)) << row.name;
        EXPECT_EQ(row.tabWidth, v.Send(SCI_GETTABWIDTH)) << row.name;
        EXPECT_EQ(row.indent, v.Send(SCI_GETINDENT)) << row.name;
    }
}

TEST(LanguageStyling, CaretLineAndEdgeFromThePreferences) {
    const struct {
        const char* options;  // l: current line, t: transparent, e: edge, i: edge as a line
        int caretLine;
        int alpha;
        int edgeMode;
    } table[] = {
        {"", 0, -1, EDGE_NONE},
        {"l", 1, SC_ALPHA_NOALPHA, EDGE_NONE},
        {"lt", 1, 60, EDGE_NONE},
        {"e", 0, -1, EDGE_BACKGROUND},
        {"ei", 0, -1, EDGE_LINE},
    };
    for (const auto& row : table) {
        StyledView v(EditorPreferences{});
        EditorPreferences& editor = v.source.display.editor;
        const std::string options = row.options;
        editor.highlightLine = options.find('l') != std::string::npos;
        editor.transparentLine = options.find('t') != std::string::npos;
        editor.showEdge = options.find('e') != std::string::npos;
        editor.edgeAsLine = options.find('i') != std::string::npos;
        editor.highlightColour = 0x123456;
        editor.lineTransparency = 60;
        editor.edgeColumn = 72;
        editor.edgeColour = 0x0000FF;
        v.source.Load("menu.language=C|c|\n");
        v.View().ApplyLanguage(0, nullptr);
        EXPECT_EQ(row.caretLine, v.Send(SCI_GETCARETLINEVISIBLE)) << row.options;
        EXPECT_EQ(row.edgeMode, v.Send(SCI_GETEDGEMODE)) << row.options;
        if (row.caretLine) {
            EXPECT_EQ(0x123456, v.Send(SCI_GETCARETLINEBACK)) << row.options;
            EXPECT_EQ(row.alpha, v.Send(SCI_GETCARETLINEBACKALPHA)) << row.options;
        }
        if (row.edgeMode != EDGE_NONE) {
            EXPECT_EQ(72, v.Send(SCI_GETEDGECOLUMN)) << row.options;
            EXPECT_EQ(0x0000FF, v.Send(SCI_GETEDGECOLOUR)) << row.options;
        }
    }
}

TEST(LanguageStyling, SwitchingLanguagesGivesTheNewLexerItsPropertiesAndKeywords) {
    StyledView v;
    v.source.Load(kTwoLanguages);
    v.View().ApplyLanguage(kC, nullptr);
    v.SetText("def f(): pass\n");
    // "def" is not a C keyword, so it takes no keyword style while C is applied.
    EXPECT_NE(5, v.StyleAt(0));

    v.View().SetLanguage(kPython);
    EXPECT_EQ(kPython, v.View().LanguageIndex());
    EXPECT_EQ(SCLEX_PYTHON, v.Send(SCI_GETLEXER));
    EXPECT_EQ(SCLEX_PYTHON, v.View().LexerId());
    // The "fold" property is passed again to the new lexer, and its keywords take effect: "def"
    // now gets style 5.
    EXPECT_EQ("1", v.Property("fold"));
    EXPECT_EQ(5, v.StyleAt(0));
}

// The fold margin's colours have no getter: the calls are recorded.
struct SentMessage {
    unsigned int message;
    uptr_t wParam;
    sptr_t lParam;
};
// Keeps the component's direct function and pointer so that Record can hand each message on after
// logging it.
struct Recording {
    SciFnDirect function;
    sptr_t pointer;
    std::vector<SentMessage> sent;
};
// Read by Record, which is a plain function pointer with no context; the test sets it and clears
// it again.
Recording* g_recording = nullptr;

// The pointer argument is ignored because the test installs Record with 0; the real pointer is
// taken from the recording.
sptr_t Record(sptr_t, unsigned int message, uptr_t wParam, sptr_t lParam) {
    g_recording->sent.push_back({message, wParam, lParam});
    return g_recording->function(g_recording->pointer, message, wParam, lParam);
}

TEST(LanguageStyling, AnEmptyFoldMarginColourTurnsTheColourOff) {
    StyledView v;
    CEditingComponent& component = v.View().Component();
    Recording recording{component.DirectFunction(), component.DirectPointer(), {}};
    g_recording = &recording;
    component.SetDirect(Record, 0);
    // Finds the latest recorded call of a message, so that each check sees the state left by the
    // most recent ApplyLanguage.
    auto last = [&](unsigned int message) {
        SentMessage found{};
        for (const SentMessage& m : recording.sent)
            if (m.message == message) found = m;
        return found;
    };

    v.source.Load("menu.language=C|c|\nfold.margin.colour=#FF0000\nfold.margin.highlight.colour=#00FF00\n");
    v.View().ApplyLanguage(0, nullptr);
    // A wParam of 1 turns the colour on, and "#FF0000" arrives as 0x0000FF in the component's
    // order.
    EXPECT_EQ(1u, last(SCI_SETFOLDMARGINCOLOUR).wParam);
    EXPECT_EQ(0x0000FF, last(SCI_SETFOLDMARGINCOLOUR).lParam);
    EXPECT_EQ(0x00FF00, last(SCI_SETFOLDMARGINHICOLOUR).lParam);

    // Reloading without the colour keys must send the messages again with wParam 0, turning both
    // colours off rather than leaving the old ones.
    v.source.Load("menu.language=C|c|\n");
    v.View().ApplyLanguage(0, nullptr);
    EXPECT_EQ(0u, last(SCI_SETFOLDMARGINCOLOUR).wParam);
    EXPECT_EQ(0u, last(SCI_SETFOLDMARGINHICOLOUR).wParam);

    // Restores the component's own function so that later messages no longer go through Record
    // before g_recording is cleared.
    component.SetDirect(recording.function, recording.pointer);
    g_recording = nullptr;
}

TEST(LanguageStyling, TypingSettingsAreKeptForTheFile) {
    StyledView v;
    v.source.Load(
        "menu.language=C|c|\nindent.automatic=1\nbraces.cpp.style=10\nlexer.*.c=cpp\n"
        "statement.indent.*.c=5 case default do else for if while\nblock.start.*.c=10 {\n"
        "indent.maintain.*.c=0\nstatement.lookback.*.c=20\nword.characters.*.c=abc_\napi.*.c=c.api\n");
    v.View().ApplyLanguage(0, nullptr);
    const TypingSettings& t = v.View().Typing();
    EXPECT_TRUE(t.indentAutomatic);
    EXPECT_FALSE(t.indentMaintain);
    EXPECT_EQ(20, t.statementLookback);
    // The leading number of statement.indent is taken as the style and the rest as the words, so
    // "5 case ..." gives style 5; block.start "10 {" likewise gives style 10 and "{".
    EXPECT_EQ(5, t.statementIndent.style);
    EXPECT_EQ("case default do else for if while", t.statementIndent.words);
    EXPECT_EQ(10, t.blockStart.style);
    EXPECT_EQ("{", t.blockStart.words);
    // No block.end key is loaded, so the block end has style 0 and no words.
    EXPECT_EQ(0, t.blockEnd.style);
    EXPECT_EQ("", t.blockEnd.words);
    EXPECT_EQ("abc_", t.wordCharacters);
    // The braces style is read from braces.cpp.style, keyed by the lexer name, and api.*.c is kept
    // as written.
    EXPECT_EQ(10, v.View().BracesStyle());
    EXPECT_EQ("c.api", v.View().ApiValue());
}

}  // namespace
