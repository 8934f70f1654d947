#include "ProgramProcess.h"

#include <cstdio>

#include "WideText.h"

namespace {

struct FindState {
    DWORD processId;
    HWND found;
    const char* className;
    int count = 0;
};

BOOL CALLBACK FindProcessWindow(HWND hWnd, LPARAM param) {
    auto* state = reinterpret_cast<FindState*>(param);
    char className[64] = {};
    ::GetClassNameA(hWnd, className, sizeof(className));
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == state->processId && lstrcmpA(className, state->className) == 0 && ::IsWindowVisible(hWnd)) {
        state->found = hWnd;
        ++state->count;
    }
    return TRUE;
}

}  // namespace

ProgramProcess::~ProgramProcess() {
    if (!m_info.hProcess) return;
    if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, 5000);
    }
    ::CloseHandle(m_info.hProcess);
    ::CloseHandle(m_info.hThread);
}

bool ProgramProcess::Start(const std::string& exe, const std::string& arguments, const std::string& folder) {
    return Start(exe, ToWide(arguments), folder);
}

bool ProgramProcess::Start(const std::string& exe, const std::wstring& arguments, const std::string& folder) {
    // A copied program needs the library it imports beside it.
    std::string programFolder = exe.substr(0, exe.find_last_of('\\'));
    if (programFolder != BuildFolder()) {
        ::CopyFileA((BuildFolder() + "\\dovari.dll").c_str(), (programFolder + "\\dovari.dll").c_str(), TRUE);
    }
    // Wine under heavy load now and then fails a new process while it loads
    // its DLLs (ERROR_DLL_INIT_FAILED), before any of the program's code has
    // run: as the programs' own starts do, a start tries again then.
    constexpr int kStartAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        std::wstring commandLine = L"\"" + ToWide(exe) + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{sizeof(startup)};
        if (::CreateProcessW(ToWide(exe).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             ToWide(folder).c_str(), &startup, &m_info))
            return true;
        const DWORD error = ::GetLastError();
        if (attempt == kStartAttempts || error != ERROR_DLL_INIT_FAILED) {
            // The test that asked says only that it could not start.
            std::fprintf(stderr, "could not start %s: system error %lu\n", exe.c_str(), error);
            return false;
        }
    }
}

long ProgramProcess::WaitForExit(DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed > timeoutMs) return -1;
        DWORD wait = ::MsgWaitForMultipleObjects(1, &m_info.hProcess, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
        if (wait == WAIT_OBJECT_0) break;
        PumpMessagesFor(0);
    }
    DWORD code = 0;
    ::GetExitCodeProcess(m_info.hProcess, &code);
    return (long)code;
}

HWND ProgramProcess::WaitForMainWindow(DWORD timeoutMs, const char* className) const {
    FindState state{m_info.dwProcessId, nullptr, className};
    // A process that has ended shows none any more.
    WaitUntil([&] {
        ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&state));
        return state.found != nullptr || ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0;
    }, timeoutMs);
    return state.found;
}

std::string ProgramProcess::DismissMessageBox(DWORD timeoutMs, int button) const {
    return ToAnsi(DismissMessageBoxWide(timeoutMs, button));
}

std::wstring ProgramProcess::DismissMessageBoxWide(DWORD timeoutMs, int button) const {
    // A message box is a "#32770" dialog whose text is its static 0xFFFF.
    FindState state{m_info.dwProcessId, nullptr, "#32770"};
    // A process that has ended shows none any more.
    WaitUntil([&] {
        ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&state));
        return state.found != nullptr || ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0;
    }, timeoutMs);
    if (!state.found) return std::wstring();
    wchar_t text[4096] = {};
    ::GetDlgItemTextW(state.found, 0xFFFF, text, 4096);
    ::PostMessageA(state.found, WM_COMMAND, button, 0);
    // Gone before the next look, which would otherwise find it again,
    // closing, and read no text from it.
    const HWND box = state.found;
    WaitUntil([box] { return !::IsWindow(box) || !::IsWindowVisible(box); }, timeoutMs);
    return text;
}

int ProgramProcess::CountMessageBoxes() const {
    FindState state{m_info.dwProcessId, nullptr, "#32770"};
    ::EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&state));
    return state.count;
}

std::vector<std::string> DocumentTitles(HWND mainFrame) {
    std::vector<std::string> titles;
    HWND client = ::FindWindowExA(mainFrame, nullptr, "MDIClient", nullptr);
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char title[MAX_PATH] = {};
        ::GetWindowTextA(child, title, sizeof(title));
        titles.emplace_back(title);
    }
    return titles;
}

std::string BuildFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof(path));
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}
