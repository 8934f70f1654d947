/*
 * Runs a thread's message loop. Run waits for messages and offers each one to the registered
 * filters, newest first. It dispatches whatever no filter consumes, and it runs the idle handlers
 * whenever the queue empties after real activity. Filters and idle handlers are held as raw
 * pointers that the loop does not own. g_module maps thread ids to loops under a lock, so any
 * thread can look up the loop of a given thread.
 */
#include "MessageLoop.h"

#include <algorithm>

CAppModule g_module;

void CMessageLoop::AddMessageFilter(IMessageLoopFilter* filter) { m_filters.push_back(filter); }

void CMessageLoop::RemoveMessageFilter(IMessageLoopFilter* filter) {
    // Erases every occurrence, so a pointer added twice is removed completely; removing a pointer
    // that was never added does nothing.
    m_filters.erase(std::remove(m_filters.begin(), m_filters.end(), filter), m_filters.end());
}

void CMessageLoop::AddIdleHandler(IIdleHandler* handler) { m_idleHandlers.push_back(handler); }

void CMessageLoop::RemoveIdleHandler(IIdleHandler* handler) {
    m_idleHandlers.erase(std::remove(m_idleHandlers.begin(), m_idleHandlers.end(), handler),
                         m_idleHandlers.end());
}

BOOL CMessageLoop::PreTranslateMessage(MSG* msg) {
    // A filter may remove itself or others while it runs: walk a copy, and
    // skip those no longer registered.
    std::vector<IMessageLoopFilter*> filters = m_filters;
    // Walking in reverse lets the most recently added filter see the message first.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
        if (std::find(m_filters.begin(), m_filters.end(), *it) == m_filters.end()) continue;
        if ((*it)->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

BOOL CMessageLoop::OnIdle(int) {
    std::vector<IIdleHandler*> handlers = m_idleHandlers;
    for (IIdleHandler* handler : handlers) {
        if (std::find(m_idleHandlers.begin(), m_idleHandlers.end(), handler) == m_idleHandlers.end()) continue;
        handler->OnIdle();
    }
    // Always false, so one pass over the handlers ends the idle phase whatever they return, and
    // the count argument is not used.
    return FALSE;
}

bool CMessageLoop::IsIdleMessage(const MSG& msg) {
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case 0x0118:  // the system's caret-blink timer
        return false;
    default:
        return true;
    }
}

int CMessageLoop::Run() {
    MSG msg{};
    bool idlePhase = true;
    int idleCount = 0;
    for (;;) {
        // PM_NOREMOVE only peeks. Idle work repeats while the queue is empty and stops once a
        // message is waiting or OnIdle returns false; GetMessageA then blocks until the next
        // message.
        while (idlePhase && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idlePhase = false;
        }
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) continue;
        if (!got) break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // Only a message that counts as real activity re-arms the idle phase, so mouse moves and
        // paints do not run the idle handlers again.
        if (IsIdleMessage(msg)) {
            idlePhase = true;
            idleCount = 0;
        }
    }
    // After WM_QUIT, msg still holds that message, so its wParam becomes the exit code.
    return (int)msg.wParam;
}

void CAppModule::Term() {
    SlimLock guard(m_lock);
    m_loops.clear();
}

bool CAppModule::AddMessageLoop(CMessageLoop* loop) {
    SlimLock guard(m_lock);
    // emplace leaves an existing entry alone, so a second loop on the same thread gets false and
    // the first loop stays registered.
    return m_loops.emplace(::GetCurrentThreadId(), loop).second;
}

void CAppModule::RemoveMessageLoop() {
    SlimLock guard(m_lock);
    m_loops.erase(::GetCurrentThreadId());
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) {
    SlimLock guard(m_lock);
    auto it = m_loops.find(threadId);
    return it == m_loops.end() ? nullptr : it->second;
}
