/*
 * Opens files for reading, telling the user of a failure unless asked to stay quiet, and reads an
 * open handle as a byte source.
 */
#include "OpenForRead.h"

#include "ResourceText.h"
#include "UiSeams.h"
#include "resource.h"

std::string OpenFailureText(const char* format, const char* path, DWORD error) {
    // The format holds two %s: the path, then the system's text.
    return FillText(format, {path, SystemErrorText(error)});
}

Expected<UniqueHandle> OpenForRead(const char* path, HWND owner, bool quiet) {
    // FILE_SHARE_WRITE lets a file still open for writing elsewhere be read.
    UniqueHandle file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return file;
    // The failure is taken right after the open, before loading and showing text could change the
    // thread's last error.
    Failure failure = LastFailure(path);
    if (quiet) return failure;
    const std::string format = LoadText(IDS_OPEN_FILE_FAILED);
    // Without the format text no message is shown, but the failure is still returned.
    if (!format.empty()) ShowMessage(owner, OpenFailureText(format.c_str(), path, failure.error), MB_ICONERROR);
    return failure;
}

Expected<size_t> CFileByteSource::Read(char* buffer, size_t size) {
    DWORD read = 0;
    // A read of 0 bytes is the end of the file, which ReadText's loop stops on.
    if (!::ReadFile(m_file, buffer, static_cast<DWORD>(size), &read, nullptr)) return LastFailure();
    return static_cast<size_t>(read);
}
