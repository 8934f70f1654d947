// The find and replace dialogs driven with messages over real views.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FindReplaceDialog.h"
#include "MessageBoxRecorder.h"
#include "ResourceText.h"
#include "ScratchRegistry.h"
#include "SearchHistory.h"
#include "UiSeams.h"
#include "ViewFixture.h"

namespace {

// The program's message boxes, recorded and answered with OK.
MessageBoxRecorder g_boxes{SetMessageBoxHook};

// Builds the text a message box is expected to show by filling the single format field of the
// resource string `id` with `text`, so the tests compare against the program's own resource text
// rather than a literal copy of it.
std::string Format(UINT id, const char* text) {
    char out[512];
    ::wsprintfA(out, LoadText(id).c_str(), text);
    return out;
}

// Same as Format, but for the replaced-count message, whose format field takes an integer; for
// example, FormatCount(3) is what a Replace All of three matches shows.
std::string FormatCount(int count) {
    char out[512];
    ::wsprintfA(out, LoadText(IDS_REPLACED_COUNT).c_str(), count);
    return out;
}

// One open document: a view window and a CViewSearch over its view. `w` is declared before
// `search`, so it is built first and `*w.view` already exists when the search is constructed;
// swapping the two fields would hand the search an unbuilt view.
struct Document {
    Document() : search(*w.view) {}
    ViewWindow w;
    CViewSearch search;
};

// Stands in for the editor that hosts the dialogs. The first document added is the active one.
// ForEachSearch visits documents in the order they were added and stops as soon as the callback
// returns false. Every EnableSearchButtons call is appended to `buttons`, so tests can check both
// how many times the buttons were switched and in what order.
class FakeSearchHost : public ISearchHost {
public:
    // Null while no document has been added; FindReportsAndClosesWhenAsked opens a dialog in
    // exactly that state.
    CViewSearch* ActiveSearch() override { return documents.empty() ? nullptr : &documents.front()->search; }
    void ForEachSearch(const std::function<bool(CViewSearch&)>& call) override {
        for (auto& d : documents)
            if (!call(d->search)) return;
    }
    void EnableSearchButtons(bool enable) override { buttons.push_back(enable); }
    bool CloseFindDialogsAfterFind() const override { return closeAfterFind; }

    // Each document starts with its text and an empty selection at position 0, so a downward
    // search begins at the top. Documents are held through unique_ptr, so the reference returned
    // here stays valid when later calls grow the vector.
    Document& Add(const std::string& text) {
        documents.push_back(std::make_unique<Document>());
        documents.back()->w.SetText(text);
        documents.back()->w.Send(SCI_SETEMPTYSELECTION, 0);
        return *documents.back();
    }

    std::vector<std::unique_ptr<Document>> documents;
    std::vector<bool> buttons;
    bool closeAfterFind = false;
};

// Each test gets a fresh scratch registry, host, gate and preferences. The dialog takes its boxes
// from `options` when it opens and writes them back when it closes. `g_boxes` is global, so SetUp
// clears it to keep one test's message boxes out of the next test.
class SearchDialogs : public ::testing::Test {
protected:
    void SetUp() override { g_boxes.Clear(); }
    // Returns the dialog's window while the dialog stays open, so tests go on driving it with
    // messages; the owner passed here is null.
    HWND Open(CFindReplaceDialog::Kind kind) {
        return CFindReplaceDialog::Open(kind, nullptr, host, gate, options);
    }
    // BM_CLICK makes the button notify the dialog as a real click would. Check, by contrast, only
    // changes the box's state and sends no notice; the dialog sees that state only when it next
    // reads its boxes.
    static void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static void Check(HWND dialog, int id, bool on) {
        ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
    }
    // The 300-byte buffer is larger than the 257-byte text in TextsAreCutAtACharacter, so this
    // read never cuts anything itself.
    static std::string Text(HWND dialog, int id) {
        char text[300] = {};
        ::GetDlgItemTextA(dialog, id, text, sizeof(text));
        return text;
    }
    static void Command(HWND dialog, int id) { ::SendMessageA(dialog, WM_COMMAND, id, 0); }

