/*
 * Downloads one address with a GET over WinINet and streams the body in 16 KiB pieces to a
 * caller's sink. Automatic redirects are turned off, so each hop is followed by hand and must
 * first pass IsFollowedAddress. On each hop a connection and a request are opened with caching,
 * cookies and UI off, the request is sent, and the status is read as a number. A redirect's
 * Location is made absolute and becomes the next address, 200 leads to reading the body, and any
 * other status ends with kStatus. Library failures go through Failed, which turns the last error
 * into a FetchError. The read loop also requires a minimum number of bytes in every time-out
 * period.
 */
#include "HttpFetch.h"

#include <wininet.h>

#include <cstdlib>

#include "InternetHandles.h"
#include "UpdaterLogic.h"

namespace vantrel {

namespace {

constexpr char kAgent[] = "Vantrel";
constexpr DWORD kSocketTimedOut = 10060;  // WSAETIMEDOUT
constexpr DWORD kReadPiece = 16384;
// NO_AUTO_REDIRECT leaves redirects to the loop in HttpGet so that every target is checked.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                                INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;

void SetTimeouts(HINTERNET handle, DWORD timeoutMs) {
    // Each setting's result is ignored. The same time-outs are set on the session and again on
    // each request.
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                         INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
        ::InternetSetOptionA(handle, option, &timeoutMs, sizeof timeoutMs);
}

bool IsCertificateError(DWORD error) {
    switch (error) {
        case ERROR_INTERNET_INVALID_CA:
        case ERROR_INTERNET_SEC_CERT_CN_INVALID:
        case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
        case ERROR_INTERNET_SEC_CERT_ERRORS:
        case ERROR_INTERNET_SEC_CERT_NO_REV:
        case ERROR_INTERNET_SEC_CERT_REV_FAILED:
        case ERROR_INTERNET_SEC_INVALID_CERT:
        case ERROR_INTERNET_SEC_CERT_REVOKED:
        case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
            return true;
        default:
            return false;
    }
}

// The failing call's own reason, never a zero that would name none. Wine's
// network library reports a receive that timed out while it waits for the
// headers as a connection aborted, and one while it reads the body with
// the socket's own WSAETIMEDOUT: an abort that came only after the whole
// time-out counts as a time-out too.
FetchOutcome Failed(FetchOutcome outcome, DWORD waitedMs = 0, DWORD timeoutMs = INFINITE) {
    // Read first, before any other call can replace the failing call's error.
    const DWORD error = ::GetLastError();
    outcome.detail = error ? error : ERROR_INTERNET_INTERNAL_ERROR;
    const bool timedOut =
        error == ERROR_INTERNET_TIMEOUT || error == kSocketTimedOut ||
        (error == ERROR_INTERNET_CONNECTION_ABORTED && waitedMs >= timeoutMs);
    outcome.error = timedOut                    ? FetchError::kTimedOut
                    : IsCertificateError(error) ? FetchError::kCertificate
                                                : FetchError::kSystem;
    return outcome;
}

// How long since start, for Failed.
DWORD Since(DWORD start) { return ::GetTickCount() - start; }

std::string QueryText(HINTERNET request, DWORD what) {
    char text[2048];
    // One byte is held back from the buffer size; on failure, including a missing header, the
    // result is an empty string.
    DWORD size = sizeof text - 1;
    if (!::HttpQueryInfoA(request, what, text, &size, nullptr)) return "";
    return std::string(text, size);
}

bool IsRedirect(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The redirect's target made absolute against the address that answered.
std::string Combined(const std::string& base, const std::string& location) {
    char out[INTERNET_MAX_URL_LENGTH];
    DWORD size = sizeof out;
    // If combining fails, the Location is used as it came; the next hop's IsFollowedAddress still
    // judges it.
    if (!::InternetCombineUrlA(base.c_str(), location.c_str(), out, &size, ICU_NO_ENCODE)) return location;
    return std::string(out, size);
}

}  // namespace

FetchOutcome HttpGet(const std::string& url, const FetchPolicy& policy, const BodySink& sink) {
    FetchOutcome outcome;
    UniqueInternet internet(::InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!internet) return Failed(outcome);
    SetTimeouts(internet.get(), policy.timeoutMs);
    std::string address = url;
    // At most redirects + 1 requests are sent: with 2 redirects, a third redirect answer leaves
    // the loop and ends in kTooManyRedirects.
    for (int hop = 0; hop <= policy.redirects; ++hop) {
        if (!IsFollowedAddress(address)) {
            outcome.error = FetchError::kForeignAddress;
            outcome.address = address;
            return outcome;
        }
        char host[INTERNET_MAX_HOST_NAME_LENGTH] = {}, path[INTERNET_MAX_URL_LENGTH] = {};
        URL_COMPONENTSA parts{};
        parts.dwStructSize = sizeof parts;
        parts.lpszHostName = host;
        parts.dwHostNameLength = sizeof host;
        parts.lpszUrlPath = path;
        parts.dwUrlPathLength = sizeof path;
        char extra[INTERNET_MAX_URL_LENGTH] = {};
        parts.lpszExtraInfo = extra;
        parts.dwExtraInfoLength = sizeof extra;
        if (!::InternetCrackUrlA(address.c_str(), 0, 0, &parts)) return Failed(outcome);
        // An empty path is sent as "/", and the query (extra info) is kept on the object.
        const std::string object = std::string(*path ? path : "/") + extra;
        // The scheme is taken from the cracked address, so an https hop gets a secure request even
        // on a port other than the default.
        const DWORD secure = parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0;
        UniqueInternet connection(::InternetConnectA(internet.get(), host, parts.nPort, "anonymous", nullptr,
                                                     INTERNET_SERVICE_HTTP, 0, 0));
        if (!connection) return Failed(outcome);
        const char* accept[] = {"*/*", nullptr};
        UniqueInternet request(
            ::HttpOpenRequestA(connection.get(), "GET", object.c_str(), "HTTP/1.0", nullptr, accept, kRequestFlags | secure, 0));
        if (!request) return Failed(outcome);
        SetTimeouts(request.get(), policy.timeoutMs);
        // The send is timed so that Failed can tell an abort caused by the time-out from an early
        // one.
        const DWORD sent = ::GetTickCount();
        if (!::HttpSendRequestA(request.get(), nullptr, 0, nullptr, 0))
            return Failed(outcome, Since(sent), policy.timeoutMs);
        DWORD status = 0, statusSize = sizeof status;
        if (!::HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &statusSize,
                              nullptr))
            return Failed(outcome);
        if (IsRedirect(status)) {
            const std::string location = QueryText(request.get(), HTTP_QUERY_LOCATION);
            // A redirect without a Location cannot be followed, so it is reported with its status.
            if (location.empty()) {
                outcome.error = FetchError::kStatus;
                outcome.detail = status;
                return outcome;
            }
            address = Combined(address, location);
            continue;
        }
        if (status != 200) {
            outcome.error = FetchError::kStatus;
            outcome.detail = status;
            return outcome;
        }
        outcome.encoding = QueryText(request.get(), HTTP_QUERY_CONTENT_ENCODING);
        // A missing or non-numeric length parses as 0.
        outcome.announced = std::strtoull(QueryText(request.get(), HTTP_QUERY_CONTENT_LENGTH).c_str(), nullptr, 10);
        char buffer[kReadPiece];
        DWORD span = ::GetTickCount();
        unsigned long long spanBytes = 0;
        for (;;) {
            DWORD got = 0;
            // Each read is timed on its own for the same abort test.
            const DWORD asked = ::GetTickCount();
            if (!::InternetReadFile(request.get(), buffer, sizeof buffer, &got))
                return Failed(outcome, Since(asked), policy.timeoutMs);
            // A read of zero bytes is the end of the body; the outcome is returned as it stands.
            if (got == 0) return outcome;
            outcome.received += got;
            spanBytes += got;
            // floorBytes of 0 turns the rate check off. Otherwise, once a whole time-out period
            // has passed, the period must have brought at least floorBytes. With a 30000 ms
            // time-out and a floor of 65536, only 40000 bytes after 31 s ends with kTooSlow and
            // detail 40000.
            if (policy.floorBytes && Since(span) >= policy.timeoutMs) {
                if (spanBytes < policy.floorBytes) {
                    outcome.error = FetchError::kTooSlow;
                    outcome.detail = static_cast<unsigned long>(spanBytes);
                    return outcome;
                }
                span = ::GetTickCount();
                spanBytes = 0;
            }
            // The sink sees the outcome so far and can stop the download by returning false.
            if (!sink(buffer, got, outcome)) {
                outcome.error = FetchError::kStopped;
                return outcome;
            }
        }
    }
    outcome.error = FetchError::kTooManyRedirects;
    return outcome;
}

}  // namespace vantrel
