// Creation, metrics, layout, tool tips, styles and keyboard of the strip.
#include "TabStripImpl.h"

// Releases the module held in m_oleLibrary, if one was loaded.
CTabStripImpl::~CTabStripImpl() {
    if (m_oleLibrary) ::FreeLibrary(m_oleLibrary);
}

// Only the low 16 bits of the window style are kept, so every TSS_* test here reads the
// control-specific word and never the WS_* bits in the high word.
DWORD CTabStripImpl::StripStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE) & 0xFFFF; }

// FALSE leaves the background unerased: painting fills its own background through an off-screen
// bitmap, and WM_ERASEBKGND already returns 1. A null rect repaints the whole client area, and a
// null m_hWnd makes the call a no-op.
void CTabStripImpl::Invalidate(const RECT* rect) const {
    if (m_hWnd) ::InvalidateRect(m_hWnd, rect, FALSE);
}

// The old list goes back to the caller and is not destroyed here. Nothing is laid out again, so
// new image widths show with the next layout.
HIMAGELIST CTabStripImpl::SetImageList(HIMAGELIST list) {
    HIMAGELIST old = m_imageList;
    m_imageList = list;
    return old;
}

// Each Notify method sends WM_NOTIFY synchronously, with the control ID as both wParam and idFrom,
// and returns the parent's reply, or 0 without a parent. Callers read the reply: a 1 to
// TSN_ITEMDELETING or TCN_SELCHANGING vetoes the change.
LRESULT CTabStripImpl::NotifyHeader(UINT code) {
    NMHDR hdr{m_hWnd, (UINT_PTR)::GetDlgCtrlID(m_hWnd), code};
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageA(parent, WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr) : 0;
}

LRESULT CTabStripImpl::NotifyItem(UINT code, int item, POINT pt) {
    NMTABSTRIPITEM nm{{m_hWnd, (UINT_PTR)::GetDlgCtrlID(m_hWnd), code}, item, pt};
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm) : 0;
}

// Carries the old and new selection for TCN_SELCHANGING and TCN_SELCHANGE, and the two indexes for
// moves and swaps.
LRESULT CTabStripImpl::NotifyPair(UINT code, int first, int second, POINT pt) {
    NMTABSTRIPPAIR nm{{m_hWnd, (UINT_PTR)::GetDlgCtrlID(m_hWnd), code}, first, second, pt};
    HWND parent = ::GetParent(m_hWnd);
    return parent ? ::SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, (LPARAM)&nm) : 0;
}

// The default procedure runs first so the window exists. The self-sent WM_SETTINGCHANGE then goes
// through OnSettingChange to build fonts, colours and metrics, and a layout if redraw is on,
// before any tool is added. The scroll and close tools are only added for styles present at
// creation; OnStyleChanged adds or removes them later.
LRESULT CTabStripImpl::OnCreate(UINT msg, WPARAM w, LPARAM l, bool&) {
    LRESULT result = DefWindowProc(msg, w, l);
    ::SendMessageA(m_hWnd, WM_SETTINGCHANGE, 0, 0);
    const DWORD style = StripStyle();
    if (m_toolTips.Create(m_hWnd)) {
        m_toolTips.Activate((style & TSS_TOOLTIPS) != 0);
        if (style & TSS_SCROLLMODE) {
            m_toolTips.AddTool(kToolScrollRight, "Scroll Right", m_layout.scrollRight);
            m_toolTips.AddTool(kToolScrollLeft, "Scroll Left", m_layout.scrollLeft);
        }
        if (style & TSS_CLOSEBUTTON) m_toolTips.AddTool(kToolClose, "Close", m_layout.closeButton);
    }
    return result;
}

// The order matters: timers stop and a running drag ends silently first. Each tab is then deleted
// with TSN_ITEMDELETING, so the parent may still veto one. The tool tip window goes last, because
// DeleteItem removes tools from it.
LRESULT CTabStripImpl::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    KillScrollTimers();
    if (m_state.Has(TabStripState::kDragging)) EndDrag(false);
    m_toolTips.DeleteTool(kToolScrollRight);
    m_toolTips.DeleteTool(kToolScrollLeft);
    m_toolTips.DeleteTool(kToolClose);
    DeleteAllItems(false);
    m_toolTips.Destroy();
    handled = false;
    return 0;
}

LRESULT CTabStripImpl::OnSize(UINT, WPARAM, LPARAM, bool& handled) {
    UpdateLayout();
    Invalidate();
    handled = false;
    return 0;
}

