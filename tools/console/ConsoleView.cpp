/*
 * Paints a CConsoleScreen picture into a child window and turns the window's keyboard input into
 * console input records for its host. A poll timer started in OnCreate calls the host's
 * PollConsole. The host calls ScreenChanged, which invalidates the window, and OnPaint then
 * redraws every cell offscreen. Cells are laid out on a grid sized from the font's metrics, with
 * double-width characters spanning two grid columns. OnChar joins the two messages of a
 * double-byte character before converting it and passing it on through TypeRecords.
 */
#include "ConsoleView.h"

#include <string>
#include <vector>

#include "ConsoleInput.h"
#include "GdiHandles.h"
#include "OffscreenDc.h"

namespace {

// The console's sixteen colours as it starts: attribute bits 0-3 are the
// text's, bits 4-7 the background's.
const COLORREF kConsoleColours[16] = {
    RGB(0, 0, 0),     RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),   RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),   RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
};

// The low nibble indexes the text colour and the high nibble the background: 0xF0 gives black
// (index 0) on white (index 15).
COLORREF TextColour(WORD attributes) { return kConsoleColours[attributes & 0x0F]; }
COLORREF BackColour(WORD attributes) { return kConsoleColours[(attributes >> 4) & 0x0F]; }

// Only the colour bits decide where a run of cells breaks, so the lead and trail byte flags of a
// wide character do not split its run.
constexpr WORD kColourBits = 0xFF;

}  // namespace

// Both are held by reference, so the screen and the host must outlive the view.
CConsoleView::CConsoleView(const CConsoleScreen& screen, IConsoleViewHost& host) : m_screen(screen), m_host(host) {}

WindowClassInfo CConsoleView::GetWindowClassInfo() const {
    WindowClassInfo info;
    info.name = kClassName;
    info.cursor = IDC_IBEAM;
    // With no background brush the class erases nothing, and OnPaint fills the whole client area
    // itself.
    info.background = nullptr;
    return info;
}

HWND CConsoleView::CreateView(HWND parent, HFONT font) {
    // A null font falls back to the stock fixed font.
    m_font = font ? font : static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    RECT rect{};
    ::GetClientRect(parent, &rect);
    return Create(parent, &rect, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
}

LRESULT CConsoleView::OnCreate(UINT, WPARAM, LPARAM, bool&) {
    const CClientDc dc(m_hWnd);
    {
        CSelectObject font(dc, m_font);
        TEXTMETRICA metrics{};
        // The cell width is the font's average character width, which matches every character only
        // for a fixed-pitch font.
        if (::GetTextMetricsA(dc, &metrics)) m_cell = SIZE{metrics.tmAveCharWidth, metrics.tmHeight};
    }
    // If the metrics cannot be read, the cell falls back to 8 by 16.
    if (m_cell.cx <= 0) m_cell.cx = 8;
    if (m_cell.cy <= 0) m_cell.cy = 16;
    ::SetTimer(m_hWnd, kPollTimer, kPollMs, nullptr);
    return 0;
}

LRESULT CConsoleView::OnDestroy(UINT, WPARAM, LPARAM, bool&) {
    ::KillTimer(m_hWnd, kPollTimer);
    return 0;
}

LRESULT CConsoleView::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    // Timers other than the poll timer are left to other handlers.
    if (wParam != kPollTimer) {
        handled = false;
        return 0;
    }
    m_host.PollConsole();
    return 0;
}

void CConsoleView::ScreenChanged() {
    // Before the window exists there is nothing to invalidate. FALSE skips the erase because
    // painting covers every pixel.
    if (m_hWnd) Invalidate(FALSE);
}

LRESULT CConsoleView::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client{};
    GetClientRect(&client);
    {
        // The inner scope ends the offscreen object before EndPaint releases dc.
        OffscreenDc offscreen(dc, client);
        PaintCells(offscreen.Dc(), client);
    }
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

