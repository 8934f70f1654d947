// GetProcessMemoryInfo from kernel32, without psapi.
#define PSAPI_VERSION 2
#include "RemoteEditor.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

#include <scintilla/Scintilla.h>

namespace {

bool HasClass(HWND window, const char* className) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof(name));
    return lstrcmpiA(name, className) == 0;
}

// The visible top-level windows of a process.
std::vector<HWND> TopLevelWindows(DWORD processId) {
    // EnumWindows takes a plain function pointer, so the callback is a lambda without captures,
    // and the process id and the list it fills reach it through this struct, passed as the LPARAM.
    struct State {
        DWORD processId;
        std::vector<HWND> windows;
    } state{processId, {}};
    ::EnumWindows([](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<State*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        // Hidden windows of the process are left out; returning TRUE keeps the enumeration going
        // over every top-level window.
        if (owner == s->processId && ::IsWindowVisible(window)) s->windows.push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&state));
    return state.windows;
}

// Depth first in z-order, returning the first visible match; the children of a hidden window are
// still searched, since the recursion does not check the child's visibility.
template <typename Match>
HWND FindBelow(HWND parent, const Match& match) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child) && match(child)) return child;
        if (HWND found = FindBelow(child, match)) return found;
    }
    return nullptr;
}

// -1 when there is no component or no answer within timeoutMs, so a real answer of -1 cannot be
// told from a failure; lParam is always 0.
LONG_PTR AskOf(HWND component, UINT message, DWORD timeoutMs, WPARAM argument = 0) {
    DWORD_PTR answer = 0;
    if (!component || !::SendMessageTimeoutA(component, message, argument, 0, SMTO_NORMAL, timeoutMs, &answer))
        return -1;
    return static_cast<LONG_PTR>(answer);
}

// A message box or a question: a dialog box with no field to fill in (the
// find and replace dialogs have combo boxes, and are left alone).
bool IsQuestion(HWND box) {
    // "#32770" is the class of standard dialog boxes, message boxes included.
    if (!HasClass(box, "#32770")) return false;
    return !FindBelow(box, [](HWND child) { return HasClass(child, "Edit") || HasClass(child, "ComboBox"); });
}

// An answer within this is the window thread waiting for work, not busy.
constexpr DWORD kPromptAnswerMs = 20;

// Whether a process has started another that still runs.
bool HasChildProcess(DWORD processId) {
    // Takes a snapshot of every process and looks for one whose parent id is this process's id.
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = ::Process32First(snapshot, &entry); more && !found; more = ::Process32Next(snapshot, &entry))
        found = entry.th32ParentProcessID == processId;
    ::CloseHandle(snapshot);
    return found;
}

}  // namespace

// Only the pointers are kept, so both class name strings must outlive the editor.
RemoteEditor::RemoteEditor(const char* frameClass, const char* componentClass)
    : m_frameClass(frameClass), m_componentClass(componentClass) {}

RemoteEditor::~RemoteEditor() { Close(); }

// No switches, and -1 means the component must hold the file's size in bytes.
bool RemoteEditor::Open(const std::string& exe, const std::string& folder, const std::string& file) {
    return Open(exe, folder, "", file, -1);
}

bool RemoteEditor::Start(const std::string& exe, const std::string& folder, const std::string& arguments) {
    // Set before the frame is found, so Close still ends a program whose window never shows.
    if (!m_program.Start(exe, arguments, folder)) return false;
    m_running = true;
    // Tighter than the test support's wait, which looks every 50 ms.
    const DWORD until = ::GetTickCount() + 30000;
    // Gives up after 30 seconds; when several visible top-level windows have the frame class, the
    // last one enumerated is kept.
    while (!m_frame && ::GetTickCount() < until) {
        for (HWND top : TopLevelWindows(ProcessId()))
            if (HasClass(top, m_frameClass)) m_frame = top;
        if (!m_frame) ::Sleep(1);
    }
    return m_frame != nullptr;
}

bool RemoteEditor::Open(const std::string& exe, const std::string& folder, const std::string& switches,
                        const std::string& file, LONG_PTR length) {
    // Read before the start, and 0 when the file cannot be read, which then waits for an empty
    // component.
    const ULONGLONG size = length < 0 ? FileSize(file) : static_cast<ULONGLONG>(length);
    // The file is quoted so that a path with spaces stays one argument.
    if (!Start(exe, folder, (switches.empty() ? "" : switches + " ") + "\"" + file + "\"")) return false;
    return WaitForText(static_cast<LONG_PTR>(size));
}

