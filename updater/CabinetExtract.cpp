#include "CabinetExtract.h"

#include <windows.h>
#include <setupapi.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <unordered_map>

#include "CabinetLayout.h"
#include "PackageInstall.h"
#include "UpdaterFiles.h"
#include "UpdaterLogic.h"
#include "dovari_common/folder_chain.h"

namespace vantrel {

namespace {

// Below this much free space a short unpacked file is put down to a full
// disk rather than to bad data.
constexpr unsigned long long kNearlyFull = 1u << 20;

std::string ReadWhole(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = (bool)in;
    return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

unsigned long long FreeBytes(const std::string& folder) {
    ULARGE_INTEGER free{};
    if (!::GetDiskFreeSpaceExA((folder + "\\").c_str(), &free, nullptr, nullptr)) return ~0ull;
    return free.QuadPart;
}

struct StageState {
    std::string folder, staging, backupRoot;
    PackageStage stage;
    std::unordered_map<std::string, size_t> targets;  // lower-cased, so a repeated entry is found
    std::set<std::string> madeFolders;                // staging folders already made
    std::vector<uint32_t> sizes;                      // the declared size of each staged file
    const StageProgress* progress = nullptr;
    size_t done = 0, total = 0;
};

// An entry's target, or the reason it is refused: a name that leaves the
// folder or names one of the updater's own places, however spelt. Only a
// name the name check cannot settle is resolved against the disk, which
// costs a folder search per level.
NameRefusal EntryTarget(const StageState& state, const char* name, std::string& target) {
    const NameRefusal refusal = CheckNameBelow(state.folder, name, target);
    if (refusal != NameRefusal::kNone || !NeedsDiskCheck(name)) return refusal;
    if (!IsInside(target, state.folder)) return NameRefusal::kOutside;
    for (const char* file : kOwnFiles)
        if (SameFile(target, Below(state.folder, file))) return NameRefusal::kOwnPlace;
    for (const char* folder : kOwnFolders)
        if (IsInside(target, Below(state.folder, folder))) return NameRefusal::kOwnPlace;
    return NameRefusal::kNone;
}

// The key under which two spellings of one target meet.
std::string TargetKey(const std::string& target, const char* name) {
    std::string key = NeedsDiskCheck(name) ? Resolved(target) : target;
    ::CharLowerA(key.data());
    return key;
}

bool ReportProgress(StageState& state) {
    return !state.progress || !*state.progress || (*state.progress)(state.done, state.total);
}

UINT CALLBACK StageCallback(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR) {
    auto& state = *static_cast<StageState*>(context);
    switch (notification) {
        case SPFILENOTIFY_FILEINCABINET: {
            auto* info = reinterpret_cast<FILE_IN_CABINET_INFO_A*>(param1);
            if (!ReportProgress(state)) {
                state.stage.cancelled = true;
                state.stage.error = ERROR_CANCELLED;
                ::SetLastError(ERROR_CANCELLED);
                return FILEOP_ABORT;
            }
            std::string target;
            NameRefusal refusal = EntryTarget(state, info->NameInCabinet, target);
            // A second entry of one name would be unpacked over the first:
            // which of them the package meant is not to be guessed.
            if (refusal == NameRefusal::kNone &&
                !state.targets.emplace(TargetKey(target, info->NameInCabinet), state.stage.files.size()).second)
                refusal = NameRefusal::kRepeated;
            if (refusal != NameRefusal::kNone) {
                state.stage.skipped.push_back(SkippedEntry{info->NameInCabinet, refusal});
                ++state.done;
                return FILEOP_SKIP;
            }
            const std::string relative = target.substr(state.folder.size() + 1);
            const std::string staged = state.staging + "\\" + relative;
            // Its staged copy and the old file's backup must be nameable too.
            if (staged.size() >= MAX_PATH || state.backupRoot.size() + 1 + relative.size() >= MAX_PATH) {
                state.stage.error = ERROR_FILENAME_EXCED_RANGE;
                state.stage.failedFile = target;
                return FILEOP_ABORT;
            }
            state.stage.files.push_back(StagedFile{staged, target});
            state.sizes.push_back(info->FileSize);
            if (state.stage.runPath.empty() && (info->DosAttribs & cabinet::kRunAfterExtraction)) state.stage.runPath = target;
            const std::string parent = staged.substr(0, staged.rfind('\\'));
            if (state.madeFolders.insert(parent).second) dovari_common::CreateFolderChain(staged);
            std::snprintf(info->FullTargetName, sizeof info->FullTargetName, "%s", staged.c_str());
            state.stage.failedFile = staged;
            return FILEOP_DOIT;
        }
        case SPFILENOTIFY_NEEDNEWCABINET:
            return ERROR_FILE_NOT_FOUND;
        case SPFILENOTIFY_FILEEXTRACTED: {
            auto* paths = reinterpret_cast<FILEPATHS_A*>(param1);
            ++state.done;
            if (paths->Win32Error != NO_ERROR && state.stage.error == 0) state.stage.error = paths->Win32Error;
            return paths->Win32Error;
        }
        default:
            return 0;
    }
}

// The staged file's place back in the program folder's terms.
std::string TargetOf(const PackageStage& stage, const std::string& staged) {
    for (const StagedFile& file : stage.files)
        if (file.staged == staged) return file.target;
    return staged;
}

// After unpacking: every staged file is there with its declared size, and no
// target is a folder that a file cannot replace. Each file's mark is kept.
bool CheckStaged(PackageStage& stage, const std::vector<uint32_t>& sizes, const std::string& staging) {
    for (size_t i = 0; i < stage.files.size(); ++i) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExA(stage.files[i].staged.c_str(), GetFileExInfoStandard, &data) ||
            data.nFileSizeHigh != 0 || data.nFileSizeLow != sizes[i]) {
            stage.failedFile = stage.files[i].target;
            stage.error = FreeBytes(staging) < kNearlyFull ? ERROR_DISK_FULL : ERROR_INVALID_DATA;
            return false;
        }
        stage.files[i].mark = MarkOf(data);
        if (IsFolder(stage.files[i].target)) {
            stage.failedFile = stage.files[i].target;
            stage.error = ERROR_ALREADY_EXISTS;
            return false;
        }
    }
    return true;
}

}  // namespace

