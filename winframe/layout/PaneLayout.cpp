/*
 * Saves and restores the placement of dock panes. CPaneLayoutItem wraps one pane: it reads the
 * pane's state, checks it against defaults drawn from what was captured before a restore, scales
 * stored coordinates by the work-area ratios and applies them. CPaneLayoutGroup stores each child
 * under LayoutChildKey(id). To restore, it first tests whether the layout already stands as
 * stored; if not, it hides every pane and applies undocked records directly. Docked records are
 * queued, ordered by OrderPaneRecords and replayed: consecutive panes of one box target the
 * previous pane, and auto-hidden panes are gathered into pin groups sent by FlushPins.
 */
#include "PaneLayout.h"

#include <algorithm>
#include <map>

#include "AutoHideManager.h"
#include "DockPane.h"
#include "ScreenArea.h"
#include "TabDockingBox.h"

namespace {

const char kPlacementKey[] = "placement";
// A docked size and length for a pane with nothing captured: what the main
// frame docks each pane at when it makes it.
constexpr LONG kFallbackPaneExtent = 100;

bool IsFloatingRecord(const PaneLayoutRecord& r) { return (r.placement.place.flags & kPlaceFloating) != 0; }

// Handles are compared and stored as their 32-bit value.
uint32_t StoredHandle(HWND window) { return HandleToULong(window); }

}  // namespace

// ---- one pane ----

bool CPaneLayoutItem::CaptureAndHide() {
    // A cleared record leaves placement.pane null on failure, which Defaults and RestoreDefault
    // read as nothing captured.
    m_captured = PaneLayoutRecord{};
    if (!m_pane || !m_pane->GetLayoutState(m_captured)) {
        m_captured.placement.pane = nullptr;
        return false;
    }
    m_pane->Hide();
    return true;
}

PaneDefaults CPaneLayoutItem::Defaults(const std::vector<RECT>& areas) const {
    PaneDefaults defaults;
    defaults.minimum = SmallestWindow();
    // Nothing captured: the size a pane is docked at when it is made, and a
    // float rectangle of that kind near the top-left of the primary work area.
    const RECT& primary = areas.front();
    // Needs at least one work area. With the primary area at 0,0 this gives {100, 100, 500, 300},
    // which is 400 by 200.
    defaults.floatRect = {primary.left + 100, primary.top + 100, primary.left + 500, primary.top + 300};
    defaults.size = kFallbackPaneExtent;
    defaults.length = kFallbackPaneExtent;
    if (!m_captured.placement.pane) return defaults;
    const RECT& captured = m_captured.floatRect;
    // A captured float rectangle replaces the default only when it is at least the minimum window
    // size, and it is first fitted onto the work areas.
    if (captured.right - captured.left >= defaults.minimum.cx && captured.bottom - captured.top >= defaults.minimum.cy)
        defaults.floatRect = FitOnScreen(captured, areas);
    const DockPlacementForm& place = m_captured.placement.place;
    // Docked sizes come only from a docked, non-floating capture, and length is not taken from an
    // auto-hidden one. Values that are zero or negative keep 100.
    if (m_captured.docked && !(place.flags & kPlaceFloating)) {
        if (place.size > 0) defaults.size = place.size;
        if (place.length > 0 && !(place.flags & kPlaceAutoHidden)) defaults.length = place.length;
    }
    return defaults;
}

bool CPaneLayoutItem::GetPaneState(PaneLayoutRecord& record) {
    if (!m_pane || !m_pane->GetLayoutState(record)) return false;
    const std::vector<RECT> areas = MonitorWorkAreas();
    CheckPaneRecord(record, Defaults(areas), areas);
    return true;
}

