// The symbol tree's three orders on a real tree view, and the go-to-symbol
// dialog driven through its modal loop over a fixed list of symbols.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "GoToSymbolDialog.h"
#include "ModalDialogDriver.h"
#include "SymbolTree.h"
#include "resource.h"

namespace {

// Fills only the fields the tree and dialog read; an empty scope puts the tag at the top level, as
// "main" shows in the expected shapes below.
TagRecord Tag(const char* name, TagCategory category, int line, const char* scope = "") {
    TagRecord record;
    record.name = name;
    record.category = category;
    record.line = line;
    record.scope = scope;
    return record;
}

// TVIF_HANDLE makes hItem name the item and TVIF_IMAGE asks only for iImage, so the index comes
// from the tree view itself rather than from the tag.
int ImageOf(const TreeViewControl& tree, HTREEITEM item) {
    TVITEMA tv{};
    tv.mask = TVIF_IMAGE | TVIF_HANDLE;
    tv.hItem = item;
    ::SendMessageA(tree.Window(), TVM_GETITEMA, 0, (LPARAM)&tv);
    return tv.iImage;
}

// Each test gets a fresh tree under a hidden popup parent, so no state carries from one test to
// the next.
class SymbolTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_parent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_tree.Create(m_parent, true, std::nullopt, nullptr));
    }
    void TearDown() override {
        // The tree goes before its parent window, whose destruction would otherwise take the
        // tree's window with it.
        m_tree.Destroy();
        ::DestroyWindow(m_parent);
    }
    // Laid out in the tree's order, then appended in two parts, as a fill
    // in slices does.
    void Add(std::initializer_list<TagRecord> records) {
        // The layout takes the tree's sort at this moment, so a test calls SetSort before Add for
        // the order to apply.
        CSymbolLayout layout(m_tree.Sort());
        for (const TagRecord& r : records) layout.AddTag(1, r);
        const std::vector<SymbolNode> nodes = layout.TakeNodes();
        m_tree.Clear();
        // The split uses integer division, so for an odd count the second part takes the extra
        // node: 5 nodes append as 0..2 and then 2..5.
        m_tree.Append(nodes, 0, nodes.size() / 2);
        m_tree.Append(nodes, nodes.size() / 2, nodes.size());
    }
    bool Expanded(HTREEITEM item) const {
        return (::SendMessageA(m_tree.Window(), TVM_GETITEMSTATE, (WPARAM)item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    // "text@line" of the top level, children in brackets.
    std::string Shape() const {
        // Items with no line of their own, such as scope groups, show as @-1.
        const TreeViewControl& t = m_tree.Tree();
        std::string out;
        for (HTREEITEM top = t.Root(); top; top = t.Sibling(top)) {
            out += t.Text(top) + "@" + std::to_string((int)t.Data(top));
            if (HTREEITEM child = t.Child(top)) {
                out += "[";
                for (; child; child = t.Sibling(child)) out += t.Text(child) + "@" + std::to_string((int)t.Data(child)) + " ";
                // The last child's trailing space becomes the closing bracket: "[go@4 stop@5 "
                // turns into "[go@4 stop@5]".
                out.back() = ']';
            }
            out += " ";
        }
        return out;
    }

    HWND m_parent = nullptr;
    CSymbolTree m_tree;
};

}  // namespace

TEST_F(SymbolTreeTest, ByTypeGroupsMembersUnderTheirScope) {
    Add({Tag("run", TagCategory::Function, 8, "Task"), Tag("Task", TagCategory::Class, 2),
         Tag("main", TagCategory::Function, 3), Tag("x", TagCategory::Member, 4, "_hidden"),
         Tag("Task", TagCategory::Structure, 9), Tag("main", TagCategory::Function, 12)});
    // Both "main" functions stay as separate items, and "_hidden", which no tag defines, still
    // gets a group at -1 to hold x.
    EXPECT_EQ("Task@-1[run@8] main@3 _hidden@-1[x@4] main@12 ", Shape());
    const TreeViewControl& t = m_tree.Tree();
    EXPECT_EQ(TagCategoryImage(TagCategory::Class), ImageOf(t, t.Root()));
    EXPECT_EQ(TagCategoryImage(TagCategory::Structure), ImageOf(t, t.Sibling(t.Sibling(t.Root()))));
    EXPECT_EQ(TagCategoryImage(TagCategory::Function), ImageOf(t, t.Child(t.Root())));
    // Each item with members shows them, as Expand All leaves it.
    for (HTREEITEM top = t.Root(); top; top = t.Sibling(top)) EXPECT_EQ(t.Child(top) != nullptr, Expanded(top));
}

TEST_F(SymbolTreeTest, MembersOfAScopeGoUnderItsFirstItemWhereverThatIs) {
    Add({Tag("Job", TagCategory::Class, 2), Tag("main", TagCategory::Function, 6),
         Tag("go", TagCategory::Member, 4, "Job"), Tag("Job", TagCategory::Function, 9),
         Tag("stop", TagCategory::Member, 5, "Job")});
    EXPECT_EQ("Job@2[go@4 stop@5] main@6 Job@9 ", Shape());
}

TEST_F(SymbolTreeTest, ByNameOrdersByUnsignedBytes) {
    m_tree.SetSort(SymbolSort::ByName);
    Add({Tag("run", TagCategory::Function, 8, "Task"), Tag("a", TagCategory::Function, 1),
         Tag("B", TagCategory::Function, 2), Tag("\xB2\xE9", TagCategory::Function, 3),
         Tag("a", TagCategory::Variable, 4)});
    // Scoped names show as "Task::run". "B" sorts before "Task::run" and then "a", and the
    // non-ASCII name comes last, after every ASCII name, as unsigned byte comparison gives.
    EXPECT_EQ("B@2 Task::run@8 a@1 a@4 \xB2\xE9@3 ", Shape());
}

TEST_F(SymbolTreeTest, ByLineKeepsEqualLinesInArrivalOrder) {
    m_tree.SetSort(SymbolSort::ByLine);
    Add({Tag("c", TagCategory::Function, 9), Tag("a", TagCategory::Function, 3), Tag("run", TagCategory::Function, 3, "T"),
         Tag("b", TagCategory::Function, 1)});
    EXPECT_EQ("b@1 a@3 T::run@3 c@9 ", Shape());
}

// ---- the dialog ------------------------------------------------------------------

namespace {

// The filler feeds four fixed tags in this order, which gives the list indexes 0 main, 1 Parse, 2
// parseLine and 3 run. The driver is armed before DoModal because DoModal blocks until step ends
// the dialog. The result is -1 for anything but IDOK.
int RunDialog(std::function<void(HWND)> step) {
    CGoToSymbolDialog dialog(nullptr, nullptr);
    dialog.SetFiller([](TagSink& sink) {
        sink.AddTag(1, Tag("main", TagCategory::Function, 3));
        sink.AddTag(1, Tag("Parse", TagCategory::Function, 10));
        sink.AddTag(1, Tag("parseLine", TagCategory::Function, 20));
        sink.AddTag(1, Tag("run", TagCategory::Member, 30, "Task"));
    });
    DriveNextDialog(std::move(step));
    return dialog.DoModal(nullptr, IDD_GOTO_SYMBOL) == IDOK ? dialog.GetSelectedLine() : -1;
}

int Selected(HWND dialog) {
    // Starting from -1, the search gives the first selected row, or -1 when none is selected.
    return (int)::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_LIST, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

// Keys go to the name box, not the list, so the dialog's own handling moves the list selection.
void Key(HWND dialog, WPARAM key) { ::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_NAME, WM_KEYDOWN, key, 0); }

}  // namespace

TEST(GoToSymbolDialog, TypingAPrefixSelectsTheFirstMatchInAnyCase) {
    std::vector<int> picks;
    std::string scope;
    const int line = RunDialog([&](HWND dialog) {
        for (const char* typed : {"PARSE", "parsel", "zz", "Ma"}) {
            ::SetDlgItemTextA(dialog, IDC_GOTO_SYMBOL_NAME, typed);
            picks.push_back(Selected(dialog));
        }
        char text[64] = {};
        LVITEMA item{};
        // Column 1 of row 3, run's row, holds its scope.
        item.iSubItem = 1;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendDlgItemMessageA(dialog, IDC_GOTO_SYMBOL_LIST, LVM_GETITEMTEXTA, 3, (LPARAM)&item);
        scope = text;
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // "zz" matches nothing and leaves the selection where it was.
    EXPECT_EQ((std::vector<int>{1, 2, 2, 0}), picks);
    EXPECT_EQ("Task", scope);
    EXPECT_EQ(3, line);
}

TEST(GoToSymbolDialog, UpAndDownStopAtTheEnds) {
    std::vector<int> picks;
    const int line = RunDialog([&](HWND dialog) {
        for (WPARAM key : {VK_DOWN, VK_UP, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}) {
            Key(dialog, key);
            picks.push_back(Selected(dialog));
        }
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 2, 3, 3, 3}), picks);
    EXPECT_EQ(30, line);
}

TEST(GoToSymbolDialog, OkWithoutASelectionKeepsTheDialogOpen) {
    bool stillOpen = false;
    const int line = RunDialog([&](HWND dialog) {
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        stillOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(-1, line);
}

TEST(GoToSymbolDialog, ADoubleClickAnswersTheLine) {
    const int line = RunDialog([&](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_GOTO_SYMBOL_LIST);
        RECT rect{};
        rect.left = LVIR_LABEL;
        ::SendMessageA(list, LVM_GETITEMRECT, 2, (LPARAM)&rect);
        const LPARAM at = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
        ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
        ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageA(list, WM_LBUTTONUP, 0, at);
    });
    EXPECT_EQ(20, line);
}
