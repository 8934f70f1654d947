#pragma once
// The install journal's text: the whole plan of an install (the package, the
// two versions, every file with where it is staged and where its old copy
// goes, the folders the install makes), written and flushed before the first
// file moves, and the commit line written once every file is in place. Each
// move is one rename, so with the plan in hand the files themselves tell how
// far an install got. Pure text work, so the format can be tabled in tests.
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct JournalFile {
    std::string target;  // in the program folder
    std::string staged;  // the new file before it is put in place
    std::string backup;  // where the old file is moved aside
    bool hadOld = false; // an old file was at target when the plan was made
};

// A folder the install makes, with everything below it: it is unpacked in
// the staging folder as it will stand and moved in whole, one rename.
struct JournalFolder {
    std::string target;
    std::string staged;
};

struct InstallPlan {
    std::string package;      // the package file name
    std::string fromVersion;  // "%d.%d.%d" of the installed version
    std::string toVersion;    // and of the package
    std::string backupRoot;   // this install's folder of old files
    std::vector<JournalFolder> folders;  // new folders, moved in whole
    std::vector<JournalFile> files;      // the files in folders that were there
    bool committed = false;   // every file was in place
};

// The plan's text, ending in its end line; the commit line comes after it.
std::string FormatJournal(const InstallPlan& plan);
inline constexpr char kJournalCommitLine[] = "committed\n";

// Reads a journal back; false when its plan is not whole (the writing was
// cut off, so no file has moved) or the text is not a journal.
bool ParseJournal(std::string_view text, InstallPlan& plan);

}  // namespace vantrel
