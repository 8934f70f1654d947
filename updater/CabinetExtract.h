#pragma once
// Unpacking a downloaded package (a cabinet) into the staging folder and
// checking it, without touching the program: the first half of installing
// it as one step (PackageInstall.h holds the second).
#include <functional>
#include <string>
#include <vector>

#include "CabinetCheck.h"
#include "InstallJournal.h"
#include "UpdaterLogic.h"

namespace vantrel {

struct StagedFile {
    std::string staged;  // where it was unpacked
    std::string target;  // where it goes in the program folder
    FileMark mark;       // as unpacked: a rename keeps it
};

// An entry that was not unpacked, as the package names it, and why.
struct SkippedEntry {
    std::string name;
    NameRefusal why = NameRefusal::kNone;
    bool operator==(const SkippedEntry&) const = default;
};

struct PackageStage {
    bool ok = false;
    bool cancelled = false;              // the user stopped the unpacking
    CabinetFault fault = kCabinetSound;  // why the cabinet itself was refused
    std::string failedFile;  // else the entry (or the cabinet) that could not be unpacked
    unsigned error = 0;      // and the system's error code for it
    std::string runPath;     // the first entry marked to run (cabinet::kRunAfterExtraction), its final target
    std::vector<StagedFile> files;
    std::vector<SkippedEntry> skipped;  // entries refused for their names
};

// Told of each entry unpacked (done of total); false stops the unpacking.
using StageProgress = std::function<bool(size_t done, size_t total)>;

// Reads the whole cabinet, refuses it when it is unsound or larger than the
// free space, and unpacks every entry into the staging folder; entries whose
// names would land outside the program folder (no final '\'), on a device or
// on the updater's own places, that do not fit, or that an earlier entry
// already took, are skipped and named with the reason. The program folder itself is left as it
// was; on any failure or a stop the staging folder is gone again.
PackageStage StagePackage(const std::string& cabinet, const std::string& folder, const StageProgress& progress = {});

}  // namespace vantrel
