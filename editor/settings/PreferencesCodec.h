#pragma once
// The one place that knows how the preferences are stored in tarnwick.ini:
// their sections, keys and mask bits ("EditorMask", "SearchMask"), the
// rules a value is read by, and what each user action writes. Bits no
// option stands for are read into Preferences::other*Bits and written back
// as they were read.
#include <cstdint>

#include "Outcome.h"
#include "Preferences.h"
#include "SettingsStore.h"

// What a start reads. Texts are cut as the dialogs cut them (255 bytes, at
// a character boundary); sizes and columns out of their range read as
// their defaults, the transparency above 100 as 100.
Preferences ReadPreferences(const CSettingsStore& store);

// "EditorMask" and "SearchMask" from the preferences, and back.
uint32_t EncodeEditorMask(const Preferences& preferences);
void DecodeEditorMask(uint32_t mask, Preferences& preferences);
uint32_t EncodeSearchMask(const Preferences& preferences);
void DecodeSearchMask(uint32_t mask, Preferences& preferences);

// What the exit writes: "EditorMask" and the [SEARCH] keys (find text,
// replacement, "SearchMask"), each tried even after one failed; the first
// failure.
Status WriteAtExit(CSettingsStore& store, const Preferences& preferences);

// What each options page stores beside the preferences it sets.
// The colours page: the eight pane colours, the backgrounds first.
Status WritePaneColours(CSettingsStore& store, const PaneColours& colours);
// The editor page: the line and edge colours, the tab and indent sizes, the
// transparency and the edge column.
Status WriteEditorValues(CSettingsStore& store, const EditorPreferences& editor);
// The update page: the interval.
Status WriteUpdateInterval(CSettingsStore& store, const UpdatePreferences& update);
// The update check: the day it ran.
Status WriteLastUpdate(CSettingsStore& store, const UpdatePreferences& update);

// Read where they are used: the length of the recent-file list (12 without
// the key) and whether the status bar shows (shown without the key).
int ReadRecentCount(const CSettingsStore& store);
Status WriteRecentCount(CSettingsStore& store, int count);
bool ReadStatusBarVisible(const CSettingsStore& store);
Status WriteStatusBarVisible(CSettingsStore& store, bool visible);

// The user's texts, each its placeholder ("YourName" ...) when absent; a
// write leaves a key whose text is empty as it was.
UserVariables ReadUserVariables(const CSettingsStore& store);
Status WriteUserVariables(CSettingsStore& store, const UserVariables& variables);
