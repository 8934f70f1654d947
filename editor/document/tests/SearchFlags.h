#pragma once
// The search tests' tables name a request's options in one word of flags of
// their own; this makes the request or the preferences of such a word, and
// the component's search flags of it for the reference searches.
#include <cstdint>
#include <string>

#include <scintilla/Scintilla.h>

#include "SearchRequest.h"

enum TestSearchFlags : uint32_t {
    kFlagWholeWord = 0x1,
    kFlagMatchCase = 0x2,
    kFlagRegex = 0x4,
    kFlagDown = 0x8,
    kFlagBackslash = 0x10,
    kFlagWrap = 0x20,
    kFlagInSelection = 0x40,
};

inline void SetSearchFlags(SearchPreferences& options, uint32_t flags) {
    options.wholeWord = (flags & kFlagWholeWord) != 0;
    options.matchCase = (flags & kFlagMatchCase) != 0;
    options.regex = (flags & kFlagRegex) != 0;
    options.down = (flags & kFlagDown) != 0;
    options.backslashEscapes = (flags & kFlagBackslash) != 0;
    options.wrap = (flags & kFlagWrap) != 0;
    options.scope = (flags & kFlagInSelection) ? ReplaceScope::Selection : ReplaceScope::Document;
}

inline SearchRequest RequestOf(uint32_t flags, const std::string& find, const std::string& replace = "") {
    SearchPreferences options;
    SetSearchFlags(options, flags);
    options.findText = find;
    options.replaceText = replace;
    return RequestFrom(options);
}

inline int SearchFlagsOf(uint32_t flags) {
    return ((flags & kFlagWholeWord) ? SCFIND_WHOLEWORD : 0) | ((flags & kFlagMatchCase) ? SCFIND_MATCHCASE : 0) |
           ((flags & kFlagRegex) ? SCFIND_REGEXP : 0);
}
