#include "PackageInstall.h"

#include <windows.h>

#include <fstream>
#include <set>

#include "InstallJournal.h"
#include "InstallSteps.h"
#include "UniqueHandle.h"
#include "UpdaterFiles.h"
#include "UpdaterLogic.h"
#include "dovari_common/folder_chain.h"

namespace vantrel {

namespace {

// The journal, held open while this updater installs. Others may read it but
// not open it to settle it: a start that finds it held leaves it alone.
class JournalWriter {
public:
    // A new journal only: one already there is another install's, unsettled.
    Status Create(const std::string& path) {
        dovari_common::CreateFolderChain(path);
        m_file.reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_file) return LastFailure(path);
        return Status::Done();
    }
    // Written through to the disk before the caller goes on.
    Status Append(const std::string& text) {
        DWORD written = 0;
        if (!::WriteFile(m_file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
            return LastFailure();
        if (written != text.size()) return Failure{ERROR_WRITE_FAULT};
        if (!::FlushFileBuffers(m_file.get())) return LastFailure();
        return Status::Done();
    }
    void Close() { m_file.reset(); }

private:
    UniqueHandle m_file;
};

// A folder of old files that no earlier run left behind, by its name below
// update\backup.
std::string FreshBackupName(const std::string& folder) {
    const std::string root = BackupRoot(folder);
    std::string name = root.substr(root.rfind('\\') + 1);
    for (unsigned n = 1; Exists(Below(folder, kBackupFolder) + "\\" + name); ++n)
        name = root.substr(root.rfind('\\') + 1) + "-" + std::to_string(n);
    return name;
}

// Splits the staged files: those whose folder is there go one by one; the
// rest lie below a folder that is missing now, and each topmost such folder
// moves in whole. Under Wine each new name costs time that grows with the
// folder it goes into (measured: the k-th thousand files of one folder take
// about 0.2 * k ms each, exact-case creation too), so ten thousand files
// moved one by one into a new folder took 16 s; the one rename takes 14 ms.
void PlanMoves(const PackageStage& stage, const std::string& folder, InstallPlan& plan) {
    std::set<std::string> missing, present;
    auto isMissing = [&](const std::string& path) {
        if (missing.count(path)) return true;
        if (present.count(path)) return false;
        const bool gone = !Exists(path);
        (gone ? missing : present).insert(path);
        return gone;
    };
    std::set<std::string> moved;
    for (const StagedFile& file : stage.files) {
        const std::string name = file.target.substr(folder.size() + 1);
        std::string topmost;
        for (size_t i = file.target.find('\\', folder.size() + 1); i != std::string::npos;
             i = file.target.find('\\', i + 1)) {
            const std::string path = file.target.substr(0, i);
            if (isMissing(path)) {
                topmost = path;
                break;
            }
        }
        if (topmost.empty()) {
            plan.files.push_back(JournalFile{name, Exists(file.target), file.mark});
            continue;
        }
        if (moved.insert(topmost).second) plan.folders.push_back(topmost.substr(folder.size() + 1));
        plan.inside.push_back(JournalFile{name, false, file.mark});
    }
}

}  // namespace

std::string JournalPath(const std::string& folder) { return Below(folder, kJournalFile); }

InstallResult InstallStagedPackage(const PackageStage& stage, const std::string& folder, const InstallLabels& labels,
                                   const InstallProbe& probe) {
    InstallResult result;
    InstallPlan plan;
    plan.package = labels.package;
    plan.fromVersion = labels.fromVersion;
    plan.toVersion = labels.toVersion;
    plan.backupName = FreshBackupName(folder);
    if (!stage.runPath.empty()) plan.run = stage.runPath.substr(folder.size() + 1);
    PlanMoves(stage, folder, plan);
    const InstallPlaces places = PlacesOf(folder, plan);
    auto reached = [&probe](const std::string& point) {
        if (probe) probe(point);
    };

    const std::string journalPath = JournalPath(folder);
    JournalWriter journal;
    if (const Status created = journal.Create(journalPath); !created) {
        // Held by another updater installing from the same staging folder,
        // or left by an install that is not settled: nothing moves.
        result.error = created.Error();
        result.failedFile = journalPath;
        if (result.error != ERROR_SHARING_VIOLATION && result.error != ERROR_FILE_EXISTS) DiscardStaging(folder);
        return result;
    }
    if (const Status appended = journal.Append(FormatJournal(plan)); !appended) {
        result.error = appended.Error();
        result.failedFile = journalPath;
        journal.Close();
        ::DeleteFileA(journalPath.c_str());
        DiscardStaging(folder);
        return result;
    }

    const std::vector<InstallStep> steps = PlanSteps(plan);
    size_t done = 0;
    reached("step:0");
    for (; done < steps.size(); ++done) {
        if (const Status made = MakeStep(plan, places, steps[done]); !made) {
            result.error = made.Error();
            result.failedFile = places.Target(StepName(plan, steps[done]));
            break;
        }
        reached("step:" + std::to_string(done + 1));
    }
    if (result.failedFile.empty()) {
        if (const Status committed = journal.Append(kJournalCommitLine); !committed) {
            result.error = committed.Error();
            result.failedFile = journalPath;
        }
    }
    result.ok = result.failedFile.empty();

    if (result.ok) {
        reached("committed");
        FinishCommitted(plan, places);
    } else {
        const Undoing undoing = UndoSteps(plan, places, steps, done);
        result.restored = undoing.whole;
        // When an old file could not go back it stays in the backup folder,
        // where the message sends the user, and the journal and the staged
        // files stay so that the next start tries again.
        if (!undoing.whole) {
            result.failedFile = undoing.file;
            result.error = undoing.lostBackup.empty() ? undoing.error : ERROR_FILE_NOT_FOUND;
        }
        if (result.restored) RemoveBackups(places);
    }
    journal.Close();
    if (result.restored) {
        ::DeleteFileA(journalPath.c_str());
        DiscardStaging(folder);
    }
    return result;
}

namespace {

// Removes one of the updater's own folders below update\, and update\ when
// nothing else is left there; a folder that is not the updater's own (a
// link, a file in the way) is left alone.
void DiscardOwnFolder(const std::string& folder, const char* relative) {
    if (!IsOwnFolder(folder, kUpdateFolder) || !IsOwnFolder(folder, relative)) return;
    RemoveTree(Below(folder, relative));
    ::RemoveDirectoryA(Below(folder, kUpdateFolder).c_str());  // only when nothing else is there
}

}  // namespace

void DiscardStaging(const std::string& folder) { DiscardOwnFolder(folder, kStagingFolder); }

void DiscardDownloads(const std::string& folder) {
    const std::string update = Below(folder, kUpdateFolder);
    WIN32_FIND_DATAA data;
    UniqueFind find(::FindFirstFileA((update + "\\*").c_str(), &data));
    if (!find) return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string relative = std::string(kUpdateFolder) + "\\" + data.cFileName;
        if (IsUpdatersOwnPath(relative)) continue;
        // Opened alone: a download another updater is writing is shared
        // with nobody but readers, so it is left to that updater.
        UniqueHandle left(::CreateFileA((update + "\\" + data.cFileName).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    } while (::FindNextFileA(find.get(), &data));
    find.reset();
    ::RemoveDirectoryA(update.c_str());
}

std::string SetAsideListPath(const std::string& folder) { return Below(folder, kSetAsideList); }

void AppendSetAside(const std::string& folder, const std::vector<std::string>& files) {
    if (files.empty()) return;
    const std::string list = SetAsideListPath(folder);
    dovari_common::CreateFolderChain(list);
    std::ofstream out(list, std::ios::app);
    for (const std::string& file : files) out << file << "\n";
}

void RemoveSetAside(const std::string& folder) {
    const std::string list = SetAsideListPath(folder);
    const std::string backups = Below(folder, kBackupFolder);
    std::vector<std::string> kept;
    {
        std::ifstream in(list);
        if (!in) return;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || !IsInside(line, backups)) continue;  // never anything else
            if (!::DeleteFileA(line.c_str()) && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
                kept.push_back(line);
                continue;
            }
            // The folders it leaves empty go too, up to the backup folder.
            for (size_t slash = line.rfind('\\'); slash != std::string::npos && IsInside(line.substr(0, slash), backups);
                 slash = line.rfind('\\', slash - 1))
                if (!::RemoveDirectoryA(line.substr(0, slash).c_str())) break;
        }
    }
    ::DeleteFileA(list.c_str());
    AppendSetAside(folder, kept);
    ::RemoveDirectoryA(backups.c_str());
}

void DiscardBackups(const std::string& folder) { DiscardOwnFolder(folder, kBackupFolder); }

}  // namespace vantrel
