// The options pages in the real dialog, opened by ShowOptions as the
// commands do and driven from a timer: what each page shows, what Apply
// stores in the settings and the ini file, and its enabling rules.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "MessageBoxRecorder.h"
#include "ModalDialogDriver.h"
#include "OptionsPages.h"
#include "OptionsTestSupport.h"
#include "ResourceText.h"
#include "SettingsWriteFailure.h"
#include "TempFolder.h"
#include "UiSeams.h"
#include "UniqueHandle.h"
#include "VariablesPage.h"
#include "resource.h"

namespace {

// Compares with BST_CHECKED, so an indeterminate box counts as unchecked.
bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
bool Enabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
bool ApplyEnabled(HWND dialog) { return Enabled(dialog, IDC_OPTIONS_APPLY); }

// A click as the user makes it: the button toggles and tells the page.
void Click(HWND page, int id) { ::SendDlgItemMessageA(page, id, BM_CLICK, 0, 0); }
// The page sees this as typing: the tests rely on it to mark the page changed and enable Apply.
void Type(HWND page, int id, const char* text) { ::SetDlgItemTextA(page, id, text); }
// Reads at most 2047 characters; longer text comes back cut.
std::string Text(HWND page, int id) {
    char text[2048] = {};
    ::GetDlgItemTextA(page, id, text, sizeof(text));
    return text;
}

// The "EditorMask" the exit would write for the settings: the tables below
// compare what the pages store in its terms, the bits the codec gives.
uint32_t EditorMask(const PageSettings& settings) { return EncodeEditorMask(settings.preferences); }
// Decodes the mask into the preferences, so a test can start from a given set of bits.
void SetEditorMask(PageSettings& settings, uint32_t mask) { DecodeEditorMask(mask, settings.preferences); }
// Starts from what mask 0 decodes to, sets one field and encodes it back, giving that field's bit
// as the codec lays it out; the constants below therefore follow the codec.
uint32_t Bit(void (*set)(Preferences&)) {
    Preferences preferences;
    DecodeEditorMask(0, preferences);
    set(preferences);
    return EncodeEditorMask(preferences);
}
const uint32_t kMultipleInstancesBit = Bit([](Preferences& p) { p.window.multipleInstances = true; });
const uint32_t kOpenMaximizedBit = Bit([](Preferences& p) { p.window.openMaximized = true; });
const uint32_t kFullPathTitleBit = Bit([](Preferences& p) { p.window.fullPathTitle = true; });
const uint32_t kNewDocumentAtStartBit = Bit([](Preferences& p) { p.window.newDocumentAtStart = true; });
const uint32_t kTabsAtBottomBit = Bit([](Preferences& p) { p.window.tabsAtBottom = true; });
const uint32_t kHideTabsBit = Bit([](Preferences& p) { p.window.hideTabs = true; });
const uint32_t kCloseFindDialogsBit = Bit([](Preferences& p) { p.window.closeFindDialogs = true; });
const uint32_t kWrapBit = Bit([](Preferences& p) { p.editor.wrap = true; });
const uint32_t kHighlightLineBit = Bit([](Preferences& p) { p.editor.highlightLine = true; });
const uint32_t kShowEdgeBit = Bit([](Preferences& p) { p.editor.showEdge = true; });
const uint32_t kEdgeLineBit = Bit([](Preferences& p) { p.editor.edgeAsLine = true; });
// Spaces and Tabs give two different values of one field, so a mask holds at most one of them.
const uint32_t kIndentSpacesBit = Bit([](Preferences& p) { p.editor.indentFrom = IndentFrom::Spaces; });
const uint32_t kIndentTabsBit = Bit([](Preferences& p) { p.editor.indentFrom = IndentFrom::Tabs; });
const uint32_t kTransparentLineBit = Bit([](Preferences& p) { p.editor.transparentLine = true; });
const uint32_t kUpdateAtStartBit = Bit([](Preferences& p) { p.update.checkAtStart = true; });

class OptionsPagesTest : public ::testing::Test {
protected:
    // The settings and their ini file live in the temporary folder, which is removed with the
    // fixture.
    OptionsPagesTest() : settings(folder.Path()) {}
    EditorPreferences& Editor() { return settings.preferences.editor; }
    PaneColours& Colours() { return settings.preferences.colours; }

