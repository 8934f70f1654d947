/*
 * Routes message boxes and shell opens through hook pointers that tests can install in place of
 * the real calls, and supplies the program's caption where the caller names none; hooks and
 * caption are file-level statics shared by every call.
 */
#include "UiSeams.h"

#include <shellapi.h>

#include "WideText.h"

namespace {

MessageBoxHook s_messageBox = nullptr;
ShellOpenHook s_shellOpen = nullptr;
std::string s_caption;

// An empty caption, whether set so or never set, falls back to the default name.
std::string Caption() { return s_caption.empty() ? std::string("Tarnwick") : s_caption; }

}  // namespace

void SetMessageCaption(std::string caption) { s_caption = std::move(caption); }

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
    if (s_messageBox) return s_messageBox(owner, text, caption, flags);
    return ::MessageBoxA(owner, text, caption, flags);
}

int ShowMessage(HWND owner, const std::string& text, UINT flags, const char* caption) {
    if (caption) return ShowMessageBox(owner, text.c_str(), caption, flags);
    return ShowMessageBox(owner, text.c_str(), Caption().c_str(), flags);
}

int ShowWideMessage(HWND owner, const std::wstring& text, UINT flags, const char* caption) {
    // A hook takes only ANSI text, so the wide text is converted and may lose characters the code
    // page lacks; without a hook MessageBoxW gets it whole.
    if (s_messageBox) return ShowMessage(owner, ToAnsi(text), flags, caption);
    const std::wstring title = ToWide(caption ? std::string(caption) : Caption());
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
