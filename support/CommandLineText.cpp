#include "CommandLineText.h"

std::string_view ArgumentsText(std::string_view commandLine) {
    size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        // The system takes the program name to the next quote, whatever it holds.
        const size_t quote = commandLine.find('"', 1);
        at = quote == std::string_view::npos ? commandLine.size() : quote + 1;
    }
    while (at < commandLine.size() && commandLine[at] != ' ' && commandLine[at] != '\t') ++at;
    while (at < commandLine.size() && (commandLine[at] == ' ' || commandLine[at] == '\t')) ++at;
    return commandLine.substr(at);
}
