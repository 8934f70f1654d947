// Text helpers, word count, view state and the context menu.
#include "EditorView.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

#include "ClipboardText.h"
#include "QuietChanges.h"
#include "ResourceText.h"
#include "WordCount.h"
#include "resource.h"

int CEditorView::CaretLine() const {
    return static_cast<int>(Send(SCI_LINEFROMPOSITION, Send(SCI_GETCURRENTPOS)));
}

// The selection start is never after its end, whichever way the selection was made.
std::pair<int, int> CEditorView::GetSelection() const {
    return {static_cast<int>(Send(SCI_GETSELECTIONSTART)), static_cast<int>(Send(SCI_GETSELECTIONEND))};
}

// A shown line needs nothing. Each fold opened lays the view out again
// (6 ms under Wine), so with a range over many collapsed folds (the whole
// text of a folded file replaced) painting is held until the end.
void CEditorView::EnsureLinesVisible(int a, int b) {
    // When every line is visible, no line is read.
    if (Send(SCI_GETALLLINESVISIBLE)) return;
    const int first = static_cast<int>(Send(SCI_LINEFROMPOSITION, std::min(a, b)));
    const int last = static_cast<int>(Send(SCI_LINEFROMPOSITION, std::max(a, b)));
    std::optional<CPaintingHeld> painting;
    for (int line = first; line <= last; ++line) {
        if (Send(SCI_GETLINEVISIBLE, line)) continue;
        // Painting is held only once the first hidden line is found, so a range of shown lines
        // holds nothing.
        if (!painting) painting.emplace(m_window);
        Send(SCI_ENSUREVISIBLE, line);
    }
    // Painting is released before SettleFoldChanges runs.
    painting.reset();
    SettleFoldChanges();
}

std::string CEditorView::GetTextRange(int start, int end) const {
    if (end <= start) return {};
    // The buffer has one byte more than the range, which the resize then drops. For example, start
    // 10 and end 15 read into 6 bytes and return 5 characters.
    std::string text(static_cast<size_t>(end - start) + 1, '\0');
    m_component.GetTextRange(static_cast<size_t>(start), static_cast<size_t>(end), text.data());
    text.resize(static_cast<size_t>(end - start));
    return text;
}

bool CEditorView::GetSelectedOrWordText(char* buffer, size_t size) const {
    if (!buffer || size == 0) return false;
    auto [start, end] = GetSelection();
    // With no selection, the word around the caret is taken. A selection over several lines gives
    // false.
    if (start == end) {
        start = static_cast<int>(Send(SCI_WORDSTARTPOSITION, start, 1));
        end = static_cast<int>(Send(SCI_WORDENDPOSITION, end, 1));
    } else if (Send(SCI_LINEFROMPOSITION, start) != Send(SCI_LINEFROMPOSITION, end)) {
        return false;
    }
    // The text must be shorter than the buffer. For example, a size of 64 takes at most 63
    // characters, and an empty word or range gives false.
    if (end <= start || static_cast<size_t>(end - start) >= size) return false;
    m_component.GetTextRange(static_cast<size_t>(start), static_cast<size_t>(end), buffer);
    return true;
}

size_t CEditorView::CountWords() const {
    // The text is read in windows of this size, each fed to the one counter. An empty document
    // feeds nothing.
    constexpr size_t kWindow = 0x20000;
    CWordCounter counter;
    std::string window(kWindow + 1, '\0');
    const size_t length = m_component.Length();
    for (size_t start = 0; start < length; start += kWindow) {
        const size_t end = std::min(length, start + kWindow);
        m_component.GetTextRange(start, end, window.data());
        counter.Feed(window.data(), end - start);
    }
    return counter.Count();
}

// The first line is kept as a display line: with wrapping on, a document
// line less its hidden lines would scroll to the wrong place.
ViewState CEditorView::GetViewState() const {
    ViewState state;
    state.firstLine = static_cast<int>(Send(SCI_GETFIRSTVISIBLELINE));
    std::tie(state.selectionStart, state.selectionEnd) = GetSelection();
    state.xOffset = static_cast<int>(Send(SCI_GETXOFFSET));
    return state;
}

