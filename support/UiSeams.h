#pragma once
// Message boxes and shell opens go through here, so that tests can record
// them instead of blocking on a dialog or starting another program.
#include <windows.h>

#include <string>

using MessageBoxHook = int (*)(HWND owner, const char* text, const char* caption, UINT flags);
using ShellOpenHook = void (*)(HWND owner, const char* target, int showCommand);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);
// The program's message box: captioned with the program's name unless the
// caller names another caption.
int ShowMessage(HWND owner, const std::string& text, UINT flags, const char* caption = nullptr);
// The same box for a text that may hold characters the ANSI code page has
// not (a name as the user typed it): shown whole; a hook gets it in the code page.
int ShowWideMessage(HWND owner, const std::wstring& text, UINT flags, const char* caption = nullptr);
// ShellExecute "open" of a file, web page or mail link.
void ShellOpen(HWND owner, const char* target, int showCommand);

// The program's name for the captions; the program sets it at start from
// its resources. "" (and before it is set) keeps "Tarnwick".
void SetMessageCaption(std::string caption);

// Null restores the real call; each answers the hook it replaced.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
ShellOpenHook SetShellOpenHook(ShellOpenHook hook);
