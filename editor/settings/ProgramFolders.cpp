#include "ProgramFolders.h"

#include <windows.h>

#include "DbcsText.h"
#include "IniKeys.h"

namespace {

// Kind -> subfolder appended to the program folder.
const char* const kFolderSuffix[] = {"", "\\language", "\\template", "", "\\ui", "\\dat"};

// The longest name composed in the folder: a kind's subfolder and a file
// name must still fit in MAX_PATH, as the ini's does.
constexpr size_t kLongestFolder = MAX_PATH - sizeof("\\tarnwick.ini");

}  // namespace

ProgramFolders::ProgramFolders(const std::string& programFolder) {
    if (!programFolder.empty() && programFolder.size() <= kLongestFolder) m_program = programFolder;
}

ProgramFolders ProgramFolders::OfRunningProgram() {
    char path[MAX_PATH + 1] = {};
    const DWORD got = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path that filled the buffer was cut short: no folder can be trusted.
    if (got == 0 || got >= MAX_PATH) return ProgramFolders();
    const char* slash = FindLastChar(path, '\\');
    if (!slash) return ProgramFolders();
    return ProgramFolders(std::string(path, static_cast<size_t>(slash - path)));
}

std::string ProgramFolders::Of(FolderKind kind) const {
    if (kind < kFolderProgram || kind > kFolderDat || !IsValid()) return {};
    return m_program + kFolderSuffix[kind];
}

std::string ProgramFolders::IniPath() const { return IsValid() ? m_program + "\\" + ini::kFileName : std::string(); }