// Also handles WM_SYSCOLORCHANGE. Metrics come before layout because the layout reads m_metrics
// and the label widths measured in the new fonts.
LRESULT CTabStripImpl::OnSettingChange(UINT, WPARAM, LPARAM, bool&) {
    UpdateMetrics();
    UpdateLayout();
    Invalidate();
    return 0;
}

void CTabStripImpl::UpdateMetrics() {
    LOGFONTA iconFont{};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(iconFont), &iconFont, 0);
    LOGFONTA current{};
    // The fonts follow the icon-title font. The current font is kept when its face (compared
    // case-insensitively) and height still match, so a colour-only change costs no re-measuring.
    // Any other font, including one set by WM_SETFONT, is replaced here.
    bool same = m_font && ::GetObjectA(m_font, sizeof(current), &current) &&
                ::lstrcmpiA(current.lfFaceName, iconFont.lfFaceName) == 0 && current.lfHeight == iconFont.lfHeight;
    if (!same) {
        HFONT normal = ::CreateFontIndirectA(&iconFont);
        if (normal) m_font.Reset(normal);
        else m_font.Reset((HFONT)::GetStockObject(DEFAULT_GUI_FONT), false);
        LOGFONTA bold = iconFont;
        // The selected font is bold only with TSS_BOLDSELECTED; otherwise it is a second font of
        // the same weight.
        if (StripStyle() & TSS_BOLDSELECTED) bold.lfWeight = FW_BOLD;
        HFONT selected = ::CreateFontIndirectA(&bold);
        if (selected) m_fontSelected.Reset(selected);
        else m_fontSelected.Reset((HFONT)::GetStockObject(DEFAULT_GUI_FONT), false);
        ForgetLabelWidths();
    }

    int bpp;
    {
        CClientDc dc(m_hWnd);
        // The colour depth is bits per pixel times planes, for example 32 × 1 = 32. The DC is
        // released when the inner block ends.
        bpp = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
    }
    const tabs::DepthColours colours = tabs::ColoursForDepth(bpp);
    m_selectedTab = ::GetSysColor(COLOR_BTNFACE);
    m_inactiveText = ::GetSysColor(colours.inactiveText);
    // The system brush belongs to the system and is never deleted.
    if (colours.windowBrush) m_background.Reset(::GetSysColorBrush(COLOR_WINDOW), false);
    else m_background.Reset(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE)));

    m_metrics = tabs::StripMetrics{};
    m_textOffset = tabs::TextOffset(iconFont.lfHeight);
}

// Gives a copy of m_layout whose tab rectangles come from the items and whose offset is the live
// m_scrollOffset, which EnsureVisible may have moved since the last layout. HitTest and
// EnsureVisible work on this copy.
tabs::StripLayout CTabStripImpl::CurrentLayout() const {
    tabs::StripLayout view = m_layout;
    view.tabs.clear();
    for (const auto& item : m_items) view.tabs.push_back(item->rect);
    view.scrollOffset = m_scrollOffset;
    return view;
}

void CTabStripImpl::ForgetLabelWidths() {
    for (const auto& item : m_items) item->labelWidth[0] = item->labelWidth[1] = -1;
}

