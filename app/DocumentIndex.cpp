/*
 * Keeps each document's file names in m_names and mirrors them in three multimaps, by identity,
 * full path and short path, so that Candidates looks a name up directly. Set removes what was kept
 * before adding, so a document has at most one entry in each map. m_withoutIdentity rises in Set
 * and falls in Remove for documents whose names lack an identity.
 */
#include "DocumentIndex.h"

#include <algorithm>

namespace {

template <typename Map, typename Key>
void EraseEntry(Map& map, const Key& key, CDocumentFrame* document) {
    // Several documents may share a key; only the first entry pointing at this document is erased,
    // and the others stay.
    const auto [first, last] = map.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second == document) {
            map.erase(entry);
            return;
        }
    }
}

template <typename Map, typename Key>
void AddMatches(const Map& map, const Key& key, std::vector<CDocumentFrame*>& found) {
    const auto [first, last] = map.equal_range(key);
    // The find keeps a document once in found even when it matches by identity and by a path as
    // well.
    for (auto entry = first; entry != last; ++entry)
        if (std::find(found.begin(), found.end(), entry->second) == found.end()) found.push_back(entry->second);
}

}  // namespace

void CDocumentIndex::Set(CDocumentFrame* document, FileNames names) {
    Remove(document);
    if (names.hasIdentity) m_byIdentity.emplace(names.identity, document);
    else ++m_withoutIdentity;
    m_byFullPath.emplace(names.fullPath, document);
    if (!names.shortPath.empty()) m_byShortPath.emplace(names.shortPath, document);
    m_names.emplace(document, std::move(names));
}

void CDocumentIndex::Remove(CDocumentFrame* document) {
    const auto kept = m_names.find(document);
    // A document never Set is ignored, which leaves the counter unchanged.
    if (kept == m_names.end()) return;
    const FileNames& names = kept->second;
    if (names.hasIdentity) EraseEntry(m_byIdentity, names.identity, document);
    else --m_withoutIdentity;
    EraseEntry(m_byFullPath, names.fullPath, document);
    if (!names.shortPath.empty()) EraseEntry(m_byShortPath, names.shortPath, document);
    m_names.erase(kept);
}

std::vector<CDocumentFrame*> CDocumentIndex::Candidates(const FileNames& names) const {
    std::vector<CDocumentFrame*> found;
    if (names.hasIdentity) AddMatches(m_byIdentity, names.identity, found);
    AddMatches(m_byFullPath, names.fullPath, found);
    if (!names.shortPath.empty()) AddMatches(m_byShortPath, names.shortPath, found);
    return found;
}
