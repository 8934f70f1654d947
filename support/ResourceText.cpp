/*
 * Loads resource strings from the module set at start or, unset, the running program's file, then
 * converts them to ANSI; FormatText fills a loaded string's "%s" places, and SystemErrorText adds
 * a line break only to a non-empty system text.
 */
#include "ResourceText.h"

#include "Outcome.h"

namespace {

HINSTANCE s_module = nullptr;

}  // namespace

void SetResourceModule(HINSTANCE module) { s_module = module; }

HINSTANCE ResourceModule() { return s_module ? s_module : ::GetModuleHandleA(nullptr); }

std::wstring LoadWideText(UINT id) {
    // Asked for no buffer, LoadString answers the string inside the resource.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(ResourceModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
    // A zero length means no string of that id; the resource text need not end in a null, so the
    // returned length bounds the copy.
    return length > 0 && text ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

std::string LoadText(UINT id) { return ToAnsi(LoadWideText(id)); }

std::string FormatText(UINT id, std::initializer_list<std::string_view> values) {
    return FillText(LoadText(id), values);
}

std::string SystemErrorText(DWORD error) {
    const std::string text = SystemText(error);
    return text.empty() ? text : text + "\r\n";
}