    // Opens the dialog as command `command` does; `step` gets the dialog
    // and its shown page, and ends the dialog.
    INT_PTR Open(UINT command, std::function<void(HWND dialog, HWND page)> step) {
        // The page is looked up when the timer fires, after the dialog has shown its first page;
        // step is captured by reference, which holds because ShowOptions does not return until the
        // dialog has ended.
        DriveNextDialog([&](HWND dialog) { step(dialog, ShownPage(dialog)); });
        return ShowOptions(command, settings, host);
    }
    // "(none)" stands for a missing key, so a test can tell an absent key from an empty one.
    std::string Ini(const char* section, const char* key) const { return settings.ReadString(section, key, "(none)"); }
    // Every "SECTION/key" of the ini file, in file order.
    std::vector<std::string> IniKeys() const {
        std::vector<std::string> keys;
        std::string section;
        const std::string file = folder.Read(ini::kFileName);
        size_t at = 0;
        while (at < file.size()) {
            // A last line with no newline ends at the file's end.
            size_t end = file.find('\n', at);
            if (end == std::string::npos) end = file.size();
            std::string line = file.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A "[SECTION]" line sets the section for the keys below it; any line with "=" gives
            // "SECTION/key", so "[EDITOR]" then "TabSize=8" yields "EDITOR/TabSize".
            if (!line.empty() && line[0] == '[')
                section = line.substr(1, line.find(']') - 1);
            else if (line.find('=') != std::string::npos)
                keys.push_back(section + "/" + line.substr(0, line.find('=')));
            // Past the last line this goes beyond the file's size and the loop ends.
            at = end + 1;
        }
        return keys;
    }
    // Press is sent and runs before it returns, so the step can check its effect; End is posted,
    // so the dialog ends only after the step has returned.
    void Press(HWND dialog, int id) { ::SendMessageA(dialog, WM_COMMAND, id, 0); }
    void End(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, id, 0); }

    TempFolder folder;
    PageSettings settings;
    RecordingOptionsHost host;
};

// ---- the frame over the real pages ----------------------------------------

TEST_F(OptionsPagesTest, EachCommandOpensItsPage) {
    // The command picks the page shown first; the last case shows that a command with no page of
    // its own opens the general page.
    const struct {
        UINT command;
        const wchar_t* title;
    } cases[] = {
        {ID_OPTIONS_GENERAL, L"常规"},
        {ID_OPTIONS_TOOLS, L"工具"},
        {ID_OPTIONS_KEYS, L"快捷键"},
        {ID_OPTIONS_FONTS, L"字体及颜色"},
        {ID_OPTIONS_FAVORITES, L"收藏夹"},
        {ID_OPTIONS_LAST, L"常规"},   // any other command of the range
    };
    for (const auto& c : cases) {
        std::string selected, caption;
        Open(c.command, [&](HWND dialog, HWND page) {
            selected = ListText(dialog, ListSelection(dialog));
            char text[64] = {};
            ::GetWindowTextA(page, text, sizeof(text));
            caption = text;
            // Ended with Cancel so no case stores anything for the next.
            End(dialog, IDCANCEL);
        });
        EXPECT_EQ(Ansi(c.title), selected) << c.command;
        EXPECT_EQ(Ansi(c.title), caption) << c.command;
    }
}

// Every page changed, then Cancel: nothing reaches the settings or the ini.
TEST_F(OptionsPagesTest, CancelWritesNothing) {
    // Highlight and edge are set so the editor page's dependent controls are enabled and the typed
    // and clicked values would count.
    SetEditorMask(settings, kHighlightLineBit | kShowEdgeBit);
    const uint32_t mask = EditorMask(settings);
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND page) {
        Click(page, IDC_GENERAL_MULTI_INSTANCE);
        Type(page, IDC_GENERAL_MRU_SIZE, "5");
        SelectPage(dialog, 1);
        Type(ShownPage(dialog), IDC_EDITOR_TAB_SIZE, "9");
        Click(ShownPage(dialog), IDC_EDITOR_WRAP);
        SelectPage(dialog, 3);  // window colours, after the fonts page
        page = ShownPage(dialog);
        ::PostMessageA(page, WM_KEYDOWN, VK_RIGHT, 1);
        ::PostMessageA(page, WM_KEYDOWN, VK_RETURN, 1);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_COLOURS_FIND1_BACK, BN_CLICKED),
                       (LPARAM)::GetDlgItem(page, IDC_COLOURS_FIND1_BACK));
        SelectPage(dialog, 6);  // variables, after the keys and favourites pages
        Type(ShownPage(dialog), IDC_VARIABLES_USER, "Ada");
        SelectPage(dialog, 8);  // update, after the tools page
        Click(ShownPage(dialog), IDC_UPDATE_AT_START);
        End(dialog, IDCANCEL);
    });
    // Not one key reached the ini file, not even an unchanged one.
    EXPECT_TRUE(IniKeys().empty());
    EXPECT_EQ(mask, EditorMask(settings));
    EXPECT_EQ(4, Editor().tabSize);
    // The colour the popup picked on Find1Back was dropped with the rest.
    EXPECT_EQ(0xFFFFFFu, Colours().find1Back);
    // The host was never told a recent-file count and no document was restyled.
    EXPECT_TRUE(host.recentCounts.empty());
    EXPECT_EQ(0, host.restyles);
}

