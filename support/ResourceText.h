#pragma once
// A program's texts: resource strings loaded whole (no caller-chosen
// buffer), their "%s" filled in order, and the system's text for an error
// code; with them the "%s" filler and the conversions between an ANSI code
// page and UTF-16. The caller names the ids, of its own resources.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "FillText.h"
#include "WideText.h"

// The module the resources are loaded from: the one set at start, else the
// running program's file.
void SetResourceModule(HINSTANCE module);
HINSTANCE ResourceModule();

// From the resource module; "" when it has no string of that id.
std::string LoadText(UINT id);
std::wstring LoadWideText(UINT id);

// FillText over resource string id.
std::string FormatText(UINT id, std::initializer_list<std::string_view> values);

// The system's message for an error code in the user's default language
// (SystemText), with the line break the system's texts end with, as the
// editor's messages show it; "" for an unknown code.
std::string SystemErrorText(DWORD error);

