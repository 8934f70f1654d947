// The colour picker: its palette, caret moves, layout and placement as
// logic; the real button and popup driven with posted input, each pick's
// notifications read back from a recording parent.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <vector>

#include "ColorPickerButton.h"
#include "ColorPickerLogic.h"
#include "ColorPickerPopup.h"
#include "GdiHandles.h"
#include "ModalDialogDriver.h"
#include "resource.h"

namespace {

// Indices follow the palette table: entry 16 holds 0x0000FF, so PaletteIndexOf finds it there,
// while a value that is not in the palette gives kItemNone.
TEST(ColorPickerLogic, PaletteKeepsItsNamesAndValues) {
    EXPECT_STREQ("Black", kPalette[0].name);
    EXPECT_EQ(0x0000FFu, kPalette[16].value);
    EXPECT_STREQ("Red", kPalette[16].name);
    EXPECT_STREQ("Pale green ", kPalette[35].name);
    EXPECT_EQ(0xFFFFFFu, kPalette[39].value);
    EXPECT_EQ(16, PaletteIndexOf(0x0000FF));
    EXPECT_EQ(kItemNone, PaletteIndexOf(0x123456));
}

// The caret starts on the item for the current colour: automatic, its palette cell, or More for an
// unlisted colour. Without More, that becomes kItemNone; without automatic, kColorAutomatic falls
// to More.
TEST(ColorPickerLogic, CaretStartsAtTheColoursItem) {
    // The first flag stands for the automatic item and the second for More, as the noMore and
    // noAuto cases show.
    const PickerItems both{true, true}, noMore{true, false}, noAuto{false, true};
    EXPECT_EQ(kItemAutomatic, InitialCaretItem(kColorAutomatic, both));
    EXPECT_EQ(16, InitialCaretItem(0x0000FF, both));
    EXPECT_EQ(kItemMore, InitialCaretItem(0x123456, both));
    EXPECT_EQ(kItemNone, InitialCaretItem(0x123456, noMore));
    EXPECT_EQ(kItemMore, InitialCaretItem(kColorAutomatic, noAuto));
}

// The grid is eight cells wide (10 Down gives 18, 31 Down gives 39). Automatic and More sit on a
// ring around it: Right from 39 goes to More, Right from More wraps to automatic, then to cell 0.
// Down from the last row or Up from the first leaves the grid. With neither item, 0 Left wraps to
// 39.
TEST(ColorPickerLogic, KeysMoveTheCaretAroundTheRing) {
    const PickerItems both{true, true}, noAuto{false, true}, neither{false, false};
    const struct {
        int from;
        PickerMove move;
        PickerItems items;
        int to;
    } cases[] = {
        {35, PickerMove::Down, both, kItemMore},
        {3, PickerMove::Up, both, kItemAutomatic},
        {39, PickerMove::Right, both, kItemMore},
        {0, PickerMove::Left, both, kItemAutomatic},
        {kItemAutomatic, PickerMove::Right, both, 0},
        {kItemAutomatic, PickerMove::Left, both, kItemMore},
        {kItemMore, PickerMove::Right, both, kItemAutomatic},
        {kItemMore, PickerMove::Left, both, 39},
        {kItemNone, PickerMove::Down, both, kItemAutomatic},
        {kItemNone, PickerMove::Up, both, kItemMore},
        {kItemMore, PickerMove::Right, noAuto, 0},
        {31, PickerMove::Down, both, 39},
        {10, PickerMove::Down, both, 18},
        {10, PickerMove::Left, both, 9},
        {0, PickerMove::Left, neither, 39},
        {39, PickerMove::Right, neither, 0},
    };
    // The message names the failing case, since the table itself gives no context.
    for (const auto& c : cases)
        EXPECT_EQ(c.to, MoveCaret(c.from, c.move, c.items)) << "from " << c.from << " move " << (int)c.move;
}

// Cells are 18 pixels square in an eight-by-five grid, so the grid alone is 144 wide, and the edge
// is added on both sides. A zero text size leaves that row's rectangle empty.
TEST(ColorPickerLogic, LayoutCentresTheGridBetweenTheTextItems) {
    const SIZE edge{2, 2};
    // Narrow texts: the grid sets the width.
    PopupLayout narrow = LayoutPopup({30, 13}, {40, 13}, edge);
    // Eight cells of 18 plus 2 of edge on each side: 148.
    EXPECT_EQ(8 * 18 + 4, narrow.window.cx);
    // Edges, the automatic row (23 high for a text 13 high), five rows of cells and the More row:
    // 140 in all.
    EXPECT_EQ(2 + 23 + 5 * 18 + 23 + 2, narrow.window.cy);
    EXPECT_EQ(RECT({2, 2, 146, 25}).right, narrow.automatic.right);
    EXPECT_EQ(25, narrow.grid.top);
    EXPECT_EQ(2, narrow.grid.left);
    EXPECT_EQ(narrow.grid.bottom, narrow.more.top);
    // A wide text widens the popup and the grid moves to the middle.
    PopupLayout wide = LayoutPopup({0, 0}, {200, 13}, edge);
    EXPECT_EQ(210 + 4, wide.window.cx);
    EXPECT_TRUE(::IsRectEmpty(&wide.automatic));
    EXPECT_EQ(2, wide.grid.top);
    EXPECT_EQ(2 + (210 - 144) / 2, wide.grid.left);
    // Neither text: the grid alone.
    PopupLayout bare = LayoutPopup({0, 0}, {0, 0}, edge);
    // With no text rows the popup is the grid plus edges: 148 by 94.
    EXPECT_EQ(148, bare.window.cx);
    EXPECT_EQ(94, bare.window.cy);
    EXPECT_TRUE(::IsRectEmpty(&bare.more));

    // The point (25, 48) is in column 1 and row 1 of a grid starting at (2, 25), which is item 9.
    // (0, 0) lies on the edge and hits nothing.
    EXPECT_EQ(kItemAutomatic, ItemAt(narrow, {10, 10}));
    EXPECT_EQ(0, ItemAt(narrow, {3, 26}));
    EXPECT_EQ(9, ItemAt(narrow, {2 + 18 + 5, 25 + 18 + 5}));
    EXPECT_EQ(kItemMore, ItemAt(narrow, {10, narrow.more.top + 3}));
    EXPECT_EQ(kItemNone, ItemAt(narrow, {0, 0}));
}

// The popup goes below the button, left-aligned. With no room below, it goes above: 700 - 160 =
// 540. Past the right edge, x is pulled to 1024 - 150 = 874. Past the left edge, it is pushed to
// 0.
TEST(ColorPickerLogic, PlacementStaysOnTheMonitor) {
    const RECT monitor{0, 0, 1024, 768};
    const SIZE popup{150, 160};
    const struct {
        RECT button;
        POINT at;
    } cases[] = {
        {{100, 100, 160, 120}, {100, 120}},   // below, left-aligned
        {{100, 700, 160, 720}, {100, 540}},   // near the bottom: above the button
        {{950, 100, 1010, 120}, {874, 120}},  // near the right edge: shifted left
        {{-40, 100, 20, 120}, {0, 120}},      // past the left edge: shifted right
    };
    for (const auto& c : cases) {
        const POINT at = PlacePopup(c.button, popup, monitor);
        EXPECT_EQ(c.at.x, at.x);
        EXPECT_EQ(c.at.y, at.y);
    }
    // Each channel is mixed as 48/256 of the highlight plus 207/256 of the background, truncated.
    EXPECT_EQ(RGB((0x33 * 48 + 0xF0 * 207) / 256, (0x99 * 48 + 0xF0 * 207) / 256, (0xFF * 48 + 0xF0 * 207) / 256),
              BlendMenuHighlight(RGB(0x33, 0x99, 0xFF), RGB(0xF0, 0xF0, 0xF0)));
}

// ---- the real button ----------------------------------------------------

constexpr int kButtonId = IDC_EDITOR_EDGE_COLOR;  // one of the editor page's buttons

// A parent that reflects to its colour button and records what it is told.
class CRecordingParent : public CMsgWindow {
public:
    // One notification as the parent received it: its code and the colour it carried.
    struct Told {
        UINT code;
        COLORREF color;
    };
    // Every notification from the test button in arrival order; Pick clears it before each click.
    std::vector<Told> told;
    // Codes alone, in the same order, for comparing whole sequences.
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Told& t : told) codes.push_back(t.code);
        return codes;
    }

    // Reflecting hands the button's commands back to the attached CColorPickerButton, so the
    // WM_COMMAND that Pick sends opens the popup.
    TW_BEGIN_MSG_MAP(CRecordingParent)
        TW_REFLECT_COLOR_BUTTONS()
        TW_MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override {
        WindowClassInfo info;
        info.name = "ColorPickerTestParent";
        return info;
    }

