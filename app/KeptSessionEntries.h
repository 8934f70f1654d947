#pragma once
// The session entries that could not be opened and that the user kept:
// written after the open documents until the documents are closed, each
// path once (by SamePath). Adding one, and dropping the one of a file that
// opens after all, cost the same however many are kept: a session may
// keep thousands.
#include <map>
#include <string>
#include <vector>

#include "SessionFile.h"

class CKeptSessionEntries {
public:
    // Added unless an entry of the same path is kept already; false then.
    bool Add(SessionEntry entry);
    // Drops the entry of path, if one is kept.
    void Remove(const std::string& path);
    void Clear();
    bool Empty() const { return m_byPath.empty(); }
    // The kept entries in the order they were added.
    std::vector<SessionEntry> Entries() const;

private:
    struct PathLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::vector<SessionEntry> m_entries;  // with the dropped ones, whose path is cleared
    std::map<std::string, size_t, PathLess> m_byPath;
};
