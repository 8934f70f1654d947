#include "UpdateDialog.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "CabinetExtract.h"
#include "PackageInstall.h"
#include "UniqueHandle.h"
#include "UpdaterText.h"
#include "dovari_common/folder_chain.h"
#include "dovari_common/process_start.h"
#include "dovari_common/window_centre.h"
#include "resource.h"

namespace vantrel {

namespace {

// Posted by the worker when the marked program has started: the run is over.
constexpr UINT WM_UPDATE_DONE = WM_APP + 1;
// The request to close asks running editors to close for an update.
constexpr WPARAM kCloseForUpdate = 2;
constexpr DWORD kBroadcastFlags = 0xE2;
constexpr DWORD kEditorExitTimeoutMs = 60000;
// After a cancel, the worker stops at its next entry or piece of data and
// takes away what it made: an unpacking one is waited for this long (the
// removal of ten thousand staged files takes seconds under Wine), a
// download, which a stalled read may hold, this long.
constexpr DWORD kCancelUnpackWaitMs = 60000;
constexpr DWORD kCancelDownloadWaitMs = 1000;

std::string VersionText(const Version& v) {
    char text[48];
    std::snprintf(text, sizeof text, "%d.%d.%d", v.major, v.minor, v.build);
    return text;
}

void ShowProgress(HWND dialog, bool show) {
    ::ShowWindow(::GetDlgItem(dialog, IDC_UPDATE_PROGRESS), show ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(dialog, IDC_UPDATE_PERCENT), show ? SW_SHOW : SW_HIDE);
}

void InitUpdateDialog(HWND dialog, UpdaterContext& context) {
    dovari_common::CentreOnScreen(dialog);
    context.dialog = dialog;
    ::SetDlgItemTextA(dialog, IDC_UPDATE_OLD_VERSION, VersionText(context.installed).c_str());
    ::SetDlgItemTextA(dialog, IDC_UPDATE_NEW_VERSION, VersionText(context.package).c_str());
    const HWND combo = ::GetDlgItem(dialog, IDC_UPDATE_MIRRORS);
    for (const std::string& mirror : context.mirrors) ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)mirror.c_str());
    if (!context.mirrors.empty()) ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
    AppendLog(dialog, context.reply.notes);
    ::SendDlgItemMessageA(dialog, IDC_UPDATE_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
}

// After a download or a package that failed: another mirror may be tried
// when there is one.
void OfferAnotherTry(HWND dialog, UpdaterContext& context) {
    context.failed = true;
    ShowProgress(dialog, false);
    if (context.mirrors.size() > 1) {
        ::EnableWindow(::GetDlgItem(dialog, IDOK), TRUE);
        context.working = false;
    }
}

// Tells the user, in the log and in a box, why nothing was installed.
void Report(HWND dialog, UpdaterContext& context, const std::string& text) {
    AppendLog(dialog, "\r\n" + text + "\r\n");
    ShowUpdaterText(context.instance, dialog, text, MB_OK | MB_ICONERROR);
}

// A package that is not used: why, and that the program is as it was.
void RefusePackage(HWND dialog, UpdaterContext& context, const std::string& cabinet, const std::string& reason) {
    ::DeleteFileA(cabinet.c_str());
    Report(dialog, context, FormatUpdaterString(context.instance, IDS_UPDATE_REFUSED,
                                                {context.reply.packageName, reason, VersionText(context.installed)}));
    OfferAnotherTry(dialog, context);
}

// The package file, written as it arrives. Shared for deletion, so that a
// cancel can take it away while a stalled read still holds it, but not
// for writing, so that another updater's start sees it in use.
class DownloadFile {
public:
    bool Open(const std::string& path) {
        m_file.reset(::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_file) m_error = ::GetLastError();
        return static_cast<bool>(m_file);
    }
    bool Write(const char* data, size_t size) {
        DWORD written = 0;
        if (::WriteFile(m_file.get(), data, static_cast<DWORD>(size), &written, nullptr) && written == size) return true;
        m_error = ::GetLastError();
        if (m_error == 0) m_error = ERROR_DISK_FULL;  // a short write: no room left
        return false;
    }
    bool Close() {
        if (m_file.close()) return true;
        m_error = ::GetLastError();
        return false;
    }
    DWORD Error() const { return m_error; }

private:
    UniqueHandle m_file;
    DWORD m_error = 0;
};

// The box of a failed download: the reason when there is one, and then as
// before the advice that fits the number of mirrors.
void ReportDownloadFailure(HWND dialog, UpdaterContext& context, const std::string& reason) {
    ShowProgress(dialog, false);
    std::string text;
    if (!reason.empty()) text = FormatUpdaterString(context.instance, IDS_UPDATE_DOWNLOAD_FAILED, {reason}) + "\r\n";
    text += LoadUpdaterString(context.instance, context.mirrors.size() > 1 ? IDS_UPDATE_TRY_MIRROR : IDS_UPDATE_TRY_LATER);
    AppendLog(dialog, "\r\n" + text + "\r\n");
    ShowUpdaterText(context.instance, dialog, text, MB_OK | MB_ICONERROR);
    OfferAnotherTry(dialog, context);
}

// Downloads the package; false (with the box shown and the file gone) when
// that failed, was cancelled or less arrived than the server announced.
bool DownloadPackage(HWND dialog, UpdaterContext& context, std::string& target) {
    char mirror[513] = {};
    const HWND combo = ::GetDlgItem(dialog, IDC_UPDATE_MIRRORS);
    const LRESULT selected = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR && ::SendMessageA(combo, CB_GETLBTEXTLEN, selected, 0) < (LRESULT)sizeof mirror)
        ::SendMessageA(combo, CB_GETLBTEXT, selected, (LPARAM)mirror);
    const std::string address = std::string(mirror) + context.reply.packageName;
    AppendLog(dialog, FormatUpdaterString(context.instance, IDS_UPDATE_DOWNLOADING, context.reply.packageName.c_str()));
    const std::string folder = context.folder + "\\update\\";
    dovari_common::CreateFolderChain(folder);
    target = folder + context.reply.packageName;
    context.download = target;
    AppendLog(dialog, FormatUpdaterString(context.instance, IDS_UPDATE_TARGET, target.c_str()));
    DownloadFile file;
    if (!file.Open(target)) {
        ReportDownloadFailure(dialog, context, SystemErrorText(file.Error()));
        return false;
    }
    bool writeFailed = false;
    FetchPolicy policy = context.network;
    policy.floorBytes = kDownloadFloorBytes;
    FetchOutcome outcome = HttpGet(address, policy, [&](const char* data, size_t size, const FetchOutcome& sofar) {
        if (context.cancelled) return false;
        if (!file.Write(data, size)) {
            writeFailed = true;
            return false;
        }
        // The percent needs only the ratio; both are brought within range.
        unsigned long long done = sofar.received, total = sofar.announced;
        while (total > 0x7FFFFFFF) {
            done >>= 1;
            total >>= 1;
        }
        ReportDownloadProgress(dialog, static_cast<unsigned long>(done), static_cast<unsigned long>(total));
        return true;
    });
    if (outcome.error == FetchError::kNone && !file.Close()) writeFailed = true;
    if (outcome.error == FetchError::kNone && !writeFailed) {
        // A connection closed early still ends "successfully".
        if (outcome.announced == 0 || outcome.received == outcome.announced) return true;
        file.Close();
        const std::string reason = FormatUpdaterString(
            context.instance, IDS_UPDATE_SHORT_DOWNLOAD,
            {std::to_string(outcome.received), std::to_string(outcome.announced)});
        RefusePackage(dialog, context, target, reason);
        return false;
    }
    file.Close();
    ::DeleteFileA(target.c_str());
    if (context.cancelled) return false;
    std::string reason = writeFailed ? SystemErrorText(file.Error())
                                     : FetchFailureReason(context.instance, outcome, context.network.timeoutMs);
    ReportDownloadFailure(dialog, context, reason);
    return false;
}

