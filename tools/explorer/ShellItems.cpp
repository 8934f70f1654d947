/*
 * Small wrappers over the shell namespace: item-ID lists are owned by ItemIdList and freed with
 * ILFree, folders are held in ComRef, and failures come back as null lists, zero icon indices,
 * empty strings or false. Most per-item queries bind the item's parent with SHBindToParent and ask
 * it about the last ID. GetItemPath chooses between display names and a file-system path.
 * SelectedItems copies a view's selection out of its shared ID array, and ForEachFileSystemFolder
 * filters a folder's enumeration through the attribute checks.
 */
#include "ShellItems.h"

#include <shlwapi.h>

#include <iterator>

#include "WideText.h"

ItemIdList CloneIdList(LPCITEMIDLIST list) { return ItemIdList(list ? ::ILClone(list) : nullptr); }

ItemIdList CloneParentIdList(LPCITEMIDLIST list) {
    ItemIdList parent = CloneIdList(list);
    // Removing the only ID of a one-item list leaves the empty list, which is the desktop.
    if (parent) ::ILRemoveLastID(parent.get());
    return parent;
}

ItemIdList SpecialFolderList(int csidl) {
    LPITEMIDLIST list = nullptr;
    return ItemIdList(SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, csidl, &list)) ? list : nullptr);
}

HRESULT BindToFolder(IShellFolder* folder, LPCITEMIDLIST relative, REFIID riid, void** out) {
    *out = nullptr;
    ComRef<IShellFolder> desktop;
    if (!folder) {
        if (FAILED(::SHGetDesktopFolder(desktop.Put()))) return E_FAIL;
        folder = desktop.Get();
    }
    // BindToObject needs a list below the folder, so a null or empty list asks the folder itself
    // for riid instead.
    HRESULT hr = (!relative || !relative->mkid.cb) ? folder->QueryInterface(riid, out)
                                                   : folder->BindToObject(relative, nullptr, riid, out);
    // A success that still leaves *out null is turned into E_FAIL, so on success callers always
    // hold an interface.
    if (SUCCEEDED(hr) && !*out) hr = E_FAIL;
    return hr;
}

HRESULT BindToParent(LPCITEMIDLIST list, IShellFolder** parent, LPCITEMIDLIST* last) {
    return ::SHBindToParent(list, IID_IShellFolder, reinterpret_cast<void**>(parent), last);
}

void GetSystemIconIndex(LPCITEMIDLIST list, int& normal, int& open) {
    normal = open = 0;
    ComRef<IShellFolder> parent;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(BindToParent(list, parent.Put(), &last))) return;
    // A negative index means the lookup failed: the normal icon falls back to 0, and the open icon
    // falls back to the normal one.
    normal = ::SHMapPIDLToSystemImageListIndex(parent.Get(), last, &open);
    if (normal < 0) normal = 0;
    if (open < 0) open = normal;
}

bool GetItemAttributes(LPCITEMIDLIST list, SFGAOF& attributes) {
    ComRef<IShellFolder> parent;
    LPCITEMIDLIST last = nullptr;
    if (FAILED(BindToParent(list, parent.Put(), &last))) return false;
    // last points into list relative to parent. On input, attributes holds the bits asked for.
    return SUCCEEDED(parent->GetAttributesOf(1, &last, &attributes));
}

std::string GetDisplayName(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    return ToAnsi(GetWideDisplayName(folder, item, flags));
}

std::wstring GetWideDisplayName(IShellFolder* folder, LPCITEMIDLIST item, SHGDNF flags) {
    STRRET name{};
    if (!folder || FAILED(folder->GetDisplayNameOf(item, flags, &name))) return std::wstring();
    wchar_t text[MAX_PATH * 2] = {};
    // StrRetToBufW also frees any string the STRRET owns. Names longer than the MAX_PATH * 2
    // buffer come back cut to it.
    if (FAILED(::StrRetToBufW(&name, item, text, (UINT)std::size(text)))) return std::wstring();
    return text;
}