// Nine pages in this fixed order; the item numbers used below, such as 1, 3, 6 and 8, depend on
// it.
TEST_F(OptionsPagesTest, TheListHoldsThePageTitlesInOrder) {
    const wchar_t* titles[] = {L"常规", L"编辑", L"字体及颜色", L"窗口颜色", L"快捷键", L"收藏夹", L"变量", L"工具", L"自动升级"};
    std::vector<std::string> listed;
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        const int count = (int)::SendDlgItemMessageA(dialog, IDC_OPTIONS_LIST, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) listed.push_back(ListText(dialog, i));
        End(dialog, IDCANCEL);
    });
    ASSERT_EQ(std::size(titles), listed.size());
    for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(Ansi(titles[i]), listed[i]) << i;
}

// ---- general page -----------------------------------------------------------

TEST_F(OptionsPagesTest, GeneralPageShowsAndStoresItsBits) {
    const struct {
        int id;
        uint32_t bit;
    } checks[] = {{IDC_GENERAL_MULTI_INSTANCE, kMultipleInstancesBit}, {IDC_GENERAL_MAXIMIZED, kOpenMaximizedBit},
                  {IDC_GENERAL_FULL_PATH, kFullPathTitleBit},          {IDC_GENERAL_NEW_AT_START, kNewDocumentAtStartBit},
                  {IDC_GENERAL_TABS_AT_BOTTOM, kTabsAtBottomBit},      {IDC_GENERAL_CLOSE_FIND, kCloseFindDialogsBit}};
    // The check bits of this page as one mask, compared with what OK stores.
    const uint32_t pageBits = 0x11F;
    const struct {
        uint32_t mask;
        int radio;        // checked at opening; 0 for none
        uint32_t stored;  // after a change that puts every control back
    } cases[] = {
        {0, IDC_GENERAL_DBLCLK_OPEN, 0},
        {pageBits | 0x40, IDC_GENERAL_DBLCLK_NEW, pageBits | 0x40},
        // Bits of other pages and of no page stay as they were.
        {0x80 | kHideTabsBit | kWrapBit, IDC_GENERAL_DBLCLK_NOTHING, 0x80 | kHideTabsBit | kWrapBit},
        // 3 checks no radio button, and none checked stores 0.
        {0xC0 | kOpenMaximizedBit, 0, kOpenMaximizedBit},
    };
    // Each case opens the page on its mask, checks what is shown, and then clicks Full path twice:
    // the box ends as it began, but the page counts as changed, so OK stores the page and shows
    // what it writes back for those controls.
    for (const auto& c : cases) {
        SetEditorMask(settings, c.mask);
        bool shown = true;
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND page) {
            for (const auto& check : checks) shown = shown && Checked(page, check.id) == ((c.mask & check.bit) != 0);
            for (int radio : {IDC_GENERAL_DBLCLK_OPEN, IDC_GENERAL_DBLCLK_NEW, IDC_GENERAL_DBLCLK_NOTHING})
                shown = shown && Checked(page, radio) == (radio == c.radio);
            Click(page, IDC_GENERAL_FULL_PATH);
            Click(page, IDC_GENERAL_FULL_PATH);
            End(dialog, IDOK);
        });
        // Reported in hex so a failing case names its mask.
        EXPECT_TRUE(shown) << std::hex << c.mask;
        EXPECT_EQ(c.stored, EditorMask(settings)) << std::hex << c.mask;
    }
    // Each check box and radio button reaches its own bit.
    SetEditorMask(settings, 0);
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND page) {
        for (const auto& check : checks) Click(page, check.id);
        Click(page, IDC_GENERAL_DBLCLK_NOTHING);
        End(dialog, IDOK);
    });
    EXPECT_EQ(pageBits | 0x80, EditorMask(settings));
    // The mask reaches the ini only at exit.
    EXPECT_EQ("(none)", Ini(ini::kEditor, ini::kEditorMask));
}

TEST_F(OptionsPagesTest, GeneralPageRecentCountCountsOnlyWhenItDiffers) {
    // The count is read from the ini, so the page shows 9 at opening.
    settings.WriteInt(ini::kEditor, ini::kMruSize, 9);
    const struct {
        const char* typed;
        bool changes;
        int stored;
    } cases[] = {{"9", false, 0}, {"10", true, 10}, {"40", true, 16}, {"1", true, 2}, {"", true, 12}};
    for (const auto& c : cases) {
        host.recentCounts.clear();
        bool enabled = true, shown = false;
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND page) {
            shown = Text(page, IDC_GENERAL_MRU_SIZE) == "9";
            enabled = ApplyEnabled(dialog);
            Type(page, IDC_GENERAL_MRU_SIZE, c.typed);
            // Stays false only if Apply was disabled at opening and its state after typing matches
            // whether the count differs.
            enabled = enabled || ApplyEnabled(dialog) != c.changes;
            End(dialog, IDOK);
        });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(enabled) << c.typed;
        // A changed count is told to the host once, with the value after bounding.
        if (c.changes)
            EXPECT_EQ(std::vector<int>{c.stored}, host.recentCounts) << c.typed;
        else
            EXPECT_TRUE(host.recentCounts.empty()) << c.typed;
    }
}