UINT FaultText(CabinetFault fault) {
    switch (fault) {
        case kNotACabinet: return IDS_UPDATE_NOT_CABINET;
        case kCabinetSizeDiffers: return IDS_UPDATE_SIZE_DIFFERS;
        case kCabinetBadChecksum: return IDS_UPDATE_BAD_CHECKSUM;
        case kCabinetSpans: return IDS_UPDATE_SPANS;
        case kCabinetCutShort:
        case kCabinetSound: break;
    }
    return IDS_UPDATE_CUT_SHORT;
}

// Unpacks the whole package into the staging folder and checks it, with the
// editor still running; false (with the reason told) when it cannot be used.
// The unpacking shows its progress in the bar and the percent text, and a
// cancel stops it at the next entry.
bool StageDownloadedPackage(HWND dialog, UpdaterContext& context, const std::string& cabinet, PackageStage& stage) {
    int shown = -1;
    bool announced = false;
    context.unpacking = true;
    stage = StagePackage(cabinet, context.folder, [&](size_t done, size_t total) {
        if (context.cancelled) return false;
        if (!announced) {
            announced = true;
            AppendLog(dialog, FormatUpdaterString(context.instance, IDS_UPDATE_UNPACKING, {std::to_string(total)}));
        }
        const int percent = total ? static_cast<int>(done * 100 / total) : 100;
        if (percent != shown) {
            shown = percent;
            ::SendDlgItemMessageA(dialog, IDC_UPDATE_PROGRESS, PBM_SETPOS, percent, 0);
            char text[16];
            std::snprintf(text, sizeof text, "%d%%", percent);
            ::SetDlgItemTextA(dialog, IDC_UPDATE_PERCENT, text);
        }
        return true;
    });
    if (stage.ok && !context.cancelled) {
        context.unpacking = false;
        return true;
    }
    if (context.cancelled) {
        ::DeleteFileA(cabinet.c_str());
        DiscardStaging(context.folder);
        context.unpacking = false;
        return false;
    }
    context.unpacking = false;
    if (stage.fault != kCabinetSound) {
        // An error page or a damaged package: not the package the server offered.
        RefusePackage(dialog, context, cabinet, LoadUpdaterString(context.instance, FaultText(stage.fault)));
        return false;
    }
    ::DeleteFileA(cabinet.c_str());
    DiscardStaging(context.folder);
    Report(dialog, context, FormatUpdaterString(context.instance, IDS_UPDATE_UNPACK_FAILED,
                                                {stage.failedFile, SystemErrorText(stage.error),
                                                 VersionText(context.installed)}));
    OfferAnotherTry(dialog, context);
    return false;
}

