#pragma once
// Settings files that are there but cannot be read or parsed. They are
// looked at once at start, before anything reads them for the run: each
// damaged one is told in one message (which file, why, and that defaults
// are used), and those the editor writes back itself (the ini, the session,
// the default layout and the key file) are first moved aside beside
// themselves, so that what they held is not overwritten at exit. A file
// that is absent is a first start, not damage.
#include <functional>
#include <string>
#include <vector>

#include "Outcome.h"
#include "SettingsWriteFailure.h"

enum class SettingsFileKind {
    Ini,         // "tarnwick.ini": text for the profile functions
    Session,     // "session.xml": the session document
    Layout,      // "default.ui": text for the profile functions
    Keymap,      // "keymap.key": count and accelerator entries
    Properties,  // the language folder's properties files: text that defines something
    Api,         // the language folder's api files: lines of text
};

// What is wrong with the file for its kind, in the user's words; "" when it
// reads as its kind or does not exist.
std::string SettingsFileDamage(const std::string& path, SettingsFileKind kind);

// Whether the editor writes files of this kind itself, so that a damaged
// one must be moved aside before it is overwritten.
bool IsWrittenBack(SettingsFileKind kind);

struct DamagedSettingsFile {
    SettingsFileKind kind;
    std::string path;
    std::string reason;
    std::string keptAs;  // where it was moved; "" when left in place
};

// The path a damaged file is moved to: path + ".damaged", or with a number
// after it when that name is taken.
std::string DamagedFileName(const std::string& path);

// Checks the settings files of the program and language folders; moves the
// damaged ones that are written back aside. In the order they are read.
std::vector<DamagedSettingsFile> PutAsideDamagedSettings(const std::string& programFolder,
                                                         const std::string& languageFolder);

// The one message that tells them all; "" for none.
std::string DamagedSettingsMessage(const std::vector<DamagedSettingsFile>& files);

// The damaged files among these that are written back and could not be set
// aside are held from the exit's writes for the rest of the run: what they
// hold stays until the user has dealt with it.
void HoldFromExitWrites(const std::vector<DamagedSettingsFile>& files);

// Runs a write of the settings file at path at exit, and again a few times
// while it fails: editors started from one folder write the same files, and
// close together when the updater asks them to. The last try's failure when
// no try succeeded. A file held from the exit's writes is left alone (done,
// nothing written).
Status WriteSettingsAtExit(const std::string& path, const std::function<Status()>& write);
