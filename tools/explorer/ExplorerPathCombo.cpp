/*
 * Wraps a ComboBoxEx whose edit part shows one folder's path and icon and whose list holds shell
 * locations, each backed by a heap PathItem stored as the item's data. Create must succeed first,
 * since the other methods send messages to the handle it keeps. Fill clears the list, then adds
 * the desktop, the desktop's file-system folders, the computer and its file-system children, and
 * finally any missing ancestors of the current folder. Chosen copies the selected record's list
 * out, and Clear deletes every record before the control forgets them.
 */
#include "ExplorerPathCombo.h"

#include <commctrl.h>

bool CExplorerPathCombo::Create(HWND parent, int id, DWORD style, HFONT font) {
    // For a combo the height given here is its dropped-down extent, not its closed height; the
    // closed height is read back from the window rect once the font is set.
    m_combo = ::CreateWindowExA(0, WC_COMBOBOXEXA, nullptr, style, 0, 0, 100, 300, parent, (HMENU)(INT_PTR)id,
                                ::GetModuleHandleA(nullptr), nullptr);
    if (!m_combo) return false;
    if (font) ::SendMessageA(m_combo, WM_SETFONT, (WPARAM)font, FALSE);
    ::SendMessageA(m_combo, CBEM_SETEXTENDEDSTYLE, CBES_EX_NOSIZELIMIT | CBES_EX_CASESENSITIVE,
                   CBES_EX_NOSIZELIMIT | CBES_EX_CASESENSITIVE);
    RECT rect{};
    ::GetWindowRect(m_combo, &rect);
    // Taken after WM_SETFONT and the style change, so Height reports the closed control as it now
    // stands.
    m_height = rect.bottom - rect.top;
    return true;
}

void CExplorerPathCombo::ShowPath(LPCITEMIDLIST list) {
    if (!m_combo) return;
    const std::string path = GetItemPath(list);
    int normal = 0, open = 0;
    GetSystemIconIndex(list, normal, open);
    COMBOBOXEXITEMA item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
    // An iItem of -1 addresses the item shown in the edit part, so this changes the displayed path
    // without touching the list.
    item.iItem = -1;
    item.pszText = const_cast<char*>(path.c_str());
    item.iImage = normal;
    item.iSelectedImage = open;
    ::SendMessageA(m_combo, CBEM_SETITEMA, 0, (LPARAM)&item);
    ::SetWindowTextA(m_combo, path.c_str());
}

CExplorerPathCombo::PathItem* CExplorerPathCombo::ItemAt(int index) const {
    auto* record = (PathItem*)::SendMessageA(m_combo, CB_GETITEMDATA, index, 0);
    // CB_GETITEMDATA yields CB_ERR for an index out of range; that and a zero item data both come
    // back as null.
    return record == (PathItem*)CB_ERR ? nullptr : record;
}

void CExplorerPathCombo::AddItem(int index, LPCITEMIDLIST list, const std::string& text, int indent) {
    int normal = 0, open = 0;
    GetSystemIconIndex(list, normal, open);
    // The record is owned by the list item until Clear deletes it; if the insert fails, it is
    // deleted at once so nothing leaks.
    auto* record = new PathItem{CloneIdList(list), indent};
    COMBOBOXEXITEMA item{};
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT | CBEIF_LPARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = normal;
    item.iSelectedImage = open;
    item.iIndent = indent;
    item.lParam = (LPARAM)record;
    if (::SendMessageA(m_combo, CBEM_INSERTITEMA, 0, (LPARAM)&item) < 0) delete record;
}

