#pragma once
// Another program acting on a file while the editor saves it: a shell
// command of the Linux side, run once when the save reaches a stage (a
// Windows program could not: the save holds the file without sharing it).
// The race is then the same in every run, not a matter of timing.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ReplacingFile.h"
#include "UnixShell.h"

class OtherProgram {
public:
    OtherProgram(SaveStage stage, const std::string& command) : m_previous(SetSaveInterruptSeam(&Act)) {
        Stage() = stage;
        Command() = command;
    }
    ~OtherProgram() {
        SetSaveInterruptSeam(m_previous);
        Command().clear();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    static SaveStage& Stage() {
        static SaveStage stage;
        return stage;
    }
    static std::string& Command() {
        static std::string command;
        return command;
    }
    static bool Act(SaveStage stage) {
        if (stage == Stage() && !Command().empty()) {
            EXPECT_EQ(0, RunUnixShell(std::exchange(Command(), std::string())));
        }
        return false;
    }

    SaveInterruptSeam m_previous;
};