// Widths are cached for each font: slot 1 for the selected font and slot 0 for the normal one. A
// change of text clears both slots. For example, a tab that is selected and then deselected is
// measured twice, and never again until its text or the fonts change. Empty text caches 0 without
// touching the DC or m_measureCount.
int CTabStripImpl::LabelWidth(HDC dc, CTabStripItem& item, bool selected) {
    if (item.measuredText != item.text) {
        item.measuredText = item.text;
        item.labelWidth[0] = item.labelWidth[1] = -1;
    }
    int& width = item.labelWidth[selected ? 1 : 0];
    if (width >= 0) return width;
    width = 0;
    if (!item.text.empty()) {
        CSelectObject font(dc, selected ? m_fontSelected.Get() : m_font.Get());
        RECT text{};
        ::DrawTextA(dc, item.text.c_str(), (int)item.text.size(), &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        width = text.right - text.left;
        ++m_measureCount;
    }
    return width;
}

void CTabStripImpl::UpdateLayout() {
    // Without a live window, or with redraw off, nothing is laid out and nothing is marked
    // pending; OnSetRedraw(TRUE) catches up later. While held, the request is only recorded, so
    // holding, inserting three tabs and releasing gives one layout.
    if (!m_hWnd || !::IsWindow(m_hWnd) || !m_state.Has(TabStripState::kRedraw)) return;
    if (m_layoutHolds > 0) {
        m_layoutPending = true;
        return;
    }
    LayOutNow();
}

// Collects everything the pure layout needs: the client rect, the style, the selection, whether
// the selected tab needs close-button room, the offset, and a natural width for each tab. The
// width comes from its image and from its label in the font it is shown in. The layout's offset
// replaces m_scrollOffset, its scroll flags feed the button drawing and EnsureVisible, and the tab
// rectangles are stored unshifted.
void CTabStripImpl::LayOutNow() {
    m_layoutPending = false;
    ++m_layoutCount;
    tabs::LayoutInput in;
    ::GetClientRect(m_hWnd, &in.client);
    in.style = StripStyle();
    in.selected = m_selected;
    // GetItem gives null for -1, so with no selection the selected tab counts as not closable.
    in.selectedClosable = GetItem(m_selected) && GetItem(m_selected)->closable;
    in.scrollOffset = m_scrollOffset;
    in.metrics = m_metrics;
    in.widths.reserve(m_items.size());
    {
        // A label is measured once for each font it is shown in.
        CClientDc dc(m_hWnd);
        for (int i = 0; i < GetItemCount(); ++i) {
            CTabStripItem& item = *m_items[i];
            int imageWidth = 0;
            IMAGEINFO info{};
            // An image adds width only when a list is set, the index is non-negative and the list
            // can describe that image; otherwise it adds 0.
            if (m_imageList && item.image >= 0 && ::ImageList_GetImageInfo(m_imageList, item.image, &info))
                imageWidth = info.rcImage.right - info.rcImage.left;
            const int label = LabelWidth(dc, item, i == m_selected);
            in.widths.push_back(tabs::NaturalWidth(m_metrics, imageWidth, label, !item.text.empty()));
        }
    }
    m_layout = tabs::LayOut(in);
    m_scrollOffset = m_layout.scrollOffset;
    m_state.Set(TabStripState::kCanScrollLeft, m_layout.canScrollLeft);
    m_state.Set(TabStripState::kCanScrollRight, m_layout.canScrollRight);
    for (int i = 0; i < GetItemCount(); ++i) m_items[i]->rect = m_layout.tabs[i];
    UpdateToolRects();
}

void CTabStripImpl::ReleaseLayout() {
    // A release with no hold does nothing, and only the last release does work. For example, after
    // two holds, one release just brings the count to 1. The deferred EnsureVisible runs after the
    // pending layout so it reads fresh rectangles, and the whole strip is repainted even when
    // nothing was pending.
    if (m_layoutHolds == 0 || --m_layoutHolds > 0) return;
    if (m_layoutPending) UpdateLayout();
    if (m_showSelectedLater) {
        m_showSelectedLater = false;
        EnsureVisible(m_selected, false, true);
    }
    Invalidate();
}

void CTabStripImpl::UpdateToolRects() {
    for (int i = 0; i < GetItemCount(); ++i) {
        // Tab tools use id index+1, which OnGetToolText undoes. Each rectangle is the tab as shown
        // clipped to the tab area: a tab shown at 250..330 with the area ending at 300 gets
        // 250..300, and a tab scrolled out of view gets an empty rectangle.
        RECT shown = m_layout.Shifted(i), visible{};
        ::IntersectRect(&visible, &shown, &m_layout.tabArea);
        m_toolTips.SetToolRect(i + 1, visible);
    }
    m_toolTips.SetToolRect(kToolClose, m_layout.closeButton);
    m_toolTips.SetToolRect(kToolScrollRight, m_layout.scrollRight);
    m_toolTips.SetToolRect(kToolScrollLeft, m_layout.scrollLeft);
}

void CTabStripImpl::ScrollOneStep(bool left, bool redraw) {
    // Scrolling left adds the step, shifting the tabs right to show earlier ones. The next
    // layout's returned offset then replaces this value.
    m_scrollOffset += left ? m_state.ScrollStep() : -m_state.ScrollStep();
    UpdateLayout();
    if (redraw) Invalidate();
}

LRESULT CTabStripImpl::OnSetRedraw(UINT, WPARAM w, LPARAM, bool& handled) {
    // A nonzero flag turns redraw on and lays out at once, catching up on layouts skipped while it
    // was off. handled=false lets the default processing run too.
    m_state.Set(TabStripState::kRedraw, w != 0);
    if (w) UpdateLayout();
    handled = false;
    return 0;
}

LRESULT CTabStripImpl::OnStyleChanged(UINT, WPARAM w, LPARAM l, bool& handled) {
    // Only GWL_STYLE changes are handled here. The old and new bits are compared so that only
    // flags that actually changed add or remove tools.
    if ((int)w != GWL_STYLE) {
        handled = false;
        return 0;
    }
    const STYLESTRUCT* ss = (const STYLESTRUCT*)l;
    const DWORD added = ss->styleNew & ~ss->styleOld, removed = ss->styleOld & ~ss->styleNew;
    if ((added | removed) & TSS_TOOLTIPS) m_toolTips.Activate((ss->styleNew & TSS_TOOLTIPS) != 0);
    if (added & TSS_SCROLLMODE) {
        // These tools get no rectangle here; the UpdateLayout below gives them one through
        // UpdateToolRects.
        m_toolTips.AddTool(kToolScrollRight, "Scroll Right");
        m_toolTips.AddTool(kToolScrollLeft, "Scroll Left");
    } else if (removed & TSS_SCROLLMODE) {
        m_toolTips.DeleteTool(kToolScrollRight);
        m_toolTips.DeleteTool(kToolScrollLeft);
        // Without scroll mode the tabs must not stay shifted, so the offset goes back to 0.
        m_scrollOffset = 0;
    }
    if (added & TSS_CLOSEBUTTON) m_toolTips.AddTool(kToolClose, "Close");
    else if (removed & TSS_CLOSEBUTTON) m_toolTips.DeleteTool(kToolClose);
    UpdateLayout();
    Invalidate();
    return 0;
}

LRESULT CTabStripImpl::OnGetDlgCode(UINT msg, WPARAM w, LPARAM l, bool&) {
    // Adding DLGC_WANTARROWS keeps dialog navigation from taking the arrow keys, so they reach
    // OnKeyDown.
    return DefWindowProc(msg, w, l) | DLGC_WANTARROWS;
}

LRESULT CTabStripImpl::OnKeyDown(UINT, WPARAM w, LPARAM, bool& handled) {
    switch (w) {
    case VK_ESCAPE:
        if (m_state.Has(TabStripState::kDragging)) CancelDrag();
        else handled = false;
        break;
    // Either end of the row keeps the selection.
    case VK_LEFT:
        // The selection moves with notifications, so the parent can veto the step.
        if (m_selected > 0) SetCurSel(m_selected - 1, true);
        break;
    case VK_RIGHT:
        if (m_selected + 1 < GetItemCount()) SetCurSel(m_selected + 1, true);
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

// The strip keeps its own copy: it deletes its fonts.
LRESULT CTabStripImpl::OnSetFont(UINT, WPARAM w, LPARAM l, bool&) {
    LOGFONTA lf{};
    // A null wParam or an unreadable font changes nothing but the layout. Only the normal font is
    // copied, and the selected font stays as it was. If the copy fails, the old font stays but its
    // widths are still forgotten. LOWORD(lParam) is the redraw flag of WM_SETFONT.
    if (w && ::GetObjectA((HFONT)w, sizeof(lf), &lf)) {
        if (HFONT copy = ::CreateFontIndirectA(&lf)) m_font.Reset(copy);
        ForgetLabelWidths();
    }
    UpdateLayout();
    if (LOWORD(l)) Invalidate();
    return 0;
}

LRESULT CTabStripImpl::OnGetToolText(int, NMHDR* header, bool& handled) {
    auto* info = (NMTTDISPINFOA*)header;
    // Requests from other tool tip windows are passed on unhandled.
    if (!m_toolTips.Is(header->hwndFrom)) {
        handled = false;
        return 0;
    }
    const int index = (int)header->idFrom - 1;
    // Starts as empty text, so an id naming no tab shows nothing. Otherwise the pointer goes
    // straight into the item's string, the tool tip if one is set and the label if not, and stays
    // valid only while that string is unchanged.
    info->szText[0] = '\0';
    info->lpszText = info->szText;
    if (const CTabStripItem* item = GetItem(index)) {
        const std::string& text = item->tooltip.empty() ? item->text : item->tooltip;
        if (!text.empty()) info->lpszText = const_cast<char*>(text.c_str());
    }
    return 0;
}
