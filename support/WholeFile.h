#pragma once
// A settings file read whole into memory: the session, the properties
// files, a file checked for damage at start. The path is used whole
// through the wide call, and the file is shared with its writers.
#include <string>

// False (with the system's error) when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
