// Items and selection of the strip.
#include "TabStripImpl.h"

#include <algorithm>

CTabStripItem* CTabStripImpl::GetItem(int index) const {
    // -1, meaning no selection, also gives null, so callers test GetItem(m_selected) instead of
    // comparing with the count.
    return index >= 0 && index < GetItemCount() ? m_items[index].get() : nullptr;
}

LPARAM CTabStripImpl::GetItemData(int index) const {
    const CTabStripItem* item = GetItem(index);
    // A bad index gives 0, which looks the same as a stored 0.
    return item ? item->data : 0;
}

int CTabStripImpl::InsertItem(int index, const char* text, int image, LPARAM data, bool select) {
    // The tool added below takes id count, so tool ids stay 1..count by position and not per tab.
    if (index < 0 || index > GetItemCount()) index = GetItemCount();
    auto item = std::make_unique<CTabStripItem>();
    item->text = text ? text : "";
    item->image = image;
    item->data = data;
    m_items.insert(m_items.begin() + index, std::move(item));
    // The selected tab stays the selected tab.
    if (m_selected >= index) ++m_selected;
    m_hot = -1;
    m_toolTips.AddTool(GetItemCount(), nullptr);
    // Laid out before it is selected, so it can be brought into view.
    UpdateLayout();
    NotifyItem(TSN_ITEMINSERTED, index);
    // A strip's first tab is selected with notifications whatever select says. The second layout
    // is needed because a selection change can change widths, through the bold font or
    // close-button room.
    if (GetItemCount() == 1) SetCurSel(0, true);
    else if (select) SetCurSel(index, true);
    UpdateLayout();
    Invalidate();
    return index;
}

bool CTabStripImpl::DeleteItem(int index, bool adjustSelection, bool notify) {
    if (!GetItem(index)) return false;
    // The veto is checked before anything changes, so a vetoed tab leaves the strip as it was.
    if (notify && NotifyItem(TSN_ITEMDELETING, index) == 1) return false;

    bool reselect = false, shifted = false;
    if (GetItemCount() < 2) {
        m_selected = -1;
    } else if (index < m_selected) {
        --m_selected;
        shifted = true;
    } else if (index == m_selected) {
        // Deleting the selected tab when it is not last keeps m_selected. After the erase that
        // index names the next tab, which is then selected with notifications: with tabs 0..4 and
        // tab 2 selected, deleting 2 selects the old tab 3 at index 2. Deleting the selected last
        // tab moves the selection to the previous tab before the erase, while the deleted tab
        // still exists.
        if (index + 1 < GetItemCount()) reselect = adjustSelection;
        else if (adjustSelection) SetCurSel(index - 1, true);
        else m_selected = -1;
    }
    if (m_state.Has(TabStripState::kDragging)) EndDrag(false);
    // The highest tool id goes, matching the count that is about to fall by one.
    m_toolTips.DeleteTool(GetItemCount());
    m_items.erase(m_items.begin() + index);
    m_hot = -1;
    // A vetoed re-selection must not leave the index past the end.
    if (m_selected >= GetItemCount()) m_selected = GetItemCount() - 1;
    UpdateLayout();
    if (reselect) SetCurSel(m_selected, true);
    if (shifted) EnsureVisible(m_selected, false, true);
    Invalidate();
    return true;
}

void CTabStripImpl::DeleteAllItems(bool redraw) {
    m_selected = -1;
    // Redraw is held off directly: WM_SETREDRAW would also show a hidden strip.
    const bool wasRedraw = m_state.Has(TabStripState::kRedraw);
    m_state.Set(TabStripState::kRedraw, false);
    int index = 0;
    // The index only advances past vetoed tabs. With redraw cleared, each DeleteItem's
    // UpdateLayout returns at once, so there is a single layout at the end.
    while (index < GetItemCount()) {
        if (!DeleteItem(index, false, true)) ++index;  // a vetoed tab stays
    }
    m_state.Set(TabStripState::kRedraw, wasRedraw);
    UpdateLayout();
    if (redraw) Invalidate();
}

