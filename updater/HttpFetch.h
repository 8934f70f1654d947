#pragma once
// One GET over HTTP or HTTPS, for the version check and for the download
// alike: a time-out on every connect, send and receive, and for a download a
// floor on what arrives in each time-out's span; redirects followed by hand,
// a few at most, to any host over either scheme; nothing read from or
// written to the internet cache.
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace vantrel {

// What a fetch may do.
struct FetchPolicy {
    std::string host;        // the update server, asked for the newest version
    DWORD timeoutMs = 30000; // each connect, send and receive
    int redirects = 5;       // followed at most
    // Fewer bytes than this in any time-out's span end the fetch; 0 for no floor.
    unsigned long floorBytes = 0;
};

// "A few tens of seconds": a server that is merely slow answers well within
// it; the tests shorten it through the updater's test seam.
inline constexpr DWORD kNetworkTimeoutMs = 30000;
inline constexpr int kRedirectLimit = 5;
// A package must come at this many bytes a time-out's span at least (about
// 34 bytes a second): each byte of a trickle comes within the time-out, and
// at a byte every few seconds the editor's few megabytes would take months.
inline constexpr unsigned long kDownloadFloorBytes = 1024;

enum class FetchError {
    kNone,
    kSystem,          // detail: the system's error code
    kStatus,          // detail: the HTTP status
    kTimedOut,        // no answer within the time-out
    kTooManyRedirects,
    kForeignAddress,  // address: the refused address (not HTTP or HTTPS)
    kTooSlow,         // detail: the bytes of the last time-out's span
    kCertificate,     // detail: the system's error code
    kStopped,         // the body sink asked to stop
};

struct FetchOutcome {
    FetchError error = FetchError::kNone;
    unsigned long detail = 0;
    std::string address;             // the address refused
    std::string encoding;            // the reply's content encoding, "" for none
    unsigned long long announced = 0; // the length the server announced, 0 for none
    unsigned long long received = 0;
};

// Each piece of the body as it arrives, with the counts so far; false stops
// the fetch (kStopped).
using BodySink = std::function<bool(const char* data, size_t size, const FetchOutcome& sofar)>;

// GETs url under the policy.
FetchOutcome HttpGet(const std::string& url, const FetchPolicy& policy, const BodySink& sink);

}  // namespace vantrel
