/*
 * Binds windows to CMsgWindow objects through a process-wide map from handle to object, and routes
 * each message through the object's message map. Create and CreateMdiChild park the object in a
 * thread-local slot before the window exists, and StartWindowProc binds it on the first message,
 * which arrives before the create call returns. SubclassWindow binds an existing window and swaps
 * its procedure. Dispatch tracks nesting depth so that OnFinalMessage runs only after WM_NCDESTROY
 * and after every nested handler has returned.
 */
#include "Window.h"

#include <unordered_map>

#include "Threads.h"

namespace {

// Which object each bound window belongs to, kept in this process: every
// message of every window looks its object up, and under Wine a window
// property is a round trip to the server each time (a seventh of all server
// requests at start). A window of another process is never found here, where
// its property would have answered a pointer of that process. GWLP_USERDATA
// stays free for the window's own use (an MDI child keeps its document frame
// there).
class CBindings {
public:
    CMsgWindow* Find(HWND hWnd) {
        SlimLock hold(m_lock);
        auto found = m_objects.find(hWnd);
        return found == m_objects.end() ? nullptr : found->second;
    }
    void Set(HWND hWnd, CMsgWindow* object) {
        SlimLock hold(m_lock);
        m_objects[hWnd] = object;
    }
    // Erases only when the entry still belongs to this object, so a stale object unbinding after
    // the handle was rebound to another object leaves the new binding intact.
    void Remove(HWND hWnd, CMsgWindow* object) {
        SlimLock hold(m_lock);
        auto found = m_objects.find(hWnd);
        if (found != m_objects.end() && found->second == object) m_objects.erase(found);
    }

private:
    SlimMutex m_lock;
    std::unordered_map<HWND, CMsgWindow*> m_objects;
};

// Never destroyed: windows may still get messages while the process ends.
CBindings& Bindings() {
    static CBindings* bindings = new CBindings;
    return *bindings;
}

// One slot per thread, because a window's creation and its first messages happen on the creating
// thread.
thread_local CMsgWindow* t_creating = nullptr;

}  // namespace

CMsgWindow::~CMsgWindow() {
    // Acts only when this object still owns a live window. A subclassed window is returned to its
    // original procedure and left alive; any other window is unbound first and then destroyed.
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandle(m_hWnd) == this) {
        HWND hWnd = m_hWnd;
        bool subclassed = m_defaultProc == DefaultProc::Subclass;
        Unbind();
        if (!subclassed) ::DestroyWindow(hWnd);
    }
}

void CMsgWindow::SetCreating(CMsgWindow* window) { t_creating = window; }

CMsgWindow* CMsgWindow::TakeCreating() {
    CMsgWindow* window = t_creating;
    t_creating = nullptr;
    return window;
}

CMsgWindow* CMsgWindow::FromHandle(HWND hWnd) {
    return hWnd ? Bindings().Find(hWnd) : nullptr;
}

void CMsgWindow::Bind(HWND hWnd) {
    m_hWnd = hWnd;
    // Clears a pending final-message flag left from an earlier window, so a reused object starts
    // fresh.
    m_gone = false;
    Bindings().Set(hWnd, this);
}

void CMsgWindow::Unbind() {
    if (!m_hWnd) return;
    Bindings().Remove(m_hWnd, this);
    // The procedure is restored while m_hWnd is still valid, so later messages go straight to the
    // original procedure instead of SubclassProc.
    if (m_defaultProc == DefaultProc::Subclass && m_originalProc) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_originalProc);
        m_originalProc = nullptr;
    }
    m_hWnd = nullptr;
}

bool CMsgWindow::RegisterClassOnce(const WindowClassInfo& info) {
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{sizeof(existing)};
    // A class already registered under this name in this module is reused as is, even if info
    // differs.
    if (::GetClassInfoExA(instance, info.name, &existing)) return true;
    WNDCLASSEXA wc{sizeof(wc)};
    wc.style = info.style;
    wc.lpfnWndProc = StartWindowProc;
    wc.hInstance = instance;
    wc.hIcon = info.icon;
    wc.hIconSm = info.iconSmall;
    wc.hCursor = info.cursor ? ::LoadCursorA(nullptr, info.cursor) : nullptr;
    wc.hbrBackground = info.background;
    wc.lpszClassName = info.name;
    return ::RegisterClassExA(&wc) != 0;
}

HWND CMsgWindow::Create(HWND parent, const RECT* rect, const char* title, DWORD style, DWORD exStyle,
                        HMENU menuOrId, void* createParam) {
    WindowClassInfo info = GetWindowClassInfo();
    if (!info.name || !RegisterClassOnce(info)) return nullptr;
    // With no rect, every position and size is CW_USEDEFAULT; with {10,20,110,70} the window is
    // placed at 10,20 and sized 100 by 50.
    RECT r = rect ? *rect : RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    int cx = rect ? r.right - r.left : CW_USEDEFAULT;
    int cy = rect ? r.bottom - r.top : CW_USEDEFAULT;
    SetCreating(this);
    HWND hWnd = ::CreateWindowExA(exStyle, info.name, title, style, r.left, r.top, cx, cy, parent, menuOrId,
                                  ::GetModuleHandleA(nullptr), createParam);
    // Clears the slot when no message claimed it, so the next StartWindowProc on this thread does
    // not bind this object.
    if (t_creating == this) t_creating = nullptr;
    return hWnd;
}