// ---- editor page --------------------------------------------------------------

constexpr int kEditorItem = 1;  // its place in the list

// The table traces each field's bounds: tab size 1 to 255 with 4 for bad text, indent up to 255
// with 4 for empty, transparency up to 100 with 24 for bad text, edge column 1 to 300 with 90 for
// bad text.
TEST_F(OptionsPagesTest, EditorPageStoresWidthsWithinTheLoadersRanges) {
    const struct {
        int id;
        const char* key;
        const char* typed;
        const char* stored;
    } cases[] = {
        {IDC_EDITOR_TAB_SIZE, ini::kTabSize, "8", "8"},
        {IDC_EDITOR_TAB_SIZE, ini::kTabSize, "x", "4"},
        {IDC_EDITOR_TAB_SIZE, ini::kTabSize, "256", "255"},  // not 0: no wrap at a byte
        {IDC_EDITOR_TAB_SIZE, ini::kTabSize, "0", "1"},
        {IDC_EDITOR_INDENT_SIZE, ini::kIndentSize, "300", "255"},
        {IDC_EDITOR_INDENT_SIZE, ini::kIndentSize, "", "4"},
        {IDC_EDITOR_ALPHA, ini::kLineTransparent, "x", "24"},
        {IDC_EDITOR_ALPHA, ini::kLineTransparent, "150", "100"},
        {IDC_EDITOR_ALPHA, ini::kLineTransparent, "37", "37"},
        {IDC_EDITOR_EDGE_POS, ini::kLineEdgePos, "x", "90"},
        {IDC_EDITOR_EDGE_POS, ini::kLineEdgePos, "500", "300"},
        {IDC_EDITOR_EDGE_POS, ini::kLineEdgePos, "0", "1"},
        {IDC_EDITOR_EDGE_POS, ini::kLineEdgePos, "120", "120"},
    };
    // Set once, before the loop, so the edge and line controls are enabled in every case.
    SetEditorMask(settings, kHighlightLineBit | kShowEdgeBit);
    for (const auto& c : cases) {
        host.restyles = 0;
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
            SelectPage(dialog, kEditorItem);
            Type(ShownPage(dialog), c.id, c.typed);
            // Apply stores first; OK then stores again, yet the host restyles only once.
            Press(dialog, IDC_OPTIONS_APPLY);
            End(dialog, IDOK);
        });
        EXPECT_EQ(c.stored, Ini(ini::kEditor, c.key)) << c.key << " " << c.typed;
        // Apply and OK both stored the page; the documents are restyled once.
        EXPECT_EQ(1, host.restyles);
        // What was stored is what the settings read back.
        const EditorPreferences reread = ReadPreferences(CSettingsStore(settings.IniPath())).editor;
        const int values[] = {reread.tabSize, reread.indentSize, reread.lineTransparency, reread.edgeColumn};
        const int fields[] = {Editor().tabSize, Editor().indentSize, Editor().lineTransparency, Editor().edgeColumn};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], values[i]) << c.key << " " << c.typed;
    }
    // Exactly the page's own keys.
    EXPECT_EQ((std::vector<std::string>{"EDITOR/HighLightColor", "EDITOR/LineEdgeColor", "EDITOR/TabSize",
                                        "EDITOR/IndentSize", "EDITOR/LineTransparent", "EDITOR/LineEdgePos"}),
              IniKeys());
    // The colour keys are written with the values they had: their buttons
    // were left automatic.
    EXPECT_EQ(std::to_string(Editor().highlightColour), Ini(ini::kEditor, ini::kHighLightColor));
    EXPECT_EQ("16767738", Ini(ini::kEditor, ini::kLineEdgeColor));
}

