/*
 * Reads a window's whole text by sizing a buffer from the reported length plus one for the
 * terminator, then trimming it to the count actually copied.
 */
#include "WindowText.h"

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    // A count of 0, from no text or a failed read, gives "".
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::wstring WideWindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    const int got = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}
