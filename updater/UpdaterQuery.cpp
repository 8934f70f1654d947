#include "UpdaterQuery.h"

#include <windows.h>
#include <iphlpapi.h>
#include <wininet.h>
#include <cpuid.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Threads.h"
#include "UpdateDialog.h"
#include "UpdaterText.h"
#include "dovari_common/window_centre.h"
#include "resource.h"

namespace vantrel {

namespace {

constexpr DWORD kReplyLimit = 512;
// Posted by the check's worker to its window when it has an answer.
constexpr UINT WM_CHECK_DONE = WM_APP + 2;
constexpr UINT_PTR kBoundTimer = 1;
constexpr DWORD kWorkerEndMs = 5000;

// One check, run on a worker so that the user (or the bound) can end it.
struct CheckJob {
    std::string url;
    FetchPolicy policy;
    bool offline = false;
    FetchOutcome outcome;
    std::string reply;
    HWND window = nullptr;  // told when the answer is in; none for a silent check
};

// The worker shares the job, so a check left running past its bound still
// writes into a live one until the process ends.
using SharedJob = std::shared_ptr<CheckJob>;

void RunCheckJob(CheckJob& job) {
    if (!::InternetCheckConnectionA(job.url.c_str(), FLAG_ICC_FORCE_CONNECTION, 0)) {
        job.offline = true;
    } else {
        job.outcome = HttpGet(job.url, job.policy, [&job](const char* data, size_t size, const FetchOutcome&) {
            job.reply.append(data, std::min<size_t>(size, kReplyLimit - job.reply.size()));
            return job.reply.size() < kReplyLimit;
        });
        if (job.outcome.error == FetchError::kStopped) job.outcome.error = FetchError::kNone;  // the limit, reached
    }
    if (job.window) ::PostMessageA(job.window, WM_CHECK_DONE, 0, 0);
}

bool StartCheckWorker(CThread& worker, const SharedJob& job) {
    return worker.Start([job] { RunCheckJob(*job); }) == ERROR_SUCCESS;
}

struct CheckWindow {
    SharedJob job;
    DWORD boundMs;
    CThread worker;
};

// The window of a check the user asked for: it stands from the first
// request, and Cancel ends the check at once.
INT_PTR CALLBACK CheckDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<CheckWindow*>(::GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            ::SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            state = reinterpret_cast<CheckWindow*>(lParam);
            dovari_common::CentreOnScreen(dialog);
            state->job->window = dialog;
            if (!StartCheckWorker(state->worker, state->job)) ::PostMessageA(dialog, WM_CHECK_DONE, 0, 0);
            ::SetTimer(dialog, kBoundTimer, state->boundMs, nullptr);
            return TRUE;
        }
        case WM_CHECK_DONE:
            ::EndDialog(dialog, IDOK);
            return TRUE;
        case WM_TIMER:
            if (wParam != kBoundTimer) return FALSE;
            ::EndDialog(dialog, IDABORT);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDCANCEL) return FALSE;
            ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

enum class CheckEnd { kAnswered, kCancelled, kTimedOut };

// Runs the job within its bound: with the window when the user asked, else
// without one. The worker is left to the process's end when it overruns.
CheckEnd RunCheck(UpdaterContext& context, const SharedJob& job) {
    const DWORD bound = context.network.timeoutMs * kCheckBoundInTimeouts;
    CheckEnd end = CheckEnd::kTimedOut;
    CThread worker;
    if (context.switches.silent) {
        if (StartCheckWorker(worker, job) && worker.Ended(bound)) end = CheckEnd::kAnswered;
    } else {
        CheckWindow window{job, bound};
        const INT_PTR closed = ::DialogBoxParamA(context.instance, MAKEINTRESOURCEA(IDD_UPDATE_CHECK), nullptr,
                                                 CheckDialogProc, (LPARAM)&window);
        worker = std::move(window.worker);
        // The worker tells the window just before it ends: its end is a moment away.
        if (closed == IDCANCEL)
            end = CheckEnd::kCancelled;
        else if (closed == IDOK && worker.Started() && worker.Ended(kWorkerEndMs))
            end = CheckEnd::kAnswered;
    }
    if (!worker.Ended()) worker.Leave();
    return end;
}

// A reply that is text: no NUL and no control character but line ends and tabs.
bool IsText(const std::string& reply) {
    for (unsigned char c : reply)
        if (c < 0x20 && c != '\r' && c != '\n' && c != '\t') return false;
    return true;
}

bool IsIdentity(const std::string& encoding) {
    return encoding.empty() || ::lstrcmpiA(encoding.c_str(), "identity") == 0;
}

}  // namespace

