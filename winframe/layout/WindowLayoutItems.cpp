/*
 * Stores and restores the main window's placement under one binary key, and each rebar band under
 * a key named by its index. The main window's restore applies its placement before restoring the
 * children through CLayoutContainer::Restore, so they lay out against the size the window comes
 * back at. A maximized window is first sized to the primary work area. Its children are restored
 * next, and its placement is applied afterwards with layout and paint messages swallowed.
 */
#include "WindowLayoutItems.h"

#include <commctrl.h>

#include "PlaceChecks.h"
#include "ScreenArea.h"

namespace {

const char kPlacementKey[] = "placement";

// Answers what would lay the window out or paint it while the placement is
// applied: the children are placed already.
LRESULT CALLBACK QuietWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Every other message goes to DefWindowProcA, not to the window's own procedure.
    switch (message) {
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_PAINT:
    case WM_NCACTIVATE: return 0;
    default: return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

// Rejects 0 (SW_HIDE) and anything above SW_MAX, so a stored command can never leave the window
// hidden.
bool IsSaneShowCommand(UINT show) { return show >= SW_SHOWNORMAL && show <= SW_MAX; }

}  // namespace

bool CMainWindowLayoutItem::Store(CLayoutStore& store) {
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    if (::GetWindowPlacement(m_window, &current)) {
        WINDOWPLACEMENT stored = PlacementForStore(current);
        // The rectangle is its own fallback here: an unusable one is only fitted onto the screen,
        // never replaced.
        stored.rcNormalPosition =
            CheckWindowRect(stored.rcNormalPosition, stored.rcNormalPosition, SmallestWindow(), MonitorWorkAreas());
        PlacementRecordBytes bytes = SerialiseWindowPlacement(stored);
        store.WriteBinary(kPlacementKey, bytes.data(), bytes.size());
    }
    return CLayoutContainer::Store(store);
}

bool CMainWindowLayoutItem::Restore(CLayoutStore& store, LayoutRatio x, LayoutRatio y) {
    PlacementRecordBytes bytes{};
    if (!store.ReadExact(kPlacementKey, bytes.data(), bytes.size())) return RestoreDefault();
    WINDOWPLACEMENT placement = DeserialiseWindowPlacement(bytes);
    ScalePlacement(placement, x, y);
    // Too small to use: where the window is now. Beyond the screen or larger than it: fitted into it.
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    ::GetWindowPlacement(m_window, &current);
    placement.rcNormalPosition = CheckWindowRect(placement.rcNormalPosition, current.rcNormalPosition,
                                                 SmallestWindow(), MonitorWorkAreas());
    // With the override bit set, the item's command wins. Example: 0x80000003 gives 3
    // (SW_SHOWMAXIMIZED) whatever was stored.
    UINT show = (m_show & kShowOverride) ? (m_show & ~kShowOverride) : placement.showCmd;
    if (!IsSaneShowCommand(show)) show = SW_SHOWNORMAL;
    // A showCmd of 0 is SW_HIDE: SetWindowPlacement moves the window without showing it, and the
    // ShowWindow calls below show it once the children are placed.
    placement.showCmd = 0;
    bool result;
    if (show == SW_SHOWMAXIMIZED) {
        // The children are restored against the maximized size rather than the normal rectangle.
        RECT area = PrimaryWorkArea();
        ::SetWindowPos(m_window, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_DEFERERASE);
        result = CLayoutContainer::Restore(store, x, y);
        ApplyMaximized(placement);
    } else {
        ::SetWindowPlacement(m_window, &placement);
        result = CLayoutContainer::Restore(store, x, y);
        ::ShowWindow(m_window, (int)show);
    }
    ::SetForegroundWindow(m_window);
    // The children's result; a window that was shown does not make it true.
    return result;
}

void CMainWindowLayoutItem::ApplyMaximized(const WINDOWPLACEMENT& placement) {
    // The window's own procedure is put back only when the swap returned one.
    LONG_PTR own = ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, (LONG_PTR)&QuietWindowProc);
    ::SetWindowPlacement(m_window, &placement);
    if (own) ::SetWindowLongPtrA(m_window, GWLP_WNDPROC, own);
    ::ShowWindow(m_window, SW_SHOWMAXIMIZED);
    ::SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER |
                       SWP_NOSENDCHANGING);
}

// The low bits of the show command, whether or not the override bit is set.
bool CMainWindowLayoutItem::RestoreDefault() {
    CLayoutContainer::RestoreDefault();
    ::ShowWindow(m_window, (int)(m_show & ~kShowOverride));
    return true;
}

bool CRebarLayoutItem::Store(CLayoutStore& store) {
    // A band whose info cannot be read is skipped, and its key is left unwritten.
    int count = (int)::SendMessageA(m_rebar, RB_GETBANDCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        // The native size: with the 32-bit one on x64 Wine leaves out the ideal size and child height.
        REBARBANDINFOA band{};
        band.cbSize = sizeof band;
        band.fMask = kBandRecordMask;
        if (!::SendMessageA(m_rebar, RB_GETBANDINFOA, i, (LPARAM)&band)) continue;
        BandRecordBytes bytes = SerialiseBand(band);
        store.WriteBinary(LayoutBandKey(i).c_str(), bytes.data(), bytes.size());
    }
    return true;
}

bool CRebarLayoutItem::Restore(CLayoutStore& store, LayoutRatio, LayoutRatio) {
    int count = (int)::SendMessageA(m_rebar, RB_GETBANDCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        BandRecordBytes bytes{};
        if (!store.ReadExact(LayoutBandKey(i).c_str(), bytes.data(), bytes.size())) continue;
        REBARBANDINFOA band = DeserialiseBand(bytes);
        // The loop runs in ascending order, so bands 0 to i - 1 are already placed. Example: if
        // band0's stored id is on band 2, band 2 moves to index 0 before it takes the stored info.
        int from = (int)::SendMessageA(m_rebar, RB_IDTOINDEX, band.wID, 0);
        // Another band's style and size must not land on band i.
        if (from < 0) continue;
        if (from != i) ::SendMessageA(m_rebar, RB_MOVEBAND, from, i);
        ::SendMessageA(m_rebar, RB_SETBANDINFOA, i, (LPARAM)&band);
    }
    return true;
}
