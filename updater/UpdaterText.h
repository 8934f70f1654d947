#pragma once
// The updater's strings and message boxes: every box is captioned with the
// updater's own caption string and formats its text into 512 characters.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace vantrel {

// The string of the updater's table, "" when it has none.
std::string LoadUpdaterString(HINSTANCE instance, UINT id);

// The string with each "%s" filled in turn (FillText), cut to a box's text.
std::string FormatUpdaterString(HINSTANCE instance, UINT id, std::initializer_list<std::string_view> texts);
// The string with its one "%s" filled; a null text fills it with nothing.
std::string FormatUpdaterString(HINSTANCE instance, UINT id, const char* text);

// The system's own text for an error code (the network library's codes
// included), without its line end; never empty.
std::string SystemErrorText(DWORD error);

struct FetchOutcome;
// Why a fetch failed, as a clause for the check's and the download's boxes;
// "" for a failure that has no better words than the box's own.
std::string FetchFailureReason(HINSTANCE instance, const FetchOutcome& outcome, DWORD timeoutMs);

// A box with the string id formatted with text; flags as MessageBox's.
int ShowUpdaterBox(HINSTANCE instance, HWND owner, UINT id, UINT flags, const char* text = "");
// A box with a text already made.
int ShowUpdaterText(HINSTANCE instance, HWND owner, const std::string& text, UINT flags);

}  // namespace vantrel
