/*
 * Builds, measures and draws the auto-hide bar entries for pinned panes. MakePinnedEntry turns a
 * pin record into either a CSingleAutoHideEntry or a CGroupAutoHideEntry and enters every pane
 * into the manager. RemovePane takes one pane out; a group left with one pane is replaced by a
 * single entry. GiveBack docks the panes back by sending each a dock-at-placement record. In a
 * group the active pane's tab is long and the others are icon-wide; SetLength, Draw and IndexAt
 * share m_total and m_iconTab for that layout.
 */
#include "AutoHideEntry.h"

#include <new>

#include "PaneParenting.h"
#include "TextEllipsis.h"
#include "WindowText.h"

namespace {

int SmallIconWidth() { return ::GetSystemMetrics(SM_CXSMICON); }
int SmallIconHeight() { return ::GetSystemMetrics(SM_CYSMICON); }

// Overwrites the code, so any record passed in is sent as a dock-at-placement request.
LRESULT SendRestore(HWND to, DockMessage& record) {
    record.code = kDockAtPlacement;
    return SendDockMessage(to, record);
}

// An entry's tab: icon at the start when there is room, then the text.
void DrawTab(HDC dc, const AutoHideEntry& e, const RECT& tab, bool verticalBar, bool iconOnly) {
    // Icon and text are drawn inside a 3-pixel margin on every side of the tab.
    RECT in = tab;
    ::InflateRect(&in, -3, -3);
    int cx = SmallIconWidth(), cy = SmallIconHeight();
    int along = verticalBar ? tab.bottom - tab.top : tab.right - tab.left;
    int across = verticalBar ? tab.right - tab.left : tab.bottom - tab.top;
    if (iconOnly) {
        // A short tab shows its icon at the corner when both ways leave room, else its text.
        if (e.icon && along >= cx + 6 && across >= cy + 6) {
            ::DrawIconEx(dc, in.left, in.top, e.icon, cx, cy, 0, nullptr, DI_NORMAL);
            return;
        }
    } else if (e.icon && (verticalBar ? in.bottom - in.top : in.right - in.left) > cx + 6) {
        int room = verticalBar ? in.right - in.left : in.bottom - in.top;
        int x = verticalBar ? in.left + (room - cx) / 2 : in.left;
        int y = verticalBar ? in.top : in.top + (room - cy) / 2;
        ::DrawIconEx(dc, x, y, e.icon, cx, cy, 0, nullptr, DI_NORMAL);
        if (verticalBar)
            in.top += cy + 3;
        else
            in.left += cx + 3;
    }
    // The last argument is true only on horizontal bars.
    if (!::IsRectEmpty(&in)) DrawTextEllipsis(dc, e.text.data(), (int)e.text.size(), in, !verticalBar);
}

}  // namespace

int FillAutoHideEntry(AutoHideEntry& entry, HWND pane, int size) {
    entry.size = size;
    entry.pane = pane;
    // The window's small icon is tried first, then its class's small icon.
    entry.icon = (HICON)::SendMessageA(pane, WM_GETICON, ICON_SMALL, 0);
    if (!entry.icon) entry.icon = (HICON)::GetClassLongPtrA(pane, GCLP_HICONSM);
    entry.text.clear();
    try {
        entry.text = WindowText(pane);
    } catch (const std::bad_alloc&) {
        // An entry without text still works.
    }
    // Returns the text length plus one, so even an empty text beats the starting -1 when
    // MakePinnedEntry picks the longest label.
    return static_cast<int>(entry.text.size()) + 1;
}

void EnterAutoHideManager(HWND pane, HWND manager, DWORD side) {
    // Odd side values pass 0 to DockEnteredNotice and even ones pass 1.
    AdoptPane(pane, manager, DockEnteredNotice((side & 1) ? 0 : 1));
}

void LeaveAutoHideManager(HWND pane) { ReleasePane(pane, nullptr); }

int CAutoHideBarEntry::Measure(HDC dc) const {
    return Measure([dc](const std::string& text) {
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text.data(), (int)text.size(), &size);
        return (int)size.cx;
    });
}

// ---- single entry ----

CAutoHideBarEntry::Removal CSingleAutoHideEntry::RemovePane(HWND pane, std::unique_ptr<CAutoHideBarEntry>&) {
    if (pane != m_entry.pane) return Removal::NotHere;
    LeaveAutoHideManager(pane);
    return Removal::Dropped;
}

