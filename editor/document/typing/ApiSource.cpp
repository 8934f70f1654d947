#include "ApiSource.h"

#include <cstdio>

#include "EditorView.h"
#include "UniqueHandle.h"

const CApiWordList& CApiSource::For(const CEditorView& view) {
    if (view.ApiValue() != m_loadedValue) Load(view.ApiValue());
    return m_api;
}

void CApiSource::Load(const std::string& value) {
    m_loadedValue = value;
    m_api.Clear();
    std::string text;
    size_t start = 0;
    while (start < value.size()) {
        size_t end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        const std::string name = value.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        const std::string path = m_languageFolder + "\\" + name;
        if (path.size() >= MAX_PATH) continue;
        const UniqueFile file(std::fopen(path.c_str(), "rb"));
        if (!file) continue;
        // Read to its end, whatever its size is now: the text grows with it.
        char block[16384];
        size_t got = 0;
        while ((got = std::fread(block, 1, sizeof(block), file.get())) > 0) text.append(block, got);
        // The next file's first line is not joined to this one's last.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
    }
    if (!text.empty()) m_api.Set(text);
}
