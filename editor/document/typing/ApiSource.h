#pragma once
// The api list of a view's language, which completion and call tips share:
// the ';'-separated api files of the language's "api." value, read from the
// language folder and read again whenever the view's value changes.
#include <string>

#include "ApiWordList.h"

class CEditorView;

class CApiSource {
public:
    // languageFolder is where the names of "api." are taken from (no
    // trailing '\').
    explicit CApiSource(std::string languageFolder) : m_languageFolder(std::move(languageFolder)) {}

    // The list for the view's language, read again when its value changed.
    const CApiWordList& For(const CEditorView& view);
    const CApiWordList& List() const { return m_api; }

    // Reads the api files of value (relative to the language folder) into
    // the list; names whose path does not fit MAX_PATH and files that do not
    // open are passed over.
    void Load(const std::string& value);

private:
    std::string m_languageFolder;
    std::string m_loadedValue;
    CApiWordList m_api;
};
