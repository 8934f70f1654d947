#pragma once
// The file statistics dialog (532, "文件属性"): the document's path and
// counts as the editor holds them, and for a file on disk its size and
// CRC-32, MD5 and SHA-1 checksums read from the disk. The file is read on
// a worker thread: the dialog shows at once with the reading's progress,
// the windows answer meanwhile, and closing the dialog stops the reading.
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Checksums.h"
#include "Dialog.h"
#include "Threads.h"
#include "resource.h"

class CEditorView;

struct DocumentCounts {
    std::string path;  // "<...>" for an untitled document
    int lines = 0;
    size_t words = 0;
    size_t characters = 0;  // bytes of the text
};

class CFileStatisticsDialog : public CMsgDialog {
public:
    explicit CFileStatisticsDialog(DocumentCounts counts) : m_counts(std::move(counts)) {}
    ~CFileStatisticsDialog() override;

    // The counts of a view with the document's path.
    static DocumentCounts CountsOf(const CEditorView& view, const std::string& path);
    // Modal over owner.
    static INT_PTR Show(HWND owner, const CEditorView& view, const std::string& path);

    TW_BEGIN_MSG_MAP(CFileStatisticsDialog)
        TW_MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        TW_MESSAGE_HANDLER(kProgressMessage, OnProgress)
        TW_MESSAGE_HANDLER(kReadMessage, OnRead)
        TW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        TW_COMMAND_ID_HANDLER(IDOK, OnClose)
        TW_COMMAND_ID_HANDLER(IDCANCEL, OnClose)
    TW_END_MSG_MAP()

private:
    // From the reader: wParam the percentage read; then the reading has ended.
    static constexpr UINT kProgressMessage = WM_APP + 1;
    static constexpr UINT kReadMessage = WM_APP + 2;

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnProgress(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRead(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnClose(WORD, WORD id, HWND, bool&);
    void StartReading();
    // Stops the reader and waits for it (it ends within a block).
    void StopReading();

    DocumentCounts m_counts;
    CThread m_reader;
    std::atomic<bool> m_stop{false};
    // Written by the reader, read once it has ended.
    FileChecksums m_checksums;
    bool m_read = false;
};