UINT RefusalText(NameRefusal why) {
    switch (why) {
        case NameRefusal::kEmpty: return IDS_ENTRY_EMPTY;
        case NameRefusal::kDevice: return IDS_ENTRY_DEVICE;
        case NameRefusal::kTooLong: return IDS_ENTRY_TOO_LONG;
        case NameRefusal::kOwnPlace: return IDS_ENTRY_OWN_PLACE;
        case NameRefusal::kRepeated: return IDS_ENTRY_REPEATED;
        case NameRefusal::kOutside:
        case NameRefusal::kNone: break;
    }
    return IDS_ENTRY_OUTSIDE;
}

// The entries refused for their names, one to a line with the reason.
std::string SkippedList(HINSTANCE instance, const PackageStage& stage) {
    std::string list;
    for (const SkippedEntry& entry : stage.skipped)
        list += FormatUpdaterString(instance, IDS_ENTRY_SKIPPED, {entry.name, LoadUpdaterString(instance, RefusalText(entry.why))}) +
                "\r\n";
    return list;
}

void StartEditorAgain(UpdaterContext& context) {
    const std::string command = "\"" + context.folder + "\\" + context.fileName + "\"";
    dovari_common::RunProcess(command.c_str(), context.folder.c_str(), false);
}

// The end of an update that does not hand over to a marked program: the
// dialog comes back with the result, and the user closes it.
void Finish(HWND dialog, UpdaterContext& context, const std::string& failure) {
    context.finished = true;
    ShowProgress(dialog, false);
    ::EnableWindow(::GetDlgItem(dialog, IDOK), FALSE);
    ::ShowWindow(dialog, SW_SHOW);
    ::SetForegroundWindow(dialog);
    if (!failure.empty()) Report(dialog, context, failure);
}

