// The save-modified dialog: its last-modified texts and column widths as
// logic, and the real dialog driven from a timer while it runs modally.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckBoxImages.h"
#include "LastModifiedText.h"
#include "ModalDialogDriver.h"
#include "ModifiedDocument.h"
#include "SaveModifiedDialog.h"

namespace {

SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

// The relative forms count the change in the largest of the hour, minute and second fields, not
// the elapsed time: 10:59 to 11:01 is two minutes yet reads "1 hour ago", and 10:01:59 to 10:02:00
// is one second yet reads "1 minute ago". Going back one day takes "Yesterday", but only within
// the year: 12/31/2023 against 1/1/2024 takes the full form. A future time and the same moment
// take the full form too, an empty time gives "", and month 13 gives "Invalid DateTime".
TEST(LastModifiedText, FollowsTheDistanceToNow) {
    SYSTEMTIME now = At(2024, 3, 5, 10, 2, 0);
    struct Row { SYSTEMTIME then; SYSTEMTIME now; const char* expected; } rows[] = {
        {At(2024, 3, 5, 10, 0, 30), now, "2 minutes ago"},
        {At(2024, 3, 5, 10, 59, 0), At(2024, 3, 5, 11, 1, 0), "1 hour ago"},
        {At(2024, 3, 5, 8, 30, 0), now, "2 hours ago"},
        {At(2024, 3, 5, 10, 1, 59), At(2024, 3, 5, 10, 2, 0), "1 minute ago"},
        {At(2024, 3, 5, 10, 2, 0), At(2024, 3, 5, 10, 2, 1), "1 second ago"},
        {At(2024, 3, 4, 23, 59, 0), now, "Yesterday, 11:59 PM"},
        {At(2024, 3, 3, 9, 7, 0), now, "3/3/2024 9:07 AM"},
        {At(2023, 12, 31, 9, 7, 0), At(2024, 1, 1, 8, 0, 0), "12/31/2023 9:07 AM"},
        {At(2024, 3, 5, 10, 30, 0), now, "3/5/2024 10:30 AM"},  // in the future
        {At(2024, 3, 5, 10, 2, 0), now, "3/5/2024 10:02 AM"},   // the same moment
    };
    for (const Row& row : rows) EXPECT_EQ(row.expected, LastModifiedText(row.then, row.now)) << row.expected;
    EXPECT_EQ("", LastModifiedText(std::nullopt, now));
    EXPECT_EQ("Invalid DateTime", LastModifiedText(At(2024, 13, 5, 10, 0, 0), now));
}

// Each row splits a 400 pixel list, and the widths always add up to 400. The time column takes 100
// when it has content. The rest goes to the name alone, or is split between name and path: 120 and
// 180 beside a time, or 140 and 260 without one.
TEST(ColumnWidths, SplitTheListByWhatHasContent) {
    struct Row { bool path, time; int name, pathWidth, timeWidth; } rows[] = {
        {false, false, 400, 0, 0}, {false, true, 300, 0, 100}, {true, true, 120, 180, 100}, {true, false, 140, 260, 0}};
    for (const Row& row : rows) {
        ColumnWidths widths = ComputeColumnWidths(400, row.path, row.time);
        EXPECT_EQ(row.name, widths.name);
        EXPECT_EQ(row.pathWidth, widths.path);
        EXPECT_EQ(row.timeWidth, widths.time);
    }
}

// The step is registered before Run, which does not return until the dialog ends. The step
// therefore runs while the dialog is up, and the result is the dialog's end code.
INT_PTR RunDialog(std::vector<CModifiedDocument>& list, std::function<void(HWND)> step,
                  SaveModifiedCancel cancel = SaveModifiedCancel::Offered) {
    DriveNextDialog(std::move(step));
    CSaveModifiedDialog dialog(list, cancel);
    return dialog.Run(nullptr);
}

// A list-view row keeps its state image index in bits 12 to 15 of the item state. Shifting by 12
// gives the image index to compare with kCheckTicked.
int TickedRows(HWND list) {
    int ticked = 0;
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        if ((ListView_GetItemState(list, i, LVIS_STATEIMAGEMASK) >> 12) == kCheckTicked) ++ticked;
    return ticked;
}

void Key(HWND list, WPARAM key) { ::SendMessageA(list, WM_KEYDOWN, key, 0); }

// Index -1 clears focus and selection from every row first, so only the given row ends up focused,
// and selected when asked.
void Focus(HWND list, int row, bool select) {
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_FOCUSED | (select ? LVIS_SELECTED : 0), LVIS_FOCUSED | LVIS_SELECTED);
}

