/*
 * Loads resource strings from the program's module and builds message texts on them: the wide load
 * is the base, the ANSI load converts it, and the formatted, system-error and code-page texts are
 * built from those.
 */
#include "ResourceText.h"

#include "Globals.h"
#include "Outcome.h"
#include "resource.h"

namespace {

// g_instance is used once it is set; before that, the module of the running program's file is
// asked.
HINSTANCE TextModule() { return g_instance ? g_instance : ::GetModuleHandleA(nullptr); }

}  // namespace

std::wstring LoadWideText(UINT id) {
    // Asked for no buffer, LoadString answers the string inside the resource.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(TextModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
    // The resource text is not NUL-terminated, so only the returned length is copied; a length of
    // 0 gives "".
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::string LoadText(UINT id) { return ToAnsi(LoadWideText(id)); }

std::string FormatText(UINT id, std::initializer_list<std::string_view> values) {
    return FillText(LoadText(id), values);
}

std::string SystemErrorText(DWORD error) {
    const std::string text = SystemText(error);
    // The break is added only to a nonempty text, so an unknown code stays "".
    return text.empty() ? text : text + "\r\n";
}

std::string UnspellableNameReason() {
    // The active code page's number fills the resource string's "%s".
    return FormatText(IDS_NAME_NOT_IN_CODE_PAGE, {std::to_string(::GetACP())});
}