TEST_F(OptionsPagesTest, EditorPageStoresItsBitsAndRadioButtons) {
    // Edge as line, indent from spaces, show edge and a bit of the general page at the start.
    const uint32_t start = kShowEdgeBit | kEdgeLineBit | kIndentSpacesBit | kTabsAtBottomBit;
    const uint32_t kept = kShowEdgeBit | kTabsAtBottomBit | kWrapBit;  // Wrap is clicked on
    const struct {
        int radio;
        uint32_t stored;
    } cases[] = {
        {IDC_EDITOR_INDENT_PROPERTIES, kept | kEdgeLineBit},
        {IDC_EDITOR_INDENT_SPACES, kept | kEdgeLineBit | kIndentSpacesBit},
        {IDC_EDITOR_INDENT_TABS, kept | kEdgeLineBit | kIndentTabsBit},
        {IDC_EDITOR_EDGE_LINE, kept | kEdgeLineBit | kIndentSpacesBit},
        {IDC_EDITOR_EDGE_BACKGROUND, kept | kIndentSpacesBit},
    };
    // The mask is reset each case, since OK stored the previous one.
    for (const auto& c : cases) {
        SetEditorMask(settings, start);
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
            SelectPage(dialog, kEditorItem);
            HWND page = ShownPage(dialog);
            Click(page, c.radio);
            Click(page, IDC_EDITOR_WRAP);
            End(dialog, IDOK);
        });
        // The indent radio replaces both indent bits, Background clears the edge-line bit, and the
        // general page's bit is kept untouched.
        EXPECT_EQ(c.stored, EditorMask(settings)) << c.radio;
    }
}

TEST_F(OptionsPagesTest, EditorPageEnablingRules) {
    // These follow the show-edge box.
    const int edgeControls[] = {IDC_EDITOR_EDGE_POS,  IDC_EDITOR_EDGE_SPIN,  IDC_EDITOR_EDGE_BACKGROUND,
                                IDC_EDITOR_EDGE_LINE, IDC_EDITOR_EDGE_COLOR, IDC_EDITOR_EDGE_POS_LABEL,
                                IDC_EDITOR_EDGE_COLOR_LABEL};
    // These follow the current-line box.
    const int lineControls[] = {IDC_EDITOR_TRANSPARENT, IDC_EDITOR_ALPHA, IDC_EDITOR_LINE_COLOR,
                                IDC_EDITOR_LINE_COLOR_LABEL};
    const struct {
        uint32_t mask;
        bool edge, line, slider;
    } cases[] = {
        {0, false, false, false},
        {kShowEdgeBit, true, false, false},
        {kHighlightLineBit, false, true, false},
        {kTransparentLineBit, false, false, false},  // transparent, but no current line
        {kHighlightLineBit | kTransparentLineBit, false, true, true},
    };
    // The slider needs both the current line and transparency: transparency alone leaves it
    // disabled.
    for (const auto& c : cases) {
        SetEditorMask(settings, c.mask);
        bool matches = true;
        bool afterClicks = true;
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
            SelectPage(dialog, kEditorItem);
            HWND page = ShownPage(dialog);
            for (int id : edgeControls) matches = matches && Enabled(page, id) == c.edge;
            for (int id : lineControls) matches = matches && Enabled(page, id) == c.line;
            matches = matches && Enabled(page, IDC_EDITOR_ALPHA_SLIDER) == c.slider;
            // The rules follow the clicks.
            Click(page, IDC_EDITOR_EDGE);
            Click(page, IDC_EDITOR_CURRENT_LINE);
            for (int id : edgeControls) afterClicks = afterClicks && Enabled(page, id) == !c.edge;
            for (int id : lineControls) afterClicks = afterClicks && Enabled(page, id) == !c.line;
            // With mask kTransparentLineBit, for instance, the click turns the current line on and
            // the slider becomes enabled.
            const bool slider = !c.line && (c.mask & kTransparentLineBit);
            afterClicks = afterClicks && Enabled(page, IDC_EDITOR_ALPHA_SLIDER) == slider;
            End(dialog, IDCANCEL);
        });
        EXPECT_TRUE(matches) << std::hex << c.mask;
        EXPECT_TRUE(afterClicks) << std::hex << c.mask;
    }
}

TEST_F(OptionsPagesTest, EditorPageSliderWritesItsEditAndCountsAsAChange) {
    SetEditorMask(settings, kHighlightLineBit | kTransparentLineBit);
    // Set in the settings, so the edit shows "10" at opening.
    Editor().lineTransparency = 10;
    std::string shown, moved;
    bool enabledBefore = true, enabledAfter = false;
    int followed = -1;
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kEditorItem);
        HWND page = ShownPage(dialog);
        HWND slider = ::GetDlgItem(page, IDC_EDITOR_ALPHA_SLIDER);
        shown = Text(page, IDC_EDITOR_ALPHA);
        enabledBefore = ApplyEnabled(dialog);
        ::SendMessageA(slider, TBM_SETPOS, TRUE, 60);
        ::SendMessageA(page, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 60), (LPARAM)slider);
        // The edit reads 60 because the page handled the WM_HSCROLL sent above; TBM_SETPOS by
        // itself notifies no parent.
        moved = Text(page, IDC_EDITOR_ALPHA);
        enabledAfter = ApplyEnabled(dialog);
        Type(page, IDC_EDITOR_ALPHA, "70");
        // Typing in the edit moves the slider too, so the two stay in step both ways.
        followed = (int)::SendMessageA(slider, TBM_GETPOS, 0, 0);
        End(dialog, IDCANCEL);
    });
    EXPECT_EQ("10", shown);
    EXPECT_FALSE(enabledBefore);
    EXPECT_EQ("60", moved);
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(70, followed);
    // Cancel without Apply stores nothing and restyles nothing.
    EXPECT_EQ("(none)", Ini(ini::kEditor, ini::kLineTransparent));
    EXPECT_EQ(0, host.restyles);
}