class SaveModifiedDialogTest : public ::testing::Test {
protected:
    void Add(const std::string& name, const std::string& path = "") { list.push_back({nullptr, name, path, {}}); }
    // An index past the end yields "?" so the comparison fails instead of reading past the vector.
    std::string NameAt(size_t index) const { return index < list.size() ? list[index].displayName : "?"; }
    std::vector<CModifiedDocument> list;
};

// An empty name shows as "(New)", and a new row starts ticked. Yes keeps a ticked document in the
// collection.
TEST_F(SaveModifiedDialogTest, AnUntitledDocumentIsOneTickedRowThatYesKeeps) {
    Add("");
    std::string rowText;
    int ticked = 0;
    INT_PTR result = RunDialog(list, [&](HWND dialog) {
        HWND view = ::GetDlgItem(dialog, CSaveModifiedDialog::kListId);
        char text[64] = {};
        ListView_GetItemText(view, 0, 0, text, sizeof(text));
        rowText = text;
        ticked = TickedRows(view);
        ::PostMessageA(dialog, WM_COMMAND, IDYES, 0);
    });
    EXPECT_EQ(IDYES, result);
    EXPECT_EQ("(New)", rowText);
    EXPECT_EQ(1, ticked);
    EXPECT_EQ(1u, list.size());
}

TEST_F(SaveModifiedDialogTest, ARowShowsThePathAndHowLongAgo) {
    SYSTEMTIME then;
    ::GetLocalTime(&then);
    then.wYear -= 2;  // far enough back for the full form whenever the test runs
    then.wMonth = 6;
    then.wDay = 1;
    list.push_back({nullptr, "a.txt", "C:\\a.txt", then});
    std::string path, time;
    RunDialog(list, [&](HWND dialog) {
        HWND view = ::GetDlgItem(dialog, CSaveModifiedDialog::kListId);
        char text[128] = {};
        ListView_GetItemText(view, 0, 1, text, sizeof(text));
        path = text;
        ListView_GetItemText(view, 0, 2, text, sizeof(text));
        time = text;
        ::PostMessageA(dialog, WM_COMMAND, IDNO, 0);
    });
    EXPECT_EQ("C:\\a.txt", path);
    // The same moment always takes the full date form, so this matches what the dialog shows
    // however far back the time is.
    EXPECT_EQ(LastModifiedText(then, then), time);
    EXPECT_NE("", time);
}

// All three rows start ticked. Space on the focused row "two" unticks it, and Yes then drops every
// unticked document from the vector, keeping the order of the rest.
TEST_F(SaveModifiedDialogTest, UntickingARowWithSpaceRemovesExactlyThatItem) {
    for (const char* name : {"one", "two", "three"}) Add(name, std::string("C:\\") + name);
    int tickedAfterCtrlSpace = -1;
    INT_PTR result = RunDialog(list, [&](HWND dialog) {
        HWND view = ::GetDlgItem(dialog, CSaveModifiedDialog::kListId);
        Focus(view, 1, false);
        // Ctrl+Space does nothing.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // The high bit of a keyboard state byte marks the key as down, so the list sees Ctrl held
        // during the first Space.
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
        Key(view, VK_SPACE);
        tickedAfterCtrlSpace = TickedRows(view);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        Key(view, VK_SPACE);
        ::PostMessageA(dialog, WM_COMMAND, IDYES, 0);
    });
    EXPECT_EQ(IDYES, result);
    EXPECT_EQ(3, tickedAfterCtrlSpace);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("one", NameAt(0));
    EXPECT_EQ("three", NameAt(1));
}

// Rows 0 and 2 are selected with row 0 focused. Space unticks both together, leaving only row 1
// ticked.
TEST_F(SaveModifiedDialogTest, SpaceOnASelectedRowSetsEverySelectedRow) {
    for (const char* name : {"a", "b", "c"}) Add(name);
    int ticked = -1;
    INT_PTR result = RunDialog(list, [&](HWND dialog) {
        HWND view = ::GetDlgItem(dialog, CSaveModifiedDialog::kListId);
        Focus(view, 0, true);
        ListView_SetItemState(view, 2, LVIS_SELECTED, LVIS_SELECTED);
        Key(view, VK_SPACE);
        ticked = TickedRows(view);
        Key(view, 'N');  // typed N answers No
    });
    EXPECT_EQ(IDNO, result);
    EXPECT_EQ(1, ticked);
    EXPECT_EQ(3u, list.size()) << "No leaves the collection alone";
}

