#pragma once
// The install journal's text: the whole plan of an install (the package, the
// two versions, every file and every new folder, the entry marked to run),
// written and flushed before the first file moves, and the commit line
// written once every file is in place. Each move is one rename, so with the
// plan in hand the files themselves tell how far an install got.
//
// Every place is named relative to the program folder the journal lives in;
// where a file is staged and where its old copy goes follow from its name,
// so a journal can name nothing but places of its own folder, and a copied or
// moved folder settles itself. Each new file carries its size and time as
// staged (a rename keeps both, and so does the system's copy of a folder), so
// a settle can tell it from a file the install did not make.
//
// The first format named absolute places and no marks; it is read too, each
// place taken relative to the folder its backup line names. Pure text work,
// so the format can be tabled in tests.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A file as the install put it in place: its size and last-write time (the
// FILETIME's 64 bits).
struct FileMark {
    unsigned long long size = 0;
    unsigned long long time = 0;
    bool operator==(const FileMark&) const = default;
};

struct JournalFile {
    std::string name;     // below the program folder
    bool hadOld = false;  // an old file was there when the plan was made
    FileMark fresh;       // the new file
};

struct InstallPlan {
    std::string package;      // the package file name
    std::string fromVersion;  // "%d.%d.%d" of the installed version
    std::string toVersion;    // and of the package
    std::string backupName;   // this install's folder of old files, below update\backup
    std::string run;          // the entry marked to run, "" for none
    // Folders the install makes, each moved in whole from the staging
    // folder, and the files they hold (never with an old file).
    std::vector<std::string> folders;
    std::vector<JournalFile> inside;
    std::vector<JournalFile> files;  // the files in folders that were there
    bool committed = false;   // every file was in place
    bool marked = true;       // false for the first format: no marks, no inside list
};

// The plan's text, ending in its end line; the commit line comes after it.
std::string FormatJournal(const InstallPlan& plan);
inline constexpr char kJournalCommitLine[] = "committed\n";

enum class JournalRead {
    kWhole,        // the plan (and the commit line, when there)
    kCutOff,       // the writing stopped before the plan's end: no file has moved
    kNotAJournal,  // anything else
};

// Reads a journal back. A place of a first-format journal that does not lie
// in the folder its backup line names is kept absolute, so that the checks
// of the settle refuse it by its name.
JournalRead ParseJournal(std::string_view text, InstallPlan& plan);

}  // namespace vantrel
