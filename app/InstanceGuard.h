#pragma once
// The single-instance guard: a named mutex whose existence tells a later
// start that the editor runs, and the registered message through which the
// later start hands over its command line.
#include <windows.h>

#include <string>
#include <vector>

#include "UniqueHandle.h"

// wParam codes of the instance message.
enum InstanceCommand : WPARAM {
    kInstanceActivate = 0,
    kInstanceOpenFiles = 1,
    kInstanceCloseForUpdate = 2,
};

class CInstanceGuard {
public:
    explicit CInstanceGuard(const char* name);
    ~CInstanceGuard() { Close(); }
    CInstanceGuard(const CInstanceGuard&) = delete;
    CInstanceGuard& operator=(const CInstanceGuard&) = delete;

    void Close();
    bool AlreadyRunning() const { return m_alreadyRunning; }
    UINT Message() const { return m_message; }

    // Asks the running editor to come to the front.
    void BroadcastActivate() const;
    static bool MapSharedBlock(char** view, HANDLE* mapping, DWORD size);
    static void UnmapSharedBlock(char* view, HANDLE mapping);
    // What a hand-over could not give to the running editor.
    struct HandOverRest {
        // No editor took them (none answered in time, or the block could
        // not be had): this start opens them itself.
        std::vector<std::string> undelivered;
        // Absolute paths too long for any block.
        std::vector<std::string> unfit;
    };
    // The second instance's side: hands the file arguments (the command
    // line without the program) to the first. Later starts take turns at
    // the one shared block, each holding the writers' mutex from writing it
    // until the running editor has answered, so that none overwrites names
    // not yet read.
    HandOverRest ForwardCommandLine(const std::vector<std::string>& arguments) const;
    // The first instance's side: the paths of the shared block.
    bool ReadForwardedFiles(std::vector<std::string>& files, size_t length) const;

private:
    // Sends to the editor main windows in turn and stops at the first that
    // answers; false when none answered by the deadline (a GetTickCount).
    // A message that was not answered is never sent again: it still waits
    // in the editor's queue, and a second copy would read the block twice.
    bool SendToRunningEditor(WPARAM command, LPARAM length, DWORD deadline) const;

    UniqueHandle m_mutex;
    bool m_alreadyRunning = false;
    UINT m_message = 0;
};

// The window class of the editor's main frame, through which a second
// instance finds the running one.
extern const char kMainFrameClassName[];

// The running program's guard (Application.cpp); null in tests, where the
// main frame then registers no instance message.
extern CInstanceGuard* g_instanceGuard;
