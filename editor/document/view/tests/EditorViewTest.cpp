// The editor view on a real component window, driven with messages.
#include <gtest/gtest.h>

#include <cstring>

#include "AppMessages.h"
#include "Hex.h"
#include "ResourceText.h"
#include "TempFolder.h"
#include "ViewFixture.h"
#include "WordCount.h"
#include "resource.h"

namespace {

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// Digits the line-number margin (margin 0) has room for: its pixel width less 4, divided by the
// pixel width of "9" in the line-number style, the remainder dropped by integer division.
int MarginDigits(const ViewWindow& w) {
    const sptr_t nine = w.Send(SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<sptr_t>("9"));
    return static_cast<int>((w.Send(SCI_GETMARGINWIDTHN, 0) - 4) / nine);
}

// Preferences at their defaults except that each bool member named through a pointer to member is
// set true, so a row names only the options it turns on.
EditorPreferences With(std::initializer_list<bool EditorPreferences::*> options) {
    EditorPreferences preferences;
    for (bool EditorPreferences::*option : options) preferences.*option = true;
    return preferences;
}

// Each row turns on one or two preferences and gives the option bits ViewOptionsOf must derive;
// highlightLine with showEdge derives no bit at all.
TEST(EditorViewOptions, SeededFromTheEditorPreferences) {
    const struct {
        EditorPreferences preferences;
        uint32_t bits;
    } table[] = {
        {With({&EditorPreferences::wrap}), kViewWrap},
        {With({&EditorPreferences::syntaxHighlight}), kViewHighlight},
        {With({&EditorPreferences::lineNumbers}), kViewLineNumbers},
        {With({&EditorPreferences::whiteSpace}), kViewWhiteSpace},
        {With({&EditorPreferences::lineEnds}), kViewLineEnds},
        {With({&EditorPreferences::indentGuides}), kViewIndentGuides},
        {With({&EditorPreferences::highlightLine, &EditorPreferences::showEdge}), 0},
    };
    for (const auto& row : table) EXPECT_EQ(row.bits, ViewOptionsOf(row.preferences)) << row.bits;

    // A real view from three preferences, read back through the component: word wrap, a margin
    // with a width, white space and line ends hidden, indent guides in the real-indentation mode.
    ViewWindow w(With({&EditorPreferences::wrap, &EditorPreferences::lineNumbers, &EditorPreferences::indentGuides}));
    EXPECT_EQ(SC_WRAP_WORD, w.Send(SCI_GETWRAPMODE));
    EXPECT_GT(w.Send(SCI_GETMARGINWIDTHN, 0), 0);
    EXPECT_EQ(SCWS_INVISIBLE, w.Send(SCI_GETVIEWWS));
    EXPECT_EQ(0, w.Send(SCI_GETVIEWEOL));
    EXPECT_EQ(SC_IV_REAL, w.Send(SCI_GETINDENTATIONGUIDES));
    // The whole vector of toolbar checks is compared, so an extra or reordered call to the host
    // fails it.
    const std::vector<FakeViewHost::Button> checks{{ID_VIEW_WRAP, true}, {ID_VIEW_LINE_ENDS, false}};
    EXPECT_EQ(checks, w.host.checked);
    EXPECT_TRUE(::IsWindowUnicode(*w.view));
}

// Each view command flips one bit; wrap given twice ends off, leaving only line ends, white space
// and indent guides set.
TEST(EditorViewOptions, ViewCommandsFlipTheirBits) {
    ViewWindow w;
    w.Command(ID_VIEW_WRAP);
    EXPECT_EQ(SC_WRAP_WORD, w.Send(SCI_GETWRAPMODE));
    EXPECT_EQ((FakeViewHost::Button{ID_VIEW_WRAP, true}), w.host.checked.back());
    w.Command(ID_VIEW_LINE_ENDS);
    EXPECT_EQ(1, w.Send(SCI_GETVIEWEOL));
    EXPECT_EQ((FakeViewHost::Button{ID_VIEW_LINE_ENDS, true}), w.host.checked.back());
    w.Command(ID_VIEW_WHITESPACE);
    EXPECT_EQ(SCWS_VISIBLEALWAYS, w.Send(SCI_GETVIEWWS));
    w.Command(ID_VIEW_INDENT_GUIDES);
    EXPECT_EQ(SC_IV_REAL, w.Send(SCI_GETINDENTATIONGUIDES));
    w.Command(ID_VIEW_WRAP);
    EXPECT_EQ(SC_WRAP_NONE, w.Send(SCI_GETWRAPMODE));
    EXPECT_EQ(kViewLineEnds | kViewWhiteSpace | kViewIndentGuides, w.view->Options());

    // Zoom moves one step per command: two zoom-ins raise the component's zoom by 2, and reset
    // returns to the value read before them.
    const sptr_t zoom = w.Send(SCI_GETZOOM);
    w.Command(ID_VIEW_ZOOM_IN);
    w.Command(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(zoom + 2, w.Send(SCI_GETZOOM));
    w.Command(ID_VIEW_ZOOM_RESET);
    EXPECT_EQ(zoom, w.Send(SCI_GETZOOM));
}

// The code page is set straight on the component, not by a view command, and must still be there
// after the window is hidden and shown.
TEST(EditorViewOptions, HidingAndShowingKeepsZoomAndCodePage) {
    ViewWindow w;
    w.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    w.Command(ID_VIEW_ZOOM_IN);
    const sptr_t zoom = w.Send(SCI_GETZOOM);
    ::ShowWindow(*w.view, SW_HIDE);
    ::ShowWindow(*w.view, SW_SHOW);
    EXPECT_EQ(SC_CP_UTF8, w.Send(SCI_GETCODEPAGE));
    EXPECT_EQ(zoom, w.Send(SCI_GETZOOM));
    w.Command(ID_VIEW_ZOOM_RESET);
    // The zoom was read after one zoom-in, so reset landing on zoom - 1 shows the base zoom also
    // survived the hide and show.
    EXPECT_EQ(zoom - 1, w.Send(SCI_GETZOOM));
}

// A row's line count is made of lines - 1 newlines: 9 lines still get four digits, 12345 need five
// and 123456 six, refreshed by calling UpdateLineNumberWidth directly.
TEST(EditorViewMargin, HoldsTheDigitsOfTheLineCount) {
    ViewWindow w(With({&EditorPreferences::lineNumbers}));
    const struct {
        int lines;
        int digits;
    } table[] = {{9, 4}, {12345, 5}, {123456, 6}};
    for (const auto& row : table) {
        w.SetText(std::string(static_cast<size_t>(row.lines - 1), '\n'));
        w.view->UpdateLineNumberWidth(false);
        EXPECT_EQ(row.digits, MarginDigits(w)) << row.lines;
    }

    // With line numbers off the margin is 0 wide and opening a file leaves it so; turning them on
    // again sizes it for the opened 21-line document, four digits.
    w.Command(ID_VIEW_LINE_NUMBERS);
    EXPECT_EQ(0, w.Send(SCI_GETMARGINWIDTHN, 0));
    TempFolder folder;
    folder.Write("a.txt", Lines(20));
    ASSERT_TRUE(w.view->OpenFile(folder.File("a.txt").c_str(), kEncodingDefault));
    EXPECT_EQ(0, w.Send(SCI_GETMARGINWIDTHN, 0));
    w.Command(ID_VIEW_LINE_NUMBERS);
    EXPECT_EQ(4, MarginDigits(w));
}

// The encoding part follows each encoding command at once, not the next save.
TEST(EditorViewStatus, TheEncodingFollowsTheEncodingCommands) {
    const struct {
        int command;
        const char* name;
    } table[] = {
        {ID_DOC_ENC_UTF8, "UTF-8"},         {ID_DOC_ENC_UTF16LE, "UNICODE"},
        {ID_DOC_ENC_UTF16BE, "UNICODE BE"}, {ID_DOC_ENC_UTF8_NOBOM, "UTF-8 NOBOM"},
        {ID_DOC_ENC_ANSI, "ANSI"},
    };
    ViewWindow w;
    w.SetText("ab");
    for (const auto& row : table) {
        w.Command(row.command);
        EXPECT_EQ(row.name, w.host.status.encoding) << row.command;
    }
}

TEST(EditorViewStatus, PositionSizeAndMode) {
    ViewWindow w;
    w.view->UpdateStatusBar();
    EXPECT_EQ("Ln 1 : 1  Col 1  Sel 0", w.host.status.position);
    EXPECT_EQ(0u, w.host.status.length);
    EXPECT_EQ("INS", w.host.status.mode);

    w.SetText("ab\ncdef\n");
    w.Send(SCI_SETSEL, 4, 6);
    w.Send(SCI_SETOVERTYPE, 1);
    const ViewStatusTexts texts = w.view->StatusTexts();
    EXPECT_EQ("Ln 2 : 3  Col 4  Sel 2", texts.position);
    EXPECT_EQ(8u, texts.length);
    EXPECT_EQ("OVR", texts.mode);

    // A caret move reaches the host through the reflected SCN_UPDATEUI.
    const int before = w.host.statusUpdates;
    w.Send(SCI_GOTOPOS, 1);
    ::UpdateWindow(*w.view);
    // Messages are pumped so the notification caused by the caret move reaches the view and,
    // through it, the fake host's update count.
    PumpMessagesFor(50);
    EXPECT_GT(w.host.statusUpdates, before);
    EXPECT_EQ("Ln 1 : 3  Col 2  Sel 0", w.host.status.position);
}

// Two typed characters leave the save point once, so the host gets one tab-state change; two undos
// come back to it and add the second entry.
TEST(EditorViewNotifications, TabStateFollowsTheSavePoint) {
    ViewWindow w;
    ::SendMessageW(*w.view, WM_CHAR, 'a', 0);
    ::SendMessageW(*w.view, WM_CHAR, 'b', 0);
    EXPECT_EQ(std::vector<int>{1}, w.host.tabStates);
    EXPECT_TRUE(w.view->HasOption(kViewModified));
    w.Command(ID_EDIT_UNDO);
    w.Command(ID_EDIT_UNDO);
    EXPECT_EQ((std::vector<int>{1, 0}), w.host.tabStates);
    EXPECT_FALSE(w.view->HasOption(kViewModified));
}

TEST(EditorViewNotifications, OnlyTheViewsOwnAreTaken) {
    ViewWindow w;
    w.SetText(Lines(5));
    SCNotification n{};
    n.nmhdr.hwndFrom = w.parent;
    n.nmhdr.code = SCN_MARGINCLICK;
    n.margin = kBookmarkMargin;
    n.position = w.Send(SCI_POSITIONFROMLINE, 3);
    EXPECT_FALSE(w.view->OnNotify(reinterpret_cast<NMHDR*>(&n)));
    EXPECT_EQ(0, w.Send(SCI_MARKERGET, 3));
    n.nmhdr.hwndFrom = *w.view;
    ::SendMessageA(*w.view, OCM__BASE + WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    EXPECT_EQ(2, w.Send(SCI_MARKERGET, 3));
}

TEST(EditorViewBookmarks, ToggleWrapAndClear) {
    ViewWindow w;
    w.SetText(Lines(10));
    auto caretLine = [&] { return w.view->CaretLine(); };
    w.Send(SCI_GOTOLINE, 2);
    w.Command(ID_SEARCH_BOOKMARK);
    EXPECT_EQ(2, w.Send(SCI_MARKERGET, 2));
    w.Send(SCI_GOTOLINE, 7);
    w.Command(ID_SEARCH_BOOKMARK);

    w.Command(ID_SEARCH_NEXT_BOOKMARK);
    EXPECT_EQ(2, caretLine());  // wrapped from 7 past the end
    w.Command(ID_SEARCH_NEXT_BOOKMARK);
    EXPECT_EQ(7, caretLine());
    w.Command(ID_SEARCH_PREV_BOOKMARK);
    EXPECT_EQ(2, caretLine());
    w.Command(ID_SEARCH_PREV_BOOKMARK);
    EXPECT_EQ(7, caretLine());  // wrapped from 2 past the start

    SCNotification click{};
    click.nmhdr.hwndFrom = *w.view;
    click.nmhdr.code = SCN_MARGINCLICK;
    click.margin = kBookmarkMargin;
    click.position = w.Send(SCI_POSITIONFROMLINE, 7) + 2;
    w.view->OnNotify(reinterpret_cast<NMHDR*>(&click));
    EXPECT_EQ(0, w.Send(SCI_MARKERGET, 7));

    w.Send(SCI_GOTOLINE, 2);
    w.Command(ID_SEARCH_NEXT_BOOKMARK);  // only the caret line has one
    EXPECT_EQ(2, caretLine());
    w.Command(ID_SEARCH_CLEAR_BOOKMARKS);
    EXPECT_EQ(-1, w.Send(SCI_MARKERNEXT, 0, 2));
    w.Command(ID_SEARCH_NEXT_BOOKMARK);
    EXPECT_EQ(2, caretLine());
}

// Rows give command, caret line, text after and caret line after; the first line up and the last
// line down change nothing, otherwise the caret follows the moved line.
TEST(EditorViewEditing, MoveLineUpAndDown) {
    const struct {
        WORD command;
        int caretLine;
        const char* after;
        int caretAfter;
    } table[] = {
        {ID_EDIT_LINE_UP, 0, "a\nb\nc", 0},
        {ID_EDIT_LINE_DOWN, 2, "a\nb\nc", 2},
        {ID_EDIT_LINE_UP, 1, "b\na\nc", 0},
        {ID_EDIT_LINE_DOWN, 1, "a\nc\nb", 2},
        {ID_EDIT_LINE_DOWN, 0, "b\na\nc", 1},
    };
    ViewWindow w;
    for (const auto& row : table) {
        w.SetText("a\nb\nc");
        // The undo buffer is emptied after SetText so the single undo below can only undo the
        // command, and for a no-op row it must leave the text as it was.
        w.Send(SCI_EMPTYUNDOBUFFER);
        w.Send(SCI_GOTOLINE, row.caretLine);
        w.Command(row.command);
        EXPECT_EQ(row.after, w.Text()) << row.command << " on " << row.caretLine;
        EXPECT_EQ(row.caretAfter, w.view->CaretLine()) << row.command << " on " << row.caretLine;
        w.Command(ID_EDIT_UNDO);
        EXPECT_EQ("a\nb\nc", w.Text()) << "one undo restores";
    }
}

// For CR LF, LF and CR alike: trailing spaces and tabs go, a blank-only line becomes empty, the
// leading blanks of "  x" stay, and the last line, which has no line end, is stripped too.
TEST(EditorViewEditing, StripTrailingBlanksInOneUndo) {
    ViewWindow w;
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        const std::string e = eol;
        w.SetText("a \t" + e + "\t" + e + "  x" + e + "b  ");
        w.Send(SCI_EMPTYUNDOBUFFER);
        w.Command(ID_EDIT_STRIP_TRAILING);
        EXPECT_EQ("a" + e + e + "  x" + e + "b", w.Text());
        w.Command(ID_EDIT_UNDO);
        EXPECT_EQ("a \t" + e + "\t" + e + "  x" + e + "b  ", w.Text());
    }
}

// Join lines gives the component's own join, selection by selection, in one undo step.
TEST(EditorViewEditing, JoinLinesLeavesWhatTheComponentsJoinLeaves) {
    // Texts mixing line-end kinds, blank and blank-only lines, trailing blanks, a final line
    // without an end and multi-byte UTF-8, each joined over four selections.
    const std::string texts[] = {
        "a\nb\nc",         "a\r\nb\r\nc\r\n", "a\rb\rc",     "a \nb",        "a\n\nb",
        "a \n\nb",         "a \r\n\r\nb",     "a\t\n  b\n", "\n\n\n",     "x \n \n y\n\nz",
        "\xE4\xB8\xAD\n\xE6\x96\x87 ", "a\r\n",   "one line",  "a \n\r\nb\r\rc",
        "a\n\n\nb",       "a\r\n\r\n\r\nb",  "a\n \nb",     "\tx\n\ty\r",  " \n \n",
    };
    ViewWindow w;
    for (const std::string& text : texts) {
        const int length = static_cast<int>(text.size());
        // Whole text forward, whole text backward (caret before anchor), all but the first and
        // last byte, and the first two bytes.
        const std::pair<int, int> selections[] = {{0, length}, {length, 0}, {1, length - 1}, {0, 2}};
        for (const auto& [anchor, caret] : selections) {
            // Skips a selection outside 0..length, as {0, 2} or {1, length - 1} would be on a text
            // shorter than two bytes.
            if (anchor < 0 || caret < 0 || anchor > length || caret > length) continue;
            const std::string where = "'" + text + "' " + std::to_string(anchor) + "-" + std::to_string(caret);
            w.SetText(text);
            w.Send(SCI_SETSEL, anchor, caret);
            // The expected result is the component's own join over a target taken from the same
            // selection, on a fresh copy of the text.
            w.Send(SCI_TARGETFROMSELECTION);
            w.Send(SCI_LINESJOIN);
            const std::string expected = w.Text();
            const sptr_t expectedAnchor = w.Send(SCI_GETANCHOR), expectedCaret = w.Send(SCI_GETCURRENTPOS);

            w.SetText(text);
            w.Send(SCI_EMPTYUNDOBUFFER);
            w.Send(SCI_SETSEL, anchor, caret);
            w.Command(ID_EDIT_LINES_JOIN);
            EXPECT_EQ(expected, w.Text()) << where;
            // Anchor and caret are compared only when the join changed the text.
            if (expected != text) {
                EXPECT_EQ(expectedAnchor, w.Send(SCI_GETANCHOR)) << where;
                EXPECT_EQ(expectedCaret, w.Send(SCI_GETCURRENTPOS)) << where;
            }
            w.Command(ID_EDIT_UNDO);
            EXPECT_EQ(text, w.Text()) << where << ": one undo step";
        }
    }
}

// The join took time with the square of the lines: 145 s for these.
TEST(EditorViewEditing, JoinLinesOfALargeDocumentEndsAtOnce) {
    std::string text;
    for (int i = 0; text.size() < 2000000; ++i) text += "    value_" + std::to_string(i) + " = compute(" + std::to_string(i) + ");\r\n";
    ViewWindow w;
    w.SetText(text);
    w.Send(SCI_EMPTYUNDOBUFFER);
    // The text ends with CR LF, so its last line is empty and there is one line end fewer than
    // lines.
    const sptr_t lineEnds = w.Send(SCI_GETLINECOUNT) - 1;
    ASSERT_GT(lineEnds, 36000);
    w.Command(ID_EDIT_SELECT_ALL);
    // GetTickCount returns an unsigned DWORD, so the subtraction gives the elapsed milliseconds
    // even if the counter wraps between the two readings.
    const DWORD start = ::GetTickCount();
    w.Command(ID_EDIT_LINES_JOIN);
    EXPECT_LT(::GetTickCount() - start, 10000u) << "ends within 10 s";
    EXPECT_EQ(1, w.Send(SCI_GETLINECOUNT));
    // The final CR LF is joined too: each of the lineEnds pairs shrinks from two bytes to one.
    EXPECT_EQ(static_cast<sptr_t>(text.size()) - lineEnds, w.Send(SCI_GETLENGTH)) << "each CR LF one space";
    w.Command(ID_EDIT_UNDO);
    EXPECT_TRUE(text == w.Text()) << "one undo step brings every line back";
}

// Delete at position 1 removes the character after the caret, "b"; uppercase then covers the whole
// selection.
TEST(EditorViewEditing, DeleteClearsForwardAndPassThroughCommands) {
    ViewWindow w;
    w.SetText("abc");
    w.Send(SCI_GOTOPOS, 1);
    w.Command(ID_EDIT_DELETE);
    EXPECT_EQ("ac", w.Text());
    w.Command(ID_EDIT_SELECT_ALL);
    w.Command(ID_EDIT_UPPERCASE);
    EXPECT_EQ("AC", w.Text());

    // UTF-16 LE reads back from GetEncoding as 2 while the component keeps its UTF-8 code page;
    // the line-end and tabs commands go straight to component settings.
    w.Command(ID_DOC_ENC_UTF16LE);
    EXPECT_EQ(2, w.view->GetEncoding());
    EXPECT_EQ(SC_CP_UTF8, w.Send(SCI_GETCODEPAGE));
    w.Command(ID_DOC_EOL_LF);
    EXPECT_EQ(SC_EOL_LF, w.Send(SCI_GETEOLMODE));
    const sptr_t tabs = w.Send(SCI_GETUSETABS);
    w.Command(ID_DOC_USE_TABS);
    EXPECT_NE(tabs, w.Send(SCI_GETUSETABS));
}

TEST(EditorViewEditing, TypedCharactersReachAUtf8DocumentWhole) {
    ViewWindow w;
    w.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    ::SendMessageW(*w.view, WM_CHAR, 0x4E2D, 0);
    ::SendMessageW(*w.view, WM_CHAR, 0x0E01, 0);  // outside code page 936
    EXPECT_EQ("E4 B8 AD E0 B8 81", ToHex(w.Text()));
}

TEST(EditorViewGoTo, LineBecomesTheThirdVisibleAndTakesFocus) {
    ViewWindow w;
    w.SetText(Lines(300));
    ::SetFocus(w.parent);
    ::SendMessageA(*w.view, WM_GOTOLINE, 0, 50);
    EXPECT_EQ(49, w.view->CaretLine());
    EXPECT_EQ(47, w.Send(SCI_GETFIRSTVISIBLELINE));
    EXPECT_EQ(static_cast<HWND>(*w.view), ::GetFocus());

    w.host.promptAnswer = 120;
    w.Command(ID_SEARCH_GOTO_LINE);
    EXPECT_EQ(301, w.host.promptedLineCount);
    EXPECT_EQ(119, w.view->CaretLine());
    w.host.promptAnswer = -1;
    w.Command(ID_SEARCH_GOTO_LINE);
    EXPECT_EQ(119, w.view->CaretLine());
}

// A word starts only at an ASCII letter or digit: "a-b" and "a(b" count once since neither '-' nor
// '(' is a separator, and in the last row the two bytes at or above 0x80 start none, leaving "x".
TEST(EditorViewText, WordCount) {
    const struct {
        const char* text;
        size_t words;
    } table[] = {
        {"a1 b,c", 3}, {"...x", 1}, {"", 0}, {"a-b", 1}, {"a(b", 1}, {"one\ntwo\r\nthree", 3}, {"\xD6\xD0 x", 1},
    };
    for (const auto& row : table) {
        CWordCounter counter;
        counter.Feed(row.text, std::strlen(row.text));
        EXPECT_EQ(row.words, counter.Count()) << row.text;
    }

    ViewWindow w;
    // "word end" counts 2 because CWordCounter keeps m_inWord between Feed calls, so a word split
    // across two pieces is not counted twice.
    std::string text(0x10000 - 2, ' ');
    text += "word end";  // "word" lies across the first window's edge
    w.SetText(text);
    EXPECT_EQ(2u, w.view->CountWords());
}

TEST(EditorViewText, SelectedOrWordText) {
    ViewWindow w;
    w.SetText("alpha beta\ngamma");
    char buffer[8];
    w.Send(SCI_SETSEL, 6, 10);
    EXPECT_TRUE(w.view->GetSelectedOrWordText(buffer, sizeof(buffer)));
    EXPECT_STREQ("beta", buffer);
    w.Send(SCI_SETSEL, 6, 13);  // two lines
    EXPECT_FALSE(w.view->GetSelectedOrWordText(buffer, sizeof(buffer)));
    w.Send(SCI_SETSEL, 0, 4);
    // Selection 0..4 is "alph", four bytes, equal to the buffer size of 4.
    EXPECT_FALSE(w.view->GetSelectedOrWordText(buffer, 4));  // not shorter than the size
    w.Send(SCI_GOTOPOS, 13);
    // With no selection the word at the caret is taken, whether the caret is inside it, 13 in
    // "gamma", or just after it, 5 at the end of "alpha".
    EXPECT_TRUE(w.view->GetSelectedOrWordText(buffer, sizeof(buffer)));
    EXPECT_STREQ("gamma", buffer);
    w.Send(SCI_GOTOPOS, 5);
    EXPECT_TRUE(w.view->GetSelectedOrWordText(buffer, sizeof(buffer)));  // end of "alpha"
    EXPECT_STREQ("alpha", buffer);
}

TEST(EditorViewText, ViewStateRoundTripWithFoldedLines) {
    ViewWindow w(With({&EditorPreferences::wrap}));
    w.SetText(std::string(300, 'w') + "\n" + Lines(200));  // the first line wraps
    w.Send(SCI_HIDELINES, 5, 40);
    w.Send(SCI_SETFIRSTVISIBLELINE, 30);
    w.Send(SCI_SETSELECTIONSTART, 1000);
    w.Send(SCI_SETSELECTIONEND, 1010);
    const ViewState state = w.view->GetViewState();
    EXPECT_EQ(30, state.firstLine);

    w.Send(SCI_SETFIRSTVISIBLELINE, 0);
    w.Send(SCI_SETEMPTYSELECTION, 0);
    w.view->SetViewState(state);
    EXPECT_EQ(30, w.Send(SCI_GETFIRSTVISIBLELINE));
    EXPECT_EQ(1000, w.Send(SCI_GETSELECTIONSTART));
    EXPECT_EQ(1010, w.Send(SCI_GETSELECTIONEND));
    EXPECT_EQ(state.xOffset, w.Send(SCI_GETXOFFSET));
}

TEST(EditorViewContextMenu, FollowsSelectionBookmarkAndUndo) {
    ViewWindow w;
    w.SetText("alpha beta gamma\nsecond line\n");
    w.Send(SCI_EMPTYUNDOBUFFER);
    w.Send(SCI_SETSEL, 6, 10);
    // The point over position 8, inside selection 6..10, 2 pixels below the line's top so it falls
    // within that line's row.
    const POINT inside{static_cast<LONG>(w.Send(SCI_POINTXFROMPOSITION, 0, 8)),
                       static_cast<LONG>(w.Send(SCI_POINTYFROMPOSITION, 0, 8)) + 2};
    auto state = [](const CContextMenu& menu, UINT id) {
        return ::GetMenuState(menu.Popup(), id, MF_BYCOMMAND);
    };
    auto text = [](const CContextMenu& menu, UINT id) {
        char buffer[64] = {};
        ::GetMenuStringA(menu.Popup(), id, buffer, sizeof(buffer), MF_BYCOMMAND);
        return std::string(buffer);
    };
    {
        // The menu lives only in this block, so its popup is released before the next is prepared;
        // a point inside the selection keeps it, so copy is enabled, and the empty undo buffer
        // greys undo and redo.
        CContextMenu menu = w.view->PrepareContextMenu(inside);
        ASSERT_NE(nullptr, menu.Popup());
        EXPECT_EQ(6, w.Send(SCI_GETSELECTIONSTART));
        EXPECT_EQ(10, w.Send(SCI_GETSELECTIONEND));
        EXPECT_FALSE(state(menu, ID_EDIT_COPY) & MF_GRAYED);
        EXPECT_TRUE(state(menu, ID_EDIT_UNDO) & MF_GRAYED);
        EXPECT_TRUE(state(menu, ID_EDIT_REDO) & MF_GRAYED);
        EXPECT_EQ(LoadText(IDS_BOOKMARK_ADD), text(menu, ID_SEARCH_BOOKMARK));
        // GetMenuState returns -1 because the popup holds no ID_VIEW_MENUBAR item.
        EXPECT_EQ(-1, ::GetMenuState(menu.Popup(), ID_VIEW_MENUBAR, MF_BYCOMMAND));
    }

    w.Send(SCI_SETSEL, 6, 10);
    w.Send(SCI_REPLACESEL, 0, reinterpret_cast<sptr_t>("BETA"));
    w.Send(SCI_SETSEL, 6, 10);
    w.view->ToggleBookmark(1);
    w.host.toolbarVisible = false;
    const POINT outside{static_cast<LONG>(w.Send(SCI_POINTXFROMPOSITION, 0, 20)),
                        static_cast<LONG>(w.Send(SCI_POINTYFROMPOSITION, 0, 20)) + 2};
    CContextMenu menu = w.view->PrepareContextMenu(outside);
    EXPECT_EQ(20, w.Send(SCI_GETCURRENTPOS));
    EXPECT_EQ(20, w.Send(SCI_GETANCHOR));
    EXPECT_TRUE(state(menu, ID_EDIT_COPY) & MF_GRAYED);
    EXPECT_FALSE(state(menu, ID_EDIT_UNDO) & MF_GRAYED);
    EXPECT_EQ(LoadText(IDS_BOOKMARK_REMOVE), text(menu, ID_SEARCH_BOOKMARK));
    EXPECT_NE(LoadText(IDS_BOOKMARK_ADD), LoadText(IDS_BOOKMARK_REMOVE));
    EXPECT_EQ(-1, ::GetMenuState(menu.Popup(), ID_VIEW_MENUBAR, MF_BYCOMMAND));
    EXPECT_EQ(LoadText(IDS_SHOW_TOOLBAR), text(menu, ID_VIEW_TOOLBAR));
}

}  // namespace
