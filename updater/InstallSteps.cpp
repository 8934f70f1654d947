#include "InstallSteps.h"

#include <windows.h>

#include "PackageInstall.h"
#include "UpdaterFiles.h"
#include "UpdaterLogic.h"
#include "dovari_common/folder_chain.h"

namespace vantrel {

namespace {

constexpr int kMoveAttempts = 5;
constexpr DWORD kMovePauseMs = 200;

// Moves from to to (a free name), trying again a few times: a file just let
// go by an ending program or a scanner can stay locked for a moment. The
// reason is the last try's.
Status MoveBack(const std::string& from, const std::string& to) {
    dovari_common::CreateFolderChain(to);
    Failure failure;
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
        if (::MoveFileExA(from.c_str(), to.c_str(), 0)) return Status::Done();
        failure = LastFailure(to);
        ::Sleep(kMovePauseMs);
    }
    return failure;
}

// One move of a step, or why not.
Status Move(const std::string& from, const std::string& to) {
    if (::MoveFileExA(from.c_str(), to.c_str(), 0)) return Status::Done();
    return LastFailure(to);
}

}  // namespace

InstallPlaces PlacesOf(const std::string& folder, const InstallPlan& plan) {
    return InstallPlaces{folder, Below(folder, kStagingFolder), Below(folder, kBackupFolder) + "\\" + plan.backupName};
}

std::vector<InstallStep> PlanSteps(const InstallPlan& plan) {
    std::vector<InstallStep> steps;
    for (size_t i = 0; i < plan.folders.size(); ++i) steps.push_back({StepKind::kMoveFolder, i});
    for (size_t i = 0; i < plan.files.size(); ++i) {
        if (plan.files[i].hadOld) steps.push_back({StepKind::kSetAside, i});
        steps.push_back({StepKind::kPutIn, i});
    }
    return steps;
}

const std::string& StepName(const InstallPlan& plan, const InstallStep& step) {
    return step.kind == StepKind::kMoveFolder ? plan.folders[step.index] : plan.files[step.index].name;
}

Status MakeStep(const InstallPlan& plan, const InstallPlaces& places, const InstallStep& step) {
    const std::string& name = StepName(plan, step);
    switch (step.kind) {
        case StepKind::kMoveFolder:
        case StepKind::kPutIn:
            return Move(places.Staged(name), places.Target(name));
        case StepKind::kSetAside:
            dovari_common::CreateFolderChain(places.Backup(name));
            return Move(places.Target(name), places.Backup(name));
    }
    return Failure{ERROR_INVALID_PARAMETER, name};
}

Undoing UndoSteps(const InstallPlan& plan, const InstallPlaces& places, const std::vector<InstallStep>& steps,
                  size_t done, const std::function<void(size_t undone)>& undone) {
    Undoing undoing;
    for (size_t k = done; k-- > 0;) {
        const InstallStep& step = steps[k];
        const std::string& name = StepName(plan, step);
        const std::string target = places.Target(name);
        const Seen there = Look(target);
        Status ok;
        switch (step.kind) {
            case StepKind::kMoveFolder:
            case StepKind::kPutIn:
                // Back where it was staged; a new file lost since is not missed.
                if (there.exists) ok = MoveBack(target, places.Staged(name));
                break;
            case StepKind::kSetAside: {
                const std::string backup = places.Backup(name);
                const Seen kept = Look(backup);
                if (kept.exists && !there.exists) {
                    ok = MoveBack(backup, target);
                } else if (kept.exists && there.mark != kept.mark) {
                    // Not the old file (a copy of it is left be): not replaced.
                    ok = Failure{ERROR_ALREADY_EXISTS, target};
                } else if (!kept.exists && !there.exists) {
                    undoing.whole = false;
                    undoing.file = target;
                    undoing.lostBackup = backup;
                    return undoing;
                }
                break;
            }
        }
        if (!ok) {
            undoing.whole = false;
            undoing.file = target;
            undoing.error = ok.Error();
            if (undoing.error == 0) undoing.error = ERROR_ACCESS_DENIED;
            return undoing;
        }
        if (undone) undone(done - k);
    }
    return undoing;
}

void RemoveBackups(const InstallPlaces& places) {
    RemoveTree(places.backupRoot);
    ::RemoveDirectoryA(Below(places.folder, kBackupFolder).c_str());  // when no other run's files are held there
}

void FinishCommitted(const InstallPlan& plan, const InstallPlaces& places) {
    std::vector<std::string> held;
    for (const JournalFile& file : plan.files) {
        const std::string backup = places.Backup(file.name);
        if (file.hadOld && !::DeleteFileA(backup.c_str()) && Exists(backup)) held.push_back(backup);
    }
    AppendSetAside(places.folder, held);
    // A held backup keeps its folder, and so update\backup, in place.
    if (held.empty()) RemoveBackups(places);
}

}  // namespace vantrel
