#pragma once
// The moves of an install in the order it makes them, for the install and
// for the settle alike: each new folder moved in whole from the staging
// folder, then each file in turn, its old file (when there was one) set
// aside into this install's backup folder and the new one put in. Each move
// is one rename onto a free name, and undoing one is the rename back, so
// undoing never replaces a file: a program still running from one (the
// updater's first process, an ending editor) does not stop it.
#include <functional>
#include <string>
#include <vector>

#include "InstallJournal.h"
#include "Outcome.h"

namespace vantrel {

// Where an install's places are, below one program folder.
struct InstallPlaces {
    std::string folder;      // the program folder, without a final '\'
    std::string staging;     // its staging folder
    std::string backupRoot;  // this install's folder of old files
    std::string Target(const std::string& name) const { return folder + "\\" + name; }
    std::string Staged(const std::string& name) const { return staging + "\\" + name; }
    std::string Backup(const std::string& name) const { return backupRoot + "\\" + name; }
};
InstallPlaces PlacesOf(const std::string& folder, const InstallPlan& plan);

enum class StepKind { kMoveFolder, kSetAside, kPutIn };
struct InstallStep {
    StepKind kind;
    size_t index;  // into the plan's folders (kMoveFolder) or files
};
std::vector<InstallStep> PlanSteps(const InstallPlan& plan);
// The step's name below the program folder.
const std::string& StepName(const InstallPlan& plan, const InstallStep& step);

// Makes the step, or says why the system would not.
Status MakeStep(const InstallPlan& plan, const InstallPlaces& places, const InstallStep& step);

struct Undoing {
    bool whole = true;
    // Where it stopped: the file not put back and the system's reason, or
    // (lostBackup set, error 0) an old file whose backup is gone.
    std::string file;
    std::string lostBackup;
    unsigned error = 0;
};
// Undoes the first done steps, the last first. It stops at the first step it
// cannot undo, so that what is left is still the first steps of the plan
// done and the rest not, as the next settle expects to find it (a kill
// between two steps leaves the same). undone, when given, is told the count
// after each step.
Undoing UndoSteps(const InstallPlan& plan, const InstallPlaces& places, const std::vector<InstallStep>& steps,
                  size_t done, const std::function<void(size_t undone)>& undone = {});

// After the undoing: this install's folder of old files goes.
void RemoveBackups(const InstallPlaces& places);
// After the commit: the old files go; those still held by a running program
// are listed to be deleted at the next start.
void FinishCommitted(const InstallPlan& plan, const InstallPlaces& places);

}  // namespace vantrel
