// The updater's start: which program it updates, the rerun from a
// temporary copy (so a package may replace the updater's own file), the
// installed version and the query.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

#include "CommandLineText.h"
#include "InstallSettle.h"
#include "PackageInstall.h"
#include "UpdaterContext.h"
#include "UpdaterFiles.h"
#include "UpdaterQuery.h"
#include "UpdaterText.h"
#include "dovari_common/file_version.h"
#include "dovari_common/process_start.h"
#include "resource.h"
#ifdef VANTREL_TEST_SEAMS
#include "TestSeams.h"
#endif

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

// The first process: it copies itself and waits for the copy, which may
// replace the updater's own file (it renames a running program's file, which
// the system allows, and never writes over one), then removes the copy.
int RunFromTemporaryCopy(UpdaterContext& context) {
    const std::string temporary = context.folder + kTemporaryName;
    if (!::CopyFileA(ModulePath().c_str(), temporary.c_str(), FALSE)) {
        ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_COPY_FAILED, MB_OK | MB_ICONERROR);
        return kExitFailed;
    }
    // Quoted: in a folder with blanks the system would try each prefix.
    std::string command = "\"" + temporary + "\" /X";
    if (context.switches.silent) command += " /S";
    // Last: what follows it is the editor's own command line.
    if (context.switches.settleOnly) command += " /R " + context.switches.restart;
    const bool ran = dovari_common::RunProcess(command.c_str(), nullptr, true);
    if (!ran) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_START_FAILED, MB_OK | MB_ICONERROR, command.c_str());
    ::DeleteFileA(temporary.c_str());
    return ran ? kExitDone : kExitFailed;
}

#ifdef VANTREL_TEST_SEAMS
// The tests' build only: a short network time-out, so a test of a silent
// server ends in seconds, and a point where an install stops for good, so a
// test can end the updater there as a kill would.
void ReadTestSeams(UpdaterContext& context) {
    if (const char* timeout = std::getenv(kTestTimeoutVariable)) {
        const long ms = std::strtol(timeout, nullptr, 10);
        if (ms > 0) context.network.timeoutMs = static_cast<DWORD>(ms);
    }
    const char* hold = std::getenv(kTestHoldVariable);
    if (!hold || !*hold) return;
    context.installProbe = [holdAt = std::string(hold)](const std::string& point) {
        if (point != holdAt) return;
        if (HANDLE held = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, kTestHeldEvent)) ::SetEvent(held);
        for (;;) ::Sleep(INFINITE);
    };
}
#endif

// The reason a journal was refused, as a clause.
std::string RefusalReason(HINSTANCE instance, const Settlement& settlement) {
    switch (settlement.fault) {
        case SettleFault::kNotAJournal: return LoadUpdaterString(instance, IDS_SETTLE_NOT_A_JOURNAL);
        case SettleFault::kOutside: return FormatUpdaterString(instance, IDS_SETTLE_OUTSIDE, {settlement.place});
        case SettleFault::kNotMade: return FormatUpdaterString(instance, IDS_SETTLE_NOT_MADE, {settlement.place});
        case SettleFault::kOutOfOrder: return FormatUpdaterString(instance, IDS_SETTLE_OUT_OF_ORDER, {settlement.place});
        case SettleFault::kUnproven: return FormatUpdaterString(instance, IDS_SETTLE_UNPROVEN, {settlement.place});
        default: return "";
    }
}

