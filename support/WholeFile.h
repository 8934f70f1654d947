#pragma once
// A settings file read whole into memory (the session, the properties
// files, a file checked for damage at start) or written whole from it (the
// session, the key file, a layout). A read uses the path whole through the
// wide call and shares the file with its writers; a write goes through the
// replacing writer (ReplacingFile.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "Outcome.h"
#include "ReplacingFile.h"

// The file's bytes, or why it cannot be opened or read. Reading stops once
// more than atMost bytes are held: a caller that knows how long its file
// can be tells one far too long by the size, without reading all of it.
Expected<std::string> ReadWholeFile(const std::string& path, size_t atMost = SIZE_MAX);

// Writes length bytes to path by the replacing writer's rule, in one write.
Status WriteWholeFile(const std::string& path, const void* bytes, size_t length,
                      WrittenBytes kept = WrittenBytes::kReused);
