#pragma once
// Names the editor could not open and the one message that tells them, the
// same whether they came from the command line, a later start's hand-over
// or a session: the name as the user gave it and the reason.
#include <windows.h>

#include <string>
#include <vector>

#include "OpenRefusal.h"
#include "UnspellableName.h"

struct OpenFailure {
    std::wstring name;   // as the user gave it, also where the code page has no form for it
    std::string reason;  // the system's text for the error, or ours; ANSI code page
};

// Names listed in one message before the rest are only counted: a session
// of hundreds of missing files still gives a box that fits the screen.
constexpr size_t kFailuresListed = 20;

// The text for a batch: one name as IDS_OPEN_FILE_FAILED; several as
// IDS_OPEN_FILES_FAILED with the names grouped under their reasons (in the
// order each reason first came), at most `listed` names in all.
std::wstring DescribeOpenFailures(const std::vector<OpenFailure>& failures, size_t listed = kFailuresListed);

// The reason given for a name refused before anything opens it.
std::string RefusalReason(OpenRefusal refusal);
// A failure for an ANSI name.
OpenFailure MakeOpenFailure(const std::string& name, std::string reason);