private:
    // lParam is taken as a ColorPickerNotify; notices from other controls are dropped by their
    // idFrom.
    LRESULT OnNotify(UINT, WPARAM, LPARAM l, bool&) {
        const ColorPickerNotify* record = (const ColorPickerNotify*)l;
        if (record->header.idFrom == kButtonId) told.push_back({record->header.code, record->color});
        return 0;
    }
};

// Runs `step` on the popup once its loop runs, from a thread timer that the
// loop dispatches.
CColorPickerButton* g_button = nullptr;
// Moved out before it runs, so that a later timer tick cannot run the same step twice.
std::function<void(HWND, const PopupLayout&)> g_step;

// A thread timer with no window. It keeps firing until the button reports an open popup, then
// kills itself and runs the step with that popup's layout. Because the popup's loop dispatches it,
// the step runs while Pick is still blocked in SendMessage.
void CALLBACK StepOnPopup(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND popup = g_button ? g_button->PopupWindow() : nullptr;
    // Ticks before the popup exists return early and leave the timer running.
    if (!popup) return;
    ::KillTimer(nullptr, timer);
    auto* window = dynamic_cast<CColorPickerPopup*>(CMsgWindow::FromHandle(popup));
    auto step = std::move(g_step);
    g_step = nullptr;
    if (step && window) step(popup, window->Layout());
}

