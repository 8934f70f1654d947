#include "InstallSettle.h"

#include <windows.h>

#include <map>
#include <set>
#include <vector>

#include "InstallJournal.h"
#include "InstallSteps.h"
#include "PackageInstall.h"
#include "UniqueHandle.h"
#include "UpdaterFiles.h"
#include "UpdaterLogic.h"

namespace vantrel {

namespace {

// A journal is a few lines per file; anything far larger is not one.
constexpr DWORD kJournalLimit = 64u << 20;

struct Finding {
    SettleFault fault = SettleFault::kNone;
    std::string place;
    explicit operator bool() const { return fault != SettleFault::kNone; }
};

std::string Lowered(std::string text) {
    ::CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The places a journal names as the file system resolves them, each folder
// once: a journal of ten thousand files names a handful of folders.
class PlaceResolver {
public:
    std::string operator()(const std::string& path) {
        const size_t slash = path.rfind('\\');
        const std::string parent = path.substr(0, slash), leaf = path.substr(slash + 1);
        auto known = m_folders.find(parent);
        if (known == m_folders.end()) known = m_folders.emplace(parent, Resolved(parent)).first;
        return known->second + "\\" + Spelt(path, leaf);
    }

private:
    // The leaf as the folder holds it, when it is there and could be spelt
    // another way.
    static std::string Spelt(const std::string& path, const std::string& leaf) {
        if (!NeedsDiskCheck(leaf)) return leaf;
        WIN32_FIND_DATAA data;
        UniqueFind found(::FindFirstFileA(path.c_str(), &data));
        return found ? std::string(data.cFileName) : leaf;
    }
    std::map<std::string, std::string> m_folders;
};

// Every place the journal names, and the updater's folders it uses, lie where
// they should once resolved.
Finding CheckPlaces(const InstallPlan& plan, const InstallPlaces& places) {
    const std::string& folder = places.folder;
    const std::string home = Resolved(folder);
    // The backup folder's name is one plain component.
    std::string unused;
    if (plan.backupName.find_first_of("\\/") != std::string::npos ||
        CheckNameBelow(folder, plan.backupName, unused) != NameRefusal::kNone)
        return {SettleFault::kOutside, plan.backupName};
    const std::string backupRelative = std::string(kBackupFolder) + "\\" + plan.backupName;
    for (const char* own : {kUpdateFolder, kStagingFolder, kBackupFolder, backupRelative.c_str()})
        if (!IsOwnFolder(folder, own)) return {SettleFault::kOutside, Below(folder, own)};
    const std::string staging = home + "\\" + kStagingFolder, backups = home + "\\" + backupRelative;

    PlaceResolver resolve;
    // The install writes '\\' alone between folders, the one separator the
    // resolving splits at.
    auto plain = [&folder](const std::string& name, std::string& target) {
        return name.find('/') == std::string::npos && CheckNameBelow(folder, name, target) == NameRefusal::kNone;
    };
    auto inside = [&](const std::string& name, bool isFolder, bool hasBackup) -> Finding {
        std::string target;
        if (!plain(name, target)) return {SettleFault::kOutside, name};
        // A folder's own name is resolved too: it may be a link itself.
        const std::string resolved = isFolder ? Resolved(target) : resolve(target);
        if (!IsInsideResolved(resolved, home) || IsUpdatersOwnPath(resolved.substr(home.size() + 1)))
            return {SettleFault::kOutside, target};
        if (!IsInsideResolved(isFolder ? Resolved(places.Staged(name)) : resolve(places.Staged(name)), staging))
            return {SettleFault::kOutside, places.Staged(name)};
        if (hasBackup && !IsInsideResolved(resolve(places.Backup(name)), backups))
            return {SettleFault::kOutside, places.Backup(name)};
        return {};
    };
    for (const std::string& name : plan.folders)
        if (Finding f = inside(name, true, false)) return f;
    for (const JournalFile& file : plan.files)
        if (Finding f = inside(file.name, false, file.hadOld)) return f;
    // The files of a new folder lie below one of them; they are looked at
    // where they are when the folder is to go (CheckFolderContents).
    std::set<std::string> folders;
    for (const std::string& name : plan.folders) folders.insert(Lowered(name));
    for (const JournalFile& file : plan.inside) {
        if (!plain(file.name, unused)) return {SettleFault::kOutside, file.name};
        bool below = false;
        for (size_t slash = file.name.find('\\'); slash != std::string::npos && !below;
             slash = file.name.find('\\', slash + 1))
            below = folders.count(Lowered(file.name.substr(0, slash))) > 0;
        if (!below) return {SettleFault::kOutside, file.name};
    }
    if (!plan.run.empty())
        if (Finding f = inside(plan.run, false, false)) return f;
    return {};
}

// What the folder shows of one step.
enum class Evidence {
    kDone,
    kNotDone,
    kAbsent,    // neither: what it moved (or would have moved) is gone
    kConflict,  // a state no stop of the install leaves
};

Evidence Read(const InstallPlan& plan, const InstallPlaces& places, const InstallStep& step) {
    const std::string& name = StepName(plan, step);
    switch (step.kind) {
        case StepKind::kMoveFolder: {
            const Seen target = Look(places.Target(name));
            const Seen staged = Look(places.Staged(name));
            if (target.exists && !staged.exists) return target.folder && !target.link ? Evidence::kDone : Evidence::kConflict;
            if (!target.exists && staged.exists) return Evidence::kNotDone;
            return target.exists ? Evidence::kConflict : Evidence::kAbsent;
        }
        case StepKind::kSetAside: {
            const Seen backup = Look(places.Backup(name));
            if (!backup.exists) return Evidence::kAbsent;
            return backup.folder ? Evidence::kConflict : Evidence::kDone;
        }
        case StepKind::kPutIn: {
            const Seen target = Look(places.Target(name));
            const Seen staged = Look(places.Staged(name));
            if (!plan.marked) {
                if (staged.exists) return Evidence::kNotDone;
                return target.exists ? Evidence::kDone : Evidence::kAbsent;
            }
            const bool fresh = target.exists && !target.folder && target.mark == plan.files[step.index].fresh;
            if (staged.exists) return fresh ? Evidence::kConflict : Evidence::kNotDone;
            if (!target.exists) return Evidence::kAbsent;
            return fresh ? Evidence::kDone : Evidence::kConflict;
        }
    }
    return Evidence::kConflict;
}

// A new folder holds exactly the files the install moved in with it: no
// other file, no link, each with its mark.
Finding CheckFolderContents(const InstallPlan& plan, const InstallPlaces& places, const std::string& name) {
    const std::string prefix = Lowered(name) + "\\";
    std::map<std::string, FileMark> expected;
    for (const JournalFile& file : plan.inside)
        if (Lowered(file.name).rfind(prefix, 0) == 0) expected[Lowered(file.name)] = file.fresh;
    const std::string home = Resolved(places.folder);
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        const std::string relative = pending.back();
        pending.pop_back();
        const std::string path = places.Target(relative);
        // Reached through no link (one the platform does not mark as such too).
        if (!SamePlace(Resolved(path), home + "\\" + relative)) return {SettleFault::kNotMade, path};
        WIN32_FIND_DATAA data;
        UniqueFind find(::FindFirstFileA((path + "\\*").c_str(), &data));
        if (!find) continue;
        do {
            const std::string entry = data.cFileName;
            if (entry == "." || entry == "..") continue;
            const std::string below = relative + "\\" + entry;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return {SettleFault::kNotMade, places.Target(below)};
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                pending.push_back(below);
                continue;
            }
            WIN32_FILE_ATTRIBUTE_DATA attributes{};
            attributes.nFileSizeHigh = data.nFileSizeHigh;
            attributes.nFileSizeLow = data.nFileSizeLow;
            attributes.ftLastWriteTime = data.ftLastWriteTime;
            const auto listed = expected.find(Lowered(below));
            if (listed == expected.end() || !(listed->second == MarkOf(attributes)))
                return {SettleFault::kNotMade, places.Target(below)};
            expected.erase(listed);
        } while (::FindNextFileA(find.get(), &data));
    }
    return {};
}

// The folder against the plan: how far the install got (the steps done),
// whether that is a stop its order can leave, and whether what the undoing
// would take away is the install's own. The install's order tells an old
// file it moved aside and whose backup is gone from one it never moved that
// is gone all the same: either is kept in missing, and then nothing moves,
// so that the folder keeps telling which until the file is back.
Finding CheckState(const InstallPlan& plan, const InstallPlaces& places, const std::vector<InstallStep>& steps,
                   size_t& done, Finding& missing, std::string& lostBackup) {
    std::vector<Evidence> evidence;
    done = 0;
    for (size_t k = 0; k < steps.size(); ++k) {
        evidence.push_back(Read(plan, places, steps[k]));
        if (evidence.back() == Evidence::kDone) done = k + 1;
    }
    for (size_t k = 0; k < steps.size(); ++k) {
        const InstallStep& step = steps[k];
        const std::string& name = StepName(plan, step);
        const std::string target = places.Target(name);
        if (evidence[k] == Evidence::kConflict)
            return {step.kind == StepKind::kPutIn ? SettleFault::kNotMade : SettleFault::kOutOfOrder, target};
        if (k < done && evidence[k] == Evidence::kNotDone) return {SettleFault::kOutOfOrder, target};
        if (plan.committed && evidence[k] == Evidence::kNotDone) return {SettleFault::kOutOfOrder, target};
        if (plan.committed) continue;  // nothing is taken away, and no old file comes back
        if (k < done && evidence[k] == Evidence::kDone && step.kind != StepKind::kSetAside) {
            if (!plan.marked) return {SettleFault::kUnproven, target};
            if (step.kind == StepKind::kMoveFolder)
                if (Finding f = CheckFolderContents(plan, places, name)) return f;
        }
        if (step.kind != StepKind::kSetAside) continue;
        const Seen there = Look(target);
        if (k < done && evidence[k] == Evidence::kAbsent) {
            if (!missing) {
                missing = {SettleFault::kBackupMissing, target};
                lostBackup = places.Backup(name);
            }
        } else if (k < done) {
            // Aside, with its new file still staged: nothing else may have
            // taken its place but a copy of it.
            const Seen kept = Look(places.Backup(name));
            if (evidence[k + 1] != Evidence::kDone && there.exists && !(there.mark == kept.mark))
                return {SettleFault::kOutOfOrder, target};
        } else if (!there.exists && !missing) {
            missing = {SettleFault::kOldMissing, target};
        }
    }
    return {};
}

// The journal moved out of the way under a name of its own, so that no
// start settles it again; nothing else is touched.
Settlement Refuse(Settlement settlement, UniqueHandle& journal, const std::string& folder, const Finding& finding) {
    journal.reset();
    settlement.outcome = SettleOutcome::kRefused;
    settlement.fault = finding.fault;
    settlement.place = finding.place;
    const std::string refused = Below(folder, kRefusedJournal);
    if (::MoveFileExA(JournalPath(folder).c_str(), refused.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        settlement.setAsideAs = refused;
    return settlement;
}

}  // namespace

Settlement SettleUnfinishedInstall(const std::string& folder, const InstallProbe& probe) {
    Settlement settlement;
    const std::string path = JournalPath(folder);
    if (!Exists(path)) return settlement;
    // Not shared: while it is settled here no other updater starts an
    // install, and an install under way holds it, which shows here.
    UniqueHandle journal(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!journal) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return settlement;
        settlement.outcome = error == ERROR_SHARING_VIOLATION ? SettleOutcome::kBusy : SettleOutcome::kUnreadable;
        settlement.error = error;
        settlement.place = path;
        return settlement;
    }
    const DWORD size = ::GetFileSize(journal.get(), nullptr);
    if (size == INVALID_FILE_SIZE || size >= kJournalLimit)
        return Refuse(settlement, journal, folder, {SettleFault::kNotAJournal, path});
    std::string text(size, '\0');
    DWORD read = 0;
    if (!::ReadFile(journal.get(), text.data(), size, &read, nullptr) || read != size) {
        settlement.outcome = SettleOutcome::kUnreadable;
        settlement.error = read != size && ::GetLastError() == 0 ? ERROR_READ_FAULT : ::GetLastError();
        settlement.place = path;
        return settlement;
    }

    InstallPlan plan;
    switch (ParseJournal(text, plan)) {
        case JournalRead::kCutOff:
            // The plan was still being written: no file had moved yet.
            journal.reset();
            ::DeleteFileA(path.c_str());
            DiscardStaging(folder);
            return settlement;
        case JournalRead::kNotAJournal:
            return Refuse(settlement, journal, folder, {SettleFault::kNotAJournal, path});
        case JournalRead::kWhole:
            break;
    }
    const InstallPlaces places = PlacesOf(folder, plan);
    settlement.version = plan.fromVersion;
    settlement.backupRoot = places.backupRoot;
    if (Finding f = CheckPlaces(plan, places)) return Refuse(settlement, journal, folder, f);
    const std::vector<InstallStep> steps = PlanSteps(plan);
    size_t done = 0;
    Finding missing;
    if (Finding f = CheckState(plan, places, steps, done, missing, settlement.backup))
        return Refuse(settlement, journal, folder, f);
    if (missing) {
        settlement.outcome = SettleOutcome::kIncomplete;
        settlement.fault = missing.fault;
        settlement.place = missing.place;
        return settlement;  // the journal, the staged files and the old files stay
    }

    if (plan.committed) {
        FinishCommitted(plan, places);
        settlement.outcome = SettleOutcome::kCompleted;
        settlement.version = plan.toVersion;
        if (!plan.run.empty()) settlement.run = places.Target(plan.run);
    } else {
        const Undoing undoing = UndoSteps(plan, places, steps, done, [&probe](size_t undone) {
            if (probe) probe("undone:" + std::to_string(undone));
        });
        if (!undoing.whole) {
            settlement.outcome = SettleOutcome::kIncomplete;
            settlement.fault = undoing.lostBackup.empty() ? SettleFault::kMoveFailed : SettleFault::kBackupMissing;
            settlement.place = undoing.file;
            settlement.backup = undoing.lostBackup;
            settlement.error = undoing.error;
            return settlement;
        }
        RemoveBackups(places);
        settlement.outcome = SettleOutcome::kRolledBack;
    }
    journal.reset();
    ::DeleteFileA(path.c_str());
    DiscardStaging(folder);
    return settlement;
}

}  // namespace vantrel
