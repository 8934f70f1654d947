#pragma once
// Settling an install that a kill or a power cut left unfinished, from the
// journal it left in update\. Nothing moves until the whole journal has
// passed its checks: every place it names lies in this program folder (or in
// the updater's own staging and backup folders there) once "..", links and
// short names are resolved; the files stand as the install's order (each
// new folder, then each old file set aside and its new one put in) leaves
// them after a stop at one point; and every file or folder to be taken away
// is the one the install put there. A journal that fails is set aside, and
// the user told why. Then an install that had committed is finished, and
// any other undone to the old version, by renames back to where the files
// came from; an old file that cannot be put back is named with its reason,
// and the journal and the old files stay until the folder is whole.
#include <string>

#include "PackageInstall.h"

namespace vantrel {

enum class SettleOutcome {
    kNothing,     // no journal, or one whose plan was never whole (no file moved)
    kBusy,        // the journal is held: an install, or another settle, is under way
    kUnreadable,  // the journal could not be read; it stays
    kRefused,     // the journal does not fit this folder: set aside, nothing moved
    kRolledBack,  // the old version is whole again
    kCompleted,   // the install had committed and is now finished
    kIncomplete,  // an old file is not back; the journal and the old files stay
};

enum class SettleFault {
    kNone,
    kMoveFailed,     // place: a file not put back; error: the system's reason
    kBackupMissing,  // place: an old file the install set aside; backup: where it went, gone
    kOldMissing,     // place: an old file the install never moved, yet gone
    kNotAJournal,    // the journal's text is not a journal
    kOutside,        // place: named outside the program folder, or on the updater's own places
    kNotMade,        // place: what the settle would take away is not what the install put there
    kOutOfOrder,     // place: it stands as no stop of the install leaves it
    kUnproven,       // place: a journal of the first format cannot show that the install made it
};

struct Settlement {
    SettleOutcome outcome = SettleOutcome::kNothing;
    SettleFault fault = SettleFault::kNone;
    std::string version;     // the version the folder now holds, or (not whole) held before
    std::string place;       // what the fault names
    std::string backup;      // kBackupMissing: the backup that is gone
    unsigned error = 0;      // kMoveFailed, kUnreadable: the system's reason
    std::string backupRoot;  // where the old files are kept
    std::string setAsideAs;  // kRefused: the journal's new place ("" when it could not be moved)
    std::string run;         // kCompleted: the program the package marks to run, "" for none
};

// probe, when given, is told "undone:N" after each step undone.
Settlement SettleUnfinishedInstall(const std::string& folder, const InstallProbe& probe = {});

}  // namespace vantrel