void CEditorView::SetViewState(const ViewState& state) {
    // The first visible line is restored first, then the selection, then the horizontal offset.
    Send(SCI_SETFIRSTVISIBLELINE, state.firstLine);
    Send(SCI_SETSELECTIONSTART, state.selectionStart);
    Send(SCI_SETSELECTIONEND, state.selectionEnd);
    Send(SCI_SETXOFFSET, state.xOffset);
}

namespace {

void EnableItem(HMENU menu, UINT id, bool enable) {
    ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

CContextMenu CEditorView::PrepareContextMenu(POINT client) {
    const sptr_t position = Send(SCI_POSITIONFROMPOINT, client.x, client.y);
    const auto [start, end] = GetSelection();
    // A click outside the selection moves the caret there and drops the selection. A click inside
    // it, ends included, keeps the selection for the edit commands.
    if (position < start || position > end) Send(SCI_SETEMPTYSELECTION, position);

    CContextMenu menu(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MENU_EDITOR)));
    HMENU popup = menu.Popup();
    // When the menu has no popup, it is returned as loaded.
    if (!popup) return menu;
    // After the caret move above, not the length of the last caret update.
    const auto [newStart, newEnd] = GetSelection();
    const bool selection = newEnd > newStart;
    EnableItem(popup, ID_EDIT_UNDO, Send(SCI_CANUNDO) != 0);
    EnableItem(popup, ID_EDIT_REDO, Send(SCI_CANREDO) != 0);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE, ID_EDIT_LOWERCASE, ID_EDIT_UPPERCASE})
        EnableItem(popup, id, selection);
    EnableItem(popup, ID_EDIT_PASTE, ::IsClipboardFormatAvailable(CF_TEXT) != 0);

    // Tests the bookmark marker's bit on the caret line to offer either removing or adding a
    // bookmark.
    const bool marked = (Send(SCI_MARKERGET, CaretLine()) & (1 << kBookmarkMarker)) != 0;
    const std::string bookmark = LoadText(marked ? IDS_BOOKMARK_REMOVE : IDS_BOOKMARK_ADD);
    // When the string resource is empty, the menu's own text stays.
    if (!bookmark.empty()) ::ModifyMenuA(popup, ID_SEARCH_BOOKMARK, MF_BYCOMMAND | MF_STRING, ID_SEARCH_BOOKMARK,
                                         bookmark.c_str());

    const bool menuBar = m_host.IsMenuBarVisible();
    const bool toolbar = m_host.IsToolbarVisible();
    // Entries to show the menu bar or toolbar are added only for those that are hidden, after a
    // separator.
    if (!menuBar || !toolbar) {
        ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        if (!menuBar) ::AppendMenuA(popup, MF_STRING, ID_VIEW_MENUBAR, LoadText(IDS_SHOW_MENUBAR).c_str());
        if (!toolbar) ::AppendMenuA(popup, MF_STRING, ID_VIEW_TOOLBAR, LoadText(IDS_SHOW_TOOLBAR).c_str());
    }
    return menu;
}

LRESULT CEditorView::OnContextMenuMessage(UINT, WPARAM, LPARAM lParam, bool&) {
    ::SetFocus(m_window);
    POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    POINT client = screen;
    // Coordinates of (-1, -1) mean the menu was opened from the keyboard. It then opens at the
    // caret, converted to screen coordinates.
    if (screen.x == -1 && screen.y == -1) {
        const sptr_t caret = Send(SCI_GETCURRENTPOS);
        client = {static_cast<LONG>(Send(SCI_POINTXFROMPOSITION, 0, caret)),
                  static_cast<LONG>(Send(SCI_POINTYFROMPOSITION, 0, caret))};
        screen = client;
        ::ClientToScreen(m_window, &screen);
    } else {
        ::ScreenToClient(m_window, &client);
    }
    CContextMenu menu = PrepareContextMenu(client);
    if (menu.Popup())
        ::TrackPopupMenu(menu.Popup(), TPM_LEFTBUTTON, screen.x, screen.y, 0, m_host.MenuOwner(), nullptr);
    return 0;
}
