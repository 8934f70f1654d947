#pragma once
// A property set read from properties files: conditional blocks ("if "),
// imports ("import "), and look-ups that depend on a file name.
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "PropertyMap.h"

class CPropertySet : public PropertyMap {
public:
    using PropertyMap::GetExpanded;

    // Most imports one load applies. The shipped root imports 20 files and
    // a user's folder a few more; each one applied again costs a parse of
    // its text (cached), and a thousand of the largest shipped file parse
    // in well under a second. Files that import each other twice per level
    // would otherwise be applied 2^30 times for 30 levels.
    static constexpr size_t kMaxImportsPerLoad = 1000;

    // Reads one file whole into the set (a leading UTF-8 byte-order mark is
    // skipped). A read that is no import starts a load. Every import is
    // applied where it stands, again each time a file is imported again, so
    // its keys take its values there; false when the file cannot be opened,
    // when it is being read already (an import cycle), or when the load has
    // applied kMaxImportsPerLoad imports (ImportCapMet). A file is read from
    // disk once per load. importDir may be null: then "import " lines are
    // ordinary keys. Each import that was read is entered in the first empty
    // slot of importedFiles.
    bool ReadFile(const std::string& path, const char* importDir, std::span<std::string> importedFiles);
    // The last load stopped applying imports at kMaxImportsPerLoad.
    bool ImportCapMet() const { return m_importCapMet; }
    void ParseText(const char* text, size_t length, const char* importDir, std::span<std::string> importedFiles);
    // One logical line; `active` is the file's condition flag.
    void ApplyLine(const std::string& line, bool& active, const char* importDir, std::span<std::string> importedFiles);

    // The value of the first entry "keyBase" + pattern list that matches the
    // file name, in definition order; else the bare keyBase entry; else the
    // same in the parent; else "". A pattern list "$(name)" is expanded here.
    std::string LookupForFile(const std::string& keyBase, const std::string& fileName) const;
    // LookupForFile with every reference looked up for the same file name.
    std::string GetExpanded(const std::string& key, const std::string& fileName) const;

private:
    void Import(const std::string& name, const char* importDir, std::span<std::string> importedFiles);

    // This load's texts by full path (upper case); the files being read, the
    // outermost first; how deep in its imports the reading is; how many
    // imports it applied.
    std::unordered_map<std::string, std::string> m_loadTexts;
    std::vector<std::string> m_importStack;
    size_t m_depth = 0;
    size_t m_importsThisLoad = 0;
    bool m_importCapMet = false;
};