    ScratchRegistry registry;
    FakeSearchHost host;
    CSearchButtonsGate gate;
    SearchPreferences options;
};

// The selection 6..10 is "beta", and it becomes the find text; the other boxes follow `options`.
// Because `down` was left false, Up is the box that is ticked.
TEST_F(SearchDialogs, OpeningFollowsTheOptionsAndTheSelection) {
    Document& doc = host.Add("alpha beta");
    doc.w.Send(SCI_SETSEL, 6, 10);
    options.matchCase = true;
    options.backslashEscapes = true;
    options.scope = ReplaceScope::Selection;
    options.replaceText = "gamma";
    const HWND dialog = Open(CFindReplaceDialog::kReplace);
    ASSERT_TRUE(dialog);
    EXPECT_EQ("beta", Text(dialog, IDC_SEARCH_FIND_TEXT));
    EXPECT_EQ("gamma", Text(dialog, IDC_SEARCH_REPLACE_TEXT));
    EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_SEARCH_MATCH_CASE));
    EXPECT_FALSE(::IsDlgButtonChecked(dialog, IDC_SEARCH_WHOLE_WORD));
    EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_SEARCH_BACKSLASH));
    EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_SEARCH_UP));  // not down
    EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_SEARCH_SCOPE_SELECTION));
    // The token and tag menus are disabled while Regex is off. Only Click, which notifies the
    // dialog, turns them on.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SEARCH_FIND_TOKENS)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SEARCH_TAGS)));
    Click(dialog, IDC_SEARCH_REGEX);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SEARCH_FIND_TOKENS)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_SEARCH_TAGS)));
    // Opening disables the host's search buttons once; cancelling closes the dialog and turns them
    // back on.
    EXPECT_EQ(std::vector<bool>{false}, host.buttons);
    Command(dialog, IDCANCEL);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ((std::vector<bool>{false, true}), host.buttons);
}

// The options as a word of the test's own: one letter for each that is on.
std::string OptionLetters(const SearchPreferences& o) {
    std::string letters;
    const std::pair<bool, char> flags[] = {{o.wrap, 'r'},  {o.down, 'd'},             {o.wholeWord, 'w'},
                                           {o.matchCase, 'c'}, {o.regex, 'x'}, {o.backslashEscapes, 'b'},
                                           {o.subfolders, 's'}};
    // Letters appear in the fixed order r d w c x b s, followed by the scope as a number. For
    // example, a closed dialog with no box ticked, File scope and subfolders on reads "rds/0", as
    // in the first row below.
    for (const auto& [on, letter] : flags)
        if (on) letters += letter;
    return letters + "/" + std::to_string(static_cast<int>(o.scope));
}

