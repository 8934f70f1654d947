#pragma once
// CExplorerPathCombo: the explorer pane's path combo. Its edit part shows
// the current folder; its list, made each time it drops down and emptied
// when it closes, holds the desktop, the desktop's file-system folders, the
// computer with its drives, and the current folder under its ancestors,
// each item owning its folder's list.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>

#include "ShellItems.h"

class CExplorerPathCombo {
public:
    CExplorerPathCombo() = default;
    CExplorerPathCombo(const CExplorerPathCombo&) = delete;
    CExplorerPathCombo& operator=(const CExplorerPathCombo&) = delete;

    // The combo as child id of parent, in font, keeping text of any length.
    bool Create(HWND parent, int id, DWORD style, HFONT font);
    HWND Window() const { return m_combo; }
    HWND EditWindow() const { return (HWND)::SendMessageA(m_combo, CBEM_GETEDITCONTROL, 0, 0); }
    // Its height closed, measured once it was made.
    int Height() const { return m_height; }

    // The folder's path and icon in the edit part.
    void ShowPath(LPCITEMIDLIST list);
    // The list for a drop-down: the desktop (desktopList in desktop) first,
    // then its folders, the computer's, and current's missing ancestors.
    void Fill(IShellFolder* desktop, LPCITEMIDLIST desktopList, LPCITEMIDLIST current);
    // A copy of the chosen item's list; null when none is chosen.
    ItemIdList Chosen() const;
    bool IsDroppedDown() const { return ::SendMessageA(m_combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }
    // Frees every item's record and empties the list; the edit part shows
    // current again (when there is one).
    void Clear(LPCITEMIDLIST current);

private:
    struct PathItem {
        ItemIdList list;
        int indent;
    };
    void AddItem(int index, LPCITEMIDLIST list, const std::string& text, int indent);
    int Count() const { return (int)::SendMessageA(m_combo, CB_GETCOUNT, 0, 0); }
    // The item's record; null for none.
    PathItem* ItemAt(int index) const;

    HWND m_combo = nullptr;
    int m_height = 0;
};
