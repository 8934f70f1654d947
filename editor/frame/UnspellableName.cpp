#include "UnspellableName.h"

#include <windows.h>

#include "ResourceText.h"
#include "resource.h"

// Fills the resource text with the number GetACP returns.
std::string UnspellableNameReason() { return FormatText(IDS_NAME_NOT_IN_CODE_PAGE, {std::to_string(::GetACP())}); }
