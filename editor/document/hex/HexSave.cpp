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

Status WriteAll(HANDLE file, uint64_t offset, const std::vector<uint8_t>& bytes) {
    LARGE_INTEGER position;
    position.QuadPart = (LONGLONG)offset;
    if (!::SetFilePointerEx(file, position, nullptr, FILE_BEGIN)) return LastFailure();
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = (DWORD)std::min<size_t>(bytes.size() - done, 1u << 30);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return LastFailure();
        if (written == 0) return Failure{ERROR_WRITE_FAULT};
        done += written;
    }
    return Status::Done();
}

// The file at hand is the size the view shows. Edits never lie past the
// size, but the file must not grow if one did.
Status Fits(HANDLE file, uint64_t size, const ByteOverlay& edits) {
    LARGE_INTEGER actual;
    if (!::GetFileSizeEx(file, &actual)) return LastFailure();
    if ((uint64_t)actual.QuadPart != size) return Failure{0, "the file's size changed"};
    for (const auto& run : edits.Runs())
        if (run.offset + run.bytes.size() > size) return Failure{0, "an edit past the end"};
    return Status::Done();
}

Status PatchInPlace(const std::string& path, uint64_t size, const ByteOverlay& edits) {
    const std::wstring name = ToWide(path);
    UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return LastFailure(path);
    if (Status fits = Fits(file.get(), size, edits); !fits) return fits;
    for (const auto& run : edits.Runs())
        if (Status written = WriteAll(file.get(), run.offset, run.bytes); !written) return written;
    if (!::FlushFileBuffers(file.get())) return LastFailure(path);
    // Renamed over meanwhile: the edits went to a file no name holds, and
    // the view keeps them as unsaved.
    if (!IsFileAt(file.get(), name)) return Failure{0, "another file took the name"};
    if (!file.close()) return LastFailure(path);
    return Status::Done();
}

// The source's bytes with the edits laid over them, through the replacing
// writer: the target stays the same file (its links and mode) and is only
// touched once the whole new content is on disk.
Status CopyWithEdits(const std::string& source, const std::string& target, uint64_t size, const ByteOverlay& edits) {
    UniqueHandle from(::CreateFileW(ToWide(source).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from) return LastFailure(source);
    if (Status fits = Fits(from.get(), size, edits); !fits) return fits;
    CReplacingFile to;
    if (Status opened = to.Open(target); !opened) return opened;
    std::vector<uint8_t> block;
    for (uint64_t offset = 0; offset < size;) {
        block.resize((size_t)std::min<uint64_t>(size - offset, kCopyBlock));
        DWORD got = 0;
        if (!::ReadFile(from.get(), block.data(), (DWORD)block.size(), &got, nullptr)) return LastFailure(source);
        if (got != block.size()) return Failure{ERROR_HANDLE_EOF, source};
        edits.Apply(offset, block);
        if (Status written = to.Write(block.data(), block.size()); !written) return written;
        offset += block.size();
    }
    // Let go before the commit: the source may be the target's own save
    // copy, which the commit puts its new copy in the place of.
    from.close();
    return to.Commit();
}

}  // namespace

Status PutCopyInPlace(const std::string& copy, const std::string& target) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(ToWide(copy).c_str(), GetFileExInfoStandard, &data)) return LastFailure(copy);
    return CopyWithEdits(copy, target, ((uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow, ByteOverlay());
}

Status SaveHexEdits(const std::string& source, const std::string& target, uint64_t size, const ByteOverlay& edits) {
    if (IsSameFile(source.c_str(), target.c_str())) return PatchInPlace(source, size, edits);
    return CopyWithEdits(source, target, size, edits);
}