// A colour picked on the page: keys posted ahead are read by the popup's loop.
TEST_F(OptionsPagesTest, EditorPageColourButtonsStoreTheColourPicked) {
    // Both features are on, so the colour buttons are enabled.
    SetEditorMask(settings, kHighlightLineBit | kShowEdgeBit);
    Editor().highlightColour = 0x123456;  // the button starts automatic, showing it
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kEditorItem);
        HWND page = ShownPage(dialog);
        HWND button = ::GetDlgItem(page, IDC_EDITOR_LINE_COLOR);
        // The keys are posted ahead because the popup opened by the click below runs its own loop
        // and reads them there.
        for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) ::PostMessageA(page, WM_KEYDOWN, key, 1);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_EDITOR_LINE_COLOR, BN_CLICKED), (LPARAM)button);
        // Apply and OK both store, and the host restyles once.
        Press(dialog, IDC_OPTIONS_APPLY);
        End(dialog, IDOK);
    });
    // automatic -> cell 0 -> cell 1 ("Brown").
    EXPECT_EQ(0x002AA5u, Editor().highlightColour);
    EXPECT_EQ(std::to_string(0x002AA5), Ini(ini::kEditor, ini::kHighLightColor));
    EXPECT_EQ(1, host.restyles);
}

// Cancel after Apply keeps what Apply stored, and the documents show it.
TEST_F(OptionsPagesTest, CancelAfterApplyKeepsTheStoredValuesAndRestyles) {
    // Apply stores 6; the 7 typed after it is lost to Cancel, while the stored 6 stays and its one
    // restyle is kept.
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kEditorItem);
        Type(ShownPage(dialog), IDC_EDITOR_TAB_SIZE, "6");
        Press(dialog, IDC_OPTIONS_APPLY);
        Type(ShownPage(dialog), IDC_EDITOR_TAB_SIZE, "7");
        End(dialog, IDCANCEL);
    });
    EXPECT_EQ("6", Ini(ini::kEditor, ini::kTabSize));
    EXPECT_EQ(6, Editor().tabSize);
    EXPECT_EQ(1, host.restyles);
    // A change on another page alone restyles nothing.
    host.restyles = 0;
    // Only the general page changed, so the documents are not restyled.
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND page) {
        Click(page, IDC_GENERAL_MAXIMIZED);
        End(dialog, IDOK);
    });
    EXPECT_EQ(0, host.restyles);
}

// ---- window colours page ----------------------------------------------------

constexpr int kColoursItem = 3;  // after the fonts page

TEST_F(OptionsPagesTest, ColoursPageWritesAllEightKeysBacksFirst) {
    // Values set before opening stay with their buttons left automatic.
    Colours().symbolBack = 0x445566;
    Colours().find2Fore = 0x0000FF;  // cell 16 ("Red")
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kColoursItem);
        HWND page = ShownPage(dialog);
        // automatic -> cell 0 -> cell 8 ("Dark red") on Find1Fore.
        for (WPARAM key : {VK_RIGHT, VK_DOWN, VK_RETURN}) ::PostMessageA(page, WM_KEYDOWN, key, 1);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_COLOURS_FIND1_FORE, BN_CLICKED),
                       (LPARAM)::GetDlgItem(page, IDC_COLOURS_FIND1_FORE));
        End(dialog, IDOK);
    });
    // OK recolours once for the changed page.
    EXPECT_EQ(1, host.recolours);
    EXPECT_EQ(0x00008Bu, Colours().find1Fore);
    // The buttons left automatic keep the values their keys had.
    EXPECT_EQ(0x445566u, Colours().symbolBack);
    EXPECT_EQ(0x0000FFu, Colours().find2Fore);
    const char* order[] = {ini::kTemplateBack, ini::kSymbolBack, ini::kFind1Back, ini::kFind2Back,
                           ini::kTemplateFore, ini::kSymbolFore, ini::kFind1Fore, ini::kFind2Fore};
    const std::string file = folder.Read(ini::kFileName);
    size_t at = 0;
    // Each key is searched from where the previous one was found, so the backs must all come
    // before the fores in this order.
    for (const char* key : order) {
        const size_t found = file.find(std::string(key) + "=", at);
        ASSERT_NE(std::string::npos, found) << key << " after " << at << " in " << file;
        at = found;
    }
    EXPECT_EQ(std::to_string(0x445566), Ini(ini::kEditor, ini::kSymbolBack));
    EXPECT_EQ(std::to_string(0x00008B), Ini(ini::kEditor, ini::kFind1Fore));
    // Untouched keys are written too: all eight go out whenever the page stores.
    EXPECT_EQ("0", Ini(ini::kEditor, ini::kTemplateFore));
}

