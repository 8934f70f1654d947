/*
 * Gives the tree and list controls named methods, each sending one or two control messages to the
 * window handle the wrapper holds. A wrapper keeps only that handle, taken at construction; it
 * never changes or destroys it, so copies are cheap and the window's lifetime stays the caller's.
 * Item data travels as an LPARAM set at insertion and read back by Data, which also returns 0 when
 * the read fails. Both Text methods read through a fixed 1024-byte buffer, so longer text comes
 * back cut.
 */
#pragma once
// Thin wrappers of the platform's tree and list controls: the few calls the
// symbol pane and the go-to-symbol dialog make, by name instead of by
// message.
#include <windows.h>
#include <commctrl.h>

#include <string>

class TreeViewControl {
public:
    explicit TreeViewControl(HWND window = nullptr) : m_hWnd(window) {}
    HWND Window() const { return m_hWnd; }

    // state: TVIS_ flags the item starts with (TVIS_EXPANDED for one whose
    // children will follow).
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const char* text, int image, LPARAM data,
                     UINT state = 0) const {
        // Text, image and data are always set, and the same image serves both the selected and the
        // unselected state.
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        // TVIF_STATE is requested only when a state is given, and a stateMask equal to state sets
        // just those bits.
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | (state ? TVIF_STATE : 0);
        insert.item.pszText = const_cast<char*>(text);
        insert.item.iImage = insert.item.iSelectedImage = image;
        insert.item.lParam = data;
        insert.item.state = insert.item.stateMask = state;
        // Returns the new item's handle, or null when the control refuses the insert.
        return reinterpret_cast<HTREEITEM>(::SendMessageA(m_hWnd, TVM_INSERTITEMA, 0, (LPARAM)&insert));
    }
    // relation is a TVGN_ code; the result is null when no item stands in that relation.
    HTREEITEM Next(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(::SendMessageA(m_hWnd, TVM_GETNEXTITEM, relation, (LPARAM)item));
    }
    // Root and Selection pass no item, since TVGN_ROOT and TVGN_CARET do not start from one.
    HTREEITEM Root() const { return Next(nullptr, TVGN_ROOT); }
    HTREEITEM Child(HTREEITEM item) const { return Next(item, TVGN_CHILD); }
    HTREEITEM Sibling(HTREEITEM item) const { return Next(item, TVGN_NEXT); }
    HTREEITEM Selection() const { return Next(nullptr, TVGN_CARET); }
    LPARAM Data(HTREEITEM item) const {
        TVITEMA tv{};
        tv.mask = TVIF_PARAM | TVIF_HANDLE;
        tv.hItem = item;
        // Returns 0 both when the item holds 0 and when the read fails.
        return ::SendMessageA(m_hWnd, TVM_GETITEMA, 0, (LPARAM)&tv) ? tv.lParam : 0;
    }
    std::string Text(HTREEITEM item) const {
        char text[1024] = {};
        TVITEMA tv{};
        tv.mask = TVIF_TEXT | TVIF_HANDLE;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof(text);
        // Returns up to 1023 characters, or an empty string when the read fails.
        return ::SendMessageA(m_hWnd, TVM_GETITEMA, 0, (LPARAM)&tv) ? std::string(text) : std::string();
    }
    int Count() const { return (int)::SendMessageA(m_hWnd, TVM_GETCOUNT, 0, 0); }
    void Select(HTREEITEM item) const { ::SendMessageA(m_hWnd, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item); }
    void EnsureVisible(HTREEITEM item) const { ::SendMessageA(m_hWnd, TVM_ENSUREVISIBLE, 0, (LPARAM)item); }
    void Expand(HTREEITEM item, UINT how) const { ::SendMessageA(m_hWnd, TVM_EXPAND, how, (LPARAM)item); }
    // TVI_ROOT deletes every item in the tree.
    void DeleteAll() const { ::SendMessageA(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
    void SetImageList(HIMAGELIST images) const { ::SendMessageA(m_hWnd, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)images); }
    void SetColors(COLORREF text, COLORREF back) const {
        ::SendMessageA(m_hWnd, TVM_SETTEXTCOLOR, 0, (LPARAM)text);
        ::SendMessageA(m_hWnd, TVM_SETBKCOLOR, 0, (LPARAM)back);
    }

private:
    HWND m_hWnd;
};

class ListViewControl {
public:
    explicit ListViewControl(HWND window = nullptr) : m_hWnd(window) {}
    HWND Window() const { return m_hWnd; }

    // index serves as both the column's position and its subitem number.
    void AddColumn(int index, const char* text, int width) const {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(text);
        column.cx = width;
        column.iSubItem = index;
        ::SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, index, (LPARAM)&column);
    }
    int ColumnWidth(int index) const { return (int)::SendMessageA(m_hWnd, LVM_GETCOLUMNWIDTH, index, 0); }
    void SetColumnWidth(int index, int width) const { ::SendMessageA(m_hWnd, LVM_SETCOLUMNWIDTH, index, width); }
    int Append(const char* text, int image, LPARAM data) const {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        // Inserting at the current count appends at the end. The return is the new item's index,
        // or -1 on failure.
        item.iItem = Count();
        item.pszText = const_cast<char*>(text);
        item.iImage = image;
        item.lParam = data;
        return (int)::SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    void SetText(int index, int subItem, const char* text) const {
        LVITEMA item{};
        // LVM_SETITEMTEXT reads only iSubItem and pszText, so no mask is set.
        item.iSubItem = subItem;
        item.pszText = const_cast<char*>(text);
        ::SendMessageA(m_hWnd, LVM_SETITEMTEXTA, index, (LPARAM)&item);
    }
    std::string Text(int index, int subItem) const {
        char text[1024] = {};
        LVITEMA item{};
        item.iSubItem = subItem;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(m_hWnd, LVM_GETITEMTEXTA, index, (LPARAM)&item);
        // The zeroed buffer gives an empty string when the control copies nothing.
        return text;
    }
    LPARAM Data(int index) const {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        return ::SendMessageA(m_hWnd, LVM_GETITEMA, 0, (LPARAM)&item) ? item.lParam : 0;
    }
    int Count() const { return (int)::SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0); }
    // Starting from -1 searches from the first item; the result is the first selected index, or -1
    // when none is selected.
    int Selected() const { return (int)::SendMessageA(m_hWnd, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }
    // Adds selection and focus to this item without clearing other items, then scrolls it into
    // view; FALSE asks for the whole item to be visible.
    void Select(int index) const {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(m_hWnd, LVM_SETITEMSTATE, index, (LPARAM)&item);
        ::SendMessageA(m_hWnd, LVM_ENSUREVISIBLE, index, FALSE);
    }
    // The list stays the caller's: the control is made to share it
    // (LVS_SHAREIMAGELISTS), else destroying the control would destroy it.
    void SetSmallImages(HIMAGELIST images) const {
        // The style changes before the list is set, so the control already shares the list when it
        // receives it.
        const LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style | LVS_SHAREIMAGELISTS);
        ::SendMessageA(m_hWnd, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)images);
    }

private:
    HWND m_hWnd;
};
