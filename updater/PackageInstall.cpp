#include "PackageInstall.h"

#include <windows.h>

#include <fstream>
#include <set>

#include "InstallJournal.h"
#include "UniqueHandle.h"
#include "UpdaterFiles.h"
#include "UpdaterLogic.h"
#include "dovari_common/folder_chain.h"

namespace vantrel {

namespace {

constexpr int kRestoreAttempts = 5;
constexpr DWORD kRestorePauseMs = 200;
// A journal is a few lines per file; anything far larger is not one.
constexpr DWORD kJournalLimit = 64u << 20;

// Moves from to to (to replaced), trying again a few times: a file just let
// go by an ending program or a scanner can stay locked for a moment.
bool MoveBack(const std::string& from, const std::string& to) {
    for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
        if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        ::Sleep(kRestorePauseMs);
    }
    return false;
}

bool DeleteWithRetries(const std::string& path) {
    for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
        if (::DeleteFileA(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND) return true;
        ::Sleep(kRestorePauseMs);
    }
    return false;
}

void AppendSetAside(const std::string& folder, const std::vector<std::string>& files) {
    if (files.empty()) return;
    const std::string list = SetAsideListPath(folder);
    dovari_common::CreateFolderChain(list);
    std::ofstream out(list, std::ios::app);
    for (const std::string& file : files) out << file << "\n";
}

// The journal, held open while this updater installs. Others may read it but
// not open it to settle it: a start that finds it held leaves it alone.
class JournalWriter {
public:
    bool Open(const std::string& path) {
        m_file.reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        return static_cast<bool>(m_file);
    }
    // Written through to the disk before the caller goes on.
    bool Append(const std::string& text) {
        DWORD written = 0;
        return ::WriteFile(m_file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
               written == text.size() && ::FlushFileBuffers(m_file.get());
    }
    void Close() { m_file.reset(); }

private:
    UniqueHandle m_file;
};

// The tests' way to end the updater at a known point of an install: there
// it signals the test's event and waits to be ended.
void HoldIfAt(const std::string& holdAt, const std::string& point) {
    if (holdAt.empty() || holdAt != point) return;
    if (HANDLE held = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, kTestHeldEvent)) ::SetEvent(held);
    for (;;) ::Sleep(INFINITE);
}

// A folder of old files that no earlier run left behind.
std::string FreshBackupRoot(const std::string& folder) {
    std::string root = BackupRoot(folder);
    for (unsigned n = 1; Exists(root); ++n) root = BackupRoot(folder) + "-" + std::to_string(n);
    return root;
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
            plan.files.push_back(JournalFile{file.target, file.staged,
                                             plan.backupRoot + file.target.substr(folder.size()), Exists(file.target)});
        } else if (moved.insert(topmost).second) {
            const std::string relative = topmost.substr(folder.size());
            plan.folders.push_back(JournalFolder{topmost, Below(folder, kStagingFolder) + relative});
        }
    }
}

// Puts every old file of the plan back and takes away every new one, from
// where the files are: each move was a single rename. False, with the
// file and the reason, when an old file could not go back.
bool RollBack(const InstallPlan& plan, std::string& failedFile, unsigned& error) {
    bool whole = true;
    for (auto file = plan.files.rbegin(); file != plan.files.rend(); ++file) {
        bool ok = true;
        if (file->hadOld) {
            // The old file is in the backup only once it was moved aside.
            if (Exists(file->backup)) ok = MoveBack(file->backup, file->target);
        } else if (!Exists(file->staged) && Exists(file->target)) {
            ok = DeleteWithRetries(file->target);  // the new file, moved in
        }
        if (!ok && whole) {
            whole = false;
            error = ::GetLastError();
            failedFile = file->target;
        }
    }
    // A folder the install made is the install's alone, all of it.
    for (auto made = plan.folders.rbegin(); made != plan.folders.rend(); ++made) {
        if (Exists(made->staged) || !Exists(made->target) || RemoveTree(made->target)) continue;
        if (whole) {
            whole = false;
            error = ERROR_DIR_NOT_EMPTY;
            failedFile = made->target;
        }
    }
    return whole;
}

// After the commit: the old files go; those still held by a running program
// are listed to be deleted at the next start.
void FinishCommitted(const InstallPlan& plan, const std::string& folder) {
    std::vector<std::string> held;
    for (const JournalFile& file : plan.files)
        if (file.hadOld && !::DeleteFileA(file.backup.c_str()) && Exists(file.backup)) held.push_back(file.backup);
    AppendSetAside(folder, held);
    if (held.empty()) RemoveTree(plan.backupRoot);
    ::RemoveDirectoryA(Below(folder, kBackupFolder).c_str());  // when no earlier run's files are held there
}

void RemoveBackups(const InstallPlan& plan, const std::string& folder) {
    RemoveTree(plan.backupRoot);
    ::RemoveDirectoryA(Below(folder, kBackupFolder).c_str());
}

}  // namespace

std::string JournalPath(const std::string& folder) { return Below(folder, kJournalFile); }

