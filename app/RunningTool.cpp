#include "RunningTool.h"

CRunningTool::CRunningTool(HANDLE process, HWND notify, UINT message, unsigned serial)
    : m_process(process), m_watch{notify, message, serial} {
    if (!::RegisterWaitForSingleObject(&m_wait, process, OnEnded, &m_watch, INFINITE,
                                       WT_EXECUTEONLYONCE | WT_EXECUTEINWAITTHREAD)) {
        // No watch: the frame is never told of the end, and waits until
        // the user stops waiting (Esc, or closing the editor).
        m_wait = nullptr;
    }
}

CRunningTool::~CRunningTool() {
    if (m_wait) ::UnregisterWaitEx(m_wait, INVALID_HANDLE_VALUE);
}

void CALLBACK CRunningTool::OnEnded(void* watch, BOOLEAN) {
    const auto* w = static_cast<const Watch*>(watch);
    ::PostMessageA(w->notify, w->message, w->serial, 0);
}

DWORD CRunningTool::ExitCode() const {
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.get(), &code);
    return code;
}

void CRunningTool::Terminate() const { ::TerminateProcess(m_process.get(), 1); }