bool RemoteEditor::WaitForText(LONG_PTR length, DWORD timeoutMs) {
    // Either program may have more than one component (the peer has an output
    // pane, ours one for each document): the one that holds the text is the
    // one wanted. A busy window thread holds each question until it is free,
    // so the loop needs no pause then.
    const DWORD until = ::GetTickCount() + timeoutMs;
    while (::GetTickCount() < until) {
        if (Answers()) {
            // Each candidate is asked for its length with its own 60-second wait, so a busy thread
            // delays the search rather than failing it.
            m_component = FindBelow(m_frame, [&](HWND child) {
                return HasClass(child, m_componentClass) && AskOf(child, SCI_GETLENGTH, 60000) == length;
            });
            if (m_component) return true;
        }
        ::Sleep(1);
    }
    return false;
}

bool RemoteEditor::ShowLastLine(DWORD timeoutMs) const {
    // SCI_DOCUMENTEND moves the caret; -1 here means the component did not answer.
    if (Ask(SCI_DOCUMENTEND, timeoutMs) < 0) return false;
    return WaitUntilPainted([&] {
        const LONG_PTR lines = Ask(SCI_GETLINECOUNT, timeoutMs);
        const LONG_PTR below = Ask(SCI_GETFIRSTVISIBLELINE, timeoutMs) + Ask(SCI_LINESONSCREEN, timeoutMs);
        return lines > 0 && AskWith(SCI_DOCLINEFROMVISIBLE, below, timeoutMs) >= lines - 1;
    }, timeoutMs);
}

bool RemoteEditor::WaitUntilPainted(const std::function<bool()>& done, DWORD timeoutMs) const {
    const DWORD until = ::GetTickCount() + timeoutMs;
    while (::GetTickCount() < until) {
        // The condition is asked first, then the update region, then a round trip to the window
        // thread.
        if (done() && !::GetUpdateRect(m_component, nullptr, FALSE) && Answers(timeoutMs)) return true;
        ::Sleep(1);
    }
    return false;
}

bool RemoteEditor::WaitUntilIdle(DWORD quietMs, DWORD timeoutMs) const {
    const DWORD until = ::GetTickCount() + timeoutMs;
    // Reset whenever an answer took longer than kPromptAnswerMs or a child process runs; with the
    // default 500 ms and a 10 ms pause, about 50 prompt answers in a row are needed.
    DWORD quietSince = ::GetTickCount();
    while (::GetTickCount() < until) {
        const DWORD asked = ::GetTickCount();
        // The time is taken around Answers alone, so a thread that answered late counts as busy
        // even though it answered.
        const bool prompt = Answers(timeoutMs) && ::GetTickCount() - asked <= kPromptAnswerMs;
        if (!prompt || HasChildProcess(ProcessId()))
            quietSince = ::GetTickCount();
        else if (::GetTickCount() - quietSince >= quietMs)
            return true;
        ::Sleep(10);
    }
    return false;
}

size_t RemoteEditor::PeakMemory() const {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ProcessId());
    // 0 when the process cannot be opened or the query fails.
    if (!process) return 0;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    const size_t peak = ::GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PeakWorkingSetSize : 0;
    ::CloseHandle(process);
    return peak;
}

LONG_PTR RemoteEditor::Ask(UINT message, DWORD timeoutMs) const { return AskOf(m_component, message, timeoutMs); }

LONG_PTR RemoteEditor::AskWith(UINT message, WPARAM argument, DWORD timeoutMs) const {
    return AskOf(m_component, message, timeoutMs, argument);
}

LONG_PTR RemoteEditor::AskFrame(UINT message, DWORD timeoutMs) const { return AskOf(m_frame, message, timeoutMs); }

// -1 when the component does not answer in time.
LONG_PTR RemoteEditor::Length(DWORD timeoutMs) const { return Ask(SCI_GETLENGTH, timeoutMs); }

