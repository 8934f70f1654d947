// The records a line and a typed key become, and the cells a character of
// the console's picture takes.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleInput.h"
#include "ConsoleScreen.h"

namespace {

// Joins the character of each record, reading every record as a key event.
std::wstring Characters(const std::vector<INPUT_RECORD>& records) {
    std::wstring text;
    for (const INPUT_RECORD& record : records) text += record.Event.KeyEvent.uChar.UnicodeChar;
    return text;
}

// Each row pairs a line with the characters it should become. A trailing '\r' is not doubled, an
// empty line becomes a lone Enter, and a '\r' inside the line is kept with one more added at the
// end.
TEST(ConsoleInput, ALineEndsInOneEnterKey) {
    const struct {
        const wchar_t* text;
        const wchar_t* typed;
    } rows[] = {
        {L"echo ok", L"echo ok\r"},
        {L"echo ok\r", L"echo ok\r"},
        {L"", L"\r"},
        {L"a\rb", L"a\rb\r"},
    };
    for (const auto& row : rows) {
        const std::vector<INPUT_RECORD> records = LineRecords(row.text);
        EXPECT_EQ(row.typed, Characters(records));
        for (const INPUT_RECORD& record : records) {
            const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
            EXPECT_EQ(KEY_EVENT, record.EventType);
            EXPECT_TRUE(key.bKeyDown);
            EXPECT_EQ(1, key.wRepeatCount);
            EXPECT_EQ(0u, key.dwControlKeyState);
            // Only the Enter record carries a virtual key and a scan code.
            if (key.uChar.UnicodeChar == L'\r') {
                // Without the key the console inserts the character instead of running the line.
                EXPECT_EQ(VK_RETURN, key.wVirtualKeyCode);
                EXPECT_EQ(::MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC), key.wVirtualScanCode);
                EXPECT_NE(0, key.wVirtualScanCode);
            } else {
                // Every other character is sent with no virtual key.
                EXPECT_EQ(0, key.wVirtualKeyCode);
            }
        }
    }
    // Characters beyond ASCII stay whole.
    EXPECT_EQ(L"echo \x67E5\x627E\r", Characters(LineRecords(L"echo \x67E5\x627E")));
}

// Each row gives a character and the key and control state it must be typed with. Character 3 is
// Ctrl+C, and an upper-case letter carries Shift.
TEST(ConsoleInput, TypedKeys) {
    const struct {
        wchar_t ch;
        WORD key;
        DWORD control;
    } rows[] = {
        {L'\r', VK_RETURN, 0}, {L'\b', VK_BACK, 0}, {L'\t', VK_TAB, 0}, {27, VK_ESCAPE, 0},
        {3, 'C', LEFT_CTRL_PRESSED}, {L'a', 'A', 0}, {L'A', 'A', SHIFT_PRESSED}, {L'1', '1', 0},
    };
    for (const auto& row : rows) {
        const INPUT_RECORD record = CharRecord(row.ch);
        EXPECT_EQ(row.ch, record.Event.KeyEvent.uChar.UnicodeChar);
        EXPECT_EQ(row.key, record.Event.KeyEvent.wVirtualKeyCode) << (int)row.ch;
        EXPECT_EQ(row.control, record.Event.KeyEvent.dwControlKeyState) << (int)row.ch;
        EXPECT_TRUE(record.Event.KeyEvent.bKeyDown);
    }
    INPUT_RECORD record{};
    // Bit 24 of lParam is the extended-key flag, which must come out as ENHANCED_KEY.
    ASSERT_TRUE(NavigationKeyRecord(VK_LEFT, 1 << 24, record));
    EXPECT_EQ(VK_LEFT, record.Event.KeyEvent.wVirtualKeyCode);
    EXPECT_EQ(0, record.Event.KeyEvent.uChar.UnicodeChar);
    EXPECT_TRUE(record.Event.KeyEvent.dwControlKeyState & ENHANCED_KEY);
    EXPECT_TRUE(NavigationKeyRecord(VK_F7, 0, record));
    // Letters and Return are not navigation keys; they go through CharRecord instead.
    EXPECT_FALSE(NavigationKeyRecord('A', 0, record));
    EXPECT_FALSE(NavigationKeyRecord(VK_RETURN, 0, record));
}

TEST(ConsoleScreen, ACharacterTheCodePageWritesInTwoBytesTakesTwoCells) {
    const auto cell = [](wchar_t ch, WORD attributes = 0) {
        CHAR_INFO c{};
        c.Char.UnicodeChar = ch;
        c.Attributes = attributes;
        return c;
    };
    const struct {
        CHAR_INFO cell;
        int columns;
    } rows[] = {
        {cell(L'a'), 1},
        {cell(L' '), 1},
        {cell(0), 1},
        {cell(L'\x627E'), 2},  // 找, alone in its cell (Wine's console)
        {cell(L'\x627E', COMMON_LVB_LEADING_BYTE), 2},
        {cell(L'\x627E', COMMON_LVB_TRAILING_BYTE), 0},  // its trail cell (the platform's console)
        {cell(L'\xFF01'), 2},  // a full-width exclamation mark
        {cell(L'\x00C0'), 1},  // not in code page 936: one cell
    };
    // Code page 936 is double-byte, so characters it writes in two bytes take two cells.
    for (const auto& row : rows)
        EXPECT_EQ(row.columns, CConsoleScreen::Columns(row.cell, 936)) << (int)row.cell.Char.UnicodeChar;
    // The same character in a single-byte code page has no two-byte form, so it takes one cell.
    EXPECT_EQ(1, CConsoleScreen::Columns(cell(L'\x627E'), 1252)) << "a single-byte code page";
}

}  // namespace
