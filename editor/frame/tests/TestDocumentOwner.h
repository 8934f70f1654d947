#pragma once
// A document frame's owner for tests: no main window, toolbar or status
// bar, preferences of its own (every option off until a test sets one) and
// no language files, in place of the main frame.
#include "DocumentFrame.h"

class CTestDocumentOwner : public IDocumentFrameOwner {
public:
    HWND MainWindow() const override { return nullptr; }
    HWND Toolbar() const override { return nullptr; }
    HWND StatusBar() const override { return nullptr; }
    bool IsMenuBarVisible() const override { return true; }
    void UpdateStatusBar() override {}
    void SetStatusMessage(const char*) override {}
    void ShowPane(UINT) override {}
    void AddToRecent(const char*) override {}
    bool HandleEscape() override { return false; }
    void DocumentClosed() override {}
    const EditorPreferences& EditorPrefs() const override { return preferences.editor; }
    bool FullPathTitle() const override { return preferences.window.fullPathTitle; }
    SearchPreferences& SearchPrefs() override { return preferences.search; }
    const ILanguageSource& LanguageSource() const override { return m_languages; }
    std::string LanguageFolder() const override { return {}; }
    std::string FileFilterLines() const override { return {}; }

    Preferences preferences;

private:
    // No property store: the views style as plain text.
    class CNoLanguages : public ILanguageSource {
    public:
        CPropertySets* PropertySets() const override { return nullptr; }
        LanguageDisplaySettings DisplaySettings() const override { return {}; }
    } m_languages;
};