// Tells the user what the settling of an unfinished install did, and which
// version the folder holds; false when the folder is not one version.
bool ReportSettlement(HINSTANCE instance, const Settlement& settlement, bool silent) {
    auto show = [instance](const std::string& text, UINT icon) { ShowUpdaterText(instance, nullptr, text, MB_OK | icon); };
    switch (settlement.outcome) {
        case SettleOutcome::kNothing:
            return true;
        case SettleOutcome::kRolledBack:
            show(FormatUpdaterString(instance, IDS_UPDATE_RECOVERED_OLD, {settlement.version}), MB_ICONINFORMATION);
            return true;
        case SettleOutcome::kCompleted:
            show(FormatUpdaterString(instance, IDS_UPDATE_RECOVERED_NEW, {settlement.version}), MB_ICONINFORMATION);
            return true;
        case SettleOutcome::kBusy:
            if (!silent) show(LoadUpdaterString(instance, IDS_UPDATE_INSTALL_UNDER_WAY), MB_ICONINFORMATION);
            return false;
        case SettleOutcome::kUnreadable:
            show(FormatUpdaterString(instance, IDS_UPDATE_JOURNAL_UNREADABLE,
                                     {settlement.place, SystemErrorText(settlement.error)}),
                 MB_ICONERROR);
            return false;
        case SettleOutcome::kRefused: {
            std::string text = FormatUpdaterString(instance, IDS_UPDATE_JOURNAL_REFUSED,
                                                   {RefusalReason(instance, settlement), settlement.backupRoot});
            if (!settlement.setAsideAs.empty())
                text += FormatUpdaterString(instance, IDS_UPDATE_JOURNAL_SET_ASIDE, {settlement.setAsideAs});
            show(text, MB_ICONERROR);
            return false;
        }
        case SettleOutcome::kIncomplete:
            switch (settlement.fault) {
                case SettleFault::kBackupMissing:
                    show(FormatUpdaterString(instance, IDS_UPDATE_BACKUP_MISSING,
                                             {settlement.place, settlement.backup, settlement.version}),
                         MB_ICONERROR);
                    break;
                case SettleFault::kOldMissing:
                    show(FormatUpdaterString(instance, IDS_UPDATE_OLD_MISSING, {settlement.place, settlement.version}),
                         MB_ICONERROR);
                    break;
                default:
                    show(FormatUpdaterString(instance, IDS_UPDATE_RECOVERY_FAILED,
                                             {settlement.place, SystemErrorText(settlement.error),
                                              settlement.backupRoot, settlement.version}),
                         MB_ICONERROR);
                    break;
            }
            return false;
    }
    return false;
}

// Starts a program once the folder is one version; a box when it cannot.
void StartAfterSettle(HINSTANCE instance, const std::string& command) {
    if (!dovari_common::RunProcess(command.c_str(), nullptr, false))
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_START_FAILED, MB_OK | MB_ICONERROR, command.c_str());
}

}  // namespace

int UpdaterMain(HINSTANCE instance, const char* commandLine) {
    UpdaterContext context;
    context.instance = instance;
    context.switches = ReadUpdaterCommandLine(ArgumentsText(commandLine ? commandLine : ""));
    context.folder = FolderOf(ModulePath());
    context.network.host = VANTREL_UPDATE_HOST;
    context.network.timeoutMs = kNetworkTimeoutMs;
    context.network.redirects = kRedirectLimit;
#ifdef VANTREL_TEST_SEAMS
    ReadTestSeams(context);
#endif

    const std::string ini = context.folder + kIniName;
    char fileName[40] = {};
    ::GetPrivateProfileStringA(kIniSection, "FileName", "", fileName, sizeof fileName, ini.c_str());
    context.fileName = fileName;
    context.productId = static_cast<int>(::GetPrivateProfileIntA(kIniSection, "ID", 0, ini.c_str()));
    // Settling needs neither value: an unfinished install is settled whatever the ini says.
    if (!context.switches.settleOnly && context.fileName.empty()) {
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_BAD_INI, MB_OK | MB_ICONERROR, "FileName");
        return kExitDone;
    }
    if (!context.switches.settleOnly && context.productId == 0) {
        ShowUpdaterBox(instance, nullptr, IDS_UPDATE_BAD_INI, MB_OK | MB_ICONERROR, "ID");
        return kExitDone;
    }
    // Whatever it does, it does from the copy: an install it settles may
    // have to put back the updater's own file.
    if (!context.switches.temporaryCopy) return RunFromTemporaryCopy(context);

    // Before anything else: an install that a kill or a power cut left
    // unfinished is finished or undone, and the user learns which version
    // the folder holds.
    const Settlement settlement = SettleUnfinishedInstall(context.folder, context.installProbe);
    const bool whole = ReportSettlement(instance, settlement, context.switches.silent);
    // A package's program to run after it, as the install would have.
    const bool runsEditor = !settlement.run.empty() &&
                            ::lstrcmpiA(settlement.run.substr(settlement.run.rfind('\\') + 1).c_str(),
                                        context.fileName.c_str()) == 0;
    if (!settlement.run.empty() && !(runsEditor && !context.switches.restart.empty()))
        StartAfterSettle(instance, "\"" + settlement.run + "\"");
    if (context.switches.settleOnly) {
        // The editor that handed the settle over starts again, with its own
        // command line, once the folder is one version.
        if (whole && !context.switches.restart.empty()) StartAfterSettle(instance, context.switches.restart);
        return kExitDone;
    }
    // No update over a folder that is not one version.
    if (!whole) return kExitDone;

    // Files an earlier update set aside are free now, and what an unfinished
    // run left (half unpacked, or a package downloaded) is of no use.
    RemoveSetAside(context.folder);
    if (!Exists(Below(context.folder, kRefusedJournal))) DiscardBackups(context.folder);
    DiscardStaging(context.folder);
    DiscardDownloads(context.folder);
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