// Each row clears the five boxes, ticks its own, picks a scope and cancels. The preferences
// written back must match the row: ticking Up drops 'd', and the three scope radios give 0, 1 and
// 2.
TEST_F(SearchDialogs, ReadingTheBoxes) {
    const struct {
        int checked[4];  // boxes ticked, 0 for none
        int scope;       // radio button
        const char* options;  // OptionLetters
    } table[] = {
        {{0}, IDC_SEARCH_SCOPE_FILE, "rds/0"},
        {{IDC_SEARCH_UP}, IDC_SEARCH_SCOPE_FILE, "rs/0"},
        {{IDC_SEARCH_WHOLE_WORD, IDC_SEARCH_MATCH_CASE}, IDC_SEARCH_SCOPE_SELECTION, "rdwcs/1"},
        {{IDC_SEARCH_REGEX, IDC_SEARCH_BACKSLASH, IDC_SEARCH_UP}, IDC_SEARCH_SCOPE_ALL, "rxbs/2"},
    };
    Document& doc = host.Add("pending");
    for (const auto& row : table) {
        // The subfolders option is find in files', and stays.
        options = SearchPreferences{};
        options.subfolders = true;
        // A replacement the last find left pending is forgotten.
        options.findText = "pending";
        doc.w.Send(SCI_SETEMPTYSELECTION, 0);
        // The request comes from the reset preferences, and `down` is forced on so that the find
        // starts from the caret at 0 and selects "pending".
        SearchRequest find = RequestFrom(options);
        find.down = true;
        ASSERT_FALSE(doc.search.Find(find).Failed());
        ASSERT_TRUE(doc.search.ReplacePending());
        const HWND dialog = Open(CFindReplaceDialog::kReplace);
        // The dialog opened with its boxes taken from the reset preferences, so every box is
        // cleared before the row's own are ticked.
        for (int id : {IDC_SEARCH_WHOLE_WORD, IDC_SEARCH_MATCH_CASE, IDC_SEARCH_REGEX, IDC_SEARCH_BACKSLASH,
                       IDC_SEARCH_UP})
            Check(dialog, id, false);
        // Zeros only pad the four-entry array and are skipped.
        for (int id : row.checked)
            if (id) Check(dialog, id, true);
        ::CheckRadioButton(dialog, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, row.scope);
        // Even Cancel stores the boxes into `options` and drops the pending replacement, as the
        // two checks below show.
        Command(dialog, IDCANCEL);
        EXPECT_EQ(row.options, OptionLetters(options));
        EXPECT_FALSE(doc.search.ReplacePending()) << row.options;
    }
}

TEST_F(SearchDialogs, TextsAreCutAtACharacter) {
    const HWND dialog = Open(CFindReplaceDialog::kFind);
    // 254 'a's, then a two-byte character at bytes 254 and 255, then 'b'. The stored find text is
    // shorter than 257 bytes and the cut falls inside that character, so it is dropped whole
    // rather than split, leaving exactly the 254 'a's.
    const std::string text = std::string(254, 'a') + "\xD6\xD0" + "b";  // 257 bytes, GBK at 254
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, text.c_str());
    Command(dialog, IDCANCEL);
    EXPECT_EQ(std::string(254, 'a'), options.findText);
}

TEST_F(SearchDialogs, FindReportsAndClosesWhenAsked) {
    // With no document, Find still reports "not found", and an empty find text is shown in that
    // message as "(empty)".
    const HWND noDocument = Open(CFindReplaceDialog::kFind);
    ::SetDlgItemTextA(noDocument, IDC_SEARCH_FIND_TEXT, "");
    Click(noDocument, IDOK);
    ASSERT_EQ(1u, g_boxes.Texts().size());
    EXPECT_EQ(Format(IDS_STRING_NOT_FOUND, "(empty)"), g_boxes.Texts()[0]);
    Command(noDocument, IDCANCEL);

    // In "one two one", "two" spans 4..7.
    host.Add("one two one");
    const HWND dialog = Open(CFindReplaceDialog::kFind);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "three");
    // A failed find shows a message and leaves the dialog open.
    Click(dialog, IDOK);
    EXPECT_EQ(Format(IDS_STRING_NOT_FOUND, "three"), g_boxes.Texts().back());
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "two");
    // A successful find selects the match but keeps the dialog open, because `closeAfterFind` is
    // still false.
    Click(dialog, IDOK);
    EXPECT_TRUE(::IsWindow(dialog));
    EXPECT_EQ(std::make_pair(4, 7), host.documents[0]->w.view->GetSelection());

    // With `closeAfterFind` on, a successful find closes the dialog and turns the host's buttons
    // back on. It adds no message, so the two "not found" boxes are all there are.
    host.closeAfterFind = true;
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "one");
    Click(dialog, IDOK);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(host.buttons.back());
    EXPECT_EQ(2u, g_boxes.Texts().size());
}

