#pragma once
// The list of paths a second instance hands to the first one through the
// shared block: NUL-terminated paths back to back, then an empty string.
#include <cstddef>
#include <string>
#include <vector>

constexpr size_t kForwardBlockSize = 260;

// The absolute form of a command-line argument started in `folder`: an
// argument with a drive letter stays as it is; any other is joined to the
// folder, with "." and ".." resolved.
std::string MakeForwardedPath(const std::string& folder, const std::string& argument);

// Arguments beginning with '-', '/' or '\' are switches and not handed over.
bool IsForwardingSwitch(const std::string& argument);

// Writes absolute paths from paths[next] on, in their order, while each fits
// with its NUL and the list's final NUL, and moves next past them; answers
// the byte count of the paths with their NULs, without the final empty
// string, which is always inside the block. A hand-over of many names fills block after block
// so, looking at each name once and keeping their order.
size_t FillForwardedBlock(const std::vector<std::string>& paths, size_t& next, char* block, size_t blockSize);

// Reads the paths from a block of blockSize bytes whose sender reported
// `length`; never reads past min(length + 1, blockSize) bytes, and drops an
// unterminated tail.
std::vector<std::string> ParseForwardedFileList(const char* block, size_t blockSize, size_t length);
