#pragma once
// What a bulk change of a view holds back while it runs. CPaintingHeld:
// painting, while the view is shown (a change of the lines shown or of the
// line count resets the scroll bars and redraws them at once, a millisecond
// or more each under Wine), so that the view is laid out and painted once
// at the end. CQuietChanges, for edits: that, and the per-change
// notifications (each costs about a millisecond of messages; fold changes
// still go out). Both are restored after.
#include <windows.h>

#include "EditorView.h"

class CPaintingHeld {
public:
    explicit CPaintingHeld(HWND window) : m_window(window) {
        // WM_SETREDRAW TRUE shows the window, so a hidden one is left alone.
        m_held = (::GetWindowLongPtrA(m_window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (m_held) ::SendMessageA(m_window, WM_SETREDRAW, FALSE, 0);
    }
    ~CPaintingHeld() { Resume(); }
    CPaintingHeld(const CPaintingHeld&) = delete;
    CPaintingHeld& operator=(const CPaintingHeld&) = delete;

    // Painting again (the component sets its scroll bars anew), before the
    // end when the change has taken long enough that the user should see
    // the window alive.
    void Resume() {
        if (!m_held) return;
        m_held = false;
        ::SendMessageA(m_window, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(m_window, nullptr, TRUE);
    }

private:
    HWND m_window;
    bool m_held = false;
};

class CQuietChanges {
public:
    explicit CQuietChanges(const CEditorView& view)
        : m_view(view), m_mask(view.Send(SCI_GETMODEVENTMASK)), m_painting(m_view.Window()) {
        m_view.Send(SCI_SETMODEVENTMASK, static_cast<uptr_t>(m_mask & SC_MOD_CHANGEFOLD));
    }
    ~CQuietChanges() {
        m_view.Send(SCI_SETMODEVENTMASK, static_cast<uptr_t>(m_mask));
        m_painting.Resume();
    }
    void ResumePainting() { m_painting.Resume(); }
    CQuietChanges(const CQuietChanges&) = delete;
    CQuietChanges& operator=(const CQuietChanges&) = delete;

private:
    const CEditorView& m_view;
    sptr_t m_mask;
    CPaintingHeld m_painting;
};