void CConsoleView::PaintCells(HDC dc, const RECT& client) {
    // Where the console has no cells, its background colour.
    const WORD blankAttributes = m_screen.Width() > 0 ? m_screen.Cell(0, 0).Attributes : 0xF0;
    CBrushHandle blank(::CreateSolidBrush(BackColour(blankAttributes)));
    ::FillRect(dc, &client, blank);
    CSelectObject font(dc, m_font);
    std::wstring run;
    std::vector<INT> advances;
    for (int y = 0; y < m_screen.Height(); ++y) {
        const int top = y * m_cell.cy;
        // Rows that start below the client area are not drawn.
        if (top >= client.bottom) break;
        // column counts drawing columns rather than cells, so every wide character pushes the
        // later cells one column to the right.
        int column = 0;
        for (int x = 0; x < m_screen.Width();) {
            // A run of cells with the same colours, drawn in one call, each
            // character over the columns it takes.
            const WORD colours = m_screen.Cell(x, y).Attributes & kColourBits;
            const int start = column;
            run.clear();
            advances.clear();
            for (; x < m_screen.Width() && (m_screen.Cell(x, y).Attributes & kColourBits) == colours; ++x) {
                const CHAR_INFO& cell = m_screen.Cell(x, y);
                const int columns = CConsoleScreen::Columns(cell, m_screen.CodePage());
                column += columns;
                // A trail cell adds no character, but it has already been counted, as 0 columns.
                if (columns == 0) continue;
                run += cell.Char.UnicodeChar ? cell.Char.UnicodeChar : L' ';
                // Each character advances by its own columns: a wide character with cx 8 moves 16
                // pixels.
                advances.push_back(columns * m_cell.cx);
            }
            // The rectangle spans the run's drawing columns, and ETO_OPAQUE fills it with the
            // background, trail cells included.
            const RECT cells{start * m_cell.cx, top, column * m_cell.cx, top + m_cell.cy};
            ::SetTextColor(dc, TextColour(colours));
            ::SetBkColor(dc, BackColour(colours));
            ::ExtTextOutW(dc, cells.left, cells.top, ETO_OPAQUE | ETO_CLIPPED, &cells, run.c_str(), (UINT)run.size(),
                          advances.data());
        }
    }
    const COORD cursor = m_screen.Cursor();
    // The cursor is drawn only when it is visible and lies inside the picture.
    if (m_screen.CursorVisible() && cursor.X >= 0 && cursor.Y >= 0 && cursor.X < m_screen.Width() &&
        cursor.Y < m_screen.Height()) {
        // An underline while the view has the focus, a frame otherwise.
        const int column = m_screen.ColumnOf(cursor.X, cursor.Y);
        RECT caret{column * m_cell.cx, cursor.Y * m_cell.cy, (column + 1) * m_cell.cx, (cursor.Y + 1) * m_cell.cy};
        if (::GetFocus() == m_hWnd) {
            // With the focus, the caret is the bottom two pixels of the cell, inverted.
            caret.top = caret.bottom - 2;
            ::InvertRect(dc, &caret);
        } else {
            // Without the focus, a frame is drawn in the text colour of the cell under the cursor.
            CBrushHandle frame(::CreateSolidBrush(TextColour(m_screen.Cell(cursor.X, cursor.Y).Attributes)));
            ::FrameRect(dc, &caret, frame);
        }
    }
}

LRESULT CConsoleView::OnChar(UINT, WPARAM wParam, LPARAM, bool&) {
    // The window is ANSI: a double-byte character arrives as its bytes, one
    // message each, and is whole only with its second byte.
    const char byte = static_cast<char>(wParam & 0xFF);
    char bytes[2] = {byte, 0};
    int count = 1;
    // A stored lead byte pairs with this byte into one character.
    if (m_leadByte) {
        bytes[0] = m_leadByte;
        bytes[1] = byte;
        count = 2;
        m_leadByte = 0;
    } else if (::IsDBCSLeadByte(static_cast<BYTE>(byte))) {
        m_leadByte = byte;
        return 0;
    }
    wchar_t wide[2] = {};
    // The bytes are in the ANSI code page. Up to two UTF-16 units can come out, and each becomes
    // its own key record.
    const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes, count, wide, 2);
    for (int i = 0; i < units; ++i) {
        const INPUT_RECORD record = CharRecord(wide[i]);
        m_host.TypeRecords(&record, 1);
    }
    return 0;
}

LRESULT CConsoleView::OnKeyDown(UINT, WPARAM wParam, LPARAM lParam, bool& handled) {
    INPUT_RECORD record{};
    // Keys that NavigationKeyRecord does not map, such as letters and Return, are left to default
    // handling. Their characters reach the console through OnChar.
    if (!NavigationKeyRecord(static_cast<UINT>(wParam), lParam, record)) {
        handled = false;
        return 0;
    }
    m_host.TypeRecords(&record, 1);
    return 0;
}

LRESULT CConsoleView::OnButtonDown(UINT, WPARAM, LPARAM, bool&) {
    ::SetFocus(m_hWnd);
    return 0;
}

LRESULT CConsoleView::OnFocusChange(UINT, WPARAM, LPARAM, bool& handled) {
    // The view repaints so the caret switches between underline and frame. handled is false so
    // other handlers still see the message.
    Invalidate(FALSE);
    handled = false;
    return 0;
}
