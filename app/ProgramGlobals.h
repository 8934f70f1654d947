#pragma once
// Makes and frees the process-wide objects of Globals.h; the settings
// (CAppPreferences) are made first, by the caller, and written at the end.
class CAppPreferences;
class ProgramFolders;

// The property store is read from the folders' language folder.
bool InitGlobals(const ProgramFolders& folders);
// The settings' exit writes come last, once the windows are gone.
void FreeGlobals(CAppPreferences& settings);