PaneLayoutRecord CPaneLayoutItem::Fitted(const PaneLayoutRecord& stored, LayoutRatio x, LayoutRatio y) const {
    PaneLayoutRecord record = stored;
    DockPlacementForm& place = record.placement.place;
    if (record.docked && !(place.flags & kPlaceFloating)) {
        bool leftRight = (place.flags & kPlaceLeftRight) != 0;
        // A left or right dock scales its size by the width ratio and its length by the height
        // ratio. For example, size 300 with a width stored as 1920 and now 2560 becomes 400.
        place.size = (leftRight ? x : y).Scale(place.size);
        place.length = (leftRight ? y : x).Scale(place.length);
    }
    RECT& r = record.floatRect;
    r = {x.Scale(r.left), y.Scale(r.top), x.Scale(r.right), y.Scale(r.bottom)};
    const std::vector<RECT> areas = MonitorWorkAreas();
    // The scaled record is checked against the current work areas and the captured defaults.
    CheckPaneRecord(record, Defaults(areas), areas);
    return record;
}

bool CPaneLayoutItem::ApplyPaneState(PaneLayoutRecord& record, LayoutRatio x, LayoutRatio y) {
    record = Fitted(record, x, y);
    return ApplyFitted(record);
}

bool CPaneLayoutItem::ApplyFitted(PaneLayoutRecord& record) { return m_pane && m_pane->SetLayoutState(record); }

bool CPaneLayoutItem::Store(CLayoutStore& store) {
    PaneLayoutRecord record;
    if (!GetPaneState(record)) return false;
    PaneRecordBytes bytes = SerialisePaneRecord(record);
    return store.WriteBinary(kPlacementKey, bytes.data(), bytes.size()) == kLayoutOk;
}

bool CPaneLayoutItem::Restore(CLayoutStore& store, LayoutRatio x, LayoutRatio y) {
    PaneRecordBytes bytes{};
    // Only a record of exactly the PaneRecordBytes size is used; anything else reports failure.
    if (!store.ReadExact(kPlacementKey, bytes.data(), bytes.size())) return false;
    PaneLayoutRecord record = DeserialisePaneRecord(bytes);
    return ApplyPaneState(record, x, y);
}

bool CPaneLayoutItem::RestoreDefault() {
    // Reapplies the state captured before the restore; with nothing captured it does nothing but
    // still reports success.
    if (m_pane && m_captured.placement.pane) {
        PaneLayoutRecord record = m_captured;
        m_pane->SetLayoutState(record);
    }
    return true;
}

// ---- the order of a restore ----

uint64_t PaneBoxGroup(const QueuedPaneRecord& entry) {
    // Floating boxes by their whole identity; docked slots without the tab index.
    if (IsFloatingRecord(entry.record)) return (1ull << 32) | entry.key;
    // A floating box's group is its key with bit 32 set.
    return PaneSlotKey(entry.key);
}

// Within a floating two-pane box, each pane of the pair sets only its own key, on its own pass of
// the outer loop, and both end with the same value.
std::vector<QueuedPaneRecord> OrderPaneRecords(std::vector<QueuedPaneRecord> queue) {
    // A pane of a two-pane box names the other pane as its target, so the
    // pair is keyed by the smaller of their handles, as one box.
    for (QueuedPaneRecord& a : queue) {
        if (!IsFloatingRecord(a.record)) continue;
        for (const QueuedPaneRecord& b : queue) {
            if (&a == &b || !IsFloatingRecord(b.record)) continue;
            if (b.record.placement.pane == a.record.placement.target &&
                b.record.placement.target == a.record.placement.pane) {
                uint32_t identity = std::min(StoredHandle(a.record.placement.pane), StoredHandle(b.record.placement.pane));
                a.key = 0xE0000000u | identity;
            }
        }
    }
    // Docked, non-floating records sort before floating ones, then by key, then by tab index. The
    // sort is stable, so exact ties keep the queue's child order.
    std::stable_sort(queue.begin(), queue.end(), [](const QueuedPaneRecord& a, const QueuedPaneRecord& b) {
        bool fa = IsFloatingRecord(a.record), fb = IsFloatingRecord(b.record);
        if (fa != fb) return fb;
        if (a.key != b.key) return a.key < b.key;
        return a.record.placement.place.index < b.record.placement.place.index;
    });
    return queue;
}

// ---- the group ----

