#pragma once
// The chosen paths of a multi-select open dialog, from its file-name buffer
// or from the selection text and folder read from the dialog itself; and
// the chosen names of an open or save dialog that the code page cannot spell.
#include <string>
#include <vector>

// buffer: "folder\0name\0name\0\0", or one full path ("path\0\0") when a single
// file was chosen; without multiple selection the buffer is the one path.
std::vector<std::string> PathsFromBuffer(const char* buffer, bool multiSelect);
// selection: the dialog's name box, `"a" "b"` with any blanks around, or one
// unquoted name. An absolute name is taken as it is.
std::vector<std::string> PathsFromSelection(const std::string& folder, const std::string& selection);
// The same for the folder and name box read in UTF-16, keeping only the
// names the ANSI code page cannot spell: the dialog's ANSI answers have '?'
// in their place, which names no file.
std::vector<std::wstring> UnspelledNames(const std::wstring& folder, const std::wstring& selection);
