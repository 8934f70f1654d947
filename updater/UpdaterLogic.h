#pragma once
// What the updater decides without touching the machine: its switches, the
// server's reply, whether a package is newer, the texts it sends about the
// machine, the download's progress figures and which cabinet entries may be
// written. Kept free of window and network calls so tests can table them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct UpdaterSwitches {
    bool silent = false;         // '-', '/' or '\\' then 'S' or 's'
    bool temporaryCopy = false;  // the same with 'X' or 'x'
    // 'R' or 'r': only settle an unfinished install. The editor's start
    // hands its own command line on after it, and that is started again
    // once the folder is one version.
    bool settleOnly = false;
    std::string restart;         // the text after the settle switch, as written
};

// The arguments after the program name; only the second character of each
// switch counts ("/Sxyz" is silent), other arguments are passed over.
UpdaterSwitches ParseUpdaterCommandLine(const std::vector<std::string>& arguments);

// The switches of the text after the program name (ArgumentsText); after a
// settle switch the rest of the text is restart, not switches.
UpdaterSwitches ReadUpdaterCommandLine(std::string_view arguments);

struct Version {
    int major = 0, minor = 0, build = 0;
};

// The version of the editor as installed, from its file version's two
// 32-bit halves (most significant first).
Version InstalledVersion(uint32_t versionMS, uint32_t versionLS);

// The server's reply, split at its first two line feeds; a carriage return
// before a line feed is dropped. False when the reply holds no line feed.
struct ServerReply {
    std::string packageName;
    std::string mirrorLine;
    std::string notes;
};
bool SplitReply(std::string_view reply, ServerReply& out);

// The mirrors of the mirror line, in order, split at every '|'.
std::vector<std::string> SplitMirrors(std::string_view mirrorLine);

// Reads "name_major.minor.build…". False when the name has no '_', the text
// after it is longer than 99 characters, the major version is 0, a '.' is
// missing, or the name could leave the download folder ("..", '\', '/', ':').
bool ReadPackageVersion(std::string_view packageName, Version& out);

// Newer when major, then minor, then build compare greater.
bool IsNewerVersion(const Version& package, const Version& installed);

// One adapter of the platform's list as the walk needs it.
struct AdapterRecord {
    std::string description;
    std::vector<uint8_t> address;  // as many bytes as the adapter reports
    unsigned addressLength = 0;    // the length field as the platform gave it
};
// Two upper-case hexadecimal digits per address byte of the first adapter
// whose description does not begin with "VMvare" (so spelt: see the
// definition); empty when none qualifies or an adapter reports a length
// longer than the 8-byte address field.
std::string AdapterText(const std::vector<AdapterRecord>& adapters);

// The 16 bytes of processor identification leaf 0 (EAX, EBX, ECX, EDX, each
// lowest byte first) as 32 upper-case digits; empty when EAX's low byte is 0.
std::string ProcessorText(uint32_t eax, uint32_t ebx, uint32_t ecx, uint32_t edx);

// The request path sent to the update server.
std::string RequestPath(int productId, const std::string& adapter, const std::string& processor);

// True when url is an address the check and the download follow: HTTP or
// HTTPS ("http://" or "https://", any letter case) to a named host. The
// mirrors and the redirects may name any host: the reply that names them
// comes over the same plain HTTP, so keeping them to one host would guard
// nothing.
bool IsFollowedAddress(std::string_view url);

// Percent of the download shown: progress * 100 / maximum rounded as the
// platform's multiply-divide does (-1 for a maximum of 0), held within 0..90;
// the last tenth is left for the installation.
int DownloadPercent(unsigned long progress, unsigned long maximum);

// The registered message (and mutex) name of the updated program: its file
// name up to its last '.', or the whole name without one.
std::string ProgramBaseName(const std::string& fileName);

// The updater's own places below the program folder: the download folder's
// staging and backup folders, the list of files set aside, the install
// journal and a journal set aside as refused. No package entry may name them.
inline constexpr char kUpdateFolder[] = "update";
inline constexpr char kStagingFolder[] = "update\\staging";
inline constexpr char kBackupFolder[] = "update\\backup";
inline constexpr char kSetAsideList[] = "update\\setaside.txt";
inline constexpr char kJournalFile[] = "update\\install.journal";
inline constexpr char kRefusedJournal[] = "update\\refused.journal";
// The same, as the files a name may not be and the folders it may not be in.
inline constexpr const char* kOwnFiles[] = {kSetAsideList, kJournalFile, kRefusedJournal};
inline constexpr const char* kOwnFolders[] = {kStagingFolder, kBackupFolder};

// True when the path below the program folder ('\\' or '/' between folders)
// is one of the updater's own places or lies inside its staging or backup
// folder; letter case does not count.
bool IsUpdatersOwnPath(std::string_view relative);

// Comparisons that fold only the ASCII letters' case, as the names the
// updater writes are spelt; the file system's own folding is asked of the
// disk (NeedsDiskCheck).
bool StartsNoCase(std::string_view text, std::string_view prefix);
bool EqualNoCase(std::string_view a, std::string_view b);
// Whether a name could spell a place in a way a comparison of names does
// not see: a short-name alias needs a '~', and letters beyond ASCII may
// fold onto ASCII ones in the file system's comparison.
bool NeedsDiskCheck(std::string_view name);

// Why a name below the program folder (a cabinet entry's, or a journal's)
// is not used.
enum class NameRefusal {
    kNone,
    kEmpty,
    kOutside,   // a drive, a leading '\\' or '/', an empty component or one
                // ending in '.' or a blank (so "..", "." and names the
                // system would shorten onto another)
    kDevice,    // a component the system takes for a device: CON, NUL, COM1...
    kTooLong,   // its place would not fit in MAX_PATH
    kOwnPlace,  // one of the updater's own places
    kRepeated,  // (a cabinet's) a name an earlier entry has, in any letter case
};

// The name's place below the program folder (which ends without '\\'), with
// '\\' between its folders, or the reason it is refused.
NameRefusal CheckNameBelow(const std::string& programFolder, std::string_view name, std::string& target);

}  // namespace vantrel