std::string ReadAdapterAddress() {
    ULONG size = 0;
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return "";
    std::vector<unsigned char> buffer(size, 0);
    auto* list = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (::GetAdaptersInfo(list, &size) != ERROR_SUCCESS) return "";
    std::vector<AdapterRecord> adapters;
    for (IP_ADAPTER_INFO* a = list; a; a = a->Next) {
        AdapterRecord record;
        record.description = a->Description;
        record.addressLength = a->AddressLength;
        const unsigned copy = a->AddressLength < MAX_ADAPTER_ADDRESS_LENGTH ? a->AddressLength : MAX_ADAPTER_ADDRESS_LENGTH;
        record.address.assign(a->Address, a->Address + copy);
        adapters.push_back(record);
    }
    return AdapterText(adapters);
}

std::string ReadProcessorId() {
    // Leaf 0 cannot fault on this architecture, so no exception guard.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, eax, ebx, ecx, edx);
    return ProcessorText(eax, ebx, ecx, edx);
}

void QueryLatestVersion(UpdaterContext& context) {
    const SharedJob shared = std::make_shared<CheckJob>();
    CheckJob& job = *shared;
    job.url = "http://" + context.network.host + RequestPath(context.productId, ReadAdapterAddress(), ReadProcessorId());
    job.policy = context.network;
    const bool silent = context.switches.silent;
    // The user who asked is told why; the silent check stays silent.
    auto failed = [&](const std::string& reason) {
        if (!silent) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_QUERY_FAILED, MB_OK | MB_ICONERROR, reason.c_str());
    };
    switch (RunCheck(context, shared)) {
        case CheckEnd::kCancelled:
            return;
        case CheckEnd::kTimedOut: {
            FetchOutcome timedOut;
            timedOut.error = FetchError::kTimedOut;
            failed(FetchFailureReason(context.instance, timedOut, context.network.timeoutMs));
            return;
        }
        case CheckEnd::kAnswered:
            break;
    }
    if (job.offline) {
        ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_OFFLINE, MB_OK | MB_ICONERROR);
        return;
    }
    switch (job.outcome.error) {
        case FetchError::kNone:
        case FetchError::kStopped:
            break;
        case FetchError::kStatus:
            if (!silent)
                ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_QUERY_STATUS, MB_OK | MB_ICONERROR,
                               std::to_string(job.outcome.detail).c_str());
            return;
        case FetchError::kSystem:
            failed(SystemErrorText(job.outcome.detail));
            return;
        default:
            failed(FetchFailureReason(context.instance, job.outcome, context.network.timeoutMs));
            return;
    }
    if (!IsIdentity(job.outcome.encoding)) {
        failed(FormatUpdaterString(context.instance, IDS_UPDATE_REASON_ENCODED, {job.outcome.encoding}));
        return;
    }
    if (job.reply.empty()) {
        failed(LoadUpdaterString(context.instance, IDS_UPDATE_REASON_EMPTY));
        return;
    }
    if (!IsText(job.reply)) {
        if (!silent) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_BAD_REPLY, MB_OK | MB_ICONERROR);
        return;
    }
    if (!SplitReply(job.reply, context.reply)) {
        ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_NONE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!ReadPackageVersion(context.reply.packageName, context.package)) {
        if (!silent) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_BAD_REPLY, MB_OK | MB_ICONERROR);
        return;
    }
    if (!IsNewerVersion(context.package, context.installed)) {
        if (!silent) ShowUpdaterBox(context.instance, nullptr, IDS_UPDATE_NONE, MB_OK);
        return;
    }
    context.mirrors = SplitMirrors(context.reply.mirrorLine);
    ShowUpdateDialog(context);
}

}  // namespace vantrel
