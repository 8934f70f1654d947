#pragma once
// The one way a failure travels between layers: a Status (done, or why not)
// and an Expected<T> (a value, or why there is none). The reason is a
// Failure: the system's error code, taken where the platform call that
// failed was made (LastFailure, right after it), and what was being done.
// Nothing here words a message: the layer that shows one words it from the
// failure (SystemText gives the system's own text for the code).
//
// Both are [[nodiscard]], so a result that is dropped is a compiler warning;
// a caller that means to drop one says so with IgnoreFailure.
#include <windows.h>

#include <string>
#include <utility>
#include <variant>

struct Failure {
    // The system's error code; 0 when the failure is not the system's (a
    // format the layer refused, a limit it met), and `what` says why.
    DWORD error = 0;
    // What was being done, or to what (a path, a step), where the layer
    // that failed knows it; may be empty.
    std::string what;
};

// The thread's last error as a Failure. Call it right after the platform
// call that set it, before anything else can set another.
inline Failure LastFailure(std::string what = {}) { return Failure{::GetLastError(), std::move(what)}; }

// The system's text for an error code, in the ANSI code page, without the
// line end it ends with; empty when the system has none.
std::string SystemText(DWORD error);
// The same, asking first the message table of ownTexts (null: the running
// program's own), for a library that keeps texts for its own codes, as the
// network library does.
std::string SystemText(DWORD error, HMODULE ownTexts);

class [[nodiscard]] Status {
public:
    // Done.
    Status() = default;
    // Not done, and why.
    Status(Failure failure) : m_failed(true), m_failure(std::move(failure)) {}

    static Status Done() { return Status(); }

    explicit operator bool() const { return !m_failed; }
    bool Failed() const { return m_failed; }
    // Only meaningful when Failed().
    const Failure& Reason() const { return m_failure; }
    // The system's error code; 0 when done or when the failure is not the system's.
    DWORD Error() const { return m_failed ? m_failure.error : 0; }

private:
    bool m_failed = false;
    Failure m_failure;
};

template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Expected(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return m_state.index() == 0; }
    bool Failed() const { return m_state.index() != 0; }

    // Only when it holds a value.
    T& Value() & { return std::get<0>(m_state); }
    const T& Value() const& { return std::get<0>(m_state); }
    T&& Value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // Only when Failed().
    const Failure& Reason() const { return std::get<1>(m_state); }
    DWORD Error() const { return Failed() ? Reason().error : 0; }

    // The value, or fallback when there is none.
    T ValueOr(T fallback) const& { return *this ? Value() : std::move(fallback); }

    // Done or not, without the value.
    Status AsStatus() const { return *this ? Status() : Status(Reason()); }

private:
    std::variant<T, Failure> m_state;
};

// For the rare caller that has nothing to do with a failure and says so.
inline void IgnoreFailure(const Status&) {}
template <class T>
void IgnoreFailure(const Expected<T>&) {}
