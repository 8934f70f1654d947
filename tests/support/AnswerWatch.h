#pragma once
// Whether a window keeps answering while its thread works: from
// construction until Stop, a thread of its own sends the window WM_NULL over
// and over, each send bounded, as another program asking it would.
#include <windows.h>

#include <atomic>

#include "Threads.h"

class CAnswerWatch {
public:
    CAnswerWatch(HWND window, DWORD boundMs);
    ~CAnswerWatch() { Stop(); }
    CAnswerWatch(const CAnswerWatch&) = delete;
    CAnswerWatch& operator=(const CAnswerWatch&) = delete;

    // Ends the sending, dispatching this thread's messages meanwhile so that
    // a send in flight is answered; true when every send was answered within
    // the bound.
    bool Stop();
    // The longest a send waited for its answer, in milliseconds.
    DWORD LongestWaitMs() const { return m_longest; }

private:
    HWND m_window;
    DWORD m_bound;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_allAnswered{true};
    std::atomic<DWORD> m_longest{0};
    CThread m_thread;
};
