#include "MultiOpenDialog.h"

#include <cderr.h>
#include <dlgs.h>
#include <shlobj.h>

#include <algorithm>

#include "FileSelection.h"
#include "WideText.h"
#include "resource.h"

namespace {

std::string AskDialog(HWND dialog, UINT message) {
    const LRESULT length = ::SendMessageA(dialog, message, 0, 0);
    if (length <= 0) return "";
    std::string text((size_t)length + 1, '\0');
    ::SendMessageA(dialog, message, (WPARAM)text.size(), (LPARAM)text.data());
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

// The name box's own text: the dialog's ANSI answers have '?' where the code
// page has no form.
std::wstring NameBoxText(HWND dialog) {
    // The Explorer-style dialog's name combo box, or the older edit box.
    HWND box = ::GetDlgItem(dialog, cmb13);
    if (!box) box = ::GetDlgItem(dialog, edt1);
    if (!box) return std::wstring();
    std::wstring text((size_t)::GetWindowTextLengthW(box) + 1, L'\0');
    text.resize((size_t)::GetWindowTextW(box, text.data(), (int)text.size()));
    return text;
}

std::wstring FolderOf(HWND dialog) {
    const LRESULT size = ::SendMessageA(dialog, CDM_GETFOLDERIDLIST, 0, 0);
    if (size <= 0) return std::wstring();
    std::vector<BYTE> item((size_t)size);
    if (::SendMessageA(dialog, CDM_GETFOLDERIDLIST, (WPARAM)size, (LPARAM)item.data()) <= 0) return std::wstring();
    wchar_t path[MAX_PATH] = {};
    return ::SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(item.data()), path) ? path : std::wstring();
}

// The chosen names the ANSI code page cannot spell, made full.
std::vector<std::wstring> UnspelledNames(const std::wstring& folder, const std::wstring& spec) {
    std::vector<std::wstring> names;
    // The selection's syntax ('"', blanks, '\\', ':') is ASCII, whole in UTF-8.
    for (const std::string& path : PathsFromSelection(ToAnsi(folder, CP_UTF8), ToAnsi(spec, CP_UTF8))) {
        const std::wstring name = ToWide(path, CP_UTF8);
        if (!CodePageSpells(name)) names.push_back(name);
    }
    return names;
}

}  // namespace

CMultiOpenDialog::CMultiOpenDialog(const char* filter, const char* initialName)
    : m_filter(filter), m_initialName(initialName ? initialName : "") {}

INT_PTR CMultiOpenDialog::Run(HWND owner, FileDialogRunner runner) {
    m_paths.clear();
    m_unspelled.clear();
    m_finalSpec.clear();
    m_finalFolder.clear();
    m_wideSpec.clear();
    m_wideFolder.clear();
    CFileDialogExtension extension({
        {kEncodingLabel, IDS_LABEL_ENCODING, kEncodingCombo,
         {{IDS_CHOICE_DEFAULT, nullptr, 5}, {0, "Binary", 6}, {0, "ANSI", 0}, {0, "UTF-8", 3},
          {0, "UTF-8 no bom", 4}, {0, "Unicode", 2}, {0, "Unicode big endian", 1}},
         &m_encoding},
    });
    extension.onNotify = [this](HWND child, const OFNOTIFYA& notify) {
        if (notify.hdr.code != CDN_FILEOK) return;
        HWND dialog = ::GetParent(child);
        m_finalSpec = AskDialog(dialog, CDM_GETSPEC);
        m_finalFolder = AskDialog(dialog, CDM_GETFOLDERPATH);
        m_wideSpec = NameBoxText(dialog);
        m_wideFolder = FolderOf(dialog);
    };
    std::vector<char> buffer(kBufferSize, '\0');
    OPENFILENAMEA dialog = FileDialogRecord(owner, m_filter, buffer, m_initialName);
    dialog.lpstrDefExt = "txt";
    dialog.lpstrInitialDir = m_folder.empty() ? nullptr : m_folder.c_str();
    if (m_multiSelect) dialog.Flags |= OFN_ALLOWMULTISELECT;
    extension.Attach(dialog);
    if (!runner) runner = CurrentFileDialogRunner();
    const BOOL ok = runner ? runner(&dialog) : ::GetOpenFileNameA(&dialog);
    const bool tooSmall = !ok && ::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL && !m_finalSpec.empty();
    if (!ok && !tooSmall) return IDCANCEL;
    // The buffer holds the names as the dialog resolved them (its default
    // extension and filter applied); only when it was too small does the
    // name box, which keeps every name as typed, stand in for it.
    if (ok) m_paths = PathsFromBuffer(buffer.data(), m_multiSelect);
    if (m_paths.empty() && m_multiSelect && !m_finalSpec.empty() && !m_finalFolder.empty())
        m_paths = PathsFromSelection(m_finalFolder, m_finalSpec);
    // A name the code page cannot spell comes back as another name, or none
    // ('?' is in no file's name): it is told for what it is, and not opened.
    m_unspelled = UnspelledNames(m_wideFolder, m_wideSpec);
    std::erase_if(m_paths, [this](const std::string& path) {
        return path.find_first_of("?*") != std::string::npos ||
               std::any_of(m_unspelled.begin(), m_unspelled.end(),
                           [&](const std::wstring& name) { return ToAnsi(name) == path; });
    });
    return m_paths.empty() && m_unspelled.empty() ? IDCANCEL : IDOK;
}
