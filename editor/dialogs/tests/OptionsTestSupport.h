#pragma once
// What the options dialog tests share: the settings the pages edit, a host
// that records the pages' calls, reading and driving the dialog's page
// list, and finding a page and a tree item.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IniKeys.h"
#include "OptionsPage.h"
#include "OptionsPages.h"
#include "PreferencesCodec.h"
#include "WideText.h"
#include "resource.h"

// The settings the pages edit, as the program hands them: the store over
// the ini of a folder and the preferences read from it. The tests' own
// writes are expected to succeed.
struct PageSettings {
    explicit PageSettings(const std::string& folder)
        : store(folder + "\\" + ini::kFileName), preferences(ReadPreferences(store)) {}

    const std::string& IniPath() const { return store.Path(); }
    std::string ReadString(const char* section, const char* key, const char* fallback) const {
        return store.ReadString(section, key, fallback);
    }
    std::string ReadWholeSection(const char* section) const { return store.ReadWholeSection(section); }
    void WriteString(const char* section, const char* key, const char* text) {
        EXPECT_FALSE(store.WriteString(section, key, text).Failed()) << section << "/" << key;
    }
    void WriteInt(const char* section, const char* key, int value) {
        EXPECT_FALSE(store.WriteInt(section, key, value).Failed()) << section << "/" << key;
    }

    CSettingsStore store;
    Preferences preferences;
};

inline INT_PTR ShowOptions(UINT commandId, PageSettings& settings, IOptionsHost& host) {
    return ShowOptions(commandId, settings.preferences, settings.store, host);
}

class RecordingOptionsHost : public IOptionsHost {
public:
    Status SetRecentFileCount(int count) override {
        recentCounts.push_back(count);
        return Status::Done();
    }
    void RestyleDocuments() override { ++restyles; }
    bool CanCheckForUpdate() const override { return updateCheckOffered; }
    void CheckForUpdate(bool force, bool silent) override { updateChecks.push_back({force, silent}); }
    void RecolourPanes() override { ++recolours; }

    std::vector<int> recentCounts;
    int restyles = 0;
    int recolours = 0;
    bool updateCheckOffered = false;
    std::vector<std::pair<bool, bool>> updateChecks;
};

// A text in the ANSI code page (936 under the test harness).
inline std::string Ansi(const wchar_t* text) { return ToAnsi(text); }

inline int ListSelection(HWND dialog) {
    return (int)::SendDlgItemMessageA(dialog, IDC_OPTIONS_LIST, LB_GETCURSEL, 0, 0);
}

inline std::string ListText(HWND dialog, int item) {
    char text[128] = {};
    ::SendDlgItemMessageA(dialog, IDC_OPTIONS_LIST, LB_GETTEXT, item, (LPARAM)text);
    return text;
}

// Selects a list item as a click does: the list tells the dialog.
inline void SelectPage(HWND dialog, int item) {
    HWND list = ::GetDlgItem(dialog, IDC_OPTIONS_LIST);
    ::SendMessageA(list, LB_SETCURSEL, item, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_LIST, LBN_SELCHANGE), (LPARAM)list);
}

// The page shown in the dialog.
inline HWND ShownPage(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        ::GetClassNameA(child, name, sizeof(name));
        if (std::string(name) == "#32770" && ::IsWindowVisible(child)) return child;
    }
    return nullptr;
}

// The shown page that holds control id; null when the shown one does not.
inline HWND ShownPageWith(HWND dialog, int id) {
    HWND page = ShownPage(dialog);
    return page && ::GetDlgItem(page, id) ? page : nullptr;
}

// The first item with text, depth first from item and its siblings.
inline HTREEITEM FindTreeItem(HWND tree, HTREEITEM item, const std::string& text) {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
        char buffer[128] = {};
        TVITEMA info{};
        info.mask = TVIF_TEXT;
        info.hItem = item;
        info.pszText = buffer;
        info.cchTextMax = sizeof(buffer);
        ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
        if (text == buffer) return item;
        if (HTREEITEM found = FindTreeItem(tree, TreeView_GetChild(tree, item), text)) return found;
    }
    return nullptr;
}
