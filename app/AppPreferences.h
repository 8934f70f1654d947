#pragma once
// What the program knows of the user's settings, owned here and handed to
// each part as it is made: the program folders, the store over
// tarnwick.ini, the preferences read from it at start (written back at
// exit), and the panes' background brushes of the pane colours.
#include "GdiHandles.h"
#include "Outcome.h"
#include "Preferences.h"
#include "ProgramFolders.h"
#include "SettingsStore.h"

// The template and find-results panes paint their backgrounds with these.
struct PaneBrushes {
    CBrushHandle templateBack;
    CBrushHandle find1Back;
    CBrushHandle find2Back;
};

class CAppPreferences {
public:
    // Reads the preferences from the folders' tarnwick.ini.
    explicit CAppPreferences(ProgramFolders folders);
    CAppPreferences(const CAppPreferences&) = delete;
    CAppPreferences& operator=(const CAppPreferences&) = delete;

    const ProgramFolders& Folders() const { return m_folders; }
    CSettingsStore& Store() { return m_store; }
    const CSettingsStore& Store() const { return m_store; }
    Preferences& Values() { return m_values; }
    const Preferences& Values() const { return m_values; }
    // Their addresses stay while the object lives; the handles change with
    // RemakeBrushes.
    const PaneBrushes& Brushes() const { return m_brushes; }
    // New brushes of the pane colours; the old ones are deleted.
    void RemakeBrushes();
    // What the exit writes (WriteAtExit of the codec).
    Status WriteAtExit();

private:
    ProgramFolders m_folders;
    CSettingsStore m_store;
    Preferences m_values;
    PaneBrushes m_brushes;
};
