#pragma once
// A user tool started as a process that the editor waits for without
// holding its window: the message loop runs on, and the process's end is
// posted to the window. What the frame does once the tool ends (rechecking
// the tool's document) is kept here with the process.
#include <windows.h>

#include <string>

#include "ToolEntry.h"
#include "UniqueHandle.h"

class CDocumentFrame;

class CRunningTool {
public:
    // Takes the process's handle; posts message with serial in wParam to
    // notify when the process ends.
    CRunningTool(HANDLE process, HWND notify, UINT message, unsigned serial);
    // Stops watching (waiting for a notice under way) and closes the handle.
    ~CRunningTool();
    CRunningTool(const CRunningTool&) = delete;
    CRunningTool& operator=(const CRunningTool&) = delete;

    unsigned Serial() const { return m_watch.serial; }
    DWORD ProcessId() const { return ::GetProcessId(m_process.get()); }
    bool HasEnded() const { return ::WaitForSingleObject(m_process.get(), 0) == WAIT_OBJECT_0; }
    DWORD ExitCode() const;
    void Terminate() const;

    ToolEntry tool;
    std::string commandLine;
    // The document the tool works on (none: null), with its window, by
    // which the frame sees whether it is still open when the tool ends.
    CDocumentFrame* document = nullptr;
    HWND documentWindow = nullptr;
    int attempt = 1;

private:
    struct Watch {
        HWND notify;
        UINT message;
        unsigned serial;
    };
    static void CALLBACK OnEnded(void* watch, BOOLEAN timedOut);

    UniqueHandle m_process;
    Watch m_watch;
    HANDLE m_wait = nullptr;
};