// In File scope, Replace All works only on the active (first) document: three replacements, one
// count message, and the dialog closes.
TEST_F(SearchDialogs, ReplaceAllInOneOrInEveryDocument) {
    host.Add("a-a-a");
    host.Add("a");
    HWND dialog = Open(CFindReplaceDialog::kReplace);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "a");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "b");
    Click(dialog, IDC_SEARCH_REPLACE_ALL);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ("b-b-b", host.documents[0]->w.Text());
    EXPECT_EQ("a", host.documents[1]->w.Text());
    EXPECT_EQ(std::vector<std::string>{FormatCount(3)}, g_boxes.Texts());

    // Only the last find and replace texts count. In scope All, the first document no longer has
    // an 'a' and the second turns into "c", and this run adds no message box.
    dialog = Open(CFindReplaceDialog::kReplace);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "b");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "a");
    ::CheckRadioButton(dialog, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, IDC_SEARCH_SCOPE_ALL);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "a");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "c");
    Click(dialog, IDC_SEARCH_REPLACE_ALL);
    EXPECT_EQ("b-b-b", host.documents[0]->w.Text());
    EXPECT_EQ("c", host.documents[1]->w.Text());
    EXPECT_EQ(1u, g_boxes.Texts().size());
}

TEST_F(SearchDialogs, EscInOneDocumentStopsReplaceAllInEveryDocument) {
    // a*a*b backtracks over the long line long enough for the search to look
    // for Esc, which waits in the queue; the short document would be quick.
    Document& slow = host.Add(std::string(100000, 'a'));
    // Esc is posted to the first (slow) document's queue before the click. The search finds it
    // while backtracking, and the loop stops before reaching the quick document, which would
    // otherwise match "ab" and become "x". Only the "stopped" message appears, with no count.
    Document& quick = host.Add("ab");
    HWND dialog = Open(CFindReplaceDialog::kReplace);
    Check(dialog, IDC_SEARCH_REGEX, true);
    ::CheckRadioButton(dialog, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, IDC_SEARCH_SCOPE_ALL);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "a*a*b");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "x");
    ::PostMessageA(*slow.w.view, WM_KEYDOWN, VK_ESCAPE, 0);
    Click(dialog, IDC_SEARCH_REPLACE_ALL);
    EXPECT_EQ(std::string(100000, 'a'), slow.w.Text());
    EXPECT_EQ("ab", quick.w.Text());
    EXPECT_EQ(std::vector<std::string>{LoadText(IDS_SEARCH_STOPPED)}, g_boxes.Texts());
}

