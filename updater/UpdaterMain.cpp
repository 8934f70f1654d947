// The updater's start: which program it updates, the rerun from a
// temporary copy (so a package may replace the updater's own file), the
// installed version and the query.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

#include "PackageInstall.h"
#include "UpdaterContext.h"
#include "UpdaterQuery.h"
#include "UpdaterText.h"
#include "dovari_common/file_version.h"
#include "dovari_common/process_start.h"
#include "resource.h"

#ifndef VANTREL_UPDATE_HOST
#error "the build names the update server's host"
#endif

namespace vantrel {

namespace {

enum ExitCode : int { kExitDone = 0, kExitFailed = 1 };

constexpr char kIniName[] = "\\vantrel.ini";
constexpr char kIniSection[] = "UPDATE";
constexpr char kTemporaryName[] = "\\vantrel.tmp";

std::string ModulePath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

int RunFromTemporaryCopy(UpdaterContext& context) {
    const std::string temporary = context.folder + kTemporaryName;
    if (!::CopyFileA(ModulePath().c_str(), temporary.c_str(), FALSE)) {
        ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_COPY_FAILED, MB_OK | MB_ICONERROR);
        return kExitFailed;
    }
    // Quoted: in a folder with blanks the system would try each prefix.
    std::string command = "\"" + temporary + "\" /X";
    if (context.switches.silent) command += " /S";
    const bool ran = dovari_common::RunProcess(command.c_str(), nullptr, true);
    if (!ran) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_START_FAILED, MB_OK | MB_ICONERROR, command.c_str());
    ::DeleteFileA(temporary.c_str());
    return ran ? kExitDone : kExitFailed;
}

// Test seams, read from the environment: VANTREL_TEST_TIMEOUT_MS shortens
// the network time-out so a test of a silent server ends in seconds, and
// VANTREL_TEST_HOLD stops an install for good at a point (see
// InstallStagedPackage) so a test can end the updater there.
void ReadTestSeams(UpdaterContext& context) {
    if (const char* timeout = std::getenv("VANTREL_TEST_TIMEOUT_MS")) {
        const long ms = std::strtol(timeout, nullptr, 10);
        if (ms > 0) context.network.timeoutMs = static_cast<DWORD>(ms);
    }
    if (const char* hold = std::getenv("VANTREL_TEST_HOLD")) context.holdAt = hold;
}

// Tells the user what the settling of an unfinished install did.
void ReportRecovery(HINSTANCE instance, const Recovery& recovery) {
    switch (recovery.outcome) {
        case RecoveryOutcome::kRolledBack:
            ShowUpdaterBox(instance, nullptr, IDS_UPDATE_RECOVERED_OLD, MB_OK | MB_ICONINFORMATION,
                           recovery.version.c_str());
            break;
        case RecoveryOutcome::kCompleted:
            ShowUpdaterBox(instance, nullptr, IDS_UPDATE_RECOVERED_NEW, MB_OK | MB_ICONINFORMATION,
                           recovery.version.c_str());
            break;
        case RecoveryOutcome::kRestoreFailed:
            ShowUpdaterText(instance, nullptr,
                            FormatUpdaterString(instance, IDS_UPDATE_RECOVERY_FAILED,
                                                {recovery.failedFile, SystemErrorText(recovery.error),
                                                 recovery.backupRoot, recovery.version}),
                            MB_OK | MB_ICONERROR);
            break;
        case RecoveryOutcome::kNothing:
        case RecoveryOutcome::kBusy:
            break;
    }
}

}  // namespace

int UpdaterMain(HINSTANCE instance, const char* commandLine) {
    UpdaterContext context;
    context.instance = instance;
    std::vector<std::string> arguments = SplitArguments(commandLine ? commandLine : "");
    if (!arguments.empty()) arguments.erase(arguments.begin());  // the program itself
    context.switches = ParseUpdaterCommandLine(arguments);
    context.folder = FolderOf(ModulePath());
    context.network.host = VANTREL_UPDATE_HOST;
    context.network.timeoutMs = kNetworkTimeoutMs;
    context.network.redirects = kRedirectLimit;
    ReadTestSeams(context);

    // Before anything else: an install that a kill or a power cut left
    // unfinished is finished or undone, and the user learns which version
    // the folder holds.
    const Recovery recovery = RecoverUnfinishedInstall(context.folder);
    ReportRecovery(instance, recovery);
    if (context.switches.settleOnly) return kExitDone;

    const std::string ini = context.folder + kIniName;
    char fileName[40] = {};
    ::GetPrivateProfileStringA(kIniSection, "FileName", "", fileName, sizeof fileName, ini.c_str());
    context.fileName = fileName;
    context.productId = static_cast<int>(::GetPrivateProfileIntA(kIniSection, "ID", 0, ini.c_str()));
    if (context.fileName.empty()) {
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_BAD_INI, MB_OK | MB_ICONERROR, "FileName");
        return kExitDone;
    }
    if (context.productId == 0) {
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_BAD_INI, MB_OK | MB_ICONERROR, "ID");
        return kExitDone;
    }
    if (!context.switches.temporaryCopy) return RunFromTemporaryCopy(context);

    // Files an earlier update set aside are free now, and what an unfinished
    // run left (half unpacked, or a package downloaded) is of no use; none
    // of it is touched while another updater installs.
    if (recovery.outcome != RecoveryOutcome::kBusy) {
        RemoveSetAside(context.folder);
        DiscardStaging(context.folder);
        DiscardDownloads(context.folder);
    }
    const std::string program = context.folder + "\\" + context.fileName;
    VS_FIXEDFILEINFO version{};
    if (!dovari_common::ReadFixedVersion(program.c_str(), &version)) {
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_BAD_INI, MB_OK | MB_ICONERROR, program.c_str());
        return kExitFailed;
    }
    context.installed = InstalledVersion(version.dwFileVersionMS, version.dwFileVersionLS);
    QueryLatestVersion(context);
    return kExitDone;
}

}  // namespace vantrel

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::CoInitialize(nullptr);
    const int code = vantrel::UpdaterMain(instance, ::GetCommandLineA());
    ::CoUninitialize();
    return code;
}