TEST_F(SaveModifiedDialogTest, AClickOnTheCheckBoxTogglesItsRow) {
    for (const char* name : {"a", "b"}) Add(name);
    // The dialog handles the posted WM_NOTIFY after this step returns, so the notification must
    // outlive the step's stack frame.
    static NMITEMACTIVATE click{};
    INT_PTR result = RunDialog(list, [&](HWND dialog) {
        HWND view = ::GetDlgItem(dialog, CSaveModifiedDialog::kListId);
        RECT bounds;
        ListView_GetItemRect(view, 1, &bounds, LVIR_BOUNDS);
        // Six pixels in from the row's left edge and halfway down is where the test expects the
        // check box, since the dialog reads the cursor position back.
        POINT point{bounds.left + 6, (bounds.top + bounds.bottom) / 2};
        ::ClientToScreen(view, &point);
        // A posted message carries the cursor position the dialog reads back.
        ::SetCursorPos(point.x, point.y);
        click.hdr = {view, (UINT_PTR)CSaveModifiedDialog::kListId, (UINT)NM_CLICK};
        click.iItem = 1;
        ::PostMessageA(dialog, WM_NOTIFY, CSaveModifiedDialog::kListId, (LPARAM)&click);
        ::PostMessageA(view, WM_KEYDOWN, 'Y', 0);
    });
    // The 'Y' key is posted after the click, so it is handled once the click has unticked "b". Yes
    // then removes "b".
    EXPECT_EQ(IDYES, result);
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("a", NameAt(0));
}

TEST_F(SaveModifiedDialogTest, WithoutCancelNothingCancels) {
    Add("a");
    bool cancelEnabled = true, hasClose = true, stillOpen = false;
    INT_PTR result = RunDialog(list, [&](HWND dialog) {
        cancelEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDCANCEL));
        // GetMenuState returns -1 when the system menu has no SC_CLOSE item.
        hasClose = ::GetMenuState(::GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND) != (UINT)-1;
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ::SendMessageA(dialog, WM_CLOSE, 0, 0);
        ::SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Cancel, WM_CLOSE and SC_CLOSE are each sent synchronously, so the dialog must still be
        // up once they return.
        stillOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        ::PostMessageA(dialog, WM_COMMAND, IDNO, 0);
    }, SaveModifiedCancel::Refused);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_FALSE(hasClose);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDNO, result);
}

TEST_F(SaveModifiedDialogTest, CancelEndsTheRunWhenOffered) {
    Add("a");
    // Cancel returns IDCANCEL and leaves the collection untouched, ticked rows and all.
    INT_PTR result = RunDialog(list, [&](HWND dialog) { ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(1u, list.size());
}

TEST(CheckBoxImages, ThemedAndClassicImagesAreDrawn) {
    for (CheckBoxStyle style : {CheckBoxStyle::Themed, CheckBoxStyle::Classic}) {
        SetCheckBoxStyle(style);
        // The check box image list is expected to hold three images; only images 0 and 1 are
        // compared.
        HIMAGELIST images = CreateCheckBoxImages(16, 16);
        ASSERT_TRUE(images);
        EXPECT_EQ(3, ::ImageList_GetImageCount(images));
        // The unticked and ticked images differ.
        IMAGEINFO unticked{}, ticked{};
        ::ImageList_GetImageInfo(images, 0, &unticked);
        ::ImageList_GetImageInfo(images, 1, &ticked);
        // The two images are drawn side by side in a 32x16 bitmap, so pixel (x, y) of image 0 is
        // compared with pixel (x + 16, y) of image 1.
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateBitmap(32, 16, 1, 32, nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::ImageList_Draw(images, 0, dc, 0, 0, ILD_NORMAL);
        ::ImageList_Draw(images, 1, dc, 16, 0, ILD_NORMAL);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (::GetPixel(dc, x, y) != ::GetPixel(dc, x + 16, y)) ++differing;
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ImageList_Destroy(images);
        EXPECT_GT(differing, 0) << (style == CheckBoxStyle::Themed ? "themed" : "classic");
    }
    // The style is set globally, so it is put back to automatic for the tests that follow.
    SetCheckBoxStyle(CheckBoxStyle::Automatic);
}

}  // namespace
