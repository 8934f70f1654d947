/*
 * Reads a toolbar resource of four WORDs (version 1, button width, height, item count) followed by
 * that many command ids, where 0 stands for a separator. It builds the main toolbar from those ids
 * and a masked 16x16 image list, then hosts it in a rebar band. Buttons take images in template
 * order, skipping separators. The band helpers find a band by its child window, so callers never
 * keep band indexes.
 */
#include "ToolbarBuilder.h"

#include <cstring>

#include "GdiHandles.h"
#include "resource.h"

namespace {

const WORD kToolbarResourceType = 241;
const DWORD kToolbarStyle = 0x5600094C;  // child, visible, clipping, flat, tips, no divider, no parent align, no resize
const DWORD kRebarStyle = 0x56002640;    // child, visible, clipping, variable height, band borders, auto size, no divider

}  // namespace

bool ParseToolbarTemplate(const void* data, size_t size, ToolbarTemplate& out) {
    // Without the four header words, not even the item count can be read.
    if (!data || size < 4 * sizeof(WORD)) return false;
    WORD header[4];
    std::memcpy(header, data, sizeof(header));
    if (header[0] != 1) return false;
    size_t count = header[3];
    // The count is checked against the real size before the copy, so a short resource fails
    // instead of being read past. Every failure returns before out is touched.
    if (size < (4 + count) * sizeof(WORD)) return false;
    out.width = header[1];
    out.height = header[2];
    out.items.resize(count);
    std::memcpy(out.items.data(), (const WORD*)data + 4, count * sizeof(WORD));
    return true;
}

bool LoadToolbarTemplate(HINSTANCE instance, int resourceId, ToolbarTemplate& out) {
    HRSRC info = ::FindResourceA(instance, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(kToolbarResourceType));
    if (!info) return false;
    HGLOBAL loaded = ::LoadResource(instance, info);
    // A failed load gives null data, which the parser refuses.
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    return ParseToolbarTemplate(data, ::SizeofResource(instance, info), out);
}

UniqueImageList CreateToolbarImageList(HINSTANCE instance, int bitmapId) {
    const CBitmapHandle bitmap(
        (HBITMAP)::LoadImageA(instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return {};
    // 16x16 images at 32 bits with a mask, starting room for 3 and growing by 1.
    UniqueImageList list(::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1));
    // Magenta pixels of the strip become the transparent part.
    if (list) ::ImageList_AddMasked(list.get(), bitmap, RGB(255, 0, 255));
    return list;
}

HWND CreateMainToolbar(HWND parent, int id, const ToolbarTemplate& tmpl, HIMAGELIST normal, HIMAGELIST disabled) {
    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, kToolbarStyle, 0, 0, 0, 0, parent,
                                     (HMENU)(INT_PTR)id, ::GetModuleHandleA(nullptr), nullptr);
    if (!toolbar) return nullptr;
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageA(toolbar, TB_SETIMAGELIST, 0, (LPARAM)normal);
    ::SendMessageA(toolbar, TB_SETDISABLEDIMAGELIST, 0, (LPARAM)disabled);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (WORD item : tmpl.items) {
        TBBUTTON button{};
        if (item == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            // Only real buttons use up an image, so items {10, 0, 11} get images 0 and 1.
            button.iBitmap = image++;
            button.idCommand = item;
            button.fsState = TBSTATE_ENABLED;
            // The whole-dropdown style only draws its arrow because TBSTYLE_EX_DRAWDDARROWS was
            // set above.
            button.fsStyle = BTNS_BUTTON | (item == ID_VIEW_FONT_SCHEME ? BTNS_WHOLEDROPDOWN : 0);
            button.iString = -1;
        }
        buttons.push_back(button);
    }
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, buttons.size(), (LPARAM)buttons.data());
    ::SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    return toolbar;
}

HWND CreateMainRebar(HWND parent, int id) {
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, nullptr, kRebarStyle, 0, 0, 0, 0, parent,
                             (HMENU)(INT_PTR)id, ::GetModuleHandleA(nullptr), nullptr);
}

void AddRebarBand(HWND rebar, HWND child) {
    SIZE ideal{};
    ::SendMessageA(child, TB_GETMAXSIZE, 0, (LPARAM)&ideal);
    RECT rc{};
    ::GetWindowRect(child, &rc);
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    // RBBS_BREAK starts each band on its own row.
    band.fStyle = RBBS_BREAK | RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
    band.hwndChild = child;
    band.cxMinChild = 0;
    // The window height stands in when the toolbar reports no height.
    band.cyMinChild = ideal.cy ? ideal.cy : rc.bottom - rc.top;
    band.cx = ideal.cx;
    band.cxIdeal = ideal.cx;
    ::SendMessageA(rebar, RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&band);
}

int FindRebarBand(HWND rebar, HWND child) {
    // A null rebar or child gives a count of 0 and so -1.
    const int count = rebar && child ? (int)::SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0) : 0;
    for (int i = 0; i < count; ++i) {
        REBARBANDINFOA band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (::SendMessageA(rebar, RB_GETBANDINFOA, i, (LPARAM)&band) && band.hwndChild == child) return i;
    }
    return -1;
}

bool IsRebarBandVisible(HWND rebar, HWND child) {
    const int index = FindRebarBand(rebar, child);
    if (index < 0) return false;
    REBARBANDINFOA band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    // A failed query counts as hidden.
    return ::SendMessageA(rebar, RB_GETBANDINFOA, index, (LPARAM)&band) && !(band.fStyle & RBBS_HIDDEN);
}

void ShowRebarBand(HWND rebar, HWND child, bool show) {
    const int index = FindRebarBand(rebar, child);
    // A child with no band is left alone.
    if (index >= 0) ::SendMessageA(rebar, RB_SHOWBAND, index, show ? TRUE : FALSE);
}