// The centre of an item in the popup's client coordinates, packed as a mouse-message lParam.
LPARAM CellCentre(const PopupLayout& layout, int item) {
    const RECT rect = ItemRect(layout, item);
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The lParam values give a repeat count of 1, and for the key-up the previous-state and transition
// bits, as a real keystroke carries.
void PostKey(HWND popup, WPARAM key) {
    ::PostMessageA(popup, WM_KEYDOWN, key, 1);
    ::PostMessageA(popup, WM_KEYUP, key, 0xC0000001);
}

class ColorPickerButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The popup follows the mouse: a pointer that another program's test
        // left where the popup opens would move the caret before the step
        // looks at it, so the pointer is parked in the far corner.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        RECT rect{100, 100, 400, 300};
        ASSERT_TRUE(parent.Create(nullptr, &rect, "picker", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        // A plain push button carrying the id that the parent filters on; Attach is expected to
        // turn it owner-drawn.
        HWND button = ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 22,
                                        parent, (HMENU)(INT_PTR)kButtonId, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(picker.Attach(button));
        // Lets the timer callback reach the popup without passing a pointer through the timer.
        g_button = &picker;
    }
    void TearDown() override {
        g_button = nullptr;
        parent.DestroyWindow();
    }

    // Clicks the button as the user does: the parent reflects the click.
    void Pick(std::function<void(HWND, const PopupLayout&)> step) {
        // The timer is set before the click because SendMessage returns only after the popup
        // closes; the 20 ms ticks are served inside that loop.
        g_step = std::move(step);
        ::SetTimer(nullptr, 0, 20, StepOnPopup);
        // Cleared so that Codes() holds only this pick's notices.
        parent.told.clear();
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), (LPARAM)picker.m_hWnd);
    }

    CRecordingParent parent;
    CColorPickerButton picker;
};

using Codes = std::vector<UINT>;

// A new picker is automatic, and automatic is shown with the app-workspace system colour.
TEST_F(ColorPickerButtonTest, AttachMakesTheButtonOwnerDrawn) {
    EXPECT_EQ((LONG_PTR)BS_OWNERDRAW, ::GetWindowLongPtrA(picker, GWL_STYLE) & BS_TYPEMASK);
    EXPECT_EQ(kColorAutomatic, picker.color);
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), picker.ShownColor());
}

