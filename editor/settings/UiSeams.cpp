/*
 * Routes message boxes and shell opens through replaceable hooks: when a hook is set it receives
 * the call, otherwise the platform function runs. Each setter returns the previous hook, so a
 * caller can put it back.
 */
#include "UiSeams.h"

#include <shellapi.h>

#include "ResourceText.h"
#include "resource.h"

namespace {

// Null means no hook; only the two setters below change these.
MessageBoxHook s_messageBox = nullptr;
ShellOpenHook s_shellOpen = nullptr;

}  // namespace

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
    if (s_messageBox) return s_messageBox(owner, text, caption, flags);
    return ::MessageBoxA(owner, text, caption, flags);
}

int ShowMessage(HWND owner, const std::string& text, UINT flags, const char* caption) {
    if (caption) return ShowMessageBox(owner, text.c_str(), caption, flags);
    std::string product = LoadText(IDS_PRODUCT_NAME);
    // Without a caption, the product name resource is used, or a fixed name when that resource is
    // empty.
    if (product.empty()) product = "Tarnwick";
    return ShowMessageBox(owner, text.c_str(), product.c_str(), flags);
}

int ShowWideMessage(HWND owner, const std::wstring& text, UINT flags, const char* caption) {
    // Hooks take ANSI text only, so with a hook set the wide message is converted and goes through
    // ShowMessage.
    if (s_messageBox) return ShowMessage(owner, ToAnsi(text), flags, caption);
    std::wstring title = caption ? ToWide(caption) : LoadWideText(IDS_PRODUCT_NAME);
    if (title.empty()) title = L"Tarnwick";
    return ::MessageBoxW(owner, text.c_str(), title.c_str(), flags);
}

void ShellOpen(HWND owner, const char* target, int showCommand) {
    if (s_shellOpen) {
        s_shellOpen(owner, target, showCommand);
        return;
    }
    ::ShellExecuteA(owner, "open", target, nullptr, nullptr, showCommand);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    MessageBoxHook previous = s_messageBox;
    s_messageBox = hook;
    return previous;
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) {
    ShellOpenHook previous = s_shellOpen;
    s_shellOpen = hook;
    return previous;
}
