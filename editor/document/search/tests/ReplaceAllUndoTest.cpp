// Undo and redo of a plain Replace All whose record the editor keeps: the
// text comes back byte for byte and the caret where undoing the
// replacements one by one leaves it, through every way an undo arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FindReplace.h"
#include "SearchFlags.h"
#include "MatchByMatch.h"
#include "MessagePump.h"
#include "ReplaceAllUndo.h"
#include "ViewFixture.h"

namespace {

// Every row searches downward with wrap on; the flags are the tests' own word, which Options turns
// into a SearchRequest.
constexpr uint32_t kDown = kFlagDown | kFlagWrap;
constexpr uint32_t kInSelection = kFlagInSelection;

SearchRequest Options(uint32_t flags, const char* find, const char* replace) { return RequestOf(flags, find, replace); }

// The number of Replace All records the thread's record store holds for the view's current
// document, so the tests can see when a record is made or dropped.
size_t Records(const ViewWindow& w) { return CUndoRecords::OfThread().RecordCount(w.view->Document()); }

// Starts each case from an unmodified document with no undo history and the caret at 0. Any record
// or undo step a test sees afterwards comes from its own edits only.
void Load(const ViewWindow& w, const std::string& text) {
    w.SetText(text);
    w.Send(SCI_EMPTYUNDOBUFFER);
    w.Send(SCI_SETSAVEPOINT);
    w.Send(SCI_SETEMPTYSELECTION, 0);
}

// Anchor and caret as one pair, so the selections of two views can be compared in one check.
std::pair<sptr_t, sptr_t> Selection(const ViewWindow& w) {
    return {w.Send(SCI_GETANCHOR), w.Send(SCI_GETCURRENTPOS)};
}

// Each byte goes to the view window as a WM_CHAR, so it arrives as typed input and becomes an
// ordinary typing undo step.
void Type(const ViewWindow& w, const char* text) {
    for (const char* c = text; *c; ++c) ::SendMessageW(w.view->Window(), WM_CHAR, static_cast<WPARAM>(*c), 0);
}

// For each row two identical views are loaded. One runs Replace All, which keeps one record. The
// other redoes the replacements one match at a time inside a single undo action. The two must then
// agree on the text and the selection after each undo and redo.
TEST(ReplaceAllUndo, UndoAndRedoAreExactAndPutTheCaretAsMatchByMatch) {
    // Find and replacement texts are in code page 936, as the dialogs give
    // them; the view turns them into UTF-8 for a UTF-8 document.
    const struct {
        const char* name;
        bool utf8;
        const char* text;
        uint32_t mask;
        const char* find;
        const char* replace;
        // When the start is not -1, both views get this range as their selection before any
        // searching.
        int selectionStart, selectionEnd;  // -1: the whole document
    } table[] = {
        {"mixed case", false, "value Value VALUE valued vAlUe", kDown, "value", "amount", -1, -1},
        {"whole word", false, "value Value valued value_x VALUE", kDown | kFlagWholeWord, "value", "n", -1, -1},
        {"match case, emptied", false, "value Value value", kDown | kFlagMatchCase, "value", "", -1, -1},
        {"touching at start and end, emptied", false, "ababXabab", kDown, "ab", "", -1, -1},
        {"growing at start and end", false, "abXab", kDown, "ab", "abcd", -1, -1},
        {"line ends", false, "a\r\nb\r\n\r\nc\r\n", kDown, "\r\n", "\n", -1, -1},
        {"double-byte", false, "\xD6\xD0\xCE\xC4 \xD6\xD0" "a\xD6\xD0", kDown, "\xD6\xD0", "\xCE\xC4\xCE\xC4", -1, -1},
        {"UTF-8 wide characters", true, "\xE4\xB8\xAD\xE6\x96\x87 x\xE4\xB8\xAD\xE6\x96\x87", kDown,
         "\xD6\xD0\xCE\xC4", "\xCE\xC4", -1, -1},
        {"UTF-8 other case", true, "\xC3\x80" "BC \xC3\xA0" "bc \xC3\x80" "bC", kDown, "\xA8\xA4" "bc", "z", -1, -1},
        {"UTF-8 other case, other length", true, "\xE2\x84\xAA k K", kDown, "k", "mm", -1, -1},
        {"selection", false, "a a a a a", kDown | kInSelection, "a", "bb", 2, 7},
        {"selection, emptied", false, "aaaaaa", kDown | kInSelection, "a", "", 1, 4},
    };
    for (const auto& row : table) {
        ViewWindow kept, reference;
        for (const ViewWindow* w : {&kept, &reference}) {
            // The code page is set before Load, so the row's bytes are taken as UTF-8 text from
            // the start.
            if (row.utf8) w->view->Component().SetCodePage(SC_CP_UTF8);
            Load(*w, row.text);
            if (row.selectionStart >= 0) w->Send(SCI_SETSEL, row.selectionStart, row.selectionEnd);
        }
        // The text before replacing, which each undo must give back exactly.
        const std::string text = kept.Text();
        CViewSearch search(*kept.view);
        const SearchRequest options = Options(row.mask, row.find, row.replace);
        // The result is dereferenced without a check, so each row must hold at least one match.
        const int count = *search.ReplaceAll(options);
        EXPECT_GT(count, 0) << row.name;
        // The whole Replace All, however many matches it had, is held as exactly one record.
        EXPECT_EQ(1u, Records(kept)) << row.name;
        const std::string replaced = kept.Text();

        sptr_t caret = 0;
        // Grouping the one-by-one replacements makes a single SCI_UNDO revert them all, as one
        // undo reverts the kept view's record.
        reference.Send(SCI_BEGINUNDOACTION);
        // The reference replaces from the selection start, or from 0 for the whole document. The
        // end is passed as the row gives it, where -1 means up to the document's end.
        const sptr_t from = row.selectionStart >= 0 ? row.selectionStart : 0;
        // SearchBytes gives the find and replacement texts as the bytes the view searches with
        // under these options. This is how a code page 936 text reaches a UTF-8 document in the
        // same form Replace All used.
        EXPECT_EQ(count, ReplaceOneByOne(reference, row.mask, search.SearchBytes(row.find, options),
                                         search.SearchBytes(row.replace, options), &caret, from,
                                         row.selectionEnd))
            << row.name;
        reference.Send(SCI_ENDUNDOACTION);
        // The reference must produce the same text as Replace All, or comparing the carets after
        // undo would mean nothing.
        ASSERT_TRUE(reference.Text() == replaced) << row.name;

        // Two rounds check that a redo leaves the record in a state that can be undone again
        // exactly.
        for (int round = 0; round < 2; ++round) {
            // Both views are undone so that their selections can be compared. Only the reference's
            // selection comes from undoing the replacements one by one.
            for (const ViewWindow* w : {&kept, &reference}) w->Send(SCI_UNDO);
            EXPECT_TRUE(kept.Text() == text) << row.name;
            EXPECT_EQ(Selection(reference), Selection(kept)) << "undone: " << row.name;
            // Load emptied the buffer, so once the Replace All is undone nothing is left to undo.
            EXPECT_EQ(0, kept.Send(SCI_CANUNDO)) << row.name;
            for (const ViewWindow* w : {&kept, &reference}) w->Send(SCI_REDO);
            EXPECT_TRUE(kept.Text() == replaced) << row.name;
            EXPECT_EQ(Selection(reference), Selection(kept)) << "redone: " << row.name;
        }
    }
}

// Typing after a Replace All becomes its own undo step, placed after the record in the undo order.
TEST(ReplaceAllUndo, TypingAfterwardsIsUndoneAndRedoneInItsPlace) {
    ViewWindow w;
    Load(w, "one value two value\r\n");
    CViewSearch search(*w.view);
    ASSERT_EQ(2, *search.ReplaceAll(Options(kDown, "value", "amount")));
    const std::string replaced = w.Text();
    // Position 4 is just after "one ", so the typed bytes land before the first "amount".
    w.Send(SCI_GOTOPOS, 4);
    Type(w, "!?");
    const std::string typed = w.Text();
    ASSERT_EQ("one !?amount two amount\r\n", typed);

    // The first undo removes both typed characters, and the second reverts the Replace All.
    w.Send(SCI_UNDO);
    EXPECT_EQ(replaced, w.Text());
    w.Send(SCI_UNDO);
    EXPECT_EQ("one value two value\r\n", w.Text());
    w.Send(SCI_REDO);
    EXPECT_EQ(replaced, w.Text());
    w.Send(SCI_REDO);
    EXPECT_EQ(typed, w.Text());
}

// The component's modify flag, the view's kViewModified option and the tab states sent to the host
// all follow the save point that Load set.
TEST(ReplaceAllUndo, TheModifiedMarkFollowsTheSavePoint) {
    ViewWindow w;
    Load(w, "value value");
    // Cleared so that only the tab states caused by the Replace All and what follows are compared.
    w.host.tabStates.clear();
    CViewSearch search(*w.view);
    ASSERT_EQ(2, *search.ReplaceAll(Options(kDown, "value", "x")));
    EXPECT_EQ(1, w.Send(SCI_GETMODIFY));
    EXPECT_TRUE(w.view->HasOption(kViewModified));
    EXPECT_EQ(std::vector<int>{kTabModified}, w.host.tabStates);

    w.Send(SCI_UNDO);
    EXPECT_EQ(0, w.Send(SCI_GETMODIFY));
    EXPECT_FALSE(w.view->HasOption(kViewModified));
    w.Send(SCI_REDO);
    EXPECT_EQ(1, w.Send(SCI_GETMODIFY));
    // Undoing back to the save point reports kTabNormal once, and the redo reports kTabModified
    // again.
    EXPECT_EQ((std::vector<int>{kTabModified, kTabNormal, kTabModified}), w.host.tabStates);

    // Already modified: nothing more to tell.
    w.Send(SCI_UNDO);
    // Typing after the undo leaves the document modified. A Replace All on top of that has no new
    // tab state to send.
    Type(w, "y");
    w.host.tabStates.clear();
    ASSERT_EQ(2, *search.ReplaceAll(Options(kDown, "value", "x")));
    EXPECT_TRUE(w.host.tabStates.empty());
    EXPECT_EQ(1, w.Send(SCI_GETMODIFY));
}

// A record lives only as long as the undo action it belongs to in the component.
TEST(ReplaceAllUndo, RecordsGoWithTheActionsTheComponentDrops) {
    ViewWindow w;
    CViewSearch search(*w.view);
    const SearchRequest options = Options(kDown, "value", "x");

    Load(w, "value value");
    ASSERT_EQ(2, *search.ReplaceAll(options));
    EXPECT_EQ(1u, Records(w));
    // Emptying the undo buffer drops the record but keeps the replaced text.
    w.Send(SCI_EMPTYUNDOBUFFER);
    EXPECT_EQ(0u, Records(w));
    EXPECT_EQ("x x", w.Text());

    // A new edit after the undo drops the redo side.
    Load(w, "value value");
    ASSERT_EQ(2, *search.ReplaceAll(options));
    w.Send(SCI_UNDO);
    // After the undo the record stays, since a redo may still need it.
    EXPECT_EQ(1u, Records(w));
    // The typed edit clears the redo side, and the record is dropped with it.
    Type(w, "z");
    EXPECT_EQ(0u, Records(w));
    EXPECT_EQ(0, w.Send(SCI_CANREDO));
    // This undo removes only the typed "z", because the Replace All was already undone.
    w.Send(SCI_UNDO);
    EXPECT_EQ("value value", w.Text());

    // A document closed with its view.
    Load(w, "value value");
    ASSERT_EQ(2, *search.ReplaceAll(options));
    const sptr_t document = w.view->Document();
    EXPECT_EQ(1u, CUndoRecords::OfThread().RecordCount(document));
    // Destroying the only view closes its document, and the document's record goes with it.
    w.view.reset();
    EXPECT_EQ(0u, CUndoRecords::OfThread().RecordCount(document));
}

TEST(ReplaceAllUndo, ViewsSharingADocumentRevertItOnce) {
    ViewWindow first, second;
    Load(first, "value Value value");
    // The second view takes the first view's document, so both show one text and share one undo
    // history.
    second.Send(SCI_SETDOCPOINTER, 0, first.view->Document());
    ASSERT_EQ(first.view->Document(), second.view->Document());
    CViewSearch search(*first.view);
    ASSERT_EQ(3, *search.ReplaceAll(Options(kDown, "value", "amount")));
    const std::string replaced = first.Text();

    // An undo from either view reverts the document's record once, and both views show the same
    // text.
    second.Send(SCI_UNDO);
    EXPECT_EQ("value Value value", first.Text());
    EXPECT_EQ("value Value value", second.Text());
    first.Send(SCI_REDO);
    EXPECT_EQ(replaced, second.Text());
    // The document outlives the first view.
    first.view.reset();
    EXPECT_EQ(1u, Records(second));
    second.Send(SCI_UNDO);
    EXPECT_EQ("value Value value", second.Text());
}

// Real key presses to the focused view: the component's own undo and redo
// keys, whose revert must be done before the next key is read.
TEST(ReplaceAllUndo, TheComponentsOwnKeysUndoAndRedo) {
    ViewWindow w;
    Load(w, "value one\r\nVALUE two\r\n");
    CViewSearch search(*w.view);
    ASSERT_EQ(2, *search.ReplaceAll(Options(kDown, "value", "amount")));
    // The caret goes to the end so that the typed "x" is a separate undo step after the Replace
    // All.
    w.Send(SCI_GOTOPOS, w.Send(SCI_GETLENGTH));
    Type(w, "x");
    const std::string typed = w.Text();

    ::SetForegroundWindow(w.parent);
    ::SetFocus(w.view->Window());
    // Pending messages are pumped so that the foreground and focus changes take effect before any
    // key input.
    PumpMessages(3, 20);
    // One SendInput call with four events: Ctrl down, the key down, the key up, Ctrl up.
    auto press = [](WORD key) {
        INPUT keys[4] = {};
        for (INPUT& in : keys) in.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = VK_CONTROL;
        keys[1].ki.wVk = key;
        keys[2].ki.wVk = key;
        keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
        keys[3].ki.wVk = VK_CONTROL;
        keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(4, keys, sizeof(INPUT));
    };
    // Pumps messages for up to 100 rounds, until the text matches. It returns the text either way,
    // so a failed check prints what the view holds.
    auto waitFor = [&](const std::string& expected) {
        for (int i = 0; i < 100 && w.Text() != expected; ++i) PumpMessagesFor(20);
        return w.Text();
    };
    // Both undos in one go: the second comes in before anything else runs.
    press('Z');
    press('Z');
    EXPECT_EQ("value one\r\nVALUE two\r\n", waitFor("value one\r\nVALUE two\r\n"));
    // The two Ctrl+Y presses redo the Replace All and then the typing, so the text ends as it was
    // typed.
    press('Y');
    press('Y');
    EXPECT_EQ(typed, waitFor(typed));
}

}  // namespace