ItemIdList DesktopRelativeIdList(LPCITEMIDLIST list) {
    ItemIdList directory = SpecialFolderList(CSIDL_DESKTOPDIRECTORY);
    if (!directory || !list) return nullptr;
    LPCITEMIDLIST child = ::ILFindChild(directory.get(), list);
    // A list equal to the desktop directory itself yields the empty list, not null, so the caller
    // combining it with the desktop's list gets the desktop.
    return child ? CloneIdList(child) : nullptr;
}

namespace {

SFGAOF AttributesOf(IShellFolder* folder, LPCITEMIDLIST item, SFGAOF mask) {
    SFGAOF attributes = mask;
    // GetAttributesOf reads the mask from the in/out value, so it is seeded with mask; a null
    // folder or a failure gives 0.
    return folder && SUCCEEDED(folder->GetAttributesOf(1, &item, &attributes)) ? attributes : 0;
}

}  // namespace

bool IsBrowsableFolder(IShellFolder* folder, LPCITEMIDLIST item) {
    const SFGAOF a = AttributesOf(folder, item, SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_STREAM);
    // A folder counts only if it also has the file-system-ancestor or the stream bit.
    return (a & SFGAO_FOLDER) && (a & (SFGAO_FILESYSANCESTOR | SFGAO_STREAM));
}

bool IsFileSystemItem(IShellFolder* folder, LPCITEMIDLIST item) {
    return AttributesOf(folder, item, SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_STREAM) &
           (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_STREAM);
}

std::string GetItemPath(LPCITEMIDLIST list) {
    ComRef<IShellFolder> desktop;
    if (!list || FAILED(::SHGetDesktopFolder(desktop.Put()))) return std::string();
    ItemIdList documents = SpecialFolderList(CSIDL_PERSONAL);
    // The desktop (empty list) and the documents folder are named by display name before any
    // file-system path is tried.
    if (!list->mkid.cb || (documents && ::ILIsEqual(documents.get(), list)))
        return GetDisplayName(desktop.Get(), list, SHGDN_NORMAL);
    char path[MAX_PATH] = {};
    if (::SHGetPathFromIDListA(list, path) && path[0]) return path;
    return GetDisplayName(desktop.Get(), list, SHGDN_INFOLDER | SHGDN_FORADDRESSBAR);
}

ShellSelection SelectedItems(IShellView* view) {
    ShellSelection selection;
    ComRef<IDataObject> data;
    if (!view || FAILED(view->GetItemObject(SVGIO_SELECTION, IID_IDataObject, data.PutVoid())) || !data)
        return selection;
    static const UINT idListFormat = ::RegisterClipboardFormatA("Shell IDList Array");
    FORMATETC format{(CLIPFORMAT)idListFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return selection;
    if (const auto* ida = static_cast<const CIDA*>(::GlobalLock(medium.hGlobal))) {
        const auto* base = reinterpret_cast<const BYTE*>(ida);
        // In the CIDA, aoffset[0] is the parent folder and aoffset[1..cidl] are the items relative
        // to it, all offsets from the block's start. They are cloned before the block is unlocked
        // and released.
        selection.parent = CloneIdList(reinterpret_cast<LPCITEMIDLIST>(base + ida->aoffset[0]));
        for (UINT i = 0; i < ida->cidl; ++i)
            selection.items.push_back(CloneIdList(reinterpret_cast<LPCITEMIDLIST>(base + ida->aoffset[i + 1])));
        ::GlobalUnlock(medium.hGlobal);
    }
    ::ReleaseStgMedium(&medium);
    return selection;
}

void ForEachFileSystemFolder(IShellFolder* folder, HWND owner, const std::function<void(LPCITEMIDLIST child)>& visit) {
    ComRef<IEnumIDList> items;
    if (!folder || FAILED(folder->EnumObjects(owner, SHCONTF_FOLDERS, items.Put())) || !items) return;
    LPITEMIDLIST child = nullptr;
    while (items->Next(1, &child, nullptr) == S_OK) {
        // Only folders are enumerated, and each child is freed right after visit, so visit must
        // copy any list it keeps.
        if (IsFileSystemItem(folder, child)) visit(child);
        ::ILFree(child);
    }
}
