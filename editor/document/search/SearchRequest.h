#pragma once
// One search as the user asked for it: what to find, what to put in its
// place and how, handed by value from a dialog or a command to the view's
// search. It is made from the search preferences and never changes them.
#include <cstddef>
#include <string>

#include "Preferences.h"

// Room for a find or replace text as the dialogs keep it: 255 bytes and a NUL.
constexpr size_t kFindTextSize = 256;

struct SearchRequest {
    std::string findText;     // in the ANSI code page, as typed
    std::string replaceText;  // likewise
    bool wholeWord = false;
    bool matchCase = false;
    bool regex = false;
    bool backslashEscapes = false;
    bool down = false;
    bool wrap = false;
    ReplaceScope scope = ReplaceScope::Document;
};

inline SearchRequest RequestFrom(const SearchPreferences& preferences) {
    SearchRequest request;
    request.findText = preferences.findText;
    request.replaceText = preferences.replaceText;
    request.wholeWord = preferences.wholeWord;
    request.matchCase = preferences.matchCase;
    request.regex = preferences.regex;
    request.backslashEscapes = preferences.backslashEscapes;
    request.down = preferences.down;
    request.wrap = preferences.wrap;
    request.scope = preferences.scope;
    return request;
}