// Closes the running editors and puts the staged files in place. Whatever
// happens, the program folder then holds one whole version, the editor runs
// again unless the package's marked program takes over, and the user learns
// which version it is.
void InstallDownloadedPackage(HWND dialog, UpdaterContext& context, const PackageStage& stage,
                              const std::string& cabinet) {
    if (context.cancelled) {
        ::DeleteFileA(cabinet.c_str());
        DiscardStaging(context.folder);
        return;
    }
    ::SetDlgItemTextA(dialog, IDC_UPDATE_PERCENT, "100%");
    ::SendDlgItemMessageA(dialog, IDC_UPDATE_PROGRESS, PBM_SETPOS, 100, 0);
    AppendLog(dialog, LoadUpdaterString(context.instance, IDS_UPDATE_DOWNLOADED));
    ShowProgress(dialog, false);
    ShowUpdaterBox(context.instance, dialog, IDS_UPDATE_READY, MB_OK);
    ::SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::ShowWindow(dialog, SW_HIDE);

    const std::string baseName = ProgramBaseName(context.fileName);
    bool editorWasRunning = false;
    if (HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, baseName.c_str())) {
        editorWasRunning = true;
        ::CloseHandle(mutex);
    }
    const UINT closeMessage = ::RegisterWindowMessageA(baseName.c_str());
    DWORD recipients = BSM_APPLICATIONS;
    ::BroadcastSystemMessageA(kBroadcastFlags, &recipients, closeMessage, kCloseForUpdate, 0);
    // The request returns before the editors have ended; their files stay in
    // use until then.
    // Whatever comes now, the package file has done its work.
    ::DeleteFileA(cabinet.c_str());
    if (!WaitForProgramToEnd(baseName, kEditorExitTimeoutMs)) {
        DiscardStaging(context.folder);
        Finish(dialog, context, FormatUpdaterString(context.instance, IDS_UPDATE_EDITOR_BUSY,
                                                    {context.fileName, VersionText(context.installed)}));
        return;
    }

    const InstallResult result = InstallStagedPackage(
        stage, context.folder,
        InstallLabels{context.reply.packageName, VersionText(context.installed), VersionText(context.package)},
        context.installProbe);
    if (!result.ok) {
        const std::string error = SystemErrorText(result.error);
        const std::string text =
            result.restored
                ? FormatUpdaterString(context.instance, IDS_UPDATE_INSTALL_FAILED,
                                      {result.failedFile, error, VersionText(context.installed)})
                : FormatUpdaterString(context.instance, IDS_UPDATE_RESTORE_FAILED,
                                      {result.failedFile, error, context.folder + "\\" + kBackupFolder,
                                       VersionText(context.installed)});
        if (editorWasRunning) StartEditorAgain(context);
        Finish(dialog, context, text);
        return;
    }
    // "Complete" only when every entry went in; the others are named.
    if (stage.skipped.empty()) {
        AppendLog(dialog, FormatUpdaterString(context.instance, IDS_UPDATE_INSTALLED, VersionText(context.package).c_str()));
    } else {
        AppendLog(dialog, FormatUpdaterString(context.instance, IDS_UPDATE_INSTALLED_SKIPPED,
                                              {VersionText(context.package), std::to_string(stage.skipped.size())}) +
                              SkippedList(context.instance, stage));
        ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_SKIPPED, MB_OK | MB_ICONWARNING,
                       SkippedList(context.instance, stage).c_str());
    }
    context.runPath = stage.runPath;
    if (!context.runPath.empty()) {
        const std::string command = "\"" + context.runPath + "\"";
        if (dovari_common::RunProcess(command.c_str(), nullptr, false)) {
            ::PostMessageA(dialog, WM_UPDATE_DONE, 0, 0);
            return;
        }
    }
    if (editorWasRunning) StartEditorAgain(context);
    Finish(dialog, context, "");
    if (!context.runPath.empty())
        ShowUpdaterBox(context.instance, dialog, IDS_UPDATE_START_FAILED, MB_OK | MB_ICONERROR, context.runPath.c_str());
}

