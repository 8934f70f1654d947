/*
 * Turns times into day numbers by whole 86400-second days and decides from them when an update
 * check is due. It also builds the updater's quoted command lines from the program folder and
 * formats the about box's version text. The journal test only asks whether the file exists.
 */
#include "UpdateCheck.h"

#include <dovari_sys.h>

namespace {

constexpr int32_t kSecondsPerDay = 86400;

bool FileVersionText(const char* path, std::string& text) {
    char buffer[64] = {};
    if (!::GetFileVersionText(path, buffer, (int)sizeof(buffer))) return false;
    text = buffer;
    return true;
}

}  // namespace

int32_t DayNumber(std::time_t seconds) { return (int32_t)(seconds / kSecondsPerDay); }

bool IsUpdateCheckDue(int32_t lastUpdate, int interval, int32_t day, bool force) {
    if (force || lastUpdate == 0) return true;
    // A clock set back, such as last 20000 and day 19990, makes the check due at once.
    if (day < lastUpdate) return true;
    // An interval below 1 counts as 1, so there is never more than one check a day; with last
    // 20000 and interval 7, checks are due from day 20007.
    return day - lastUpdate >= (interval < 1 ? 1 : interval);
}

std::string UpdaterCommandLine(const std::string& folder, bool silent) {
    std::string line = "\"" + folder + "\\" + kUpdaterFileName + "\"";
    if (silent) line += " /S";
    return line;
}

bool HasUnfinishedUpdate(const std::string& folder) {
    return ::GetFileAttributesA((folder + "\\" + kUpdaterJournal).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string UpdaterSettleCommandLine(const std::string& folder, const std::string& program,
                                     std::string_view arguments) {
    // For example "\"C:\P\vantrel.exe\" /R \"C:\P\ed.exe\" a.txt", where the arguments go in
    // unquoted, as written.
    std::string line = UpdaterCommandLine(folder, false) + " /R \"" + program + "\"";
    if (!arguments.empty()) line += " " + std::string(arguments);
    return line;
}

std::string AboutVersionText(const char* path) {
    std::string version;
    // The fallback is used whenever the version text cannot be read.
    return FileVersionText(path, version) ? "v" + version : "v1.0";
}
