#include "PropertySet.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Expansion.h"
#include "FilePattern.h"
#include "LogicalLine.h"
#include "WholeFile.h"

namespace {

// A guard against very deep import chains.
constexpr size_t kMaxImportDepth = 32;

// The same file reached by two spellings must be seen as one: the key is
// the full path in one letter case, as the file system ignores case.
std::string PathKey(const std::string& path) {
    char full[MAX_PATH];
    std::string key = _fullpath(full, path.c_str(), sizeof(full)) ? std::string(full) : path;
    ::CharUpperBuffA(key.data(), static_cast<DWORD>(key.size()));
    return key;
}

class DepthEntry {
public:
    explicit DepthEntry(size_t& depth) : m_depth(depth) { ++m_depth; }
    ~DepthEntry() { --m_depth; }
    DepthEntry(const DepthEntry&) = delete;
    DepthEntry& operator=(const DepthEntry&) = delete;

private:
    size_t& m_depth;
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool AnyItemMatches(const std::string& patterns, const std::string& fileName) {
    size_t start = 0;
    for (;;) {
        size_t end = patterns.find(';', start);
        size_t length = (end == std::string::npos ? patterns.size() : end) - start;
        if (MatchFilePattern(patterns.data() + start, length, fileName.c_str())) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

}  // namespace

bool CPropertySet::ReadFile(const std::string& path, const char* importDir, std::span<std::string> importedFiles) {
    // A read from outside an import starts a new load.
    if (m_depth == 0) {
        m_loadTexts.clear();
        m_importStack.clear();
        m_importsThisLoad = 0;
        m_importCapMet = false;
    }
    if (m_depth >= kMaxImportDepth) return false;
    std::string key = PathKey(path);
    // A file that is being read already (it imports itself, directly or
    // through others) is not read again inside itself: that would not end.
    if (std::find(m_importStack.begin(), m_importStack.end(), key) != m_importStack.end()) return false;
    if (m_depth > 0) {
        // Imports set their keys again each time, so files that import each
        // other more than once are applied a number of times that doubles
        // with each level: the load stops applying them at the cap.
        if (m_importsThisLoad >= kMaxImportsPerLoad) {
            m_importCapMet = true;
            return false;
        }
        ++m_importsThisLoad;
    }
    // Each file is read from disk once per load, however often it is applied.
    auto cached = m_loadTexts.find(key);
    if (cached == m_loadTexts.end()) {
        Expected<std::string> text = ReadWholeFile(path);
        if (!text) return false;
        cached = m_loadTexts.emplace(key, std::move(*text)).first;
    }
    const std::string& text = cached->second;
    m_importStack.push_back(std::move(key));
    {
        DepthEntry entry(m_depth);
        const size_t skip = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        ParseText(text.data() + skip, text.size() - skip, importDir, importedFiles);
    }
    m_importStack.pop_back();
    // The texts are kept for the load only.
    if (m_depth == 0) m_loadTexts.clear();
    return true;
}

void CPropertySet::ParseText(const char* text, size_t length, const char* importDir,
                             std::span<std::string> importedFiles) {
    // Every file starts active; an import has its own flag.
    bool active = true;
    const char* pos = text;
    const char* end = text + length;
    std::string line;
    while (NextLogicalLine(pos, end, line)) ApplyLine(line, active, importDir, importedFiles);
}

void CPropertySet::ApplyLine(const std::string& line, bool& active, const char* importDir,
                             std::span<std::string> importedFiles) {
    if (line.empty()) return;
    // An unindented line ends a conditional block.
    if (line[0] != ' ' && line[0] != '\t') active = true;
    if (StartsWith(line, "if ")) {
        active = GetInt(line.substr(3), 0) != 0;
        return;
    }
    if (importDir && StartsWith(line, "import ")) {
        Import(line.substr(7), importDir, importedFiles);
        return;
    }
    if (!active) return;
    size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') return;
    SetFromLine(line);
}

void CPropertySet::Import(const std::string& name, const char* importDir, std::span<std::string> importedFiles) {
    std::string file = name + ".properties";
    bool absolute = file[0] == '\\' || (file.size() >= 2 && file[1] == ':');
    std::string path = absolute ? file : std::string(importDir) + "\\" + file;
    if (path.size() >= MAX_PATH) return;
    if (!ReadFile(path, importDir, importedFiles)) return;
    for (std::string& slot : importedFiles) {
        if (slot.empty()) {
            slot = path;
            break;
        }
    }
}

std::string CPropertySet::LookupForFile(const std::string& keyBase, const std::string& fileName) const {
    for (const PropertyMap* set = this; set; set = set->Parent()) {
        const PropertyEntry* bare = nullptr;
        for (const PropertyEntry& entry : set->Entries()) {
            if (entry.key.compare(0, keyBase.size(), keyBase) != 0) continue;
            if (entry.key.size() == keyBase.size()) {
                // Only when no pattern entry of this set matches.
                bare = &entry;
                continue;
            }
            std::string patterns = entry.key.substr(keyBase.size());
            if (StartsWith(patterns, "$(")) {
                size_t close = patterns.find(')', 2);
                if (close != std::string::npos) patterns = GetExpanded(patterns.substr(2, close - 2));
            }
            if (AnyItemMatches(patterns, fileName)) return entry.value;
        }
        if (bare) return bare->value;
    }
    return std::string();
}

std::string CPropertySet::GetExpanded(const std::string& key, const std::string& fileName) const {
    return ExpandReferences(LookupForFile(key, fileName), key,
                            [&](const std::string& name) { return LookupForFile(name, fileName); });
}