bool CSingleAutoHideEntry::GiveBack(DockMessage& record) {
    record.pane = m_entry.pane;
    // Leaves the record's flags and target as the caller set them and fills only the sizes and
    // indexes.
    FillPlacement(m_entry.pane, record);
    LeaveAutoHideManager(m_entry.pane);
    return SendRestore(record.target, record) != 0;
}

bool CSingleAutoHideEntry::FillPlacement(HWND pane, DockMessage& record) const {
    if (pane != m_entry.pane) return false;
    record.place.position = 0;
    record.place.ratio = 0;
    record.place.size = m_entry.size;
    record.place.length = 1;
    record.place.index = 0;
    return true;
}

int CSingleAutoHideEntry::Measure(const TextWidth& width) const {
    int w = width(m_entry.text);
    // Matches DrawTab: 3 pixels of margin on each side, plus a 3-pixel gap after the icon when
    // there is one.
    return m_entry.icon ? w + SmallIconWidth() + 9 : w + 6;
}

void CSingleAutoHideEntry::Draw(HDC dc, const RECT& rect, bool verticalBar) const {
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    DrawTab(dc, m_entry, rect, verticalBar, false);
}

// ---- group entry ----

CGroupAutoHideEntry::CGroupAutoHideEntry(std::vector<AutoHideEntry> entries, size_t active, size_t label)
    : m_entries(std::move(entries)), m_active(active), m_label(label), m_iconTab(SmallIconWidth() + 6) {}

CAutoHideBarEntry::Removal CGroupAutoHideEntry::RemovePane(HWND pane,
                                                            std::unique_ptr<CAutoHideBarEntry>& replacement) {
    size_t i = 0;
    while (i < m_entries.size() && m_entries[i].pane != pane) ++i;
    if (i == m_entries.size()) return Removal::NotHere;
    // With two entries the survivor becomes a single entry in `replacement`, so removing index 0
    // keeps entries[1] and removing index 1 keeps entries[0].
    if (m_entries.size() == 2) {
        replacement = std::make_unique<CSingleAutoHideEntry>(std::move(m_entries[1 - i]));
        LeaveAutoHideManager(pane);
        return Removal::Replaced;
    }
    m_entries.erase(m_entries.begin() + (ptrdiff_t)i);
    LeaveAutoHideManager(pane);
    // The label becomes the last entry that has text, or entry 0 when none has.
    m_label = 0;
    for (size_t k = m_entries.size(); k-- > 0;) {
        if (!m_entries[k].text.empty()) {
            m_label = k;
            break;
        }
    }
    // The active pane stays the same pane; a removed active one gives way to its successor.
    if (i < m_active) --m_active;
    if (m_active >= m_entries.size()) m_active = m_entries.size() - 1;
    return Removal::Kept;
}

bool CGroupAutoHideEntry::GiveBack(DockMessage& record) {
    // Sets the active flag and index for the record's own pane before record.pane is switched to
    // the first entry.
    FillPlacement(record.pane, record);
    HWND first = m_entries[0].pane;
    record.pane = first;
    LeaveAutoHideManager(first);
    SendRestore(record.target, record);
    for (size_t i = 1; i < m_entries.size(); ++i) {
        DockMessage next = record;
        next.pane = m_entries[i].pane;
        // Every other pane is docked onto the first one, at its own index, so the group comes back
        // as one box.
        next.target = first;
        next.place.index = (LONG)i;
        LeaveAutoHideManager(next.pane);
        SendRestore(first, next);
    }
    // The active pane is shown last, so it ends up as the visible tab.
    DockMessage show(Active().pane, nullptr, kDockShow);
    SendDockMessage(Active().pane, show);
    return true;
}

void CGroupAutoHideEntry::SetLength(int length) {
    m_total = length;
    int count = (int)m_entries.size();
    // Example: 4 entries, m_iconTab 22, length 60: 88 does not fit, so each icon tab shrinks to
    // 15.
    if (m_total < count * m_iconTab) m_iconTab = m_total / count;
}

