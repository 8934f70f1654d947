#pragma once
// Putting a staged package in place as one step that completes or is undone,
// across a kill or a power cut: the whole plan goes into the install journal
// in update\ (flushed) before the first file moves, old files are moved aside
// and new ones moved in, and the journal's commit line (flushed) marks the
// point after which the install is finished rather than undone. Any later
// start finds a journal left behind and settles it (InstallSettle.h) before
// anything else.
#include <functional>
#include <string>
#include <vector>

#include "CabinetExtract.h"

namespace vantrel {

struct InstallResult {
    bool ok = false;
    bool restored = true;    // after a failure: every old file is back
    std::string failedFile;  // the file that could not be moved (or whose backup is gone)
    unsigned error = 0;
};

// What the journal says of the package besides its files.
struct InstallLabels {
    std::string package, fromVersion, toVersion;
};

// Told of each point an install reaches: "step:N" after N moves, and
// "committed" after the commit line (and a settle: "undone:N" after N moves
// back). The tests' build of the updater stops there for good, so that a
// test can end it as a kill would.
using InstallProbe = std::function<void(const std::string& point)>;

// Puts the staged files in place, each old file moved aside first; on a
// failure every old file goes back. Old files that stay in use (a running
// program) are listed to be deleted at the next start. Never over the
// journal of another install: while one is there nothing is moved. The
// staging folder is gone afterwards unless an old file could not go back
// (the next start's settle needs what is staged).
InstallResult InstallStagedPackage(const PackageStage& stage, const std::string& folder, const InstallLabels& labels,
                                   const InstallProbe& probe = {});

// The journal's path in the program folder.
std::string JournalPath(const std::string& folder);

// Removes what an unfinished run left in the staging folder.
void DiscardStaging(const std::string& folder);

// Removes downloaded packages an earlier run left in update\ (files that
// are not the updater's own lists); a download still being written by
// another updater is held open and stays.
void DiscardDownloads(const std::string& folder);

std::string SetAsideListPath(const std::string& folder);
// Lists files to be deleted at the next start.
void AppendSetAside(const std::string& folder, const std::vector<std::string>& files);
// Deletes the files an earlier run listed, but only those inside its own
// backup folder; what is still held stays listed.
void RemoveSetAside(const std::string& folder);
// Removes the backup folder with what it holds (what is held stays): called
// only with no journal there, nor one set aside as refused, when it holds
// nothing of use (old files of an install whose journal was lost).
void DiscardBackups(const std::string& folder);

}  // namespace vantrel