int CTabStripImpl::FindItem(CTabStripItem* pattern, UINT flags, int startAfter) const {
    if (!pattern) return -1;
    // startAfter -1 starts at 0, and 3 starts at 4. Only a match's fields named by flags are
    // copied back.
    for (int i = std::max(startAfter + 1, 0); i < GetItemCount(); ++i) {
        if (m_items[i]->Matches(*pattern, flags)) {
            m_items[i]->CopyFoundInto(*pattern, flags);
            return i;
        }
    }
    return -1;
}

int CTabStripImpl::SetCurSel(int index, bool notify) {
    // An index past the end keeps the current selection, still with notifications, and a negative
    // index clears it. Nothing returns early when the index is unchanged. A veto also returns -1,
    // which cannot be told apart from a previous selection of -1.
    if (index >= GetItemCount()) index = m_selected;
    if (index < 0) index = -1;
    const int previous = m_selected;
    if (notify && NotifyPair(TCN_SELCHANGING, previous, index) == 1) return -1;
    m_selected = index;
    if (index >= 0) EnsureVisible(index, false, false);
    UpdateLayout();
    Invalidate();
    if (notify) NotifyPair(TCN_SELCHANGE, previous, index);
    return previous;
}

bool CTabStripImpl::MoveItem(int from, int to, bool followSelection, bool notify) {
    if (!GetItem(from) || !GetItem(to)) return false;
    auto item = std::move(m_items[from]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    // to is the index in the final order. For example, with tabs A B C D and C (2) selected,
    // moving 0 to 3 leaves C at 1.
    if (m_selected == from) {
        if (followSelection) {
            SetCurSel(to, true);
        }
    } else if (m_selected > from && m_selected <= to) {
        --m_selected;  // another selected tab keeps its selection
    } else if (m_selected < from && m_selected >= to) {
        ++m_selected;
    }
    m_hot = -1;
    UpdateLayout();
    Invalidate();
    if (notify) NotifyPair(TSN_ITEMMOVED, from, to);
    return true;
}

bool CTabStripImpl::SwapItems(int a, int b, bool followSelection, bool notify) {
    if (!GetItem(a) || !GetItem(b)) return false;
    std::swap(m_items[a], m_items[b]);
    // Without followSelection, m_selected keeps its index, which now holds the other tab.
    if (followSelection) {
        if (m_selected == a) SetCurSel(b, true);
        else if (m_selected == b) SetCurSel(a, true);
    }
    m_hot = -1;
    UpdateLayout();
    Invalidate();
    if (notify) NotifyPair(TSN_ITEMSWAPPED, a, b);
    return true;
}

bool CTabStripImpl::EnsureVisible(int index, bool partialOk, bool redraw) {
    if (!GetItem(index)) return false;
    // While the layout is held the rectangles are old: the selected tab
    // comes into view when it is released.
    if (m_layoutHolds > 0) {
        m_showSelectedLater = true;
        return true;
    }
    tabs::StripLayout view = CurrentLayout();
    view.canScrollLeft = m_state.Has(TabStripState::kCanScrollLeft);
    view.canScrollRight = m_state.Has(TabStripState::kCanScrollRight);
    // The live scroll flags replace those in the copy, and EnsureVisibleOffset writes straight
    // into m_scrollOffset. With redraw false, only the offset changes, and the caller lays out.
    tabs::EnsureVisibleOffset(view, index, partialOk, &m_scrollOffset);
    if (redraw) {
        UpdateLayout();
        Invalidate();
    }
    return true;
}

int CTabStripImpl::HitTest(POINT pt, UINT* flags) const {
    return tabs::HitTest(CurrentLayout(), pt, flags);
}

bool CTabStripImpl::GetItemRect(int index, RECT* rect) const {
    const CTabStripItem* item = GetItem(index);
    if (!item) {
        if (rect) ::SetRectEmpty(rect);
        return false;
    }
    if (rect) {
        *rect = item->rect;
        ::OffsetRect(rect, m_scrollOffset, 0);
    }
    return true;
}
