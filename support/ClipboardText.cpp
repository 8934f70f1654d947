/*
 * Moves text between the clipboard and the editor's byte strings. Reading takes the Unicode form
 * and converts it to the caller's code page. Writing converts to UTF-16 and puts both a Unicode
 * and an ANSI form on the clipboard. Each CClipboard method works only while its constructor's
 * open succeeded.
 */
#include "ClipboardText.h"

#include <cstring>
#include <cwchar>

#include "UniqueHandle.h"
#include "WideText.h"

namespace {

// Code page 0 becomes CP_ACP, the system ANSI page; any other value, such as 65001, is passed on
// as it is.
UINT WindowsCodePage(int codePage) { return codePage == 0 ? CP_ACP : static_cast<UINT>(codePage); }

}  // namespace

bool ClipboardHoldsText() {
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

bool CClipboard::PutData(UINT format, const void* data, size_t bytes) const {
    if (!m_open) return false;
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
    if (!memory) return false;
    void* target = ::GlobalLock(memory.get());
    if (!target) return false;
    std::memcpy(target, data, bytes);
    ::GlobalUnlock(memory.get());
    // The clipboard owns the memory once it took it.
    if (!::SetClipboardData(format, memory.get())) return false;
    memory.release();
    return true;
}

bool CClipboard::ReadText(int codePage, std::string& text) const {
    if (!m_open) return false;
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data) return false;
    const wchar_t* wide = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!wide) return false;
    // The count is bounded by the block's size, so text with no NUL stops at the block's end: a
    // 10-byte block gives at most 5 units.
    const size_t units = wcsnlen(wide, ::GlobalSize(data) / sizeof(wchar_t));
    text = ToAnsi(std::wstring_view(wide, units), WindowsCodePage(codePage));
    ::GlobalUnlock(data);
    return true;
}

bool CClipboard::WriteText(int codePage, const std::string& text) const {
    // Emptying first drops the forms already there; false when the clipboard is not open.
    if (!Empty()) return false;
    const std::wstring wide = ToWide(text, WindowsCodePage(codePage));
    // The byte count includes the terminating NUL: "ab" is 3 wide units, 6 bytes.
    if (!PutData(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t))) return false;
    // The ANSI form for programs that read only CF_TEXT, up to the first NUL
    // as the Unicode form's readers see it.
    const std::string ansi = ToAnsi(std::wstring_view(wide.c_str()));
    return PutData(CF_TEXT, ansi.c_str(), ansi.size() + 1);
}