void InstallWorker(HWND dialog) {
    auto& context = *reinterpret_cast<UpdaterContext*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    ShowProgress(dialog, true);
    std::string cabinet;
    if (!DownloadPackage(dialog, context, cabinet)) return;
    PackageStage stage;
    if (!StageDownloadedPackage(dialog, context, cabinet, stage)) return;
    InstallDownloadedPackage(dialog, context, stage, cabinet);
}

}  // namespace

void AppendLog(HWND dialog, const std::string& text) {
    const HWND log = ::GetDlgItem(dialog, IDC_UPDATE_LOG);
    const int end = ::GetWindowTextLengthA(log);
    ::SendMessageA(log, EM_SETSEL, end, end);
    ::SendMessageA(log, EM_REPLACESEL, FALSE, (LPARAM)text.c_str());
}

void ReportDownloadProgress(HWND dialog, unsigned long progress, unsigned long maximum) {
    const int percent = DownloadPercent(progress, maximum);
    ::SendDlgItemMessageA(dialog, IDC_UPDATE_PROGRESS, PBM_SETPOS, percent, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    ::SetDlgItemTextA(dialog, IDC_UPDATE_PERCENT, text);
}

bool WaitForProgramToEnd(const std::string& mutexName, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, mutexName.c_str());
        if (!mutex) return true;
        ::CloseHandle(mutex);
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::Sleep(100);
    }
}

INT_PTR CALLBACK UpdateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* context = reinterpret_cast<UpdaterContext*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            InitUpdateDialog(dialog, *reinterpret_cast<UpdaterContext*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // Disabled here, before the worker runs: a second press that
                // is already queued must not start a second worker.
                if (context->working.exchange(true) || context->finished) return TRUE;
                context->failed = false;
                ::EnableWindow(::GetDlgItem(dialog, IDOK), FALSE);
                // A worker before this one offered the new try as its last act.
                context->worker.Leave();
                if (context->worker.Start([dialog] { InstallWorker(dialog); }) != ERROR_SUCCESS) {
                    context->working = false;
                    ::EnableWindow(::GetDlgItem(dialog, IDOK), TRUE);
                }
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                // Nothing under way (it came to its end, or failed): no question.
                if (context->finished || context->failed) {
                    ::EndDialog(dialog, IDOK);
                    return TRUE;
                }
                if (ShowUpdaterBox(context->instance, dialog, IDS_UPDATE_CANCEL, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                    context->cancelled = true;
                    ::EndDialog(dialog, IDCANCEL);
                }
                return TRUE;
            }
            return FALSE;
        case WM_UPDATE_DONE:
            ::EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

void ShowUpdateDialog(UpdaterContext& context) {
    ::DialogBoxParamA(context.instance, MAKEINTRESOURCEA(IDD_UPDATE), nullptr, UpdateDialogProc, (LPARAM)&context);
    context.dialog = nullptr;
    if (!context.worker.Started()) return;
    // A cancelled worker stops at its next entry or piece of data and takes
    // away what it made; one held in a stalled read is not waited for, and
    // its file goes here (it is shared for deletion).
    if (context.cancelled && !context.worker.Ended(context.unpacking ? kCancelUnpackWaitMs : kCancelDownloadWaitMs) &&
        !context.download.empty())
        ::DeleteFileA(context.download.c_str());
    context.worker.Leave();
}

}  // namespace vantrel
