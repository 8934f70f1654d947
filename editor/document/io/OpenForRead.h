#pragma once
// A checked way to open a file for reading, and the file as a byte source.
#include <windows.h>

#include <string>

#include "ByteStreams.h"
#include "Outcome.h"
#include "UniqueHandle.h"

// Opens path for reading, sharing read and write; the open's failure when
// it cannot. Unless quiet (the session is being restored), a failure also
// shows IDS_OPEN_FILE_FAILED with the path and the system's text for the
// error, owned by owner.
Expected<UniqueHandle> OpenForRead(const char* path, HWND owner, bool quiet);

// IDS_OPEN_FILE_FAILED's format filled in with the path and the system's text for
// error.
std::string OpenFailureText(const char* format, const char* path, DWORD error);

class CFileByteSource : public IByteSource {
public:
    explicit CFileByteSource(HANDLE file) : m_file(file) {}
    Expected<size_t> Read(char* buffer, size_t size) override;

private:
    HANDLE m_file;
};