// A regular expression that does not compile is told as such, once, by
// every command, in place of "not found" or a count; nothing is selected,
// marked or replaced, and Replace All in every document stops at the first.
TEST_F(SearchDialogs, AnInvalidPatternIsToldByEveryCommand) {
    const struct {
        const char* name;
        CFindReplaceDialog::Kind kind;
        int button;
        // Zero for the find dialog, which has no scope radios; the row then skips
        // CheckRadioButton.
        int scope;  // radio button of the replace dialog
    } table[] = {
        {"find", CFindReplaceDialog::kFind, IDOK, 0},
        {"mark", CFindReplaceDialog::kFind, IDC_SEARCH_MARK, 0},
        {"replace", CFindReplaceDialog::kReplace, IDC_SEARCH_REPLACE, IDC_SEARCH_SCOPE_FILE},
        {"replace all", CFindReplaceDialog::kReplace, IDC_SEARCH_REPLACE_ALL, IDC_SEARCH_SCOPE_FILE},
        {"replace all in the selection", CFindReplaceDialog::kReplace, IDC_SEARCH_REPLACE_ALL,
         IDC_SEARCH_SCOPE_SELECTION},
        {"replace all in every document", CFindReplaceDialog::kReplace, IDC_SEARCH_REPLACE_ALL,
         IDC_SEARCH_SCOPE_ALL},
    };
    // Both patterns occur literally in the first document and "[b" in the second. A literal search
    // would therefore find them, and the unchanged text and selection show that no search or
    // replacement ran.
    const std::string first = "a[b\n\\(x [b", second = "[b";
    Document& doc = host.Add(first);
    Document& other = host.Add(second);
    // Each pattern is run through every row; every row expects the invalid-pattern message for
    // both.
    for (const char* pattern : {"[b", "\\(x"}) {
        for (const auto& row : table) {
            const std::string where = std::string(row.name) + ": " + pattern;
            g_boxes.Clear();
            // The selection is reset before each row so that the check after each command proves
            // the command left it at 1..3.
            doc.w.Send(SCI_SETSEL, 1, 3);
            const HWND dialog = Open(row.kind);
            Check(dialog, IDC_SEARCH_REGEX, true);
            if (row.scope) ::CheckRadioButton(dialog, IDC_SEARCH_SCOPE_FILE, IDC_SEARCH_SCOPE_ALL, row.scope);
            ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, pattern);
            if (row.kind == CFindReplaceDialog::kReplace) ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "z");
            Click(dialog, row.button);
            // Exactly one box, even when Replace All in every document would visit both documents.
            ASSERT_EQ(1u, g_boxes.boxes.size()) << where;
            EXPECT_EQ(Format(IDS_REGEX_INVALID, pattern), g_boxes.boxes[0].text) << where;
            EXPECT_EQ(UINT(MB_ICONWARNING), g_boxes.boxes[0].flags) << where;
            EXPECT_EQ(first, doc.w.Text()) << where;
            EXPECT_EQ(second, other.w.Text()) << where;
            EXPECT_EQ(std::make_pair(1, 3), doc.w.view->GetSelection()) << where;
            EXPECT_EQ(-1, doc.w.Send(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker)) << where;
            // Some commands close the dialog themselves, so Cancel is sent only if it is still
            // open.
            if (::IsWindow(dialog)) Command(dialog, IDCANCEL);
        }
    }
}

TEST_F(SearchDialogs, ReplaceStepsAndMarkBookmarks) {
    Document& doc = host.Add("x1\nx2\ny");
    options.down = true;
    const HWND dialog = Open(CFindReplaceDialog::kReplace);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "x");
    ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "z");
    // With a fresh dialog, Replace first only selects the match at 0..1.
    Click(dialog, IDC_SEARCH_REPLACE);  // finds the first
    EXPECT_EQ("x1\nx2\ny", doc.w.Text());
    EXPECT_EQ(std::make_pair(0, 1), doc.w.view->GetSelection());
    Click(dialog, IDC_SEARCH_REPLACE);  // replaces it, finds the second
    EXPECT_EQ("z1\nx2\ny", doc.w.Text());
    // After "z1\n" (3 characters), the next 'x' is at 3..4.
    EXPECT_EQ(std::make_pair(3, 4), doc.w.view->GetSelection());
    Command(dialog, IDCANCEL);

    const HWND find = Open(CFindReplaceDialog::kFind);
    ::SetDlgItemTextA(find, IDC_SEARCH_FIND_TEXT, "[0-9]");
    Check(find, IDC_SEARCH_REGEX, true);
    Click(find, IDC_SEARCH_MARK);
    EXPECT_EQ(0, doc.w.Send(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker));
    EXPECT_EQ(1, doc.w.Send(SCI_MARKERNEXT, 1, 1 << kBookmarkMarker));
    EXPECT_EQ(-1, doc.w.Send(SCI_MARKERNEXT, 2, 1 << kBookmarkMarker));
    Command(find, IDCANCEL);
}

