#pragma once
// Putting a staged package in place as one step that completes or is undone,
// across a kill or a power cut: the whole plan goes into the install journal
// in update\ (flushed) before the first file moves, old files are moved aside
// and new ones moved in, and the journal's commit line (flushed) marks the
// point after which the install is finished rather than undone. Any later
// start finds a journal left behind and settles it before anything else.
#include <string>
#include <vector>

#include "CabinetExtract.h"

namespace vantrel {

struct InstallResult {
    bool ok = false;
    bool restored = true;    // after a failure: every old file is back
    std::string failedFile;  // the file that could not be moved
    unsigned error = 0;
};

// What the journal says of the package besides its files.
struct InstallLabels {
    std::string package, fromVersion, toVersion;
};

// Puts the staged files in place, each old file moved aside first; on a
// failure every old file goes back. Old files that stay in use (a running
// program) are listed to be deleted at the next start. The staging folder is
// gone afterwards either way. holdAt, for the tests that end the updater
// part way, names a point where the install stops for good: "step:N" after
// N moves, "committed" after the commit line; it signals kTestHeldEvent.
// The event a held install signals, when a test made it.
inline constexpr char kTestHeldEvent[] = "VantrelTestHeld";
InstallResult InstallStagedPackage(const PackageStage& stage, const std::string& folder, const InstallLabels& labels,
                                   const std::string& holdAt = "");

enum class RecoveryOutcome {
    kNothing,        // no journal, or one whose plan was never whole (no file moved)
    kBusy,           // another updater is installing right now
    kRolledBack,     // the old version is whole again
    kCompleted,      // the install had committed and is now finished
    kRestoreFailed,  // an old file could not be put back; the journal stays
};

struct Recovery {
    RecoveryOutcome outcome = RecoveryOutcome::kNothing;
    std::string version;     // the version the folder now holds
    std::string failedFile;  // kRestoreFailed: the file not put back
    unsigned error = 0;      // and the system's reason
    std::string backupRoot;  // and where the old files are
};

// Finishes or undoes an install that a killed updater left in the folder.
Recovery RecoverUnfinishedInstall(const std::string& folder);

// The journal's path in the program folder.
std::string JournalPath(const std::string& folder);

// Removes what an unfinished run left in the staging folder.
void DiscardStaging(const std::string& folder);

// Removes downloaded packages an earlier run left in update\ (files that
// are not the updater's own lists); a download still being written by
// another updater is held open and stays.
void DiscardDownloads(const std::string& folder);

std::string SetAsideListPath(const std::string& folder);
// Deletes the files an earlier run listed, but only those inside its own
// backup folder; what is still held stays listed.
void RemoveSetAside(const std::string& folder);

}  // namespace vantrel
