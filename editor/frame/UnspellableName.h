#pragma once
// The reason told for a name the program's code page cannot spell, in every
// path that opens or saves a file: the command line, a hand-over, a
// session, the dialogs, a drop and the explorer pane.
#include <string>

std::string UnspellableNameReason();
