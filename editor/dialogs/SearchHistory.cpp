/*
 * Shared helpers for the search dialogs. They fill history combos from an MRU store, map regex
 * menu ids to tokens, insert text into a combo's edit field, and read its text back within a
 * buffer size.
 */
#include "SearchHistory.h"

#include <cstring>
#include <string>

#include "EditorView.h"
#include "FindReplace.h"
#include "SearchHost.h"
#include "WindowText.h"

CMruStore FillComboFromMru(const char* subKey, HWND combo) {
    CMruStore store;
    store.Open(subKey, 26);
    for (const std::string& entry : store.Entries())
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    return store;
}

int GetRegexToken(UINT id, std::string& text) {
    static const struct {
        const char* token;
        int offset;
    } tokens[] = {
        {"*", 0}, {"+", 0}, {".", 0}, {"^", 0}, {"[]", 1}, {"[^]", 2},
        {"$", 0}, {"\\{\\}", 2}, {"~", 0}, {"\\!", 0}, {"\\(\\)", 2},
    };
    text.clear();
    if (id < 60 || id > 70) return 0;
    // Ids 60 to 70 index the 11 tokens in order. Example: 64 gives [] with offset 1, so the caret
    // lands between the brackets.
    text = tokens[id - 60].token;
    return tokens[id - 60].offset;
}

int InsertComboText(HWND combo, const char* text, int offset) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // Answers -1 when the combo reports no edit field.
    if (!::SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)) || !info.hwndItem) return -1;
    const HWND edit = info.hwndItem;
    DWORD start = 0, end = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ::SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    ::SetFocus(edit);
    // Example: a selection starting at 5, with [^] and offset 2, puts the caret at 7; * with
    // offset 0 puts it at 6, after the text.
    const int caret = static_cast<int>(start) + (offset ? offset : static_cast<int>(strlen(text)));
    ::SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
    ::SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    return caret;
}

std::string ReadComboText(HWND combo, size_t size) {
    std::string text = WindowText(combo);
    size_t fit = 0;
    // Steps through whole characters with CharNextA and stops before the text plus its NUL would
    // exceed size. Example: abcde with size 4 gives abc; a double-byte character that would reach
    // the limit is dropped whole.
    while (fit < text.size()) {
        const char* next = ::CharNextA(text.c_str() + fit);
        const size_t step = static_cast<size_t>(next - (text.c_str() + fit));
        if (step == 0 || fit + step >= size) break;
        fit += step;
    }
    text.resize(fit);
    return text;
}

void TakeFindTextFromEditor(ISearchHost& host, SearchPreferences& preferences) {
    CViewSearch* search = host.ActiveSearch();
    if (!search) return;
    if (std::optional<std::string> word = search->WordAsFindText()) preferences.findText = std::move(*word);
}