PackageStage StagePackage(const std::string& cabinet, const std::string& folder, const StageProgress& progress) {
    StageState state;
    state.folder = folder;
    state.staging = Below(folder, kStagingFolder);
    state.backupRoot = BackupRoot(folder);
    state.progress = &progress;
    bool read = false;
    const std::string bytes = ReadWhole(cabinet, read);
    if (!read) {
        state.stage.failedFile = cabinet;
        state.stage.error = ERROR_READ_FAULT;
        return state.stage;
    }
    const CabinetCheck check = CheckCabinet(bytes);
    if (check.fault != kCabinetSound) {
        state.stage.fault = check.fault;
        state.stage.failedFile = cabinet;
        state.stage.error = ERROR_INVALID_DATA;
        return state.stage;
    }
    state.total = check.entries.size();
    // The staged copies and, while they are put in place, the old files
    // beside them: refused now rather than found out half way.
    unsigned long long needed = 0;
    for (const CabinetEntry& entry : check.entries) needed += entry.size;
    if (needed > FreeBytes(folder)) {
        state.stage.failedFile = folder;
        state.stage.error = ERROR_DISK_FULL;
        return state.stage;
    }
    DiscardStaging(folder);
    dovari_common::CreateFolderChain(state.staging + "\\");
    const BOOL iterated = ::SetupIterateCabinetA(cabinet.c_str(), 0, StageCallback, &state);
    const DWORD iterationError = ::GetLastError();
    if (state.stage.error == 0 && !iterated) state.stage.error = iterationError ? iterationError : ERROR_INVALID_DATA;
    if (state.stage.error != 0) {
        if (state.stage.failedFile.rfind(state.staging, 0) == 0)
            state.stage.failedFile = TargetOf(state.stage, state.stage.failedFile);
        if (state.stage.failedFile.empty()) state.stage.failedFile = cabinet;
        DiscardStaging(folder);
        return state.stage;
    }
    if (!CheckStaged(state.stage, state.sizes, state.staging)) {
        DiscardStaging(folder);
        return state.stage;
    }
    state.stage.failedFile.clear();
    state.stage.ok = true;
    return state.stage;
}

}  // namespace vantrel