bool CGroupAutoHideEntry::FillPlacement(HWND pane, DockMessage& record) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].pane != pane) continue;
        if (i == m_active) record.place.flags |= kPlaceActive;
        record.place.position = 0;
        record.place.ratio = 0;
        record.place.size = m_entries[i].size;
        record.place.length = 1;
        record.place.index = (LONG)i;
        return true;
    }
    return false;
}

int CGroupAutoHideEntry::Measure(const TextWidth& width) const {
    // Resets the icon tab to full width, undoing any shrink from an earlier SetLength; a later
    // SetLength may shrink it again.
    m_iconTab = SmallIconWidth() + 6;
    return width(m_entries[m_label].text) + SmallIconWidth() + 9 + ((int)m_entries.size() - 1) * m_iconTab;
}

void CGroupAutoHideEntry::Draw(HDC dc, const RECT& rect, bool verticalBar) const {
    ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    int count = (int)m_entries.size();
    // Example: m_total 200, 4 entries, m_iconTab 22: the active tab gets 200 - 66 = 134.
    int longTab = m_total - (count - 1) * m_iconTab;
    int at = verticalBar ? rect.top : rect.left;
    for (int i = 0; i < count; ++i) {
        int length = i == (int)m_active ? longTab : m_iconTab;
        RECT tab = rect;
        if (verticalBar)
            tab.top = at, tab.bottom = at + length;
        else
            tab.left = at, tab.right = at + length;
        // Only the active tab is drawn with its text; the others draw their icon only, falling
        // back to text when the icon does not fit.
        DrawTab(dc, m_entries[i], tab, verticalBar, i != (int)m_active);
        at += length;
        if (verticalBar) {
            ::MoveToEx(dc, rect.left, at, nullptr);
            ::LineTo(dc, rect.right, at);
        } else {
            ::MoveToEx(dc, at, rect.top, nullptr);
            ::LineTo(dc, at, rect.bottom);
        }
    }
}

// Tabs before the active one are t wide, the active one runs from a*t up to e, and the tabs after
// it are t wide again. Example: count 4, t 22, total 200, a 1: e is 156, x 10 gives 0, x 100 gives
// 1, x 170 gives 2 and x 190 gives 3. A zero tab width or count gives a.
int GroupIndexAt(int x, int count, int t, int total, int a) {
    if (t <= 0 || count <= 0) return a;
    int index;
    if (x < a * t) {
        index = x / t;
    } else {
        int e = total - t * (count - a - 1);
        index = x <= e ? a : a + (x - e) / t + 1;
    }
    // Coordinates past either end fall on the first or last tab.
    if (index > count - 1) index = count - 1;
    if (index < 0) index = 0;
    return index;
}

int CGroupAutoHideEntry::IndexAt(int x, bool makeActive) {
    int index = GroupIndexAt(x, (int)m_entries.size(), m_iconTab, m_total, (int)m_active);
    if (makeActive) m_active = (size_t)index;
    return index;
}

std::unique_ptr<CAutoHideBarEntry> MakePinnedEntry(const DockMessage& record, HWND manager) {
    const DockPinForm& pin = record.pin;
    DWORD side = pin.flags & 3;
    try {
        // Fewer than two panes, or no pane array, makes a single entry for record.pane.
        if (pin.count < 2 || !pin.panes) {
            AutoHideEntry e;
            FillAutoHideEntry(e, record.pane, pin.size);
            auto entry = std::make_unique<CSingleAutoHideEntry>(std::move(e));
            EnterAutoHideManager(record.pane, manager, side);
            return entry;
        }
        std::vector<AutoHideEntry> entries((size_t)pin.count);
        size_t label = 0, active = 0;
        int longest = -1;
        for (size_t i = 0; i < entries.size(); ++i) {
            int length = FillAutoHideEntry(entries[i], pin.panes[i], pin.size);
            // The strict comparison keeps the first of equally long texts as the label.
            if (length > longest) longest = length, label = i;
            // The active tab is the record's own pane; when that pane is not in the list, the
            // active index stays 0.
            if (pin.panes[i] == record.pane) active = i;
        }
        auto entry = std::make_unique<CGroupAutoHideEntry>(std::move(entries), active, label);
        // Panes enter the manager only after the entry is built, so an allocation failure returns
        // null with no pane entered.
        for (LONG i = 0; i < pin.count; ++i) EnterAutoHideManager(pin.panes[i], manager, side);
        return entry;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
