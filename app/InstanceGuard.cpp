#include "InstanceGuard.h"

#include "ForwardedFileList.h"

const char kMainFrameClassName[] = "CMainFrame";
CInstanceGuard* g_instanceGuard = nullptr;

namespace {

const char kSharedBlockName[] = "Tarnwick_IFM";
// Held by the later start that writes the shared block, until the running
// editor has answered (it copies the block out before it answers).
const char kWriterMutexName[] = "Tarnwick_IFM_Writer";
// How long a later start waits for a running editor that does not answer
// (busy loading a file, stopped in a debugger) before it opens its names
// itself: the editor answers at once whenever its message loop runs, also
// under a modal dialog or a message box.
const DWORD kBusyEditorPatienceMs = 60000;
// How long a later start waits for its turn at the block: the writer before
// it may wait as long as above for its own answer.
const DWORD kWriterTurnPatienceMs = kBusyEditorPatienceMs + 15000;

BOOL CALLBACK CollectEditorWindow(HWND hWnd, LPARAM param) {
    char className[64] = {};
    ::GetClassNameA(hWnd, className, sizeof(className));
    if (lstrcmpA(className, kMainFrameClassName) == 0) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hWnd);
    return TRUE;
}

// This start's turn at writing the shared block, while it lives.
class WriterTurn {
public:
    WriterTurn() : m_mutex(::CreateMutexA(nullptr, FALSE, kWriterMutexName)) {
        // Without the mutex the block is written as it always was.
        if (!m_mutex) return;
        const DWORD wait = ::WaitForSingleObject(m_mutex.get(), kWriterTurnPatienceMs);
        // WAIT_ABANDONED: the writer before ended without giving the turn back.
        m_held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
        m_mayWrite = m_held;
    }
    ~WriterTurn() {
        if (m_held) ::ReleaseMutex(m_mutex.get());
    }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;
    bool MayWrite() const { return m_mayWrite; }

private:
    UniqueHandle m_mutex;
    bool m_held = false;
    bool m_mayWrite = true;
};

DWORD DeadlineAfter(DWORD ms) { return ::GetTickCount() + ms; }

}  // namespace

CInstanceGuard::CInstanceGuard(const char* name) {
    m_mutex.reset(::CreateMutexA(nullptr, FALSE, name));
    m_alreadyRunning = ::GetLastError() == ERROR_ALREADY_EXISTS;
    m_message = ::RegisterWindowMessageA(name);
}

void CInstanceGuard::Close() {
    m_mutex.reset();
}

bool CInstanceGuard::SendToRunningEditor(WPARAM command, LPARAM length, DWORD deadline) const {
    // The running editor lets this process take the foreground.
    ::AllowSetForegroundWindow(ASFW_ANY);
    std::vector<HWND> windows;
    ::EnumWindows(CollectEditorWindow, reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        const LONG left = (LONG)(deadline - ::GetTickCount());
        // The send waits, so the block outlives the receiver's read.
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutA(window, m_message, command, length, SMTO_NORMAL, left > 0 ? (UINT)left : 0,
                                  &answer))
            return true;
        // A window that is still there is silent: the message waits in its
        // queue, and is not sent again. One that is gone: the next.
        if (::IsWindow(window)) return false;
    }
    return false;
}

void CInstanceGuard::BroadcastActivate() const {
    SendToRunningEditor(kInstanceActivate, 0, DeadlineAfter(kBusyEditorPatienceMs));
}

bool CInstanceGuard::MapSharedBlock(char** view, HANDLE* mapping, DWORD size) {
    *view = nullptr;
    *mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, kSharedBlockName);
    if (!*mapping) return false;
    *view = static_cast<char*>(::MapViewOfFile(*mapping, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
    if (!*view) {
        ::CloseHandle(*mapping);
        *mapping = nullptr;
        return false;
    }
    return true;
}

void CInstanceGuard::UnmapSharedBlock(char* view, HANDLE mapping) {
    if (view) ::UnmapViewOfFile(view);
    if (mapping) ::CloseHandle(mapping);
}

CInstanceGuard::HandOverRest CInstanceGuard::ForwardCommandLine(const std::vector<std::string>& arguments) const {
    HandOverRest rest;
    if (arguments.empty()) {
        BroadcastActivate();
        return rest;
    }
    char folder[MAX_PATH + 1] = {};
    DWORD got = ::GetCurrentDirectoryA(sizeof(folder), folder);
    if (got == 0 || got >= sizeof(folder)) folder[0] = '\0';
    std::vector<std::string> pending;
    for (const std::string& argument : arguments) {
        if (IsForwardingSwitch(argument)) continue;
        std::string path = MakeForwardedPath(folder, argument);
        if (path.empty()) continue;
        // The path, its NUL and the list's final NUL must fit one block.
        (path.size() + 2 > kForwardBlockSize ? rest.unfit : pending).push_back(std::move(path));
    }
    // Only switches, or only names no block holds: the editor comes to the
    // front, and nothing is written.
    if (pending.empty()) {
        SendToRunningEditor(kInstanceOpenFiles, 0, DeadlineAfter(kBusyEditorPatienceMs));
        return rest;
    }
    WriterTurn turn;
    char* view = nullptr;
    HANDLE mapping = nullptr;
    if (!turn.MayWrite() || !MapSharedBlock(&view, &mapping, kForwardBlockSize)) {
        // Nothing can be handed over: this start opens the names itself.
        rest.undelivered = std::move(pending);
        return rest;
    }
    // The block holds only a few paths: the rest go in further rounds, each
    // a full block of its own that is answered before the next is written,
    // so a receiver that reads one block per message gets every name. Each
    // path fits a block alone, so each round takes at least one.
    const DWORD deadline = DeadlineAfter(kBusyEditorPatienceMs);
    size_t next = 0;
    do {
        const size_t first = next;
        const size_t length = FillForwardedBlock(pending, next, view, kForwardBlockSize);
        if (!SendToRunningEditor(kInstanceOpenFiles, (LPARAM)length, deadline)) {
            rest.undelivered.assign(pending.begin() + (ptrdiff_t)first, pending.end());
            // The unanswered message may still be read when the editor runs
            // again: it finds an empty list rather than names this start opens.
            view[0] = '\0';
            break;
        }
    } while (next < pending.size());
    UnmapSharedBlock(view, mapping);
    return rest;
}

bool CInstanceGuard::ReadForwardedFiles(std::vector<std::string>& files, size_t length) const {
    // An all-switch hand-over maps nothing.
    if (length == 0) return false;
    char* view = nullptr;
    HANDLE mapping = nullptr;
    if (!MapSharedBlock(&view, &mapping, kForwardBlockSize)) return false;
    std::vector<std::string> paths = ParseForwardedFileList(view, kForwardBlockSize, length);
    UnmapSharedBlock(view, mapping);
    files.insert(files.end(), paths.begin(), paths.end());
    return true;
}