TEST_F(ColorPickerButtonTest, EscapeAbandonsThePick) {
    picker.color = 0x0000FF;
    int caret = -100;
    Pick([&](HWND popup, const PopupLayout&) {
        caret = dynamic_cast<CColorPickerPopup*>(CMsgWindow::FromHandle(popup))->CaretItem();
        PostKey(popup, VK_ESCAPE);
    });
    // The caret started on cell 16, the palette item of the colour in place.
    EXPECT_EQ(16, caret);
    EXPECT_EQ((Codes{kColorPopupOpened, kColorPopupClosed, kColorAbandoned}), parent.Codes());
    EXPECT_EQ(0x0000FFu, picker.color);
    EXPECT_EQ(nullptr, picker.PopupWindow());
    // No window of the popup's class is left once Pick returns.
    EXPECT_EQ(nullptr, ::FindWindowA("ColorPicker", nullptr));
}

// With tracking on, each new cell under the mouse sends a change with its colour; a repeat over
// the same cell sends nothing. Escape sends one more change back to the old colour before closing.
TEST_F(ColorPickerButtonTest, TrackingShowsEachCellAndEscapePutsTheOldColourBack) {
    picker.color = 0x123456;
    picker.trackSelection = true;
    Pick([](HWND popup, const PopupLayout& layout) {
        ::PostMessageA(popup, WM_MOUSEMOVE, 0, CellCentre(layout, 3));
        ::PostMessageA(popup, WM_MOUSEMOVE, 0, CellCentre(layout, 3));  // the same cell again: no change
        ::PostMessageA(popup, WM_MOUSEMOVE, 0, CellCentre(layout, 12));
        PostKey(popup, VK_ESCAPE);
    });
    EXPECT_EQ((Codes{kColorPopupOpened, kColorChanged, kColorChanged, kColorChanged, kColorPopupClosed,
                     kColorAbandoned}),
              parent.Codes());
    ASSERT_EQ(6u, parent.told.size());
    EXPECT_EQ(kPalette[3].value, parent.told[1].color);
    EXPECT_EQ(kPalette[12].value, parent.told[2].color);
    // told[3] is the change putting the starting colour back.
    EXPECT_EQ(0x123456u, parent.told[3].color);
    EXPECT_EQ(0x123456u, picker.color);
}

// From 16, Right gives 17 and Down 25. Without tracking, the caret moves send nothing, so a single
// change arrives, at Enter.
TEST_F(ColorPickerButtonTest, EnterChoosesTheCellUnderTheCaret) {
    picker.color = 0x0000FF;  // cell 16
    Pick([](HWND popup, const PopupLayout&) {
        PostKey(popup, VK_RIGHT);
        PostKey(popup, VK_DOWN);
        PostKey(popup, VK_RETURN);
    });
    EXPECT_EQ((Codes{kColorPopupOpened, kColorChanged, kColorPopupClosed, kColorChosen}), parent.Codes());
    EXPECT_EQ(kPalette[25].value, picker.color);

    // Choosing the colour it has already sends no change.
    Pick([](HWND popup, const PopupLayout&) { PostKey(popup, VK_RETURN); });
    EXPECT_EQ((Codes{kColorPopupOpened, kColorPopupClosed, kColorChosen}), parent.Codes());

    // Automatic is an item like the others.
    Pick([](HWND popup, const PopupLayout& layout) {
        ::PostMessageA(popup, WM_LBUTTONUP, 0, CellCentre(layout, kItemAutomatic));
    });
    EXPECT_EQ(kColorAutomatic, picker.color);
    EXPECT_EQ((Codes{kColorPopupOpened, kColorChanged, kColorPopupClosed, kColorChosen}), parent.Codes());
}

