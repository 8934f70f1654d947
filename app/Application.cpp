#include "Application.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppPreferences.h"
#include "CommandLineText.h"
#include "ForwardedFileList.h"
#include "DamagedSettings.h"
#include "Globals.h"
#include "InstanceGuard.h"
#include "MainFrame.h"
#include "MessageLoop.h"
#include "OpenFailures.h"
#include "PropertySets.h"
#include "ProgramGlobals.h"
#include "resource.h"
#include "ResourceText.h"
#include "StartFiles.h"
#include "UiSeams.h"
#include "UnspellableName.h"
#include "UpdateCheck.h"
#include "dovari_common/process_start.h"

namespace {

const char kInstanceName[] = "Tarnwick";

void ReportFatal(UINT textId) { ShowMessage(nullptr, LoadText(textId), MB_OK | MB_ICONERROR); }

// Hands an update that a kill or a power cut left half in place to the
// updater and lets this start end: the settle may have to put back this
// program's own file or its library, which cannot be done while they run.
// The updater starts the editor again, with this command line, once the
// folder is one version; when the updater cannot start, the user is told
// rather than a mixed folder run.
void HandOverUnfinishedUpdate(const std::string& folder) {
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    const std::string command = UpdaterSettleCommandLine(folder, program, ArgumentsText(::GetCommandLineA()));
    DWORD error = 0;
    if (HANDLE updater = dovari_common::StartProcess(command.c_str(), nullptr, &error)) {
        ::CloseHandle(updater);
        return;
    }
    ShowMessage(nullptr, FormatText(IDS_UPDATE_SETTLE_NOT_STARTED, {folder + "\\" + kUpdaterFileName, SystemErrorText(error)}),
                MB_OK | MB_ICONERROR);
}

}  // namespace

int RunApplication(int argc, char** argv) {
    const ProgramFolders folders = ProgramFolders::OfRunningProgram();
    if (!folders.IsValid()) {
        ReportFatal(IDS_PROGRAM_PATH_TOO_LONG);
        return 1;
    }
    auto settings = std::make_unique<CAppPreferences>(folders);
    // An update that a kill or a power cut left half in place is finished
    // or undone by the updater before the editor reads anything more.
    if (HasUnfinishedUpdate(folders.Program())) {
        HandOverUnfinishedUpdate(folders.Program());
        return 0;
    }

    CInstanceGuard guard(kInstanceName);
    g_instanceGuard = &guard;
    // A name with characters the code page has no form for reached argv
    // with stand-ins; it would name another file, or none.
    const std::vector<std::wstring> lost = ArgumentsTheCodePageLost(argc);
    const bool handOver = !settings->Values().window.multipleInstances && guard.AlreadyRunning();
    std::vector<OpenFailure> refused;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        // A second instance never hands over a switch, spelled or not.
        if (!lost[i].empty() && !(handOver && IsForwardingSwitch(argv[i])))
            refused.push_back({lost[i], UnspellableNameReason()});
        else
            arguments.push_back(argv[i]);
    }
    std::vector<std::string> startFiles;
    if (handOver) {
        // A second instance hands over and never writes the ini; the names
        // that reached no window it opens itself, as a full instance.
        CInstanceGuard::HandOverRest rest = guard.ForwardCommandLine(arguments);
        startFiles = std::move(rest.undelivered);
        for (std::string& path : rest.unfit) {
            if (const OpenRefusal refusal = CheckOpenName(path); refusal != kOpenAllowed)
                refused.push_back(MakeOpenFailure(path, RefusalReason(refusal)));
            else
                startFiles.push_back(std::move(path));
        }
        if (startFiles.empty()) {
            // The names no editor can be given are told here, once the rest
            // are handed over; then this start ends.
            if (!refused.empty())
                ShowWideMessage(nullptr, DescribeOpenFailures(refused), MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
            guard.Close();
            return 0;
        }
    } else {
        for (const std::string& argument : arguments) startFiles.push_back(FullStartPath(argument));
    }
    SetStartFiles(std::move(startFiles));
    SetStartRefusals(std::move(refused));

    // Before anything reads them for this run; a second instance that handed
    // over has left them alone.
    const std::vector<DamagedSettingsFile> damaged =
        PutAsideDamagedSettings(folders.Of(kFolderProgram), folders.Of(kFolderLanguage));
    HoldFromExitWrites(damaged);
    for (const DamagedSettingsFile& file : damaged) {
        if (file.kind != SettingsFileKind::Ini || file.keptAs.empty()) continue;
        // What it held was read already: this run starts from the defaults.
        settings = std::make_unique<CAppPreferences>(folders);
    }

    InitGlobals(folders);
    CMessageLoop loop;
    g_module.AddMessageLoop(&loop);
    int exitCode = 0;
    {
        CMainFrame frame(*settings);
        std::string notice = DamagedSettingsMessage(damaged);
        if (g_propertySets && g_propertySets->ImportCapMet()) {
            if (!notice.empty()) notice += "\n\n";
            notice += FormatText(IDS_PROPERTIES_IMPORTS_CUT, {folders.Of(kFolderLanguage) + "\\root.properties",
                                                              std::to_string(CPropertySet::kMaxImportsPerLoad)});
        }
        frame.SetStartNotice(notice);
        if (frame.CreateMainWindow()) {
            exitCode = loop.Run();
            FreeGlobals(*settings);
        }
        g_module.RemoveMessageLoop();
    }
    guard.Close();
    return exitCode;
}
