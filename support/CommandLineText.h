#pragma once
// A command line's text after its program name, as written, for a program
// that hands its own arguments on to another start unchanged.
#include <string_view>

// The text after the program name (in double quotes, or up to the first
// blank or tab) and the blanks after it; quotes and blanks inside the
// arguments stay as they were written.
std::string_view ArgumentsText(std::string_view commandLine);
