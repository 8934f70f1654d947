#pragma once
// Where language styling, folding, typing aids and searching plug into an
// editor view. A view holds a chain of hooks of one job each and asks them
// in turn; every member has a do-nothing default, so a hook overrides only
// what its job needs and a view works without any.
#include <windows.h>

#include <scintilla/Scintilla.h>

#include "CommandTable.h"

class CEditorView;

class IViewHooks {
public:
    virtual ~IViewHooks() = default;
    // A command the view itself does not carry out, from the hook's command
    // table (CommandTable.h); true when the hook holds it (the hooks after
    // it are not asked).
    virtual bool OnCommand(CEditorView&, WORD /*id*/) { return false; }
    // The command query's answer from the same table; Unhandled when the
    // hook holds no row for the id.
    virtual CommandState StateOfCommand(CEditorView&, WORD /*id*/) { return CommandState::Unhandled; }
    // SCN_CHARADDED; ch is a code point in UTF-8 mode, lead << 8 | trail for
    // a double-byte character. True when the character was this hook's to
    // act on (the hooks after it are not asked).
    virtual bool OnCharAdded(CEditorView&, int /*ch*/) { return false; }

    // The rest go to every hook of the chain.
    // ID_VIEW_HIGHLIGHT: the lexer on or off.
    virtual void SetHighlighting(CEditorView&, bool /*on*/) {}
    // SCN_UPDATEUI, before the status bar: brace highlighting.
    virtual void OnUpdateUI(CEditorView&) {}
    // SCN_MODIFIED with SC_MOD_CHANGEFOLD, told while a line is hidden or a
    // header collapsed (CEditorView::SettleFoldChanges).
    virtual void OnFoldChanged(CEditorView&, const SCNotification&) {}
    // SCN_MARGINCLICK in margin 2.
    virtual void OnFoldMarginClick(CEditorView&, const SCNotification&) {}
};
