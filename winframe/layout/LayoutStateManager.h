#pragma once
// Saves the layout tree into a layout file and restores it, rescaling to the
// work area the file was written on; and the start-up and save-as steps the
// main frame uses, which write the file through the replacing writer.
#include <string>

#include "LayoutItem.h"
#include "Outcome.h"

class CLayoutStateManager {
public:
    explicit CLayoutStateManager(CLayoutItemPtr root) : m_root(std::move(root)) {}

    // The work area into "General", the tree into "MainWindow".
    bool Save(CLayoutFile& file);
    void Restore(CLayoutFile& file);

    // By the write rule of ReplacingFile.h: a failed write keeps the old file.
    Status SaveToFile(const std::string& path);
    // The file when it exists; otherwise the default layout, then the file is created and saved.
    void RestoreOrCreate(const std::string& path);

private:
    CLayoutItemPtr m_root;
};
