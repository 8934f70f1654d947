/*
 * Window that shows a file through HexModel and turns Windows messages into model calls. OpenFile
 * checks the size, makes a FilePageSource for the path and hands it to the model, which reads
 * pages from it; Save writes the model's edits through SaveHexEdits. After each input the handler
 * changes the model, then Refresh syncs the scroll bars and caret and repaints. Layout feeds the
 * client size to the model and must follow any font or size change, since the model's geometry
 * comes from MeasureFont.
 */
#include "HexView.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "GdiHandles.h"
#include "HexSave.h"

CHexView::CHexView(IHexHost& owner)
    : m_owner(owner),
      m_model(owner),
      m_font((HFONT)::GetStockObject(ANSI_FIXED_FONT)),
      m_background(::GetSysColor(COLOR_WINDOW)),
      m_dragDetector([](HWND hWnd, POINT screen) { return ::DragDetect(hWnd, screen) != FALSE; }) {}

CHexView::~CHexView() = default;

WindowClassInfo CHexView::GetWindowClassInfo() const {
    WindowClassInfo info;
    info.name = "CHexView";
    info.style = CS_DBLCLKS;
    info.background = nullptr;  // painted whole, off screen
    info.cursor = IDC_ARROW;
    return info;
}

void CHexView::SetStyle(HFONT font, COLORREF background) {
    if (font) m_font = font;
    m_background = background;
    if (IsWindow()) {
        MeasureFont();
        Layout();
    }
}

void CHexView::MeasureFont() {
    const CClientDc dc(m_hWnd);
    const CSelectObject selected(dc, m_font);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    hexgeo::Geometry geometry;
    geometry.charWidth = metrics.tmAveCharWidth;
    // Row pitch takes the font's external leading too, so rows never touch.
    geometry.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    m_model.SetGeometry(geometry);
}

int CHexView::ClientHeight() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return client.bottom - client.top;
}

int CHexView::ClientWidth() const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return client.right - client.left;
}

Status CHexView::OpenFile(const char* path) {
    const Expected<uint64_t> size = FilePageSource::FileSize(path);
    if (!size) return size.AsStatus();
    // Checked before anything changes, so a refused file leaves the open one shown.
    if (!HexModel::CanShow(*size)) return Failure{0, "too large to scroll"};
    m_path = path;
    // Made after m_path is set; the model keeps the raw pointer, so m_source must outlive its use
    // by m_model.
    m_source = std::make_unique<FilePageSource>(m_path);
    m_model.Open(m_source.get(), *size);
    if (IsWindow()) Layout();
    return Status::Done();
}

Status CHexView::Save(const char* path) {
    if (!m_model.IsOpen()) return Failure{0, "nothing open"};
    // The size passed is the one the view shows; SaveHexEdits refuses a file whose size has since
    // changed.
    if (Status saved = SaveHexEdits(m_path, path, FileSize(), m_model.Edits()); !saved) return saved;
    // Updated only after a full write, so a failed save keeps the old path and the edits as
    // unsaved; later pages then come from the saved file.
    m_path = path;
    m_source->SetPath(m_path);
    m_model.MarkSaved();
    return Status::Done();
}

void CHexView::Layout() {
    m_model.SetClientWidth(ClientWidth());
    m_model.SetClientHeight(ClientHeight());
    SyncScrollBar(true);
    Refresh();
}

void CHexView::SyncScrollBar(bool range) {
    // nMin 0 with nMax Rows() and nPage VisibleRows() set the thumb's range; on plain refreshes
    // only the position moves.
    SCROLLINFO info{sizeof(info)};
    info.fMask = SIF_POS | (range ? SIF_RANGE | SIF_PAGE : 0);
    info.nMin = 0;
    info.nMax = (int)m_model.Rows();
    info.nPage = (UINT)m_model.VisibleRows();
    info.nPos = (int)m_model.FirstRow();
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    // Last: showing or hiding this bar resizes the client, and the WM_SIZE
    // it sends lays everything out again with the new size.
    SCROLLINFO sideways{sizeof(sideways)};
    sideways.fMask = SIF_POS | (range ? SIF_RANGE | SIF_PAGE : 0);
    sideways.nMin = 0;
    // Pixels rather than rows: with a 600 px row width the range is 0..599, and the page is the
    // client width.
    sideways.nMax = m_model.Geometry().RowWidth() - 1;
    sideways.nPage = (UINT)m_model.ClientWidth();
    sideways.nPos = m_model.ScrollX();
    ::SetScrollInfo(m_hWnd, SB_HORZ, &sideways, TRUE);
}

