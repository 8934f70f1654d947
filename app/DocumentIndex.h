#pragma once
// The open documents by the names of their files. Each document's file is
// read once, when the document opens and again when its file may have
// become another (a save, Save As, a reload, a change found on disk), so
// that finding the document of a name reads that name alone, however many
// documents are open. What it finds is only a candidate: the caller
// confirms it against the file as it is now (IsSameFile's rule).
#include <map>
#include <string>
#include <vector>

#include "FileInfo.h"

class CDocumentFrame;

class CDocumentIndex {
public:
    // The names of the document's file (with their short path when they
    // have no identity); replaces what was kept for it.
    void Set(CDocumentFrame* document, FileNames names);
    void Remove(CDocumentFrame* document);
    // The documents whose kept names match names' identity, full path or
    // short path, each once, in no particular order.
    std::vector<CDocumentFrame*> Candidates(const FileNames& names) const;
    // Some document's file had no identity when read: a name is then
    // compared by its short path too, as IsSameFile compares it.
    bool AnyWithoutIdentity() const { return m_withoutIdentity > 0; }
    size_t Count() const { return m_names.size(); }

private:
    using PathMap = std::multimap<std::wstring, CDocumentFrame*, PathTextLess>;

    std::map<CDocumentFrame*, FileNames> m_names;
    std::multimap<FileIdentity, CDocumentFrame*> m_byIdentity;
    PathMap m_byFullPath;
    PathMap m_byShortPath;
    size_t m_withoutIdentity = 0;
};
