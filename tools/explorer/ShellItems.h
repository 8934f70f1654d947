#pragma once
// Owners and helpers for the shell's item-ID lists and folder objects: what
// the explorer pane asks of the namespace, one call each.
#include <windows.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComRef.h"

struct ItemIdListFree {
    void operator()(ITEMIDLIST* list) const { ::ILFree(list); }
};
using ItemIdList = std::unique_ptr<ITEMIDLIST, ItemIdListFree>;

// The list without its last item.
ItemIdList CloneParentIdList(LPCITEMIDLIST list);
// The list below folder (the desktop when null) bound to riid; an empty
// list gives the folder itself.
HRESULT BindToFolder(IShellFolder* folder, LPCITEMIDLIST relative, REFIID riid, void** out);
// The parent folder of an absolute list, and the list's last item in it.
HRESULT BindToParent(LPCITEMIDLIST list, IShellFolder** parent, LPCITEMIDLIST* last);
// The system image-list indices of an item.
void GetSystemIconIndex(LPCITEMIDLIST list, int& normal, int& open);
// GetAttributesOf of the item in its parent; false when it failed.
bool GetItemAttributes(LPCITEMIDLIST list, SFGAOF& attributes);
// GetDisplayNameOf; "" on failure. The wide form is whole where the code
// page has no form for some of the name; the other has '?' there.
std::string GetDisplayName(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags);
std::wstring GetWideDisplayName(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags);
// The part of list below the desktop directory, when it lies inside it.
ItemIdList DesktopRelativeIdList(LPCITEMIDLIST list);
bool IsBrowsableFolder(IShellFolder* folder, LPCITEMIDLIST item);
bool IsFileSystemItem(IShellFolder* folder, LPCITEMIDLIST item);
// The desktop and the documents folder by their display names; else the
// file-system path; else the name for an address bar.
std::string GetItemPath(LPCITEMIDLIST list);
// The special folder's list; null when it has none.
ItemIdList SpecialFolderList(int csidl);
ItemIdList CloneIdList(LPCITEMIDLIST list);

// The items selected in a view, read once through the "Shell IDList Array"
// it hands out: the folder they are in, absolute, and each item relative to
// it. No items when the view has no selection or cannot hand it out.
struct ShellSelection {
    ItemIdList parent;
    std::vector<ItemIdList> items;
};
ShellSelection SelectedItems(IShellView* view);

// Each file-system folder directly in folder (its list relative to folder),
// in the folder's own order; owner is the window for any question asked.
void ForEachFileSystemFolder(IShellFolder* folder, HWND owner, const std::function<void(LPCITEMIDLIST child)>& visit);