// Only a left release over a cell chooses. A right press, a press outside the popup, and Alt each
// abandon and keep the colour.
TEST_F(ColorPickerButtonTest, TheMouseChoosesOrAbandons) {
    picker.color = 0;
    const struct {
        const char* name;
        UINT message;
        int item;  // where the message is aimed; kItemNone: outside the popup
        bool chosen;
    } cases[] = {
        {"release over a cell", WM_LBUTTONUP, 20, true},
        {"right press over a cell", WM_RBUTTONDOWN, 21, false},
        {"press outside", WM_LBUTTONDOWN, kItemNone, false},
        {"Alt pressed over a cell", WM_SYSKEYDOWN, 22, false},
    };
    for (const auto& c : cases) {
        // Read anew each round, since the first case changes the colour.
        const COLORREF before = picker.color;
        Pick([&](HWND popup, const PopupLayout& layout) {
            // The mouse is first moved over the cell so that one is under the caret, showing that
            // Alt abandons all the same.
            if (c.message == WM_SYSKEYDOWN) {
                ::PostMessageA(popup, WM_MOUSEMOVE, 0, CellCentre(layout, c.item));
                ::PostMessageA(popup, WM_SYSKEYDOWN, VK_MENU, 0x20000001);
                return;
            }
            ::PostMessageA(popup, c.message, 0, c.item == kItemNone ? MAKELPARAM(-20, -20) : CellCentre(layout, c.item));
        });
        EXPECT_EQ(c.chosen ? kColorChosen : kColorAbandoned, parent.Codes().back()) << c.name;
        EXPECT_EQ(c.chosen ? kPalette[c.item].value : before, picker.color) << c.name;
    }
}

// A WM_QUIT arriving during the popup ends the pick as abandoned and is posted again with its exit
// code, so the outer loop still receives it.
TEST_F(ColorPickerButtonTest, QuitDuringThePopupIsPostedAgain) {
    Pick([](HWND, const PopupLayout&) { ::PostQuitMessage(7); });
    EXPECT_EQ(kColorAbandoned, parent.Codes().back());
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7, (int)msg.wParam);
}

TEST_F(ColorPickerButtonTest, MoreColoursRunsTheColourDialog) {
    // OK: the dialog starts from the colour shown (automatic's own value)
    // and its answer becomes the colour.
    picker.color = kColorAutomatic;
    const COLORREF shown = picker.ShownColor();
    DriveNextDialog([](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDOK, 0); });
    Pick([](HWND popup, const PopupLayout& layout) {
        ::PostMessageA(popup, WM_LBUTTONUP, 0, CellCentre(layout, kItemMore));
    });
    EXPECT_EQ((Codes{kColorPopupOpened, kColorChanged, kColorPopupClosed, kColorChosen}), parent.Codes());
    EXPECT_EQ(shown, picker.color);

    // Cancel: nothing chosen, the colour stays.
    picker.color = 0x0000FF;
    DriveNextDialog([](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    Pick([](HWND popup, const PopupLayout&) {
        ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(popup, WM_KEYDOWN, VK_DOWN, 1);  // 16 -> 24 -> 32 -> more
        // Space on More runs the colour dialog as a click does; Cancel there abandons with no
        // change.
        PostKey(popup, VK_SPACE);
    });
    EXPECT_EQ((Codes{kColorPopupOpened, kColorPopupClosed, kColorAbandoned}), parent.Codes());
    EXPECT_EQ(0x0000FFu, picker.color);
}

// The swatch in the middle of the face shows the colour, in both drawings;
// a disabled button shows none.
TEST_F(ColorPickerButtonTest, ThemedAndClassicDrawingsShowTheSwatch) {
    // Draws into a 60 by 22 memory bitmap and reads the pixel at (20, 11), inside the swatch.
    const RECT rect{0, 0, 60, 22};
    const CClientDc screen(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 60, 22);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    picker.color = 0x2068FF;
    for (ColorButtonDrawing drawing : {ColorButtonDrawing::Themed, ColorButtonDrawing::Classic}) {
        picker.SetDrawing(drawing);
        picker.Draw(dc, rect, 0);
        EXPECT_EQ(0x2068FFu, ::GetPixel(dc, 20, 11)) << (int)drawing;
        picker.Draw(dc, rect, ODS_DISABLED);
        // Disabled, that pixel holds some other colour.
        EXPECT_NE(0x2068FFu, ::GetPixel(dc, 20, 11)) << (int)drawing;
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace
