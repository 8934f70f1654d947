#pragma once
// The session file: the open documents with their view state and bookmarks,
// as a small XML document without a declaration:
//   <Tarnwick><session index="i" [maximized="1"]><file firstVisibleLine= xOffset= startPos= endPos=>path
//   <Mark line="n"/>...</file>...</session></Tarnwick>
// It is written in the ANSI code page. It is read as a user's editor or
// another program may have written it too: with a UTF-8 or UTF-16
// byte-order mark, or in UTF-8 where its declaration says so, and with
// character references of any code point.
#include <string>
#include <vector>

#include "Outcome.h"

struct SessionEntry {
    // Empty when the element had no text (still counted), or when the ANSI
    // code page cannot spell the name.
    std::string path;
    // The name as the file holds it, when the ANSI code page has no form for
    // it: the editor cannot open it, and writes it back as it was (with a
    // character reference for each character the code page lacks).
    std::wstring unspelled;
    bool hasViewState = false;  // editor documents; hex documents keep the path only
    int firstVisibleLine = 0;
    int xOffset = 0;
    int startPos = 0;
    int endPos = 0;
    std::vector<int> marks;  // bookmarked lines, ascending
};

struct Session {
    int index = -1;  // position of the active document among the entries, -1 for none
    // The documents were shown maximized: maximized="1", written only then,
    // so that a session of documents shown otherwise keeps its bytes.
    bool maximized = false;
    std::vector<SessionEntry> files;
};

std::string SessionToXml(const Session& session);
// Written beside the target and then moved over it, so a failed write keeps
// the previous session. Fails when nothing was written.
Status WriteSessionFile(const std::string& path, const Session& session);
// False when the file is unreadable, malformed or lacks its two elements.
bool ReadSessionFile(const std::string& path, Session& session);
