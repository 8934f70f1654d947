/*
 * Collects the display monitors' work areas, with the primary one first, and moves a rectangle
 * into the work area it belongs to, cutting it down where it is larger. WorkAreaFor picks an area
 * by whole containment, then by largest overlap, then by the nearest centre; FitIntoArea clamps
 * the size first and the position after; FitOnScreen joins the two and leaves a rectangle alone
 * when one area already holds it whole. ReachablePlace raises a rectangle to a minimum size before
 * fitting it. Sizes, overlaps and distances are worked out in 64 bits, so coordinates near the
 * LONG limits cannot overflow.
 */
#include "ScreenArea.h"

#include <algorithm>
#include <cstdint>

namespace {

// Taken in 64 bits because right minus left of two LONG values can leave the 32-bit range, e.g. a
// right of 2000000000 and a left of -2000000000.
int64_t Width(const RECT& r) { return (int64_t)r.right - r.left; }
int64_t Height(const RECT& r) { return (int64_t)r.bottom - r.top; }

bool Holds(const RECT& area, const RECT& r) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// The area of the intersection, or 0 when the rectangles only touch or lie apart; the 64-bit
// product keeps width times height from overflowing.
int64_t Overlap(const RECT& a, const RECT& b) {
    const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The squared distance from a point to the nearest point of the area.
int64_t DistanceSquared(const RECT& area, int64_t x, int64_t y) {
    // Zero on an axis where the coordinate already lies within the area's span on that axis.
    const int64_t dx = x < area.left ? area.left - x : x > area.right ? x - area.right : 0;
    const int64_t dy = y < area.top ? area.top - y : y > area.bottom ? y - area.bottom : 0;
    // Coordinates read from a file may be anything: kept below the 64-bit limit.
    const int64_t limit = (int64_t)1 << 31;
    // Capping each distance at 2^31 keeps each square at 2^62 at most, so their sum stays below
    // the signed 64-bit limit.
    return std::min(dx, limit) * std::min(dx, limit) + std::min(dy, limit) * std::min(dy, limit);
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // A monitor whose information cannot be read adds no area; the primary monitor's is put at the
    // front.
    if (::GetMonitorInfoA(monitor, &info)) {
        auto* areas = reinterpret_cast<std::vector<RECT>*>(list);
        if (info.dwFlags & MONITORINFOF_PRIMARY)
            areas->insert(areas->begin(), info.rcWork);
        else
            areas->push_back(info.rcWork);
    }
    return TRUE;
}

}  // namespace

RECT PrimaryWorkArea() {
    RECT area{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0))
        area = {0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN)};
    return area;
}

std::vector<RECT> MonitorWorkAreas() {
    std::vector<RECT> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&areas));
    // The front entry is overwritten with PrimaryWorkArea; when enumeration gives nothing, it
    // becomes the only entry.
    const RECT primary = PrimaryWorkArea();
    if (areas.empty())
        areas.push_back(primary);
    else
        areas.front() = primary;
    return areas;
}

SIZE SmallestWindow() { return {::GetSystemMetrics(SM_CXMIN), ::GetSystemMetrics(SM_CYMIN)}; }

bool LiesOnScreen(const RECT& r, const std::vector<RECT>& areas) {
    // An empty or inverted rectangle is never on screen, even when its corners lie inside an area.
    if (Width(r) <= 0 || Height(r) <= 0) return false;
    return std::any_of(areas.begin(), areas.end(), [&](const RECT& area) { return Holds(area, r); });
}

RECT WorkAreaFor(const RECT& r, const std::vector<RECT>& areas) {
    if (areas.empty()) return RECT{};
    for (const RECT& area : areas)
        if (Holds(area, r)) return area;
    // Starting from the first area with an overlap of 0, only a strictly larger overlap replaces
    // it, so a tie keeps the earlier area.
    const RECT* best = &areas.front();
    int64_t most = 0;
    for (const RECT& area : areas) {
        const int64_t overlap = Overlap(area, r);
        if (overlap > most) {
            most = overlap;
            best = &area;
        }
    }
    if (most > 0) return *best;
    // With no overlap anywhere, the centre decides: for {2000,1500,2300,1700} among
    // {0,0,1280,1000} and {1280,0,2560,700}, the centre (2150,1600) is 870²+600² from the first
    // but only 900² from the second, which wins.
    const int64_t x = ((int64_t)r.left + r.right) / 2, y = ((int64_t)r.top + r.bottom) / 2;
    int64_t nearest = DistanceSquared(*best, x, y);
    for (const RECT& area : areas) {
        const int64_t distance = DistanceSquared(area, x, y);
        if (distance < nearest) {
            nearest = distance;
            best = &area;
        }
    }
    return *best;
}

RECT FitIntoArea(const RECT& r, const RECT& area) {
    // A degenerate area gives no room to fit into, so r comes back unchanged.
    if (Width(area) <= 0 || Height(area) <= 0) return r;
    const int64_t width = std::clamp<int64_t>(Width(r), 0, Width(area));
    const int64_t height = std::clamp<int64_t>(Height(r), 0, Height(area));
    // The upper bound uses the width already cut to the area, so it never falls below area.left;
    // e.g. {1200,100,1600,300} in {1280,0,2560,700} keeps its width 400 and moves its left to
    // 1280.
    const int64_t left = std::clamp<int64_t>(r.left, area.left, area.right - width);
    const int64_t top = std::clamp<int64_t>(r.top, area.top, area.bottom - height);
    return RECT{(LONG)left, (LONG)top, (LONG)(left + width), (LONG)(top + height)};
}

RECT FitOnScreen(const RECT& r, const std::vector<RECT>& areas) {
    // With no areas there is nothing to fit into, so r is returned as given.
    if (LiesOnScreen(r, areas) || areas.empty()) return r;
    return FitIntoArea(r, WorkAreaFor(r, areas));
}

RECT ReachablePlace(const RECT& r, SIZE minimum, const std::vector<RECT>& areas) {
    RECT sized = r;
    // Grown from the left and top edges and capped at INT32_MAX so the LONG cannot wrap; e.g.
    // {1250,990,1250,990} with minimum 116 by 27 becomes {1250,990,1366,1017} before it is fitted.
    if (Width(sized) < minimum.cx) sized.right = (LONG)std::min<int64_t>((int64_t)sized.left + minimum.cx, INT32_MAX);
    if (Height(sized) < minimum.cy) sized.bottom = (LONG)std::min<int64_t>((int64_t)sized.top + minimum.cy, INT32_MAX);
    return FitOnScreen(sized, areas);
}
