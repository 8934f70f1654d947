/*
 * A test harness that makes a real editor view inside a visible parent window. The parent reflects
 * component notifications back to the view. FakeViewHost stands in for the frame and keeps every
 * status text, tab state, toolbar change and line-number prompt the view sends, so tests can check
 * them in order. ViewWindow ties host, parent and view together and gives tests short ways to set
 * text, read it and send messages.
 */
#pragma once
// A real editor view for tests: a parent window that reflects the
// component's notifications back to it, and a host that records what the
// view tells the frame.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include <scintilla/Scintilla.h>

#include "Preferences.h"
#include "EditorView.h"
#include "MessagePump.h"
#include "Window.h"

class FakeViewHost : public IViewHost {
public:
    void UpdateStatusBar(const ViewStatusTexts& texts) override {
        status = texts;
        ++statusUpdates;
    }
    void SetStatusMessage(const char* text) override { message = text ? text : ""; }
    // Each state is appended, so tests can compare the whole order of changes, not just the last
    // one.
    void SetTabState(DocumentTabState state) override { tabStates.push_back(state); }
    void EnableToolbarButton(int id, bool enable) override { enabled.push_back({id, enable}); }
    void CheckToolbarButton(int id, bool check) override { checked.push_back({id, check}); }
    bool IsMenuBarVisible() const override { return menuBarVisible; }
    bool IsToolbarVisible() const override { return toolbarVisible; }
    HWND MenuOwner() const override { return nullptr; }
    // Records how many lines the view offered and returns the answer set by the test. The default
    // -1 is the answer a test gets when it sets none.
    int PromptLineNumber(HWND, int lineCount) override {
        promptedLineCount = lineCount;
        return promptAnswer;
    }

    struct Button {
        int id;
        bool on;
        bool operator==(const Button&) const = default;
    };
    ViewStatusTexts status;
    int statusUpdates = 0;
    std::string message;
    std::vector<int> tabStates;
    std::vector<Button> enabled, checked;
    bool menuBarVisible = true, toolbarVisible = true;
    int promptAnswer = -1, promptedLineCount = 0;
};

class ReflectingParent : public CMsgWindow {
public:
    // Sends notifications from the child component back to that child, where the view handles
    // them.
    TW_BEGIN_MSG_MAP(ReflectingParent)
        TW_REFLECT_NOTIFICATIONS()
    TW_END_MSG_MAP()

protected:
    WindowClassInfo GetWindowClassInfo() const override {
        WindowClassInfo info;
        info.name = "TarnwickViewTestParent";
        return info;
    }
};

class ViewWindow {
public:
    // Every display option off unless the test chooses some.
    explicit ViewWindow(const EditorPreferences& preferences = {}, unsigned ansiCodePage = 936) {
        // A function-local static, so the component's window classes are registered once per
        // process, however many windows the tests create.
        static const bool registered = Scintilla_RegisterClasses(::GetModuleHandleA(nullptr)) != 0;
        (void)registered;
        RECT frame{0, 0, 640, 480};
        parent.Create(nullptr, &frame, "view test", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Members are destroyed in reverse order, so the view goes before the parent and the host.
        // Its reference to host stays valid until it is gone.
        view = std::make_unique<CEditorView>(host, preferences, ansiCodePage);
        RECT client{0, 0, 600, 400};
        view->Create(parent, client);
    }

    void SetText(const std::string& text) const {
        view->Send(SCI_CLEARALL);
        // SCI_ADDTEXT takes the byte count, so the text needs no terminator and may hold any
        // bytes.
        view->Send(SCI_ADDTEXT, text.size(), reinterpret_cast<sptr_t>(text.data()));
    }
    std::string Text() const { return view->Component().GetText(); }
    // Runs a menu command through the view's own WM_COMMAND handling.
    LRESULT Command(WORD id) const { return ::SendMessageA(*view, WM_COMMAND, id, 0); }
    sptr_t Send(unsigned int message, uptr_t w = 0, sptr_t l = 0) const { return view->Send(message, w, l); }

    FakeViewHost host;
    ReflectingParent parent;
    std::unique_ptr<CEditorView> view;
};
