#pragma once
// The one way this program runs code on threads of its own: a Win32 thread
// owned by CThread, and slim reader/writer locks (SlimMutex, held by
// SlimLock) with the platform's condition variables for what threads share.
//
// Why not the standard library's: with MinGW's posix threads, a contended
// std::mutex or condition_variable waits on a kernel event, and under Wine
// every wait on one is a round trip to the Wine server; an SRW lock and its
// condition variables wait inside the process. A std::thread gives no
// handle to wait on beside messages (MsgWaitForMultipleObjects) or with a
// bound, and reports a failed start by throwing.
#include <windows.h>

#include <functional>
#include <memory>
#include <new>
#include <utility>

// A thread started with a body and owned for one scope. The owner waits for
// its end when it goes, as a joining thread does; a worker that may stall in
// a call nothing can interrupt (a network read) is let go with Leave() and
// runs to its own end or the process's.
class CThread {
public:
    CThread() = default;
    ~CThread() { Join(); }
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    CThread(CThread&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CThread& operator=(CThread&& other) noexcept {
        if (this != &other) {
            Join();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }

    // Starts body on a new thread (after waiting for any this owner held).
    // ERROR_SUCCESS (0) when it started, else the system's reason. A code,
    // not a Status: handles sit below support, whose callers wrap it
    // (`if (const DWORD error = thread.Start(...)) return Failure{error};`).
    DWORD Start(std::function<void()> body) {
        Join();
        auto* owned = new (std::nothrow) std::function<void()>(std::move(body));
        if (!owned) return ERROR_NOT_ENOUGH_MEMORY;
        m_handle = ::CreateThread(nullptr, 0, Run, owned, 0, nullptr);
        if (m_handle) return ERROR_SUCCESS;
        const DWORD error = ::GetLastError();
        delete owned;
        return error ? error : ERROR_NOT_ENOUGH_MEMORY;
    }

    bool Started() const { return m_handle != nullptr; }
    // The thread's handle, signalled when it ends; null when none is owned.
    HANDLE Handle() const { return m_handle; }
    // Whether the thread has ended (or none is owned), waiting up to waitMs.
    bool Ended(DWORD waitMs = 0) const {
        return !m_handle || ::WaitForSingleObject(m_handle, waitMs) == WAIT_OBJECT_0;
    }
    // Waits for the thread's end and lets the handle go.
    void Join() {
        if (!m_handle) return;
        ::WaitForSingleObject(m_handle, INFINITE);
        ::CloseHandle(std::exchange(m_handle, nullptr));
    }
    // Lets the thread go without waiting: whatever it uses must outlive it.
    void Leave() {
        if (m_handle) ::CloseHandle(std::exchange(m_handle, nullptr));
    }

private:
    static DWORD WINAPI Run(void* parameter) {
        const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
        (*body)();
        return 0;
    }

    HANDLE m_handle = nullptr;
};

// A slim reader/writer lock used as a plain mutex.
class SlimMutex {
public:
    SlimMutex() = default;
    SlimMutex(const SlimMutex&) = delete;
    SlimMutex& operator=(const SlimMutex&) = delete;
    SRWLOCK& Native() { return m_lock; }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
};

// A SlimMutex held exclusively for one scope, or until Unlock().
class SlimLock {
public:
    explicit SlimLock(SlimMutex& mutex) : m_lock(mutex.Native()) { ::AcquireSRWLockExclusive(&m_lock); }
    ~SlimLock() { Unlock(); }
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    // Waits until woken or for ms; the lock is held again on return.
    void Wait(CONDITION_VARIABLE& changed, DWORD ms = INFINITE) {
        ::SleepConditionVariableSRW(&changed, &m_lock, ms, 0);
    }
    void Unlock() {
        if (m_held) ::ReleaseSRWLockExclusive(&m_lock);
        m_held = false;
    }

private:
    SRWLOCK& m_lock;
    bool m_held = true;
};
