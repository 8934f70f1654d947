#pragma once
// The editor's texts: resource strings loaded whole (no caller-chosen
// buffer), their "%s" filled in order, the system's text for an error code
// and the reason for a name the code page cannot spell, and (from support)
// the "%s" filler and the conversions between an ANSI code page and UTF-16.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "FillText.h"
#include "WideText.h"

// From the program's module (g_instance, else the running program); "" when
// it has no string of that id.
std::string LoadText(UINT id);
std::wstring LoadWideText(UINT id);

// FillText over resource string id.
std::string FormatText(UINT id, std::initializer_list<std::string_view> values);

// The system's message for an error code in the user's default language
// (SystemText), with the line break the system's texts end with, as the
// editor's messages show it; "" for an unknown code.
std::string SystemErrorText(DWORD error);

// The reason given for a name the program's code page cannot spell, in
// every path that opens or saves a file.
std::string UnspellableNameReason();