void CHexView::UpdateCaret() {
    // The caret only shows for a focused view with something on the page and no selection;
    // otherwise it is removed.
    bool wanted = m_focused && m_model.IsOpen() && !m_model.Page().empty() && m_model.SelectionEmpty();
    if (!wanted) {
        DestroyCaret();
        return;
    }
    const auto& geometry = m_model.Geometry();
    if (!m_caretCreated) {
        // Two pixels shorter than a row so carets on adjacent rows do not meet.
        m_caretCreated = ::CreateCaret(m_hWnd, nullptr, geometry.charWidth, geometry.lineHeight - 2) != FALSE;
        if (!m_caretCreated) return;
        ::ShowCaret(m_hWnd);
    }
    // A caret scrolled off the page waits out of sight.
    auto point = m_model.CaretPoint();
    if (point) ::SetCaretPos(point->x, point->y);
    else ::SetCaretPos(-2 * geometry.charWidth, -2 * geometry.lineHeight);
}

void CHexView::DestroyCaret() {
    if (!m_caretCreated) return;
    ::HideCaret(m_hWnd);
    ::DestroyCaret();
    m_caretCreated = false;
}

void CHexView::Refresh() {
    // Range untouched here: only Layout, after a size or font change, resets it.
    SyncScrollBar(false);
    UpdateCaret();
    // FALSE because the whole client is painted and WM_ERASEBKGND is swallowed, which avoids
    // flicker.
    Invalidate(FALSE);
}

LRESULT CHexView::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    // Both bars are forced on even if the creator left them out, and SWP_FRAMECHANGED makes
    // Windows recompute the non-client area for them.
    if ((style & (WS_VSCROLL | WS_HSCROLL)) != (WS_VSCROLL | WS_HSCROLL)) {
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style | WS_VSCROLL | WS_HSCROLL);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
    MeasureFont();
    return 0;
}

LRESULT CHexView::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    DestroyCaret();
    // Left unhandled so default destruction still runs after the caret is gone.
    handled = false;
    return 0;
}

LRESULT CHexView::OnSize(UINT, WPARAM, LPARAM, bool&) {
    Layout();
    return 0;
}

LRESULT CHexView::OnSetFocus(UINT, WPARAM, LPARAM, bool&) {
    m_focused = true;
    UpdateCaret();
    return 0;
}

LRESULT CHexView::OnKillFocus(UINT, WPARAM, LPARAM, bool&) {
    m_focused = false;
    DestroyCaret();
    return 0;
}

LRESULT CHexView::OnSetCursor(UINT, WPARAM, LPARAM, bool& handled) {
    const auto& geometry = m_model.Geometry();
    // With no font measured yet there is no area to test, so default handling picks the cursor.
    if (!geometry.Valid()) {
        handled = false;
        return 0;
    }
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    bool inRows = point.y >= geometry.AreaTop() && point.y < geometry.AreaBottom(m_model.ShownRows());
    bool inArea = inRows && ((point.x >= geometry.HexLeft() && point.x < geometry.HexRight()) ||
                             (point.x >= geometry.CharLeft() && point.x < geometry.CharRight()));
    ::SetCursor(::LoadCursor(nullptr, inArea ? IDC_IBEAM : IDC_ARROW));
    // TRUE tells Windows the cursor is set and stops the parent from changing it.
    return TRUE;
}

LRESULT CHexView::OnKeyDown(UINT, WPARAM wParam, LPARAM, bool&) {
    // Any key during a drag only ends the drag; the key itself is dropped.
    if (Captured()) {
        ::ReleaseCapture();
        return 0;
    }
    if (wParam == VK_F6) {
        // Posted rather than handled directly, so it goes through the same command table as the
        // menu item.
        PostMessage(WM_COMMAND, kNextPaneCommand, 0);
        return 0;
    }
    // A negative GetKeyState means the key is down at the time of this message.
    m_model.KeyDown((unsigned)wParam, ::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0);
    Refresh();
    return 0;
}

LRESULT CHexView::OnChar(UINT, WPARAM wParam, LPARAM, bool&) {
    m_model.Char((unsigned)wParam);
    Refresh();
    return 0;
}

