#pragma once
// The names a start of the editor opens: its own command line made full
// against the folder it was started in, before anything opens or stores
// them, so that the session and the recent list never hold a relative name.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "OpenFailures.h"
#include "WideText.h"  // CodePageSpells

// The absolute form of one argument. A name beginning with a single '/' that
// names an existing file of the host system (Wine) becomes that file's drive
// path; device names stay as typed, to be refused by name.
std::string FullStartPath(const std::string& argument);

const std::vector<std::string>& StartFiles();
void SetStartFiles(std::vector<std::string> files);

// Names of the command line that the start tells without opening them (a
// name the code page cannot spell), in the same message as the names that
// fail to open.
const std::vector<OpenFailure>& StartRefusals();
void SetStartRefusals(std::vector<OpenFailure> refusals);

// For each of the runtime's argc arguments (the program first): the argument
// as the user typed it when the ANSI code page could not spell it, else "".
// Told from the wide command line, GetCommandLineW; all "" when its
// arguments cannot be matched with the runtime's.
std::vector<std::wstring> ArgumentsTheCodePageLost(int argc);
