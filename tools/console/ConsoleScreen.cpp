/*
 * Keeps a copy of the console screen buffer's visible window, together with the cursor and the
 * output code page. Read replaces the stored picture only when something in it differs, and then
 * sets a flag that TakeChanged hands out once, so a caller polls with Read and repaints only after
 * TakeChanged says so. Text flattens the cells into trimmed rows. Columns and ColumnOf turn cells
 * into drawing columns, so that a double-byte character stored in one cell still spans two
 * columns.
 */
#include "ConsoleScreen.h"

#include <cstring>

bool CConsoleScreen::Read(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(output, &info)) return false;
    // The window's coordinates are inclusive, hence the +1: Left 0 and Right 79 give a width of
    // 80.
    const SHORT width = (SHORT)(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = (SHORT)(info.srWindow.Bottom - info.srWindow.Top + 1);
    // A zero or negative size returns false before anything is allocated, and the stored picture
    // stays as it was.
    if (width <= 0 || height <= 0) return false;
    std::vector<CHAR_INFO> cells((size_t)width * (size_t)height);
    // The region is in and out for ReadConsoleOutputW, so a copy is passed and the buffer info
    // stays untouched.
    SMALL_RECT region = info.srWindow;
    if (!::ReadConsoleOutputW(output, cells.data(), COORD{width, height}, COORD{0, 0}, &region)) return false;

    CONSOLE_CURSOR_INFO cursor{};
    // If the cursor info cannot be read, the cursor counts as hidden.
    const bool cursorVisible = ::GetConsoleCursorInfo(output, &cursor) && cursor.bVisible;
    // The cursor becomes relative to the window. A cursor above or left of it gives negative
    // values: Y 5 with Top 10 gives -5, which the painter then skips.
    const COORD at{(SHORT)(info.dwCursorPosition.X - info.srWindow.Left),
                   (SHORT)(info.dwCursorPosition.Y - info.srWindow.Top)};
    const UINT consoleCodePage = ::GetConsoleOutputCP();
    // An output code page of 0 falls back to the ANSI code page.
    const UINT codePage = consoleCodePage ? consoleCodePage : ::GetACP();
    // The && chain reaches memcmp only when width and height both match the stored ones, so both
    // vectors then hold the same number of cells.
    const bool same = width == m_width && height == m_height && at.X == m_cursor.X && at.Y == m_cursor.Y &&
                      cursorVisible == m_cursorVisible && codePage == m_codePage &&
                      std::memcmp(cells.data(), m_cells.data(), cells.size() * sizeof(CHAR_INFO)) == 0;
    // Nothing is changed here, and m_changed is left alone, so a change not yet taken is not lost.
    if (same) return true;
    m_width = width;
    m_height = height;
    m_cells.swap(cells);
    m_cursor = at;
    m_cursorVisible = cursorVisible;
    m_codePage = codePage;
    // The flag stays set until TakeChanged clears it, however many reads follow.
    m_changed = true;
    return true;
}

std::wstring CConsoleScreen::Text() const {
    std::wstring text;
    // keep is the text's length just after the last non-blank row. With rows "a", "" and "", the
    // text is "a\n\n\n" and keep is 2, so the result is "a\n".
    size_t keep = 0;
    for (int y = 0; y < m_height; ++y) {
        std::wstring row;
        for (int x = 0; x < m_width; ++x) {
            const CHAR_INFO& cell = Cell(x, y);
            // A trail cell repeats the character before it, so skipping it makes each wide
            // character appear once.
            if (cell.Attributes & COMMON_LVB_TRAILING_BYTE) continue;
            row += cell.Char.UnicodeChar ? cell.Char.UnicodeChar : L' ';
        }
        // For an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is erased.
        row.erase(row.find_last_not_of(L' ') + 1);
        text += row;
        text += L'\n';
        if (!row.empty()) keep = text.size();
    }
    text.resize(keep);
    return text;
}

bool CConsoleScreen::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

int CConsoleScreen::Columns(const CHAR_INFO& cell, UINT codePage) {
    // The trail test comes first, so a cell carrying both flags counts as 0.
    if (cell.Attributes & COMMON_LVB_TRAILING_BYTE) return 0;
    if (cell.Attributes & COMMON_LVB_LEADING_BYTE) return 2;
    const wchar_t ch = cell.Char.UnicodeChar;
    // ASCII is one column without a conversion call.
    if (ch < 0x80) return 1;
    // Two bytes and no stand-in: a double-width character of a double-byte
    // code page. (Longer, or a code page without them, fails: one cell.)
    char bytes[2];
    BOOL lossy = FALSE;
    // WC_NO_BEST_FIT_CHARS with the lossy flag reports a character replaced by the default
    // character. For U+627E, code page 936 gives two bytes and no loss, so the result is 2, while
    // code page 1252 sets lossy, so the result is 1.
    const int count = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &ch, 1, bytes, sizeof bytes, nullptr, &lossy);
    return count == 2 && !lossy ? 2 : 1;
}

int CConsoleScreen::ColumnOf(int x, int y) const {
    int column = 0;
    // The loop stops at the width, so x equal to the width gives the row's full column count. Five
    // one-cell wide characters, then a blank, put cell 6 at column 11.
    for (int i = 0; i < x && i < m_width; ++i) column += Columns(Cell(i, y), m_codePage);
    return column;
}
