#pragma once
// The session entries that could not be opened and that the user kept:
// written after the open documents until the documents are closed, each
// name once (in any letter case). An entry's name is its path, or the name
// as written where the code page cannot spell it. Adding one, and dropping
// the one of a file that opens after all, cost the same however many are
// kept: a session may keep thousands.
#include <map>
#include <string>
#include <vector>

#include "FileInfo.h"
#include "SessionFile.h"

// The name an entry gives, as the user wrote it.
std::wstring EntryName(const SessionEntry& entry);

class CKeptSessionEntries {
public:
    // Added unless an entry of the same name is kept already; false then.
    bool Add(SessionEntry entry);
    // Drops the entry of that name (a path, or an entry's EntryName), if one is kept.
    void Remove(const std::wstring& name);
    void Remove(const std::string& path);
    void Clear();
    bool Empty() const { return m_byName.empty(); }
    // The kept entries in the order they were added.
    std::vector<SessionEntry> Entries() const;

private:
    struct Kept {
        SessionEntry entry;
        bool dropped = false;
    };

    std::vector<Kept> m_entries;  // with the dropped ones, until they are most of it
    std::map<std::wstring, size_t, PathTextLess> m_byName;  // the file system's rule for names: any letter case
};
