/*
 * Registers the Scintilla window classes once per process, creates a top-level window of that
 * class, attaches the editing component and routes text and messages through it; copying is
 * deleted so one object owns the window.
 */
#pragma once
// A real editing-component window for tests, destroyed with the object.
#include <windows.h>

#include <string>

#include "EditingComponent.h"

class ComponentWindow {
public:
    ComponentWindow() {
        // The function-local static runs registration only on the first construction.
        static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleA(nullptr)) != 0;
        (void)registered;
        m_window = ::CreateWindowExW(0, L"Scintilla", L"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
        component.Attach(m_window);
    }
    ~ComponentWindow() { ::DestroyWindow(m_window); }
    ComponentWindow(const ComponentWindow&) = delete;
    ComponentWindow& operator=(const ComponentWindow&) = delete;

    HWND Window() const { return m_window; }
    std::string Text() const { return component.GetText(); }
    void SetText(const std::string& text) const {
        // Clearing first makes SetText replace the text rather than append to it.
        component.Send(SCI_CLEARALL);
        component.AddText(text.data(), text.size());
    }
    sptr_t Send(unsigned int message, uptr_t w = 0, sptr_t l = 0) const { return component.Send(message, w, l); }

    CEditingComponent component;

private:
    HWND m_window = nullptr;
};