struct CPaneLayoutGroup::BoxGroup {
    // started and identity track the current box; last is the pane the next pane of the box
    // targets; lastVisible is the stored visibility of that last pane.
    bool started = false;
    uint64_t identity = 0;
    CDockPaneBase* last = nullptr;
    CDockPaneBase* active = nullptr;
    bool lastVisible = true;
};

struct CPaneLayoutGroup::PinGroup {
    // One auto-hide group: its panes in order, the active pane, and the flags, position and size
    // of the group's bar.
    std::vector<HWND> panes;
    HWND active = nullptr;
    DWORD flags = 0;
    LONG position = 0;
    LONG size = 0;
};

int CPaneLayoutGroup::AddPane(CDockPaneBase* pane) {
    auto* item = new CPaneLayoutItem(pane);
    int id = AddChild(item);
    item->Release();  // the group's reference is the one left
    return id;
}

// A pane whose state cannot be read is skipped, and write results are ignored, so this returns
// true on every path.
bool CPaneLayoutGroup::Store(CLayoutStore& store) {
    for (auto& [id, child] : m_children) {
        PaneLayoutRecord record;
        if (!static_cast<CPaneLayoutItem*>(child.get())->GetPaneState(record)) continue;
        PaneRecordBytes bytes = SerialisePaneRecord(record);
        store.WriteBinary(LayoutChildKey(id).c_str(), bytes.data(), bytes.size());
    }
    return true;
}

bool CPaneLayoutGroup::RestoreDefault() { return CLayoutContainer::RestoreDefault(); }

bool CPaneLayoutGroup::StandsAsStored(CLayoutStore& store, LayoutRatio x, LayoutRatio y) {
    // A layout can only stand as stored when both ratios are 1:1.
    if (x.current != x.stored || y.current != y.stored) return false;
    // A target only groups the panes of one slot or box, by a handle that
    // differs from run to run: the groups must match, one to one.
    std::map<uint32_t, HWND> targetToday;
    std::map<HWND, uint32_t> targetStored;
    const auto sameGroup = [&](HWND stored, HWND today) {
        // A null target matches only a null target. Otherwise, a stored target first seen with
        // HWND A must meet A every time, and A must meet only that stored value.
        if (!stored || !today) return !stored && !today;
        auto forth = targetToday.emplace(StoredHandle(stored), today).first;
        auto back = targetStored.emplace(today, StoredHandle(stored)).first;
        return forth->second == today && back->second == StoredHandle(stored);
    };
    for (auto& [id, child] : m_children) {
        auto* item = static_cast<CPaneLayoutItem*>(child.get());
        if (!item->Pane()) continue;
        PaneRecordBytes bytes{};
        PaneLayoutRecord today;
        if (!store.ReadExact(LayoutChildKey(id).c_str(), bytes.data(), bytes.size()) || !item->GetPaneState(today))
            return false;
        PaneLayoutRecord stored = DeserialisePaneRecord(bytes);
        if (!sameGroup(stored.placement.target, today.placement.target)) return false;
        // Today's handles replace the stored ones, so the byte comparison tests everything but the
        // handles.
        stored.placement.pane = today.placement.pane;
        stored.placement.target = today.placement.target;
        if (SerialisePaneRecord(stored) != SerialisePaneRecord(today)) return false;
    }
    return true;
}

