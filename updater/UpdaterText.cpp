/*
 * Loads the updater's texts from the resource table, fills them through FillText and cuts them to
 * the box limit, turns system errors and fetch failures into reason clauses, and shows message
 * boxes. The reason clauses are what other texts take as their fill. ShowUpdaterBox formats a text
 * by id and hands it to ShowUpdaterText, which cuts it again and adds the caption.
 */
#include "UpdaterText.h"

#include <cstdio>

#include "FillText.h"
#include "HttpFetch.h"
#include "Outcome.h"
#include "UpdaterLogic.h"
#include "resource.h"

namespace vantrel {

namespace {
// The most characters of a formatted text and of a box's text; FormatUpdaterString and
// ShowUpdaterText both cut to it.
constexpr size_t kBoxText = 512;
}

std::string LoadUpdaterString(HINSTANCE instance, UINT id) {
    // The table's longest text is far below this.
    char buffer[1024];
    const int copied = ::LoadStringA(instance, id, buffer, sizeof buffer);
    // LoadStringA gives 0 for an id with no text, which makes an empty string.
    return copied > 0 ? std::string(buffer, copied) : std::string();
}

std::string FormatUpdaterString(HINSTANCE instance, UINT id, std::initializer_list<std::string_view> texts) {
    return FillText(LoadUpdaterString(instance, id), texts).substr(0, kBoxText);
}

std::string FormatUpdaterString(HINSTANCE instance, UINT id, const char* text) {
    // A null text fills as an empty one.
    return FormatUpdaterString(instance, id, {text ? text : ""});
}

std::string SystemErrorText(DWORD error) {
    // The network library keeps its own texts; the system's come after.
    std::string out = SystemText(error, ::GetModuleHandleA("wininet.dll"));
    // Trailing line ends, blanks and full stops are stripped so the clause can sit inside another
    // sentence: "Access is denied.\r\n" becomes "Access is denied".
    while (!out.empty() && (out.back() == '\r' || out.back() == '\n' || out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    // When neither module has a text, the bare error number is shown instead.
    if (out.empty()) {
        char number[48];
        std::snprintf(number, sizeof number, "system error %lu", static_cast<unsigned long>(error));
        out = number;
    }
    return out;
}

std::string FetchFailureReason(HINSTANCE instance, const FetchOutcome& outcome, DWORD timeoutMs) {
    switch (outcome.error) {
        case FetchError::kTimedOut:
            // Seconds, rounded up: 1500 ms gives (1500 + 999) / 1000 = 2.
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_TIMEOUT, {std::to_string((timeoutMs + 999) / 1000)});
        case FetchError::kTooManyRedirects:
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_REDIRECTS, {std::to_string(kRedirectLimit)});
        case FetchError::kForeignAddress:
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_FOREIGN, {outcome.address});
        case FetchError::kCertificate:
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_CERTIFICATE, {SystemErrorText(outcome.detail)});
        case FetchError::kStatus:
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_STATUS, {std::to_string(outcome.detail)});
        case FetchError::kTooSlow:
            return FormatUpdaterString(instance, IDS_UPDATE_REASON_TOO_SLOW,
                                       {std::to_string((timeoutMs + 999) / 1000), std::to_string(outcome.detail)});
        default:
            return "";
    }
}

int ShowUpdaterText(HINSTANCE instance, HWND owner, const std::string& text, UINT flags) {
    // The caption is cut to 63 characters.
    const std::string caption = LoadUpdaterString(instance, IDS_UPDATE_CAPTION).substr(0, 63);
    return ::MessageBoxA(owner, text.substr(0, kBoxText).c_str(), caption.c_str(), flags);
}

int ShowUpdaterBox(HINSTANCE instance, HWND owner, UINT id, UINT flags, const char* text) {
    return ShowUpdaterText(instance, owner, FormatUpdaterString(instance, id, text), flags);
}

}  // namespace vantrel