// The popup is opened and left with Escape: with no colour picked the page stays unchanged, so OK
// neither recolours nor writes a key.
TEST_F(OptionsPagesTest, ColoursPageUnchangedWritesNothing) {
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kColoursItem);
        HWND page = ShownPage(dialog);
        // Opened and abandoned: no colour change, so no page change.
        ::PostMessageA(page, WM_KEYDOWN, VK_ESCAPE, 1);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_COLOURS_SYMBOL_BACK, BN_CLICKED),
                       (LPARAM)::GetDlgItem(page, IDC_COLOURS_SYMBOL_BACK));
        End(dialog, IDOK);
    });
    EXPECT_EQ(0, host.recolours);
    EXPECT_EQ("(none)", Ini(ini::kEditor, ini::kSymbolBack));
}

// ---- variables page ------------------------------------------------------------

constexpr int kVariablesItem = 6;  // after the fonts, keys and favourites pages

TEST_F(OptionsPagesTest, VariablesPageKeepsWhatAnEmptiedFieldHad) {
    // Only the user name is in the ini; company and email show their placeholders.
    settings.WriteString(ini::kUser, ini::kUserName, "Ada");
    std::string shown[4];
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kVariablesItem);
        HWND page = ShownPage(dialog);
        shown[0] = Text(page, IDC_VARIABLES_USER);
        shown[1] = Text(page, IDC_VARIABLES_COMPANY);
        shown[2] = Text(page, IDC_VARIABLES_EMAIL);
        shown[3] = Text(page, IDC_VARIABLES_HELP);
        // The emptied user field does not overwrite the stored name.
        Type(page, IDC_VARIABLES_USER, "");
        Type(page, IDC_VARIABLES_EMAIL, "ada@example.org");
        End(dialog, IDOK);
    });
    EXPECT_EQ("Ada", shown[0]);
    EXPECT_EQ("YourCompany", shown[1]);
    EXPECT_EQ("YourEmail", shown[2]);
    // The help field shows the page's fixed help text.
    EXPECT_EQ(CVariablesPage::kHelpText, shown[3]);
    EXPECT_EQ("Ada", Ini(ini::kUser, ini::kUserName));
    EXPECT_EQ("ada@example.org", Ini(ini::kUser, ini::kUserEmail));
    // Unchanged but not empty: written as shown.
    EXPECT_EQ("YourCompany", Ini(ini::kUser, ini::kUserCompany));
}

// An Apply the ini refuses is told once for all its pages' writes, with the
// file and the system's reason. The ini is held open without sharing: Wine
// lets root, who runs the tests, write a read-only file.
TEST_F(OptionsPagesTest, AnIniThatCannotBeWrittenIsToldOnceWithItsReason) {
    // The ini must exist for the OPEN_EXISTING below to succeed and hold it.
    settings.WriteString(ini::kUser, ini::kUserName, "Ada");  // the file exists
    MessageBoxRecorder boxes(SetMessageBoxHook);
    size_t toldAtApply = 0;
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kEditorItem);
        Type(ShownPage(dialog), IDC_EDITOR_TAB_SIZE, "8");
        SelectPage(dialog, kVariablesItem);
        Type(ShownPage(dialog), IDC_VARIABLES_USER, "Grace");
        {
            // Share mode 0 keeps any other open of the file failing with a sharing violation while
            // the handle lives; it is closed at the end of this block.
            UniqueHandle held(::CreateFileA(settings.IniPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            // Sent, not posted, so Apply runs and fails while the file is held.
            Press(dialog, IDC_OPTIONS_APPLY);
        }
        toldAtApply = boxes.boxes.size();
        End(dialog, IDCANCEL);
    });
    // Two pages failed to write but one box was shown, and it came during Apply.
    EXPECT_EQ(1u, toldAtApply);
    ASSERT_EQ(1u, boxes.boxes.size());
    // The text is built from the ini path and the system's reason for a sharing violation.
    EXPECT_EQ(FormatText(IDS_SETTINGS_WRITE_FAILED, {settings.IniPath().c_str(), SystemReason(ERROR_SHARING_VIOLATION)}),
              boxes.boxes[0].text);
    // Once the file can be written, an Apply that writes is told nothing.
    boxes.Clear();
    // The handle is closed by now, so the write succeeds and no box appears.
    Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
        SelectPage(dialog, kVariablesItem);
        Type(ShownPage(dialog), IDC_VARIABLES_USER, "Grace");
        End(dialog, IDOK);
    });
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ("Grace", Ini(ini::kUser, ini::kUserName));
}