bool CPaneLayoutGroup::Restore(CLayoutStore& store, LayoutRatio x, LayoutRatio y) {
    // When nothing would change, no pane is hidden or redocked.
    if (StandsAsStored(store, x, y)) return true;
    // Every pane is hidden before any is placed, and the captured states become the fallbacks
    // RestoreDefault applies.
    for (auto& [id, child] : m_children) static_cast<CPaneLayoutItem*>(child.get())->CaptureAndHide();

    std::vector<QueuedPaneRecord> queue;
    for (auto& [id, child] : m_children) {
        auto* item = static_cast<CPaneLayoutItem*>(child.get());
        if (!item->Pane()) continue;
        PaneRecordBytes bytes{};
        if (!store.ReadExact(LayoutChildKey(id).c_str(), bytes.data(), bytes.size())) {
            item->RestoreDefault();
            continue;
        }
        PaneLayoutRecord record = item->Fitted(DeserialisePaneRecord(bytes), x, y);
        // Undocked panes are applied at once and never queued; a failed apply falls back to the
        // captured state.
        if (!record.docked) {
            if (!item->ApplyFitted(record)) item->RestoreDefault();
            continue;
        }
        queue.push_back({record, PaneSortKey(record), id});
    }

    BoxGroup box;
    PinGroup pins;
    for (QueuedPaneRecord& entry : OrderPaneRecords(std::move(queue))) {
        auto* item = static_cast<CPaneLayoutItem*>(m_children[entry.id].get());
        PaneLayoutRecord& record = entry.record;
        const DWORD flags = record.placement.place.flags;
        // Auto-hidden docked panes are first applied hidden and undocked, then collected for one
        // pin request per group.
        if ((flags & kPlaceAutoHidden) && !(flags & kPlaceFloating)) {
            // Hidden first; the frame's pin then adopts the pane.
            LONG size = record.placement.place.size;
            LONG position = record.placement.place.position;
            record.floatRect = RECT{};
            record.docked = 0;
            record.visible = 0;
            item->ApplyFitted(record);
            // A new pin group starts when the low two bits of flags or the position differ from
            // those of the group being built.
            if (!pins.panes.empty() && ((flags & 3) != (pins.flags & 3) || position != pins.position)) FlushPins(pins);
            pins.flags = flags;
            pins.position = position;
            pins.size = size;
            pins.panes.push_back(item->Pane()->m_hWnd);
            if (flags & kPlaceActive) pins.active = item->Pane()->m_hWnd;
            continue;
        }
        // A finished pin group goes to its bar before the next box docks, so
        // that the box is laid out beside the bar as it was when stored.
        FlushPins(pins);
        uint64_t identity = PaneBoxGroup(entry);
        // The first pane of a box gets no target; each later pane targets the pane placed before
        // it, so it joins the same box.
        if (!box.started || identity != box.identity) {
            FinishBox(box);
            box.started = true;
            box.identity = identity;
            record.placement.target = nullptr;
        } else {
            record.placement.target = box.last->m_hWnd;
        }
        // Each pane is docked visible so the next one can join it. Only the stored visibility of
        // the box's last pane is kept, for FinishBox.
        box.lastVisible = record.visible != 0;
        record.visible = 1;
        item->ApplyFitted(record);
        box.last = item->Pane();
        if (flags & kPlaceActive) box.active = item->Pane();
    }
    // The last box and pin group have no later entry to close them.
    FinishBox(box);
    FlushPins(pins);
    return true;
}

void CPaneLayoutGroup::FinishBox(BoxGroup& box) {
    if (!box.last) return;
    // The box selects the formerly active tab.
    if (box.active && box.active != box.last) box.active->ShowInContainer();
    if (!box.lastVisible) {
        // Only a tab docking box hides itself on WM_CLOSE; a slot window would
        // be destroyed with the pane, so a lone pane hides itself.
        HWND parent = ::GetParent(box.last->m_hWnd);
        if (parent && CTabDockingBox::FromWindow(parent))
            ::SendMessageA(parent, WM_CLOSE, 0, 0);
        else
            box.last->Hide();
    }
    // started and identity are left as they are; the next box replaces them.
    box.last = nullptr;
    box.active = nullptr;
    box.lastVisible = true;
}

void CPaneLayoutGroup::FlushPins(PinGroup& pins) {
    if (pins.panes.empty()) return;
    // The request is addressed to the active pane, or to the first pane when none was active. The
    // pane array is passed only for two or more panes, with count giving the length.
    DockMessage record(pins.active ? pins.active : pins.panes.front(), nullptr, kDockPin);
    record.pin.flags = pins.flags;
    record.pin.size = pins.size;
    record.pin.showNow = 0;
    record.pin.count = (LONG)pins.panes.size();
    record.pin.panes = pins.panes.size() >= 2 ? pins.panes.data() : nullptr;
    RequestPinToAutoHide(m_frame, record);
    // The group is emptied, so a repeated call sends nothing.
    pins = PinGroup{};
}
