#pragma once
// The search commands of an editor view (ID_SEARCH_FIND_NEXT to
// ID_SEARCH_PREV_WORD: find next and previous, of the text or of the word at
// the caret; ID_EDIT_TABS_TO_SPACES and ID_EDIT_SPACES_TO_TABS: leading tabs
// to spaces and back), plugged in as one of the view's hooks.
#include "FindReplace.h"
#include "ViewHooks.h"

class CSearchHooks : public IViewHooks {
public:
    // The finds use and set the search preferences the dialogs share.
    CSearchHooks(CEditorView& view, SearchPreferences& preferences, unsigned ansiCodePage = ::GetACP());

    CViewSearch& Search() { return m_search; }

    // The hooks' command table (FindReplaceCommands.cpp).
    static CommandTable<CSearchHooks> Commands();
    bool OnCommand(CEditorView& view, WORD id) override;
    CommandState StateOfCommand(CEditorView& view, WORD id) override;

private:
    // The finds: flip looks the other way than the preferences for this
    // one find; not found shows IDS_STRING_NOT_FOUND.
    void OnFindNext(WORD id);
    void OnFindWord(WORD id);
    void FindNext(bool flip);
    void FindWord(bool flip);
    void OpenFindDialog() const;
    void TabsToSpaces();
    void SpacesToTabs();

    CViewSearch m_search;
    SearchPreferences& m_preferences;
};
