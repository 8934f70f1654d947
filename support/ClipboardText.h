#pragma once
// The one way onto the clipboard and off it: the clipboard's text in a code
// page (the editing component's), a text onto the clipboard in both the
// Unicode and ANSI forms, and any other form's bytes as they are.
#include <windows.h>

#include <string>

// Whether the clipboard holds text in either form, as a paste takes it;
// asked without opening the clipboard.
bool ClipboardHoldsText();

// Holds the clipboard open for its lifetime.
class CClipboard {
public:
    explicit CClipboard(HWND owner) : m_open(::OpenClipboard(owner) != 0) {}
    ~CClipboard() {
        if (m_open) ::CloseClipboard();
    }
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;

    bool IsOpen() const { return m_open; }
    // False when there is no text; text is in codePage (65001, a DBCS ANSI
    // page, or 0 for the ANSI page).
    bool ReadText(int codePage, std::string& text) const;
    // Empties the clipboard and puts text (in codePage) on it.
    bool WriteText(int codePage, const std::string& text) const;
    // Empties the clipboard; false when it is not open or refused.
    bool Empty() const { return m_open && ::EmptyClipboard(); }
    // Puts a copy of the bytes on the clipboard in format, beside what is
    // there already (a text's bytes include their NUL).
    bool PutData(UINT format, const void* data, size_t bytes) const;

private:
    bool m_open;
};
