#pragma once
// How a settings file that could not be written is told: the one message,
// with the system's reason, used at exit and when the user's own change
// (an options page, the keys, the tools, a favourite) was not stored.
#include <string>

#include "Outcome.h"

// The system's text for an error code without its line break; the code as
// a number when the system has no text for it.
std::string SystemReason(unsigned long error);

// The message for a settings file that could not be written, with the
// system's reason: error when the writer left one, else the reason the
// file cannot be opened for writing now.
std::string SettingsWriteFailureMessage(const std::string& path, unsigned long error);

// The message for a settings store's write that failed: the failure's
// `what` is the file's path.
std::string SettingsWriteFailureMessage(const Failure& failure);
