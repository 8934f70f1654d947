/*
 * Builds editor views whose highlighting settings come from a property store loaded out of a
 * temporary language folder. TestLanguageSource owns that store and the display settings it
 * reports to the view. StyledView attaches a source to a ViewWindow and adds helpers that read
 * styles, fonts, properties and fold state back through component messages.
 */
#pragma once
// A real editor view styled from a property store read out of a
// "root.properties" text, with settings the test chooses.
#include <memory>
#include <string>

#include <SciLexer.h>

#include "LanguageSource.h"
#include "PropertySets.h"
#include "TempFolder.h"
#include "ViewFixture.h"

// The view reads its property sets and display settings through this source. Tests change display
// or reload the sets before the view looks at them.
class TestLanguageSource : public ILanguageSource {
public:
    // The sets exist from construction, so PropertySets never returns null even before any Load.
    TestLanguageSource() : sets(std::make_unique<CPropertySets>()) {}
    CPropertySets* PropertySets() const override { return sets.get(); }
    LanguageDisplaySettings DisplaySettings() const override { return display; }

    // The root file of a fresh language folder.
    void Load(const std::string& rootText) {
        // Each call overwrites the one root file of the same temporary folder and reloads the
        // whole folder.
        folder.Write("root.properties", rootText);
        sets->Load(folder.Path());
    }
    // Reads an existing language folder instead of the temporary one.
    void LoadFolder(const std::string& path) { sets->Load(path); }

    TempFolder folder;
    std::unique_ptr<CPropertySets> sets;
    LanguageDisplaySettings display;
};

class StyledView {
public:
    // Syntax highlighting on, every other display option off.
    explicit StyledView(const EditorPreferences& preferences = Highlighting()) : w(preferences) {
        // source is declared before w, so it is built before the view and destroyed after it. The
        // pointer the view keeps stays valid for the view's whole life.
        w.view->SetLanguageSource(&source);
    }
    CEditorView& View() const { return *w.view; }
    sptr_t Send(unsigned int message, uptr_t wp = 0, sptr_t lp = 0) const { return w.Send(message, wp, lp); }
    void SetText(const std::string& text) const {
        w.SetText(text);
        // Styles the whole document at once (0 to -1), so StyleAt can read styles right after
        // SetText.
        Send(SCI_COLOURISE, 0, -1);
    }
    int StyleAt(int position) const { return static_cast<int>(Send(SCI_GETSTYLEAT, static_cast<uptr_t>(position))); }
    COLORREF Fore(int style) const { return static_cast<COLORREF>(Send(SCI_STYLEGETFORE, static_cast<uptr_t>(style))); }
    COLORREF Back(int style) const { return static_cast<COLORREF>(Send(SCI_STYLEGETBACK, static_cast<uptr_t>(style))); }
    std::string Font(int style) const {
        char face[128] = {};
        // The face name is copied into a 128-byte buffer that starts zeroed.
        Send(SCI_STYLEGETFONT, static_cast<uptr_t>(style), reinterpret_cast<sptr_t>(face));
        return face;
    }
    std::string Property(const char* key) const {
        // Asked with no buffer, SCI_GETPROPERTY returns the value's length. The second call fills
        // a string of that size.
        std::string value(static_cast<size_t>(Send(SCI_GETPROPERTY, reinterpret_cast<uptr_t>(key), 0)), '\0');
        Send(SCI_GETPROPERTY, reinterpret_cast<uptr_t>(key), reinterpret_cast<sptr_t>(value.data()));
        return value;
    }
    bool Visible(int line) const { return Send(SCI_GETLINEVISIBLE, static_cast<uptr_t>(line)) != 0; }
    bool Expanded(int line) const { return Send(SCI_GETFOLDEXPANDED, static_cast<uptr_t>(line)) != 0; }
    bool IsHeader(int line) const {
        return (Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line)) & SC_FOLDLEVELHEADERFLAG) != 0;
    }
    // A click in the fold margin beside line, with SCMOD_ modifiers.
    void ClickFoldMargin(int line, int modifiers) const {
        // Builds the notification a fold-margin click sends, at the start of the line, and hands
        // it straight to the view's OnNotify with no real mouse input.
        SCNotification n{};
        n.nmhdr.hwndFrom = View().Window();
        n.nmhdr.code = SCN_MARGINCLICK;
        n.margin = kFoldMargin;
        n.modifiers = modifiers;
        n.position = Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line));
        View().OnNotify(reinterpret_cast<const NMHDR*>(&n));
    }

    static EditorPreferences Highlighting() {
        EditorPreferences preferences;
        preferences.syntaxHighlight = true;
        return preferences;
    }

    TestLanguageSource source;
    ViewWindow w;
};
