/*
 * Turns command-line arguments into absolute paths, packs them into shared blocks and reads them
 * back out.
 */
#include "ForwardedFileList.h"

#include <algorithm>
#include <cstring>

#include "DbcsText.h"

namespace {

// Splits at '\' on character boundaries.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    const char* start = path.c_str();
    for (;;) {
        const char* sep = FindFirstChar(start, '\\');
        if (!sep) {
            parts.emplace_back(start);
            return parts;
        }
        parts.emplace_back(start, sep);
        start = sep + 1;
    }
}

}  // namespace

bool IsForwardingSwitch(const std::string& argument) {
    return !argument.empty() && (argument[0] == '-' || argument[0] == '/' || argument[0] == '\\');
}

std::string MakeForwardedPath(const std::string& folder, const std::string& argument) {
    // Any argument whose second character is ':' is kept unchanged, so "D:x" is returned as it is.
    if (argument.size() >= 2 && argument[1] == ':') return argument;
    std::vector<std::string> parts = SplitPath(folder);
    while (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // a root keeps its '\'
    for (const std::string& part : SplitPath(argument)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // A ".." never removes the first part, so a path cannot climb above its drive.
            if (parts.size() > 1) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string path = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) path += "\\" + parts[i];
    // A lone drive part gets its backslash back. For example, folder "C:\" with argument ".." ends
    // as "C:\".
    if (parts.size() == 1) path += "\\";
    return path;
}

size_t FillForwardedBlock(const std::vector<std::string>& paths, size_t& next, char* block, size_t blockSize) {
    // A zero-size block gets nothing written, not even the final NUL.
    if (!blockSize) return 0;
    size_t used = 0;
    // The +2 is this path's NUL plus the final NUL. Example: used 250, a 7-byte path needs 259 ≤
    // 260, so it fits, used becomes 258, and block[258] takes the final NUL. The loop stops at the
    // first path that does not fit.
    for (; next < paths.size() && used + paths[next].size() + 2 <= blockSize; ++next) {
        std::memcpy(block + used, paths[next].c_str(), paths[next].size() + 1);
        used += paths[next].size() + 1;
    }
    block[used] = '\0';
    return used;
}

std::vector<std::string> ParseForwardedFileList(const char* block, size_t blockSize, size_t length) {
    std::vector<std::string> paths;
    // length counts the paths with their NULs, and +1 reaches the final empty string.
    size_t limit = std::min(length + 1, blockSize);
    size_t pos = 0;
    while (pos < limit && block[pos]) {
        const void* nul = std::memchr(block + pos, '\0', limit - pos);
        if (!nul) break;  // unterminated tail
        size_t end = (size_t)((const char*)nul - block);
        paths.emplace_back(block + pos, end - pos);
        pos = end + 1;
    }
    return paths;
}
