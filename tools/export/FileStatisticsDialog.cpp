/*
 * Shows a document's counts at once and reads the file's checksums on a worker thread.
 * OnInitDialog fills in the counts and starts the reader. The reader posts a percentage message as
 * it goes and a final message when it ends, and OnRead joins it before showing the results. The
 * reader writes m_checksums and m_read, which the window thread reads only after the join. Setting
 * m_stop, on closing, on destruction of the window or of the object, makes the reader's progress
 * callback return false.
 */
#include "FileStatisticsDialog.h"

#include <cstdio>

#include "CenterOnOwner.h"
#include "EditorView.h"
#include "ResourceText.h"

namespace {

const int kFileFields[] = {IDC_STATS_SIZE, IDC_STATS_MD5, IDC_STATS_SHA1, IDC_STATS_CRC32};

// Nothing of the file is known: not read yet, or it cannot be.
void ShowFileFieldsUnknown(HWND dialog) {
    for (int id : kFileFields) ::SetDlgItemTextA(dialog, id, "N/A");
}

}  // namespace

CFileStatisticsDialog::~CFileStatisticsDialog() { StopReading(); }

DocumentCounts CFileStatisticsDialog::CountsOf(const CEditorView& view, const std::string& path) {
    DocumentCounts counts;
    counts.path = path;
    // The length is in bytes, so a multibyte character counts more than once.
    counts.lines = static_cast<int>(view.Send(SCI_GETLINECOUNT));
    counts.characters = static_cast<size_t>(view.Send(SCI_GETLENGTH));
    counts.words = view.CountWords();
    return counts;
}

INT_PTR CFileStatisticsDialog::Show(HWND owner, const CEditorView& view, const std::string& path) {
    CFileStatisticsDialog dialog(CountsOf(view, path));
    return dialog.DoModal(owner, IDD_FILE_STATISTICS);
}

LRESULT CFileStatisticsDialog::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    CenterOnOwner(m_hWnd);
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_PATH, m_counts.path.c_str());
    char number[32];
    std::snprintf(number, sizeof number, "%d", m_counts.lines);
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_LINES, number);
    std::snprintf(number, sizeof number, "%zu", m_counts.characters);
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_CHARACTERS, number);
    std::snprintf(number, sizeof number, "%zu", m_counts.words);
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_WORDS, number);
    ShowFileFieldsUnknown(m_hWnd);
    // An untitled document's placeholder name starts with '<'.
    if (!m_counts.path.empty() && m_counts.path[0] != '<') StartReading();
    // The focus on OK, so that Enter closes it and no field starts selected.
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    // Returning FALSE keeps the dialog manager from moving the focus that was set just above.
    return FALSE;
}

void CFileStatisticsDialog::StartReading() {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A path that cannot be queried leaves the fields at "N/A" and starts no thread.
    if (!::GetFileAttributesExA(m_counts.path.c_str(), GetFileExInfoStandard, &data)) return;
    // The high and low halves are joined: high 1 and low 16 give 4294967312 bytes.
    const uint64_t total = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_SIZE, FormatText(IDS_STATS_READING, {"0"}).c_str());
    // The lambda takes the window handle by value, so the thread never reads the member.
    const HWND dialog = m_hWnd;
    const DWORD error = m_reader.Start([this, dialog, total] {
        WPARAM shown = 0;
        const auto progress = [&](uint64_t done) {
            // An empty file reads as 100, which avoids a division by zero; 8192 of 16384 bytes
            // gives 50. A value over 100, from a file grown since the query, is never posted, and
            // only changed values are posted.
            const WPARAM percent = total ? static_cast<WPARAM>(done * 100 / total) : 100;
            if (percent != shown && percent <= 100) {
                shown = percent;
                ::PostMessageA(dialog, kProgressMessage, percent, 0);
            }
            // Returning false makes ComputeFileChecksums stop after the current block.
            return !m_stop.load();
        };
        m_read = ComputeFileChecksums(m_counts.path, m_checksums, progress);
        ::PostMessageA(dialog, kReadMessage, 0, 0);
    });
    // No thread to read on: the file's fields say so, as for a file that cannot be read.
    if (error != ERROR_SUCCESS) ShowFileFieldsUnknown(m_hWnd);
}

void CFileStatisticsDialog::StopReading() {
    m_stop = true;
    m_reader.Join();
}

LRESULT CFileStatisticsDialog::OnProgress(UINT, WPARAM percent, LPARAM, bool&) {
    // A late notice after the reading ended changes nothing.
    if (m_reader.Started())
        ::SetDlgItemTextA(m_hWnd, IDC_STATS_SIZE, FormatText(IDS_STATS_READING, {std::to_string(percent)}).c_str());
    return 0;
}

LRESULT CFileStatisticsDialog::OnRead(UINT, WPARAM, LPARAM, bool&) {
    if (!m_reader.Started()) return 0;
    // The join ends the reader's writes to m_read and m_checksums before they are read here.
    m_reader.Join();
    if (!m_read) {
        // Taken away, unreadable or stopped: nothing of the file.
        ShowFileFieldsUnknown(m_hWnd);
        return 0;
    }
    char crc[16];
    // The CRC is shown as eight upper-case digits, zero-padded, so 0x1A2B shows as 00001A2B.
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(m_checksums.crc32));
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_CRC32, crc);
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_SIZE, FileSizeText(m_checksums.size).c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_MD5, m_checksums.md5.c_str());
    ::SetDlgItemTextA(m_hWnd, IDC_STATS_SHA1, m_checksums.sha1.c_str());
    return 0;
}

LRESULT CFileStatisticsDialog::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    StopReading();
    // Left unhandled, so the default WM_DESTROY processing also runs.
    handled = false;
    return 0;
}

LRESULT CFileStatisticsDialog::OnClose(WORD, WORD id, HWND, bool&) {
    // The reader is stopped and waited for before the dialog ends.
    StopReading();
    EndDialog(id);
    return 0;
}