InstallResult InstallStagedPackage(const PackageStage& stage, const std::string& folder, const InstallLabels& labels,
                                   const std::string& holdAt) {
    InstallResult result;
    InstallPlan plan;
    plan.package = labels.package;
    plan.fromVersion = labels.fromVersion;
    plan.toVersion = labels.toVersion;
    plan.backupRoot = FreshBackupRoot(folder);
    PlanMoves(stage, folder, plan);

    const std::string journalPath = JournalPath(folder);
    JournalWriter journal;
    if (!journal.Open(journalPath)) {
        // Held: another updater is installing, from the same staging folder.
        result.error = ::GetLastError();
        result.failedFile = journalPath;
        if (result.error != ERROR_SHARING_VIOLATION) DiscardStaging(folder);
        return result;
    }
    if (!journal.Append(FormatJournal(plan))) {
        result.error = ::GetLastError();
        result.failedFile = journalPath;
        journal.Close();
        ::DeleteFileA(journalPath.c_str());
        DiscardStaging(folder);
        return result;
    }

    int steps = 0;
    auto step = [&]() { HoldIfAt(holdAt, "step:" + std::to_string(++steps)); };
    HoldIfAt(holdAt, "step:0");
    for (const JournalFolder& made : plan.folders) {
        if (!::MoveFileExA(made.staged.c_str(), made.target.c_str(), 0)) {
            result.error = ::GetLastError();
            result.failedFile = made.target;
            break;
        }
        step();
    }
    for (size_t i = 0; i < plan.files.size() && result.failedFile.empty(); ++i) {
        const JournalFile& file = plan.files[i];
        if (file.hadOld) {
            dovari_common::CreateFolderChain(file.backup);
            if (!::MoveFileExA(file.target.c_str(), file.backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
                result.error = ::GetLastError();
                result.failedFile = file.target;
                break;
            }
            step();
        }
        if (!::MoveFileExA(file.staged.c_str(), file.target.c_str(), 0)) {
            result.error = ::GetLastError();
            result.failedFile = file.target;
            break;
        }
        step();
    }
    if (result.failedFile.empty() && !journal.Append(kJournalCommitLine)) {
        result.error = ::GetLastError();
        result.failedFile = journalPath;
    }
    result.ok = result.failedFile.empty();

    if (result.ok) {
        HoldIfAt(holdAt, "committed");
        FinishCommitted(plan, folder);
    } else {
        std::string notBack;
        unsigned notBackError = 0;
        result.restored = RollBack(plan, notBack, notBackError);
        // When an old file could not go back it stays in the backup folder,
        // where the message sends the user, and the journal stays so that
        // the next start tries again.
        if (result.restored) RemoveBackups(plan, folder);
    }
    journal.Close();
    if (result.restored) ::DeleteFileA(journalPath.c_str());
    DiscardStaging(folder);
    return result;
}

Recovery RecoverUnfinishedInstall(const std::string& folder) {
    Recovery recovery;
    const std::string path = JournalPath(folder);
    if (!Exists(path)) return recovery;
    // Not shared: while it is settled here no other updater starts an
    // install, and an install under way holds it, which shows here.
    UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) {
        if (::GetLastError() == ERROR_SHARING_VIOLATION) recovery.outcome = RecoveryOutcome::kBusy;
        return recovery;
    }
    const DWORD size = ::GetFileSize(file.get(), nullptr);
    std::string text;
    if (size != INVALID_FILE_SIZE && size < kJournalLimit) {
        text.resize(size);
        DWORD read = 0;
        if (!::ReadFile(file.get(), text.data(), size, &read, nullptr)) read = 0;
        text.resize(read);
    }
    InstallPlan plan;
    if (!ParseJournal(text, plan)) {
        // Cut off while it was written: no file had moved yet.
        file.reset();
        ::DeleteFileA(path.c_str());
        DiscardStaging(folder);
        return recovery;
    }
    recovery.backupRoot = plan.backupRoot;
    if (plan.committed) {
        FinishCommitted(plan, folder);
        recovery.outcome = RecoveryOutcome::kCompleted;
        recovery.version = plan.toVersion;
    } else if (RollBack(plan, recovery.failedFile, recovery.error)) {
        RemoveBackups(plan, folder);
        recovery.outcome = RecoveryOutcome::kRolledBack;
        recovery.version = plan.fromVersion;
    } else {
        recovery.outcome = RecoveryOutcome::kRestoreFailed;
        recovery.version = plan.fromVersion;
        return recovery;  // the journal stays for the next start
    }
    file.reset();
    ::DeleteFileA(path.c_str());
    DiscardStaging(folder);
    return recovery;
}

void DiscardStaging(const std::string& folder) {
    RemoveTree(Below(folder, kStagingFolder));
    ::RemoveDirectoryA(Below(folder, "update").c_str());  // only when nothing else is there
}

void DiscardDownloads(const std::string& folder) {
    const std::string update = Below(folder, "update");
    WIN32_FIND_DATAA data;
    UniqueFind find(::FindFirstFileA((update + "\\*").c_str(), &data));
    if (!find) return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string relative = std::string("update\\") + data.cFileName;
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

}  // namespace vantrel