TEST_F(SearchDialogs, TokenAndTagMenusInsert) {
    const HWND dialog = Open(CFindReplaceDialog::kReplace);
    const HWND find = ::GetDlgItem(dialog, IDC_SEARCH_FIND_TEXT);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "ab");
    ::SendMessageA(find, CB_SETEDITSEL, 0, MAKELPARAM(1, 1));
    Command(dialog, ID_REGEX_TAG);
    // The tag pair is inserted at the caret, and the caret is left between the two parentheses,
    // which is where the next insertion lands.
    EXPECT_EQ("a\\(\\)b", Text(dialog, IDC_SEARCH_FIND_TEXT));
    Command(dialog, ID_REGEX_ANY_COUNT);  // at the caret, between the parentheses
    EXPECT_EQ("a\\(*\\)b", Text(dialog, IDC_SEARCH_FIND_TEXT));
    DWORD start = 0, end = 0;
    ::SendMessageA(find, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // 4 is just past the '*' that was inserted after "a\(".
    EXPECT_EQ(4u, start);

    // Each item of the tags menu puts its own text over the selection: \1 to \9.
    const HMENU tags = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MENU_TAGS));
    ASSERT_TRUE(tags);
    const HMENU items = ::GetSubMenu(tags, 0);
    ASSERT_EQ(9, ::GetMenuItemCount(items));
    for (int i = 0; i < 9; ++i) {
        char label[8] = {};
        ::GetMenuStringA(items, i, label, sizeof(label), MF_BYPOSITION);
        ::SetDlgItemTextA(dialog, IDC_SEARCH_REPLACE_TEXT, "x");
        ::SendMessageA(::GetDlgItem(dialog, IDC_SEARCH_REPLACE_TEXT), CB_SETEDITSEL, 0, MAKELPARAM(0, 1));
        Command(dialog, ::GetMenuItemID(items, i));
        EXPECT_EQ("\\" + std::to_string(i + 1), label);
        EXPECT_EQ(label, Text(dialog, IDC_SEARCH_REPLACE_TEXT));
    }
    ::DestroyMenu(tags);
    Command(dialog, IDCANCEL);
}

// With no document, every find reports "not found", but each find text still enters the history.
TEST_F(SearchDialogs, HistoryComesBackFirstWithoutDuplicates) {
    for (const char* text : {"first", "second", "first"}) {
        const HWND dialog = Open(CFindReplaceDialog::kFind);
        ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, text);
        Click(dialog, IDOK);
        Command(dialog, IDCANCEL);
    }
    const HWND dialog = Open(CFindReplaceDialog::kFind);
    const HWND combo = ::GetDlgItem(dialog, IDC_SEARCH_FIND_TEXT);
    // The repeated "first" is stored once, at the top, so the history holds two entries.
    ASSERT_EQ(2, ::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    char text[32];
    ::SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ("first", text);
    Command(dialog, IDCANCEL);
    // The history is saved to the scratch registry when the dialog closes; its order value reads
    // "ab" for the two entries.
    EXPECT_EQ("ab", registry.Read("Software\\Tarnwick\\Find", "MRUList"));
}

// The two dialogs share the gate. Only the first to open disables the buttons, and only the last
// to close, whether by WM_CLOSE or Cancel, turns them back on.
TEST_F(SearchDialogs, ButtonsComeBackWhenTheLastDialogCloses) {
    const HWND find = Open(CFindReplaceDialog::kFind);
    const HWND replace = Open(CFindReplaceDialog::kReplace);
    ::SendMessageA(find, WM_CLOSE, 0, 0);
    EXPECT_EQ(std::vector<bool>{false}, host.buttons);
    Command(replace, IDCANCEL);
    EXPECT_EQ((std::vector<bool>{false, true}), host.buttons);
}

TEST_F(SearchDialogs, DestroyedWithItsOwnerItStillSavesTheHistory) {
    // Destroying the owner also destroys the dialog it owns. Even this teardown path must turn the
    // buttons back on and save the history, with the entry "kept" under value "a".
    const HWND owner = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    const HWND dialog =
        CFindReplaceDialog::Open(CFindReplaceDialog::kFind, owner, host, gate, options);
    ::SetDlgItemTextA(dialog, IDC_SEARCH_FIND_TEXT, "kept");
    Click(dialog, IDOK);
    ::DestroyWindow(owner);
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ((std::vector<bool>{false, true}), host.buttons);
    EXPECT_EQ("kept", registry.Read("Software\\Tarnwick\\Find", "a"));
}

}  // namespace