bool RemoteEditor::Answers(DWORD timeoutMs) const {
    DWORD_PTR answer = 0;
    // WM_NULL does nothing, so a sent one returns only once the frame's thread handles sent
    // messages; false with no frame yet.
    return m_frame && ::SendMessageTimeoutA(m_frame, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

bool RemoteEditor::Painted(DWORD timeoutMs) const {
    const DWORD until = ::GetTickCount() + timeoutMs;
    while (::GetTickCount() < until) {
        // WaitUntilPainted without a condition of its own.
        if (!::GetUpdateRect(m_component, nullptr, FALSE) && Answers(timeoutMs)) return true;
        ::Sleep(1);
    }
    return false;
}

bool RemoteEditor::Idle(DWORD timeoutMs) const {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, ProcessId());
    if (!process) return false;
    // WaitForInputIdle returns 0 once the process waits for input; a timeout or failure gives
    // false.
    const bool idle = ::WaitForInputIdle(process, timeoutMs) == 0;
    ::CloseHandle(process);
    return idle;
}

// Posted, so it returns at once; the high word and lParam are 0, as for a menu command.
void RemoteEditor::Command(UINT id) const { ::PostMessageA(m_frame, WM_COMMAND, id, 0); }

HWND RemoteEditor::FindControl(int id, const char* className) const {
    for (HWND top : TopLevelWindows(ProcessId())) {
        // The first visible window with that id and class, searched below each visible top-level
        // window in enumeration order.
        const auto match = [&](HWND window) { return ::GetDlgCtrlID(window) == id && HasClass(window, className); };
        if (HWND found = FindBelow(top, match)) return found;
    }
    return nullptr;
}

int RemoteEditor::AnswerQuestions(HWND keep) const {
    int answered = 0;
    for (HWND box : TopLevelWindows(ProcessId())) {
        if (box == keep || !IsQuestion(box)) continue;
        int answer = IDCANCEL;
        // No is preferred over OK, and Cancel is used when neither button exists.
        for (int id : {IDNO, IDOK}) {
            if (::GetDlgItem(box, id)) {
                answer = id;
                break;
            }
        }
        // Posted: a box ends its own modal loop, which must not hold ours.
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(box, answer)));
        // Counted once the answer is posted, whether or not the box has closed yet.
        ++answered;
    }
    return answered;
}

bool RemoteEditor::Close(DWORD timeoutMs) {
    if (!m_running) return true;
    // Questions such as "save changes?" are answered in the loop below.
    if (m_frame) ::PostMessageA(m_frame, WM_CLOSE, 0, 0);
    const DWORD start = ::GetTickCount();
    // Unsigned subtraction keeps the elapsed time right across a tick count wrap.
    while (::GetTickCount() - start < timeoutMs) {
        // Any result but -1 is taken as the program having ended.
        if (m_program.WaitForExit(100) != -1) {
            m_running = false;
            return true;
        }
        AnswerQuestions();
    }
    return false;  // ProgramProcess ends it
}

bool SetRemoteText(HWND control, const std::string& text) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 10000,
                               &result))
        return false;
    // The read-back holds at most 511 characters, so longer text never compares equal.
    char back[512] = {};
    ::SendMessageTimeoutA(control, WM_GETTEXT, sizeof(back), reinterpret_cast<LPARAM>(back), SMTO_NORMAL, 10000,
                          &result);
    return text == back;
}

bool CheckRemoteBox(HWND box) {
    DWORD_PTR state = 0;
    if (!box || !::SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 10000, &state)) return false;
    // BM_CLICK only when not already checked, so a checked box is not toggled off; a box that does
    // not answer within 10 s gives false.
    if (state != BST_CHECKED) ::SendMessageTimeoutA(box, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &state);
    return ::SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 10000, &state) && state == BST_CHECKED;
}

ULONGLONG FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // The high and low halves joined: high 1 and low 0 give 4294967296 bytes.
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // For example, 50,000 counts at a frequency of 10,000,000 per second are 5 ms.
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The values must not be empty; for {1, 2, 3, 4} the index is 2, so 3 is returned.
    return values[values.size() / 2];
}

std::string ReadAll(const std::string& path) {
    std::string text;
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return text;
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file, &size);
    text.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // ReadFile takes a DWORD count, so the file is read in pieces of at most 16 MiB (1 << 24
    // bytes), stopping on a failed or empty read.
    for (size_t at = 0; at < text.size(); at += read)
        if (!::ReadFile(file, &text[at], static_cast<DWORD>(std::min<size_t>(text.size() - at, 1 << 24)), &read,
                        nullptr) || read == 0)
            break;
    ::CloseHandle(file);
    return text;
}
