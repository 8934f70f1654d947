#pragma once
// Writing the hex view's edits to disk. The file keeps its size; only the
// changed bytes are written, and every write is checked.
#include <cstdint>
#include <string>

#include "ByteOverlay.h"
#include "Outcome.h"

// Writes the edits into `source` itself when `target` names the same file
// (by any of its names), otherwise writes `source` with the edits laid over
// it to `target` through the replacing writer (ReplacingFile.h). `size` is
// the size the view shows; a file whose size changed meanwhile is not
// written. Done only when everything was written.
Status SaveHexEdits(const std::string& source, const std::string& target, uint64_t size, const ByteOverlay& edits);

// Puts the whole copy an interrupted save left (SaveCopyFor) into target
// through the replacing writer, which removes the copy once the file holds
// it. Done when everything was written.
Status PutCopyInPlace(const std::string& copy, const std::string& target);