HexModel::Scroll CHexView::ScrollCode(WPARAM wParam, int bar, int& track) const {
    using Scroll = HexModel::Scroll;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: return Scroll::LineUp;
    case SB_LINEDOWN: return Scroll::LineDown;
    case SB_PAGEUP: return Scroll::PageUp;
    case SB_PAGEDOWN: return Scroll::PageDown;
    case SB_TOP: return Scroll::Top;
    case SB_BOTTOM: return Scroll::Bottom;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The 32-bit track position: HIWORD(wParam) wraps above 65535 rows.
        SCROLLINFO info{sizeof(info), SIF_TRACKPOS};
        ::GetScrollInfo(m_hWnd, bar, &info);
        // Read for both thumb codes, so dragging and releasing scroll alike.
        track = info.nTrackPos;
        return Scroll::Track;
    }
    default: return Scroll::None;
    }
}

LRESULT CHexView::OnVScroll(UINT, WPARAM wParam, LPARAM, bool&) {
    int track = 0;
    HexModel::Scroll code = ScrollCode(wParam, SB_VERT, track);
    // Repainted only when the first row really moved.
    if (m_model.ScrollTo(code, track)) Refresh();
    return 0;
}

LRESULT CHexView::OnHScroll(UINT, WPARAM wParam, LPARAM, bool&) {
    int track = 0;
    HexModel::Scroll code = ScrollCode(wParam, SB_HORZ, track);
    if (m_model.ScrollSideways(code, track)) Refresh();
    return 0;
}

LRESULT CHexView::OnLButtonDown(UINT, WPARAM, LPARAM lParam, bool&) {
    ::SetFocus(m_hWnd);
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // A press the model ignores (outside the rows) starts no selection and no drag.
    if (!m_model.MouseDown(point.x, point.y)) return 0;
    Refresh();
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // Without a drag the press stays a plain click; with one, capture sends later moves here even
    // outside the window.
    if (m_dragDetector(m_hWnd, screen)) ::SetCapture(m_hWnd);
    return 0;
}

LRESULT CHexView::OnMouseMove(UINT, WPARAM, LPARAM lParam, bool&) {
    if (!Captured()) return 0;
    // Client height goes with the point so the model can tell a drag past the bottom edge.
    m_model.MouseDrag(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClientHeight());
    Refresh();
    return 0;
}

LRESULT CHexView::OnLButtonUp(UINT, WPARAM, LPARAM lParam, bool&) {
    if (!Captured()) return 0;
    m_model.MouseDrag(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClientHeight());
    ::ReleaseCapture();
    Refresh();
    return 0;
}

LRESULT CHexView::OnLButtonDblClk(UINT, WPARAM, LPARAM lParam, bool&) {
    m_model.DoubleClick(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    Refresh();
    return 0;
}

LRESULT CHexView::OnMouseWheel(UINT, WPARAM wParam, LPARAM, bool&) {
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Whole notches only: a delta of 240 gives 2 notches, 4 lines; a finer 60 gives 0 and nothing
    // scrolls.
    int lines = std::abs(delta / WHEEL_DELTA) * 2;  // per message, as designed
    for (int i = 0; i < lines; ++i) m_model.ScrollTo(delta > 0 ? HexModel::Scroll::LineUp : HexModel::Scroll::LineDown);
    Refresh();
    return 0;
}

LRESULT CHexView::OnMouseHWheel(UINT, WPARAM wParam, LPARAM, bool&) {
    // Tilted right is a positive delta; two cells a notch, as the wheel scrolls two rows.
    int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    int cells = std::abs(delta / WHEEL_DELTA) * 2;
    bool moved = false;
    for (int i = 0; i < cells; ++i)
        moved |= m_model.ScrollSideways(delta > 0 ? HexModel::Scroll::LineDown : HexModel::Scroll::LineUp);
    if (moved) Refresh();
    return 0;
}

CommandTable<CHexView> CHexView::Commands() {
    // Static, so the table outlives each call that returns it.
    static const CommandRow<CHexView> kCommands[] = {
        {kUndoCommand, &CHexView::OnUndo, &CHexView::CanUndo},
        {kCopyCommand, &CHexView::OnCopy},
        {kNextPaneCommand, &CHexView::OnNextPane},
    };
    // Copy has no CanX entry, so it is always offered and taken.
    return kCommands;
}

void CHexView::OnUndo() {
    m_model.Undo();
    Refresh();
}

void CHexView::OnNextPane() {
    m_model.SwitchSide();
    Refresh();
}

LRESULT CHexView::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    // Paint draws into paint's DC; EndPaint must follow even if nothing drew.
    Paint(dc);
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CHexView::OnPrintClient(UINT, WPARAM wParam, LPARAM, bool&) {
    // WM_PRINTCLIENT passes the target DC in wParam, so printing and painting share one path.
    Paint((HDC)wParam);
    return 0;
}
