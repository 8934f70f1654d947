#pragma once
// The program's folder and the folders beside it that hold its files: the
// language files, the templates, the layouts and the data files. The
// program makes it once at start and hands it to what reads those files.
#include <string>

// Folder kinds of ProgramFolders::Of.
enum FolderKind : int {
    kFolderProgram = 0,
    kFolderLanguage = 1,
    kFolderTemplate = 2,
    kFolderData = 3,  // the program folder again: keymap, templates, session, layout
    kFolderUi = 4,
    kFolderDat = 5,
};

class ProgramFolders {
public:
    // No folder: every path is "".
    ProgramFolders() = default;
    // For a given program folder (no trailing '\'); none when it is empty
    // or too long for the names made in it.
    explicit ProgramFolders(const std::string& programFolder);
    // The folder of the running program's file; none when its path was cut short.
    static ProgramFolders OfRunningProgram();

    // False when the program folder could not be found (a path too long).
    bool IsValid() const { return !m_program.empty(); }
    const std::string& Program() const { return m_program; }
    // The folder of a kind, without a trailing '\', where a caller appends
    // "\name"; "" for an unknown kind or without a folder.
    std::string Of(FolderKind kind) const;
    // tarnwick.ini in the program folder; "" without a folder.
    std::string IniPath() const;

private:
    std::string m_program;
};
