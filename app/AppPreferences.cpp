/*
 * Builds the settings object from the folders' ini, makes the pane brushes from its colours, and
 * hands the exit write to the codec.
 */
#include "AppPreferences.h"

#include "PreferencesCodec.h"

// The members start in declaration order: the store uses m_folders once it is moved in, and the
// values read that store.
CAppPreferences::CAppPreferences(ProgramFolders folders)
    : m_folders(std::move(folders)), m_store(m_folders.IniPath()), m_values(ReadPreferences(m_store)) {
    RemakeBrushes();
}

void CAppPreferences::RemakeBrushes() {
    const PaneColours& colours = m_values.colours;
    m_brushes.templateBack.Reset(::CreateSolidBrush(colours.templateBack));
    m_brushes.find1Back.Reset(::CreateSolidBrush(colours.find1Back));
    m_brushes.find2Back.Reset(::CreateSolidBrush(colours.find2Back));
}

Status CAppPreferences::WriteAtExit() { return ::WriteAtExit(m_store, m_values); }
