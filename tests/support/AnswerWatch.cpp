/*
 * A worker thread sends WM_NULL to the window in a loop, each send bounded, until Stop. It records
 * whether any send failed or timed out, and the longest wait. Stop sets the flag, pumps messages
 * until the thread ends, joins it and reports.
 */
#include "AnswerWatch.h"

#include "MessagePump.h"

CAnswerWatch::CAnswerWatch(HWND window, DWORD boundMs) : m_window(window), m_bound(boundMs) {
    m_thread.Start([this] {
        while (!m_stop) {
            const DWORD start = ::GetTickCount();
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutA(m_window, WM_NULL, 0, 0, SMTO_NORMAL, m_bound, &result))
                m_allAnswered = false;
            const DWORD waited = ::GetTickCount() - start;
            if (waited > m_longest) m_longest = waited;
            ::Sleep(5);
        }
    });
}

bool CAnswerWatch::Stop() {
    m_stop = true;
    PumpMessagesUntil([this] { return m_thread.Ended(); }, INFINITE);
    m_thread.Join();
    return m_allAnswered;
}
