#include "KeptSessionEntries.h"

#include <windows.h>

bool CKeptSessionEntries::PathLess::operator()(const std::string& a, const std::string& b) const {
    // SamePath's rule as an order.
    return ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
}

bool CKeptSessionEntries::Add(SessionEntry entry) {
    if (!m_byPath.emplace(entry.path, m_entries.size()).second) return false;
    m_entries.push_back(std::move(entry));
    return true;
}

void CKeptSessionEntries::Remove(const std::string& path) {
    const auto kept = m_byPath.find(path);
    if (kept == m_byPath.end()) return;
    m_entries[kept->second].path.clear();
    m_byPath.erase(kept);
    // Dropped entries are let go of once they are most of the list.
    if (m_byPath.size() * 2 >= m_entries.size()) return;
    std::vector<SessionEntry> live;
    live.reserve(m_byPath.size());
    for (SessionEntry& entry : m_entries)
        if (!entry.path.empty()) live.push_back(std::move(entry));
    m_entries = std::move(live);
    for (size_t i = 0; i < m_entries.size(); ++i) m_byPath[m_entries[i].path] = i;
}

void CKeptSessionEntries::Clear() {
    m_entries.clear();
    m_byPath.clear();
}

std::vector<SessionEntry> CKeptSessionEntries::Entries() const {
    std::vector<SessionEntry> live;
    live.reserve(m_byPath.size());
    for (const SessionEntry& entry : m_entries)
        if (!entry.path.empty()) live.push_back(entry);
    return live;
}
