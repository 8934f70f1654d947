#include "EncodingFileDialog.h"

#include <vector>

#include "resource.h"

namespace {
FileDialogRunner g_runner = nullptr;
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner) {
    FileDialogRunner previous = g_runner;
    g_runner = runner;
    return previous;
}

FileDialogRunner CurrentFileDialogRunner() { return g_runner; }

CEncodingFileDialog::CEncodingFileDialog(const char* initialName, const char* filter)
    : m_initialName(initialName ? initialName : ""), m_filter(filter) {}

INT_PTR CEncodingFileDialog::Run(HWND owner, FileDialogRunner runner) {
    m_path.clear();
    m_unspelled.clear();
    // Saved under '?' such a name would fail, or be another file's.
    std::vector<std::wstring> unspelled;
    CFileDialogExtension extension({
        {kLineEndLabel, IDS_LABEL_LINE_END, kLineEndCombo,
         {{IDS_CHOICE_DEFAULT, nullptr, 3}, {IDS_EOL_WINDOWS, nullptr, 0}, {IDS_EOL_UNIX, nullptr, 2},
          {IDS_EOL_MAC, nullptr, 1}},
         &m_lineEnd},
        {kEncodingLabel, IDS_LABEL_ENCODING, kEncodingCombo,
         {{IDS_CHOICE_DEFAULT, nullptr, 5}, {0, "ANSI", 0}, {0, "UTF-8", 3}, {0, "UTF-8 no bom", 4},
          {0, "Unicode", 2}, {0, "Unicode big endian", 1}},
         &m_encoding},
    });
    extension.onNotify = [&unspelled](HWND child, const OFNOTIFYA& notify) {
        if (notify.hdr.code == CDN_FILEOK) unspelled = UnspelledChoice(::GetParent(child));
    };
    std::vector<char> buffer(MAX_PATH * 4, '\0');
    OPENFILENAMEA dialog = FileDialogRecord(owner, m_filter, buffer, m_initialName);
    if (!m_folder.empty()) dialog.lpstrInitialDir = m_folder.c_str();
    extension.Attach(dialog);
    if (!runner) runner = g_runner;
    const BOOL ok = runner ? runner(&dialog) : ::GetSaveFileNameA(&dialog);
    if (!ok) return IDCANCEL;
    if (!unspelled.empty())
        m_unspelled = unspelled.front();
    else
        m_path = buffer.data();
    return IDOK;
}