HWND CMsgWindow::CreateMdiChild(HWND mdiClient, const char* title, DWORD style, const RECT* rect) {
    WindowClassInfo info = GetWindowClassInfo();
    if (!info.name || !RegisterClassOnce(info)) return nullptr;
    // Set before creation so that DefMDIChildProcA answers the messages sent during WM_MDICREATE.
    m_defaultProc = DefaultProc::MdiChild;
    MDICREATESTRUCTA mcs{};
    mcs.szClass = info.name;
    mcs.szTitle = title;
    mcs.hOwner = ::GetModuleHandleA(nullptr);
    mcs.x = rect ? rect->left : CW_USEDEFAULT;
    mcs.y = rect ? rect->top : CW_USEDEFAULT;
    mcs.cx = rect ? rect->right - rect->left : CW_USEDEFAULT;
    mcs.cy = rect ? rect->bottom - rect->top : CW_USEDEFAULT;
    mcs.style = style;
    SetCreating(this);
    HWND hWnd = (HWND)::SendMessageA(mdiClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    if (t_creating == this) t_creating = nullptr;
    return hWnd;
}

bool CMsgWindow::SubclassWindow(HWND hWnd) {
    // Refuses when this object already has a window, or when the window is already bound to some
    // object.
    if (m_hWnd || !::IsWindow(hWnd) || FromHandle(hWnd)) return false;
    m_defaultProc = DefaultProc::Subclass;
    Bind(hWnd);
    // Bound before the swap, so the first message SubclassProc sees already finds this object.
    m_originalProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
    return true;
}

HWND CMsgWindow::UnsubclassWindow() {
    HWND hWnd = m_hWnd;
    if (m_defaultProc != DefaultProc::Subclass) return nullptr;
    Unbind();
    return hWnd;
}

LRESULT CALLBACK CMsgWindow::StartWindowProc(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
    CMsgWindow* self = FromHandle(hWnd);
    if (!self) {
        self = TakeCreating();
        // A window of a registered class that has no object waiting gets default handling only.
        if (!self) return ::DefWindowProcA(hWnd, msg, w, l);
        self->Bind(hWnd);
    }
    return self->Dispatch(hWnd, msg, w, l);
}

LRESULT CALLBACK CMsgWindow::SubclassProc(HWND hWnd, UINT msg, WPARAM w, LPARAM l) {
    CMsgWindow* self = FromHandle(hWnd);
    if (!self) return ::DefWindowProcA(hWnd, msg, w, l);
    return self->Dispatch(hWnd, msg, w, l);
}

LRESULT CMsgWindow::DefWindowProc(UINT msg, WPARAM w, LPARAM l) {
    switch (m_defaultProc) {
    case DefaultProc::Frame: return ::DefFrameProcA(m_hWnd, m_mdiClient, msg, w, l);
    case DefaultProc::MdiChild: return ::DefMDIChildProcA(m_hWnd, msg, w, l);
    case DefaultProc::Subclass:
        return m_originalProc ? ::CallWindowProcA(m_originalProc, m_hWnd, msg, w, l)
                              : ::DefWindowProcA(m_hWnd, msg, w, l);
    case DefaultProc::Dialog: return FALSE;
    case DefaultProc::Window: break;
    }
    return ::DefWindowProcA(m_hWnd, msg, w, l);
}

LRESULT CMsgWindow::Dispatch(HWND hWnd, UINT msg, WPARAM w, LPARAM l, bool* handledOut) {
    // The previous m_current is restored afterwards, so a message sent from inside a handler sees
    // its own message, and DefWindowProc() answers the innermost one.
    MSG current{hWnd, msg, w, l, 0, {0, 0}};
    const MSG* outer = m_current;
    m_current = &current;
    ++m_depth;
    LRESULT result = 0;
    bool handled = ProcessWindowMessage(hWnd, msg, w, l, result, 0);
    // The last message always reaches the default procedure as well: a
    // subclassed control frees its own data there.
    if (!handled || msg == WM_NCDESTROY) {
        LRESULT def = DefWindowProc(msg, w, l);
        // When the map handled WM_NCDESTROY, its result is kept and the default result is
        // discarded.
        if (!handled) result = def;
    }
    if (handledOut) *handledOut = handled;
    --m_depth;
    m_current = outer;
    if (msg == WM_NCDESTROY) {
        Unbind();
        m_gone = true;
    }
    // If WM_NCDESTROY arrives nested at depth 2, the inner call only sets m_gone; the outer call,
    // back at depth 0, runs OnFinalMessage, so no active frame touches a deleted object.
    if (m_gone && m_depth == 0) {
        m_gone = false;
        OnFinalMessage(hWnd);  // may delete this
    }
    return result;
}

LRESULT CMsgWindow::ReflectNotifications(UINT msg, WPARAM w, LPARAM l, bool& handled) {
    HWND child = nullptr;
    switch (msg) {
    case WM_COMMAND:
        child = (HWND)l;
        break;
    case WM_NOTIFY:
        child = l ? ((LPNMHDR)l)->hwndFrom : nullptr;
        break;
    case WM_DRAWITEM:
        // A nonzero wParam is the control id; zero means the item belongs to a menu, which has no
        // child to reflect to.
        if (w) child = ((LPDRAWITEMSTRUCT)l)->hwndItem;
        break;
    case WM_MEASUREITEM:
        if (w) child = ::GetDlgItem(m_hWnd, ((LPMEASUREITEMSTRUCT)l)->CtlID);
        break;
    case WM_COMPAREITEM:
        if (w) child = ((LPCOMPAREITEMSTRUCT)l)->hwndItem;
        break;
    case WM_DELETEITEM:
        if (w) child = ((LPDELETEITEMSTRUCT)l)->hwndItem;
        break;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        child = (HWND)l;
        break;
    default:
        break;
    }
    // Declining with handled false lets the map try later entries and then the default procedure,
    // which replaces this 1.
    if (!child || !::IsWindow(child)) {
        handled = false;
        return 1;
    }
    return ::SendMessageA(child, OCM__BASE + msg, w, l);
}
