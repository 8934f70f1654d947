#pragma once
// The macro sources of the editor itself: the user's details from the
// settings' "USER" section and the system clock, for a document's path.
#include <string>

#include "TemplateMacros.h"

class CSettingsStore;

// The store must outlive the answer. A document path of "" means no
// document; "<new>" an untitled one.
MacroSources DocumentMacroSources(const CSettingsStore& store, const std::string& documentPath);
