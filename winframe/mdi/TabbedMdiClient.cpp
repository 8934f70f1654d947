/*
 * Subclasses the frame's MDI client so that a CMdiTabOwner strip sits beside it. SubclassWindow
 * creates the owner and sets its height. From then on, each move of the client also places the
 * strip and shrinks the client's own rectangle by the strip's height. Documents' WM_MDI_* messages
 * are forwarded to the owner's tab calls, and WM_MDIDESTROY drops the tab. ActiveChild and
 * ActiveMdiChild ask the system procedure for the active child directly, skipping any hooks
 * stacked over the subclass.
 */
#include "TabbedMdiClient.h"

#include "MdiMessages.h"

CTabbedMdiClient::~CTabbedMdiClient() {
    // If another hook subclassed the client after us, UnsubclassWindow would cut it out of the
    // chain, so the procedure found here is put back afterwards; when ours is still on top nothing
    // is reinstalled.
    if (!IsWindow() || !m_ourProc) return;
    // A hook installed over ours since keeps its place in the chain.
    const WNDPROC current = (WNDPROC)::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    HWND hWnd = UnsubclassWindow();
    if (current != m_ourProc) ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)current);
}

bool CTabbedMdiClient::SubclassWindow(HWND mdiClient) {
    if (!CMsgWindow::SubclassWindow(mdiClient)) return false;
    // Remembers the procedure the subclass just installed, so the destructor can tell whether a
    // later hook now sits above it.
    m_ourProc = (WNDPROC)::GetWindowLongPtrA(mdiClient, GWLP_WNDPROC);
    // The client's empty area reports double clicks to the frame.
    ::SetClassLongPtrA(mdiClient, GCL_STYLE, ::GetClassLongPtrA(mdiClient, GCL_STYLE) | CS_DBLCLKS);
    m_owner.CreateOwner(GetParent(), mdiClient);
    m_owner.UpdateTabHeight();
    return true;
}

HWND CTabbedMdiClient::ActiveChild(BOOL* maximized) const {
    if (maximized) *maximized = FALSE;
    if (!m_hWnd) return nullptr;
    // Nothing over the system's procedure answers this message: ours passes it on.
    const WNDPROC systemProc = OriginalProc();
    // Without a stored original procedure, the message goes through the window's whole chain
    // instead.
    if (!systemProc) return (HWND)::SendMessageA(m_hWnd, WM_MDIGETACTIVE, 0, (LPARAM)maximized);
    return (HWND)::CallWindowProcA(systemProc, m_hWnd, WM_MDIGETACTIVE, 0, (LPARAM)maximized);
}

HWND ActiveMdiChild(HWND mdiClient, BOOL* maximized) {
    if (maximized) *maximized = FALSE;
    if (!mdiClient) return nullptr;
    if (auto* tabbed = dynamic_cast<const CTabbedMdiClient*>(CMsgWindow::FromHandle(mdiClient)))
        return tabbed->ActiveChild(maximized);
    return (HWND)::SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, (LPARAM)maximized);
}

LRESULT CTabbedMdiClient::OnSettingChange(UINT msg, WPARAM w, LPARAM l, bool& handled) {
    if (m_owner.Strip().IsWindow()) m_owner.Strip().SendMessage(msg, w, l);
    m_owner.UpdateTabHeight();
    handled = false;
    return 0;
}

LRESULT CTabbedMdiClient::OnWindowPosChanging(UINT, WPARAM, LPARAM l, bool& handled) {
    handled = false;
    auto* pos = (WINDOWPOS*)l;
    if (!pos || !m_owner.IsWindow()) return 0;
    // A hidden strip reserves no height, so the client then keeps the whole rectangle it was
    // given.
    const int h = (::GetWindowLongA(m_owner, GWL_STYLE) & WS_VISIBLE) ? m_owner.GetTabHeight() : 0;
    // Only SWP_NOSIZE and SWP_NOMOVE carry over from the client's move; the strip never changes
    // z-order or activation.
    const UINT flags = (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) | SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_owner.TabsAtBottom()) {
        m_owner.SetWindowPos(nullptr, pos->x, pos->y + pos->cy - h, pos->cx, h, flags);
        if (!(pos->flags & SWP_NOSIZE)) pos->cy -= h;
    } else {
        // Example with tabs on top, h 24, y 0, cy 500: the strip takes rows 0 to 24 and the client
        // becomes y 24, cy 476.
        m_owner.SetWindowPos(nullptr, pos->x, pos->y, pos->cx, h, flags);
        if (!(pos->flags & SWP_NOMOVE)) pos->y += h;
        if (!(pos->flags & SWP_NOSIZE)) pos->cy -= h;
    }
    return 0;
}

LRESULT CTabbedMdiClient::OnDoubleClick(UINT msg, WPARAM w, LPARAM l, bool&) {
    ::SendMessageA(GetParent(), msg, w, l);
    return 0;
}

LRESULT CTabbedMdiClient::OnMdiDestroy(UINT, WPARAM w, LPARAM, bool&) {
    // The system handles the destroy first; the tab is removed only afterwards.
    const LRESULT result = DefWindowProc();
    m_owner.RemoveTab((HWND)w);
    return result;
}

LRESULT CTabbedMdiClient::OnTabMessage(UINT msg, WPARAM w, LPARAM l, bool& handled) {
    HWND document = (HWND)w;
    switch (msg) {
    case WM_MDI_TABTEXT:
        if (document) m_owner.SetTabText(document, (const char*)l);
        return 0;
    case WM_MDI_TABTOOLTIP:
        if (document) m_owner.SetTabToolTip(document, (const char*)l);
        return 0;
    case WM_MDI_ACTIVATED:
        if (document) m_owner.ActivateTab(document);
        return 0;
    case WM_MDI_MAXIMIZED:
    case WM_MDI_RESTORED:
        // Marked handled, so the client's own default handling never sees these two.
        return 0;  // for the command bar, which watches the client too
    case WM_MDI_DOCFRAME:
        if (document) m_owner.SetTabUserValue(document, l);
        return 0;
    case WM_MDI_TABSTATE:
        if (document) m_owner.SetTabImage(document, (int)l);
        return 0;
    default:
        handled = false;
        return 0;
    }
}