void CExplorerPathCombo::Fill(IShellFolder* desktop, LPCITEMIDLIST desktopList, LPCITEMIDLIST current) {
    Clear(current);
    HWND owner = ::GetParent(m_combo);
    AddItem(0, desktopList, GetDisplayName(desktop, desktopList, SHGDN_NORMAL), 0);
    // The desktop's file-system folders, and the computer's below its item.
    ForEachFileSystemFolder(desktop, owner, [&](LPCITEMIDLIST child) {
        // The child is relative to the desktop, so it is joined to desktopList to give the
        // absolute list the record keeps; the display name still uses the relative child.
        ItemIdList full(::ILCombine(desktopList, child));
        AddItem(Count(), full.get(), GetDisplayName(desktop, child, SHGDN_INFOLDER | SHGDN_FORADDRESSBAR), 1);
    });
    ItemIdList drives = SpecialFolderList(CSIDL_DRIVES);
    ComRef<IShellFolder> computer;
    if (drives && SUCCEEDED(BindToFolder(desktop, drives.get(), IID_IShellFolder, computer.PutVoid()))) {
        const int count = Count();
        int at = -1;
        // The desktop enumeration may already have listed the computer; the last matching item is
        // used, and it is appended at indent 1 only when none matched.
        for (int i = 0; i < count; ++i) {
            const PathItem* record = ItemAt(i);
            if (record && ::ILIsEqual(record->list.get(), drives.get())) at = i;
        }
        if (at < 0) {
            AddItem(count, drives.get(), GetDisplayName(desktop, drives.get(), SHGDN_NORMAL), 1);
            at = count;
        }
        // Inserted after the computer's item, in their own order.
        int next = at + 1;
        // next starts just after the computer's item and grows, so its folders follow it in
        // enumeration order at indent 2, pushing later items down.
        ForEachFileSystemFolder(computer.Get(), owner, [&](LPCITEMIDLIST child) {
            ItemIdList full(::ILCombine(drives.get(), child));
            AddItem(next++, full.get(), GetDisplayName(computer.Get(), child, SHGDN_INFOLDER | SHGDN_FORADDRESSBAR), 2);
        });
    }
    // The current folder under its deepest ancestor, the missing levels inserted.
    if (!current || !current->mkid.cb) return;
    ItemIdList relative = DesktopRelativeIdList(current);
    // A folder inside the desktop directory is rebuilt under desktopList, because that is how the
    // desktop's own folders were stored; otherwise no item could match it as an ancestor.
    ItemIdList target = relative ? ItemIdList(::ILCombine(desktopList, relative.get())) : CloneIdList(current);
    int position = 0, level = 0;
    const int count = Count();
    for (int i = 1; i < count; ++i) {
        const PathItem* record = ItemAt(i);
        if (!record || record->indent <= level - 1) continue;
        if (::ILIsEqual(record->list.get(), target.get())) {
            position = -1;
            break;
        }
        if (record->list->mkid.cb && ::ILIsParent(record->list.get(), target.get(), FALSE)) {
            position = i;
            level = record->indent;
        }
    }
    // An exact match means the folder is already listed, so nothing is inserted. With no ancestor,
    // position stays 0 and the levels go after the desktop item.
    if (position < 0) return;
    const PathItem* record = ItemAt(position);
    LPCITEMIDLIST rest = record ? ::ILFindChild(record->list.get(), target.get()) : target.get();
    ItemIdList prefix = record ? CloneIdList(record->list.get()) : ItemIdList();
    for (LPCITEMIDLIST id = rest; id && id->mkid.cb; id = ::ILGetNext(id)) {
        ItemIdList first(::ILCloneFirst(id));
        prefix.reset(prefix ? ::ILCombine(prefix.get(), first.get()) : ::ILClone(first.get()));
        AddItem(++position, prefix.get(), GetDisplayName(desktop, prefix.get(), SHGDN_NORMAL), ++level);
    }
}

ItemIdList CExplorerPathCombo::Chosen() const {
    const int index = (int)::SendMessageA(m_combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative index when nothing is selected. A copy is returned so the list
    // outlives Clear.
    const PathItem* record = index >= 0 ? ItemAt(index) : nullptr;
    return record ? CloneIdList(record->list.get()) : ItemIdList();
}

void CExplorerPathCombo::Clear(LPCITEMIDLIST current) {
    const int count = Count();
    // Records are freed while the items still hold them. CB_RESETCONTENT also empties the edit
    // part, so the path is shown again afterwards.
    for (int i = 0; i < count; ++i) delete ItemAt(i);
    ::SendMessageA(m_combo, CB_RESETCONTENT, 0, 0);
    if (current) ShowPath(current);
}
