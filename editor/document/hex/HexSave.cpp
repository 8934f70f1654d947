#include "HexSave.h"

#include <windows.h>

#include <algorithm>

#include "FileInfo.h"
#include "ReplacingFile.h"
#include "UniqueHandle.h"
#include "WideText.h"

namespace {

// Blocks of the source copied to another file: few calls, little memory.
constexpr size_t kCopyBlock = 1024 * 1024;

bool WriteAll(HANDLE file, uint64_t offset, const std::vector<uint8_t>& bytes) {
    LARGE_INTEGER position;
    position.QuadPart = (LONGLONG)offset;
    if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = (DWORD)std::min<size_t>(bytes.size() - done, 1u << 30);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// Edits never lie past the size, but the file must not grow if one did.
bool EditsFit(uint64_t size, const ByteOverlay& edits) {
    for (const auto& run : edits.Runs())
        if (run.offset + run.bytes.size() > size) return false;
    return true;
}

bool PatchInPlace(const std::string& path, uint64_t size, const ByteOverlay& edits) {
    const std::wstring name = ToWide(path);
    UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER actual;
    if (!file || !::GetFileSizeEx(file.get(), &actual) || (uint64_t)actual.QuadPart != size) return false;
    if (!EditsFit(size, edits)) return false;
    for (const auto& run : edits.Runs())
        if (!WriteAll(file.get(), run.offset, run.bytes)) return false;
    if (!::FlushFileBuffers(file.get())) return false;
    // Renamed over meanwhile: the edits went to a file no name holds, and
    // the view keeps them as unsaved.
    if (!IsFileAt(file.get(), name)) return false;
    return file.close();
}

// The source's bytes with the edits laid over them, through the replacing
// writer: the target stays the same file (its links and mode) and is only
// touched once the whole new content is on disk.
bool CopyWithEdits(const std::string& source, const std::string& target, uint64_t size, const ByteOverlay& edits) {
    UniqueHandle from(::CreateFileW(ToWide(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    LARGE_INTEGER actual;
    if (!from || !::GetFileSizeEx(from.get(), &actual) || (uint64_t)actual.QuadPart != size) return false;
    if (!EditsFit(size, edits)) return false;
    CReplacingFile to;
    if (!to.Open(target)) return false;
    std::vector<uint8_t> block;
    for (uint64_t offset = 0; offset < size;) {
        block.resize((size_t)std::min<uint64_t>(size - offset, kCopyBlock));
        DWORD got = 0;
        if (!::ReadFile(from.get(), block.data(), (DWORD)block.size(), &got, nullptr) || got != block.size())
            return false;
        edits.Apply(offset, block);
        if (!to.Write(block.data(), block.size())) return false;
        offset += block.size();
    }
    // Let go before the commit: the source may be the target's own save
    // copy, which the commit puts its new copy in the place of.
    from.close();
    return static_cast<bool>(to.Commit());
}

}  // namespace

bool PutCopyInPlace(const std::string& copy, const std::string& target) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ToWide(copy).c_str(), GetFileExInfoStandard, &data)) return false;
    return CopyWithEdits(copy, target, ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow, ByteOverlay());
}

bool SaveHexEdits(const std::string& source, const std::string& target, uint64_t size, const ByteOverlay& edits) {
    if (IsSameFile(source.c_str(), target.c_str())) return PatchInPlace(source, size, edits);
    return CopyWithEdits(source, target, size, edits);
}
