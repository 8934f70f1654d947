// The favourites page in the real options dialog: what it lists, New
// giving an entry of its own to edit, and Apply numbering the folders from
// "1" without gaps.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "IniKeys.h"
#include "ModalDialogDriver.h"
#include "OptionsPages.h"
#include "OptionsTestSupport.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// TB_ISBUTTONENABLED returns nonzero for an enabled button.
bool ToolbarEnabled(HWND page, int command) {
    return ::SendDlgItemMessageA(page, IDC_FAVORITES_TOOLBAR_BAR, TB_ISBUTTONENABLED, command, 0) != 0;
}

class FavoritesPageTest : public ::testing::Test {
protected:
    FavoritesPageTest() : settings(folder.Path()) {}
    // The step is handed to the dialog driver first, because ShowOptions blocks until the dialog
    // closes. The step gets the dialog and its visible page.
    void Open(std::function<void(HWND dialog, HWND page)> step) {
        DriveNextDialog([&](HWND dialog) { step(dialog, ShownPage(dialog)); });
        ShowOptions(ID_OPTIONS_FAVORITES, settings, host);
    }
    // Reads a numbered favourite; "(none)" marks a missing key.
    std::string Key(int key) const { return settings.ReadString(ini::kFavorite, std::to_string(key).c_str(), "(none)"); }

    TempFolder folder;
    PageSettings settings;
    RecordingOptionsHost host;
};

// Keys 1, 2, 3 and 5 are written. The gap at 4 ends the listing, so C:\e is never loaded. Deleting
// the selected C:\b moves the selection to C:\a. New takes D:\new, and OK writes keys 1 to 3 and
// removes 4 and 5.
TEST_F(FavoritesPageTest, NewIsAnEntryOfItsOwnAndApplyNumbersWithoutGaps) {
    for (auto [key, path] : {std::pair{1, "C:\\a"}, {2, "C:\\b"}, {3, "C:\\c"}, {5, "C:\\e"}})
        settings.WriteString(ini::kFavorite, std::to_string(key).c_str(), path);
    int listed = 0;
    std::string shown, afterDelete;
    Open([&](HWND dialog, HWND page) {
        HWND list = ::GetDlgItem(page, IDC_FAVORITES_LIST);
        listed = ListView_GetItemCount(list);
        ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
        char text[MAX_PATH] = {};
        ::GetDlgItemTextA(page, IDC_FAVORITES_PATH, text, sizeof(text));
        shown = text;
        ::SendMessageA(page, WM_COMMAND, ID_LIST_DELETE, 0);
        ::GetDlgItemTextA(page, IDC_FAVORITES_PATH, text, sizeof(text));
        afterDelete = text;
        ::SendMessageA(page, WM_COMMAND, ID_LIST_NEW, 0);
        ::SetDlgItemTextA(page, IDC_FAVORITES_PATH, "D:\\new");
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(3, listed) << "up to the first empty key";
    EXPECT_EQ("C:\\b", shown);
    EXPECT_EQ("C:\\a", afterDelete);
    EXPECT_EQ("C:\\a", Key(1));
    EXPECT_EQ("C:\\c", Key(2));
    EXPECT_EQ("D:\\new", Key(3));
    EXPECT_EQ("(none)", Key(4));
    EXPECT_EQ("(none)", Key(5));
}

// With 100 favourites, New is disabled. On the first item Up is off and Down on, and on the last
// item Down is off. Deleting one enables New again, and Cancel leaves key 100 as it was.
TEST_F(FavoritesPageTest, TheToolbarFollowsTheListAndItsLimit) {
    for (int key = 1; key <= 100; ++key)
        settings.WriteString(ini::kFavorite, std::to_string(key).c_str(), ("C:\\f" + std::to_string(key)).c_str());
    bool newAtLimit = true, upOnFirst = true, downOnFirst = false, downOnLast = true, newAfterDelete = false;
    Open([&](HWND dialog, HWND page) {
        newAtLimit = ToolbarEnabled(page, ID_LIST_NEW);
        upOnFirst = ToolbarEnabled(page, ID_LIST_UP);
        downOnFirst = ToolbarEnabled(page, ID_LIST_DOWN);
        HWND list = ::GetDlgItem(page, IDC_FAVORITES_LIST);
        ListView_SetItemState(list, 99, LVIS_SELECTED, LVIS_SELECTED);
        downOnLast = ToolbarEnabled(page, ID_LIST_DOWN);
        ::SendMessageA(page, WM_COMMAND, ID_LIST_DELETE, 0);
        newAfterDelete = ToolbarEnabled(page, ID_LIST_NEW);
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(newAtLimit);
    EXPECT_FALSE(upOnFirst);
    EXPECT_TRUE(downOnFirst);
    EXPECT_FALSE(downOnLast);
    EXPECT_TRUE(newAfterDelete);
    EXPECT_EQ("C:\\f100", Key(100)) << "Cancel wrote nothing";
}

}  // namespace
