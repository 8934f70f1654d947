/*
 * Keeps entries in a vector in the order added, with a map from each live entry's name to its
 * position; removing marks the slot dropped and erases the name, and the vector is compacted only
 * when fewer than half its slots are live.
 */
#include "KeptSessionEntries.h"

#include <windows.h>

#include "WideText.h"

std::wstring EntryName(const SessionEntry& entry) {
    return entry.unspelled.empty() ? ToWide(entry.path) : entry.unspelled;
}

bool CKeptSessionEntries::Add(SessionEntry entry) {
    // The index is the size before the push, where the entry lands; a duplicate name leaves both
    // untouched.
    if (!m_byName.emplace(EntryName(entry), m_entries.size()).second) return false;
    m_entries.push_back({std::move(entry), false});
    return true;
}

void CKeptSessionEntries::Remove(const std::string& path) { Remove(ToWide(path)); }

void CKeptSessionEntries::Remove(const std::wstring& name) {
    const auto kept = m_byName.find(name);
    if (kept == m_byName.end()) return;
    m_entries[kept->second].dropped = true;
    m_byName.erase(kept);
    // Dropped entries are let go of once they are most of the list.
    if (m_byName.size() * 2 >= m_entries.size()) return;
    std::vector<Kept> live;
    live.reserve(m_byName.size());
    for (Kept& entry : m_entries)
        if (!entry.dropped) live.push_back(std::move(entry));
    m_entries = std::move(live);
    // Compaction shifts positions, so every map index is rewritten.
    for (size_t i = 0; i < m_entries.size(); ++i) m_byName[EntryName(m_entries[i].entry)] = i;
}

void CKeptSessionEntries::Clear() {
    m_entries.clear();
    m_byName.clear();
}

std::vector<SessionEntry> CKeptSessionEntries::Entries() const {
    std::vector<SessionEntry> live;
    live.reserve(m_byName.size());
    for (const Kept& kept : m_entries)
        if (!kept.dropped) live.push_back(kept.entry);
    return live;
}