// Each line is a tab, the macro, a tab, an arrow and its example value.
TEST(VariablesPageHelp, ListsEveryMacroAsMacroTabArrowValue) {
    const std::string help = CVariablesPage::kHelpText;
    for (const char* line : {"\t$(FILE)\t-> C:\\", "\t$(FILE_EXT)\t-> txt\r\n", "\t$(MONTH_02)\t-> 08\r\n",
                             "\t$(DATENAME)\t-> Aug-08-2008\r\n", "\r\n\r\nMisc:\r\n",
                             "\tUPPER(FILE_EXT)\t-> TXT"})
        EXPECT_NE(std::string::npos, help.find(line)) << line;
    // The help text begins with its heading.
    EXPECT_EQ(0u, help.find("File Macro Variables:"));
    // No line break follows the first "TXT", so the text ends without one.
    EXPECT_EQ(std::string::npos, help.find('\n', help.find("TXT")));
}

// ---- update page ----------------------------------------------------------------

constexpr int kUpdateItem = 8;  // after the fonts, keys, favourites and tools pages

// The table shows the bounds: 1 to 30 kept, anything else, including bad text and negatives,
// stored as 3.
TEST_F(OptionsPagesTest, UpdatePageStoresTheIntervalTheSettingsReadBack) {
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"0", 3}, {"45", 3}, {"30", 30}, {"1", 1}, {"x", 3}, {"-2", 3}};
    for (const auto& c : cases) {
        // Reset each case, since OK stored the at-start bit the case before.
        SetEditorMask(settings, 0);
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
            SelectPage(dialog, kUpdateItem);
            HWND page = ShownPage(dialog);
            // At start is clicked on so the interval field is enabled and the typed value is used.
            Click(page, IDC_UPDATE_AT_START);
            Type(page, IDC_UPDATE_INTERVAL, c.typed);
            End(dialog, IDOK);
        });
        EXPECT_EQ(std::to_string(c.stored), Ini(ini::kUpdate, ini::kUpdateInterval)) << c.typed;
        EXPECT_EQ(c.stored, settings.preferences.update.interval) << c.typed;
        // The at-start bit is in the settings' mask only; the ini gets just the interval, as
        // checked after the loop.
        EXPECT_EQ(kUpdateAtStartBit, EditorMask(settings)) << c.typed;
        // Reading the ini back gives the same bounded value.
        EXPECT_EQ(c.stored, ReadPreferences(CSettingsStore(settings.IniPath())).update.interval) << c.typed;
    }
    EXPECT_EQ((std::vector<std::string>{"UPDATE/UpdateInterval"}), IniKeys());
}

TEST_F(OptionsPagesTest, UpdatePageEnablingAndCheckNow) {
    const int intervalControls[] = {IDC_UPDATE_INTERVAL, IDC_UPDATE_SPIN, IDC_UPDATE_LABEL_BEFORE,
                                    IDC_UPDATE_LABEL_AFTER};
    for (bool offered : {false, true}) {
        // The host decides whether Check now is enabled at all.
        host.updateCheckOffered = offered;
        host.updateChecks.clear();
        SetEditorMask(settings, 0);
        bool disabledAtFirst = true, enabledAfterClick = true, checkEnabled = !offered, applyEnabled = true;
        Open(ID_OPTIONS_GENERAL, [&](HWND dialog, HWND) {
            SelectPage(dialog, kUpdateItem);
            HWND page = ShownPage(dialog);
            // With at-start off the interval controls start disabled.
            for (int id : intervalControls) disabledAtFirst = disabledAtFirst && !Enabled(page, id);
            checkEnabled = Enabled(page, IDC_UPDATE_CHECK_NOW);
            // Clicked only when enabled; the host records the request.
            if (offered) Click(page, IDC_UPDATE_CHECK_NOW);
            applyEnabled = ApplyEnabled(dialog);
            Click(page, IDC_UPDATE_AT_START);
            for (int id : intervalControls) enabledAfterClick = enabledAfterClick && Enabled(page, id);
            End(dialog, IDCANCEL);
        });
        EXPECT_TRUE(disabledAtFirst);
        EXPECT_TRUE(enabledAfterClick);
        EXPECT_EQ(offered, checkEnabled);
        // "Check now" is no change of the page.
        EXPECT_FALSE(applyEnabled);
        if (offered) EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, false}}), host.updateChecks);
    }
}

}  // namespace
