#pragma once
// The frame's "MDIClient" window, subclassed: it keeps one tab per MDI
// child in its tab owner and makes room for the strip whenever it is moved,
// whoever moves it.
#include "MdiMessages.h"
#include "MdiTabOwner.h"
#include "Window.h"

class CTabbedMdiClient : public CMsgWindow {
public:
    CTabbedMdiClient() = default;
    ~CTabbedMdiClient() override;

    // Takes over the frame's MDI client and creates the tab owner beside it.
    bool SubclassWindow(HWND mdiClient);
    CMdiTabOwner& TabOwner() { return m_owner; }
    const CMdiTabOwner& TabOwner() const { return m_owner; }
    // The active child, or null, and whether it is maximized: the system
    // client's own answer to WM_MDIGETACTIVE, asked of its procedure
    // directly (ActiveMdiChild, below).
    HWND ActiveChild(BOOL* maximized = nullptr) const;

    TW_BEGIN_MSG_MAP(CTabbedMdiClient)
        TW_MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
        TW_MESSAGE_HANDLER(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
        TW_MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnDoubleClick)
        TW_MESSAGE_HANDLER(WM_MDIDESTROY, OnMdiDestroy)
        TW_MESSAGE_RANGE_HANDLER(WM_MDI_TABTEXT, WM_MDI_TABSTATE, OnTabMessage)
    TW_END_MSG_MAP()

private:
    LRESULT OnSettingChange(UINT msg, WPARAM w, LPARAM l, bool& handled);
    LRESULT OnWindowPosChanging(UINT msg, WPARAM w, LPARAM l, bool& handled);
    LRESULT OnDoubleClick(UINT msg, WPARAM w, LPARAM l, bool& handled);
    LRESULT OnMdiDestroy(UINT msg, WPARAM w, LPARAM l, bool& handled);
    LRESULT OnTabMessage(UINT msg, WPARAM w, LPARAM l, bool& handled);

    CMdiTabOwner m_owner;
    WNDPROC m_ourProc = nullptr;  // what SubclassWindow installed
};

// The active child of an MDI client, or null, and whether it is maximized.
// A client that a CTabbedMdiClient subclasses is asked past the hooks set
// over it since (the menu bar watches the client through one): under Wine
// each such hook looks its data up in a window property, a round trip to
// the server, and the frame asks for the active document several times a
// keystroke (measured: 17 of a keystroke's 64 server requests).
HWND ActiveMdiChild(HWND mdiClient, BOOL* maximized = nullptr);
