/*
 * Checks the places of a layout record and the main window's rectangle before use. Each failing
 * place is replaced by the pane's default or the caller's fallback, and every rectangle kept goes
 * through FitOnScreen against the work areas.
 */
#include "PlaceChecks.h"

#include <cstdint>

#include "ScreenArea.h"

namespace {

// Width and height in 64 bits, so coordinates near the int range cannot overflow; an inverted
// rectangle has a negative width and fails. Example: {50,50,60,60} is 10 wide, below a minimum of
// 116.
bool IsUsable(const RECT& r, SIZE minimum) {
    return (int64_t)r.right - r.left >= minimum.cx && (int64_t)r.bottom - r.top >= minimum.cy;
}

RECT CheckFloatRect(const RECT& r, bool floats, const PaneDefaults& defaults, const std::vector<RECT>& areas) {
    // Only an exactly all-zero rectangle of a pane that neither floats nor is undocked is kept;
    // {5,5,5,5} is empty but not zero, so it takes the default.
    if (!floats && ::IsRectEmpty(&r) && r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) return r;
    return FitOnScreen(IsUsable(r, defaults.minimum) ? r : defaults.floatRect, areas);
}

}  // namespace

void CheckPaneRecord(PaneLayoutRecord& record, const PaneDefaults& defaults, const std::vector<RECT>& areas) {
    DockPlacementForm& place = record.placement.place;
    const bool floating = (place.flags & kPlaceFloating) != 0;
    // The rectangle is checked as one in use whenever the place floats or the record is not
    // docked.
    record.floatRect = CheckFloatRect(record.floatRect, floating || !record.docked, defaults, areas);
    if (floating) {
        record.placement.floating.rect = CheckFloatRect(record.placement.floating.rect, true, defaults, areas);
        return;
    }
    // Position and index must lie from 0 to kMostAutoHideEntries - 1. Example: position 1000 docks
    // the pane alone at position 0, with kPlaceActive cleared too.
    if ((place.flags & kPlaceAutoHidden) && (place.position < 0 || place.position >= kMostAutoHideEntries ||
                                             place.index < 0 || place.index >= kMostAutoHideEntries)) {
        // A slot of its own at the outer edge of the same side.
        place.flags = (place.flags & ~(kPlaceAutoHidden | kPlaceActive)) | kPlaceAlone;
        place.position = 0;
        place.index = 0;
        place.length = 0;
    }
    // Not a number fails both tests.
    if (!(place.ratio >= 0.0f && place.ratio <= 1.0f)) place.ratio = 0.0f;
    if (place.size <= 0) place.size = defaults.size;
    // Runs after the reset above: a record that lost kPlaceAutoHidden there takes the docked
    // default length, not 1.
    if (place.length <= 0) place.length = (place.flags & kPlaceAutoHidden) ? 1 : defaults.length;
}

RECT CheckWindowRect(const RECT& r, const RECT& fallback, SIZE minimum, const std::vector<RECT>& areas) {
    return FitOnScreen(IsUsable(r, minimum) ? r : fallback, areas);
}

// Both products in 64 bits. Example with current 1280: stored 160 passes (160 * 8 = 1280), stored
// 159 fails (1272).
bool IsPlausibleScreenSize(int stored, int current) {
    return stored > 0 && current > 0 && (int64_t)stored * kMostScreenRatio >= current &&
           (int64_t)stored <= (int64_t)current * kMostScreenRatio;
}
