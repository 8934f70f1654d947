#include "ReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "FullPath.h"
#include "WideText.h"

namespace {

SaveInterruptSeam g_interruptSeam = nullptr;

bool Interrupted(SaveStage stage) { return g_interruptSeam && g_interruptSeam(stage); }

constexpr const wchar_t* kPartSuffix = L".tarnwick-part";
constexpr const wchar_t* kSaveSuffix = L".tarnwick-save";
constexpr const wchar_t* kNoteSuffix = L".tarnwick-note";
// The first line of a copy's record.
constexpr char kNoteHeader[] = "Tarnwick save copy";
// How much later than its copy a torn file may be: the copy's last write
// moves on after each step of at most 1 MB written in place (a few
// milliseconds), and a kill can fall between a step and the move. Two
// seconds also covers file systems that keep times in 2-second steps.
constexpr LONGLONG kTornFileSlack = 2 * 10000000LL;
// Large blocks for reading the copy back: fewer calls are what make the
// in-place copy fast.
constexpr size_t kCopyBlock = 4 * 1024 * 1024;

// The copy's name in the temporary folder: one per target path, so that the
// next open of the path finds it.
std::wstring TemporaryStem(const std::wstring& target) {
    unsigned long long hash = 14695981039346656037ull;
    for (wchar_t c : target) {
        hash ^= static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c))))) & 0xFFFF;
        hash *= 1099511628211ull;
    }
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    wchar_t name[32];
    ::wsprintfW(name, L"tarnwick-%08lx%08lx", (unsigned long)(hash >> 32), (unsigned long)hash);
    return std::wstring(folder, length) + name;
}

bool BesideFits(const std::wstring& target) { return target.size() + ::lstrlenW(kSaveSuffix) < MAX_PATH; }

bool IsDiskFull(DWORD error) { return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL; }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names an interrupted save of target may have left its copy under.
struct CopyNames {
    std::wstring part, save, note;
};
CopyNames BesideNames(const std::wstring& target) {
    return {target + kPartSuffix, target + kSaveSuffix, target + kNoteSuffix};
}
CopyNames TemporaryNames(const std::wstring& target) {
    const std::wstring temporary = TemporaryStem(target);
    return {temporary + L".part", temporary + L".save", temporary + L".note"};
}
std::vector<CopyNames> CopyPlaces(const std::wstring& target) {
    std::vector<CopyNames> places;
    if (BesideFits(target)) places.push_back(BesideNames(target));
    places.push_back(TemporaryNames(target));
    return places;
}

LONGLONG Ticks(const FILETIME& time) {
    return static_cast<LONGLONG>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

bool SameState(const FileState& a, const FileState& b) {
    return a.size == b.size && Ticks(a.lastWriteUtc) == Ticks(b.lastWriteUtc);
}

// The file's identity and state through an open handle.
struct HandleFacts {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    FileState state;
};
Status FactsOf(HANDLE file, HandleFacts& facts) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) return LastFailure();
    facts.volume = information.dwVolumeSerialNumber;
    facts.indexHigh = information.nFileIndexHigh;
    facts.indexLow = information.nFileIndexLow;
    facts.state.lastWriteUtc = information.ftLastWriteTime;
    facts.state.size = (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    return Status::Done();
}
// The same of the file the name holds now, opened for nothing but that.
Status FactsOf(const std::wstring& path, HandleFacts& facts) {
    UniqueHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return LastFailure();
    return FactsOf(file.get(), facts);
}
bool SameFile(const HandleFacts& a, const HandleFacts& b) {
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

// A copy's record, as written beside it.
struct CopyNote {
    std::wstring file;            // the full path of the file saved
    bool fileExisted = false;     // the file was there when the save began...
    FileState before;             // ...in this state
    unsigned long long copySize = 0;
};

std::string NoteText(const CopyNote& note) {
    char line[96];
    std::string text = std::string(kNoteHeader) + "\r\nfile=" + ToAnsi(note.file, CP_UTF8) + "\r\n";
    if (note.fileExisted)
        std::snprintf(line, sizeof(line), "before=%lld %llu\r\n", Ticks(note.before.lastWriteUtc), note.before.size);
    else
        std::snprintf(line, sizeof(line), "before=none\r\n");
    text += line;
    std::snprintf(line, sizeof(line), "copy=%llu\r\n", note.copySize);
    return text + line;
}

bool ReadNote(const std::wstring& path, CopyNote& note) {
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return false;
    // A record is one path and two numbers.
    char bytes[8192];
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes, sizeof(bytes), &got, nullptr) || got == sizeof(bytes)) return false;
    const std::string text(bytes, got);
    const auto value = [&](const char* key) -> std::optional<std::string> {
        const std::string prefix = std::string("\n") + key + "=";
        const size_t at = text.find(prefix);
        if (at == std::string::npos) return std::nullopt;
        const size_t start = at + prefix.size();
        return text.substr(start, text.find_first_of("\r\n", start) - start);
    };
    if (text.compare(0, sizeof(kNoteHeader) - 1, kNoteHeader) != 0) return false;
    const auto file_ = value("file"), before = value("before"), copy = value("copy");
    if (!file_ || !before || !copy) return false;
    note.file = ToWide(*file_, CP_UTF8);
    note.fileExisted = *before != "none";
    if (note.fileExisted) {
        long long ticks = 0;
        unsigned long long size = 0;
        if (std::sscanf(before->c_str(), "%lld %llu", &ticks, &size) != 2) return false;
        note.before.lastWriteUtc = {static_cast<DWORD>(ticks), static_cast<DWORD>(static_cast<unsigned long long>(ticks) >> 32)};
        note.before.size = size;
    }
    return std::sscanf(copy->c_str(), "%llu", &note.copySize) == 1;
}

bool SamePathText(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// The copy under names.save is the editor's own, of target: its record
// names the file and the copy's size.
bool IsOwnCopy(const CopyNames& names, const std::wstring& target, CopyNote* found = nullptr) {
    WIN32_FILE_ATTRIBUTE_DATA copy{};
    if (!::GetFileAttributesExW(names.save.c_str(), GetFileExInfoStandard, &copy)) return false;
    if (copy.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    CopyNote note;
    if (!ReadNote(names.note, note) || !SamePathText(note.file, target)) return false;
    if (note.copySize != ((static_cast<unsigned long long>(copy.nFileSizeHigh) << 32) | copy.nFileSizeLow)) return false;
    if (found) *found = note;
    return true;
}

// The editor's own copy of target under names that is newer than the file
// in the state given (null: the file is missing): the file is as the save
// found it, or no later than the copy (a torn write moved the copy's time on
// as it went). A file written after the save is not offered a stale copy.
bool IsLiveCopy(const CopyNames& names, const std::wstring& target, const FileState* file) {
    CopyNote note;
    if (!IsOwnCopy(names, target, &note)) return false;
    WIN32_FILE_ATTRIBUTE_DATA copy{};
    if (!::GetFileAttributesExW(names.save.c_str(), GetFileExInfoStandard, &copy)) return false;
    if (!file) return true;
    if (note.fileExisted && SameState(*file, note.before)) return true;
    return Ticks(file->lastWriteUtc) <= Ticks(copy.ftLastWriteTime) + kTornFileSlack;
}

// After a save of target succeeded: the file holds the newest text, so a
// copy an earlier interrupted save of it kept (in either place) that was
// live when this save began has had its day. Nothing else is removed.
void RemoveSaveCopies(const std::wstring& target, const FileState* before) {
    for (const CopyNames& names : CopyPlaces(target)) {
        if (!IsLiveCopy(names, target, before)) continue;
        ::DeleteFileW(names.save.c_str());
        ::DeleteFileW(names.note.c_str());
    }
}

// Writes go out in calls of at most 1 MB. Into new pages of a file (the
// copy, a file's growth) one call of several megabytes is many times slower
// than the same bytes in 1 MB calls: under Wine on Linux 50 MB took 90-170 ms
// in one call or in 4 MB calls, and 12-17 ms in 1 MB calls (at 2 MB it is
// slow at times). Over pages the file has already, the call size makes no
// difference.
constexpr size_t kWriteStep = 1024 * 1024;

// afterStep (when given) runs after each call that wrote.
Status WriteAll(HANDLE file, const char* bytes, size_t length, const std::function<void()>* afterStep = nullptr) {
    while (length > 0) {
        const DWORD step = static_cast<DWORD>(length < kWriteStep ? length : kWriteStep);
        DWORD written = 0;
        if (!::WriteFile(file, bytes, step, &written, nullptr)) return LastFailure();
        if (written == 0) return Failure{ERROR_WRITE_FAULT};
        if (afterStep) (*afterStep)();
        bytes += written;
        length -= written;
    }
    return Status::Done();
}

Status Seek(HANDLE file, unsigned long long offset) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(file, to, nullptr, FILE_BEGIN)) return LastFailure();
    return Status::Done();
}

// Copies count bytes from the current position of from to that of to.
Status CopyBytes(HANDLE from, HANDLE to, unsigned long long count, std::vector<char>& buffer, bool* touched,
                 const std::function<void()>* afterStep = nullptr) {
    while (count > 0) {
        const DWORD want = count < buffer.size() ? static_cast<DWORD>(count) : static_cast<DWORD>(buffer.size());
        DWORD got = 0;
        if (!::ReadFile(from, buffer.data(), want, &got, nullptr)) return LastFailure();
        if (got == 0) return Failure{ERROR_HANDLE_EOF};
        if (touched) *touched = true;
        if (Status written = WriteAll(to, buffer.data(), got, afterStep); !written) return written;
        count -= got;
    }
    return Status::Done();
}

long long PerformanceTicks() {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

}  // namespace

SaveInterruptSeam SetSaveInterruptSeam(SaveInterruptSeam seam) {
    SaveInterruptSeam previous = g_interruptSeam;
    g_interruptSeam = seam;
    return previous;
}

CReplacingFile::~CReplacingFile() { Discard(); }

Status CReplacingFile::Fail(Failure failure) {
    if (failure.error == 0) failure.error = ERROR_WRITE_FAULT;
    if (!m_failed) m_failure = std::move(failure);
    m_failed = true;
    Discard();
    return m_failure;
}

void CReplacingFile::Discard() {
    m_file.close();
    m_targetFile.close();
    m_copyStamp.close();
    if (!m_part.empty()) ::DeleteFileW(m_part.c_str());
    if (!m_copy.empty() && !m_keptCopy) {
        ::DeleteFileW(m_copy.c_str());
        ::DeleteFileW(m_note.c_str());
    }
    m_part.clear();
    m_copy.clear();
    m_note.clear();
    m_spans.clear();
}

void CReplacingFile::ExpectTarget(const FileState& state) {
    m_expecting = true;
    m_expected = state;
}

Status CReplacingFile::StopAsKilled() {
    // Everything stays as it is, the copy and its record too.
    m_targetFile.close();
    m_copy.clear();
    m_failed = true;
    m_failure = Failure{ERROR_OPERATION_ABORTED};
    return m_failure;
}

Status CReplacingFile::FailChanged() {
    m_targetChanged = true;
    return Fail(Failure{ERROR_WRITE_FAULT});
}

bool CReplacingFile::TargetAsExpected() const {
    if (!m_expecting || !m_targetFile) return true;
    HandleFacts held, named;
    if (!FactsOf(m_targetFile.get(), held) || !SameState(held.state, m_expected)) return false;
    // Renamed over since it was opened: the name holds another file.
    return FactsOf(m_target, named) && SameFile(held, named);
}

Status CReplacingFile::Open(const std::string& target, WrittenBytes bytes) {
    Discard();
    m_bytesStay = bytes == WrittenBytes::kStayPut;
    m_failed = false;
    m_keptCopy = false;
    m_keptCopyPath.clear();
    m_targetChanged = false;
    m_targetReplaced = false;
    m_targetExisted = false;
    m_writtenState = FileState();
    m_failure = Failure();
    m_written = 0;
    m_flushTicks = 0;
    m_target = FullPath(ToWide(target));

    const DWORD attributes = ::GetFileAttributesW(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Wine lets root open a read-only file for writing; the attribute is
        // the user's word that it is not to be written.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return Fail(Failure{ERROR_ACCESS_DENIED});
        // Held from here to the end: read-only, locked or written by another
        // program, it is refused before anything is written; and nobody else
        // writes it while the save runs.
        m_targetFile = UniqueHandle(::CreateFileW(m_target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_targetFile) return Fail(LastFailure());
        HandleFacts facts;
        if (Status known = FactsOf(m_targetFile.get(), facts); !known) return Fail(known.Reason());
        m_targetExisted = true;
        m_before = facts.state;
        // Changed since the caller saw it: not a byte is written.
        if (!TargetAsExpected()) return FailChanged();
    }

    const CopyNames beside = BesideNames(m_target);
    m_copyBeside = BesideFits(m_target);
    // A file under the copy's names that is not the live copy of this file
    // (someone else's, or an own copy older than the file) stays as it is:
    // the copy goes to the temporary folder. A part is nobody's to reuse: it
    // may be another program's, or what a killed save left.
    const FileState* before = m_targetExisted ? &m_before : nullptr;
    if (m_copyBeside && (Exists(beside.part) || (Exists(beside.save) && !IsLiveCopy(beside, m_target, before))))
        m_copyBeside = false;
    if (m_copyBeside) {
        m_part = beside.part;
        m_file = UniqueHandle(::CreateFileW(m_part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_file) {
            Failure failure = LastFailure();
            m_part.clear();
            // A missing folder, or a new file in a folder that cannot be
            // written: the file could not be made either.
            if (!m_targetFile) return Fail(std::move(failure));
            m_copyBeside = false;
        }
    }
    if (!m_copyBeside) {
        m_part = TemporaryNames(m_target).part;
        m_file = UniqueHandle(::CreateFileW(m_part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_file) {
            Failure failure = LastFailure();
            m_part.clear();
            return Fail(std::move(failure));
        }
    }
    return Status::Done();
}

Status CReplacingFile::Write(const void* data, size_t length) {
    if (m_failed) return m_failure;
    if (!m_file) return Failure{ERROR_INVALID_HANDLE};
    Status written = WriteAll(m_file.get(), static_cast<const char*>(data), length);
    if (!written) {
        // The copy may go where it fits, and then this chunk again whole.
        if (!IsDiskFull(written.Error()) || !MoveCopyToTemporary()) return Fail(written.Reason());
        written = WriteAll(m_file.get(), static_cast<const char*>(data), length);
        if (!written) return Fail(written.Reason());
    }
    if (m_bytesStay && length > 0) m_spans.push_back({static_cast<const char*>(data), length});
    m_written += length;
    return Status::Done();
}

bool CReplacingFile::MoveCopyToTemporary() {
    // Only an existing file is written in place, which needs room on its
    // disk for its growth alone; a new file is the copy itself.
    if (!m_copyBeside || !m_targetFile) return false;
    m_file.close();
    const std::wstring beside = m_part;
    const std::wstring part = TemporaryStem(m_target) + L".part";
    UniqueHandle from(::CreateFileW(beside.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    UniqueHandle to(::CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
    bool ok = from && to;
    if (ok && m_written > 0) {
        std::vector<char> buffer(m_written < kCopyBlock ? static_cast<size_t>(m_written) : kCopyBlock);
        ok = !CopyBytes(from.get(), to.get(), m_written, buffer, nullptr).Failed();
    }
    from.close();
    ::DeleteFileW(beside.c_str());
    m_part.clear();
    if (!ok) {
        if (to) {
            to.close();
            ::DeleteFileW(part.c_str());
        }
        return false;
    }
    m_part = part;
    m_file = std::move(to);
    m_copyBeside = false;
    return true;
}

Status CReplacingFile::WriteNote(const std::wstring& note) const {
    CopyNote record;
    record.file = m_target;
    record.fileExisted = m_targetExisted;
    record.before = m_before;
    record.copySize = m_written;
    const std::string text = NoteText(record);
    UniqueHandle file(::CreateFileW(note.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!file) return LastFailure();
    if (Status written = WriteAll(file.get(), text.data(), text.size()); !written) return written;
    if (!::FlushFileBuffers(file.get()) || !file.close()) return LastFailure();
    return Status::Done();
}

void CReplacingFile::TouchCopy() const {
    if (!m_copyStamp) return;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    ::SetFileTime(m_copyStamp.get(), nullptr, nullptr, &now);
}

Status CReplacingFile::Commit() {
    if (m_failed) return m_failure;
    if (!m_file) return Failure{ERROR_INVALID_HANDLE};
    if (Status flushed = TimedFlush(m_file.get()); !flushed) return Fail(flushed.Reason());
    if (!m_file.close()) return Fail(LastFailure());

    if (!m_targetFile && m_copyBeside) {
        // A new file: the whole copy takes its name in one step.
        if (!::MoveFileExW(m_part.c_str(), m_target.c_str(), MOVEFILE_WRITE_THROUGH)) return Fail(LastFailure());
        m_part.clear();
        HandleFacts facts;
        if (FactsOf(m_target, facts)) m_writtenState = facts.state;
        RemoveSaveCopies(m_target, nullptr);
        return Status::Done();
    }

    // The copy is whole: under its save name, with its record beside it, it
    // is what an interruption leaves for the next open.
    // The record is written whole under a name of its own first, so that a
    // failure leaves the record of an earlier copy as it was.
    const CopyNames names = m_copyBeside ? BesideNames(m_target) : TemporaryNames(m_target);
    const std::wstring newNote = names.note + L".new";
    if (Status noted = WriteNote(newNote); !noted) {
        ::DeleteFileW(newNote.c_str());
        return Fail(noted.Reason());
    }
    if (!::MoveFileExW(m_part.c_str(), names.save.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Failure failure = LastFailure();
        ::DeleteFileW(newNote.c_str());
        return Fail(std::move(failure));
    }
    m_part.clear();
    m_copy = names.save;
    m_note = names.note;
    if (!::MoveFileExW(newNote.c_str(), names.note.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Failure failure = LastFailure();
        ::DeleteFileW(newNote.c_str());
        return Fail(std::move(failure));
    }
    if (Interrupted(kSaveCopyWritten)) return StopAsKilled();
    // Written by another program while the copy was made: the file stays
    // theirs, and the copy has nothing to offer.
    if (!TargetAsExpected()) return FailChanged();
    if (!m_targetFile) {
        m_targetFile = UniqueHandle(::CreateFileW(m_target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_targetFile) return Fail(LastFailure());
    }
    m_copyStamp = UniqueHandle(::CreateFileW(m_copy.c_str(), FILE_WRITE_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    if (Status written = WriteInPlace(); !written) return written;
    if (Interrupted(kSaveTargetWritten)) return StopAsKilled();
    if (Status checked = TargetIsWritten(); !checked) return checked;
    m_targetFile.close();
    m_copyStamp.close();
    ::DeleteFileW(m_copy.c_str());
    ::DeleteFileW(m_note.c_str());
    m_copy.clear();
    m_note.clear();
    RemoveSaveCopies(m_target, m_targetExisted ? &m_before : nullptr);
    return Status::Done();
}

Status CReplacingFile::TargetIsWritten() {
    HandleFacts held, named;
    const bool same = FactsOf(m_targetFile.get(), held) && FactsOf(m_target, named) && SameFile(held, named) &&
                      named.state.size == m_written;
    if (same) {
        m_writtenState = named.state;
        return Status::Done();
    }
    // Another file took the name, the file went, or it was written to
    // meanwhile: the text is whole only in the copy, which stays.
    m_targetReplaced = true;
    m_keptCopy = true;
    m_keptCopyPath = m_copy;
    return Fail(Failure{ERROR_WRITE_FAULT});
}

Status CReplacingFile::WriteInPlace() {
    HANDLE target = m_targetFile.get();
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(target, &size)) return Fail(LastFailure());
    const unsigned long long oldSize = static_cast<unsigned long long>(size.QuadPart);
    const unsigned long long newSize = m_written;
    // The new bytes come from where the caller keeps them, the same bytes
    // the copy got; else they are read back from the copy, opened shared for
    // deleting: a failure below removes the copy while it is open.
    UniqueHandle copy;
    std::vector<char> buffer;
    if (!m_bytesStay) {
        copy = UniqueHandle(::CreateFileW(m_copy.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!copy) return Fail(LastFailure());
        buffer.resize(newSize < kCopyBlock ? static_cast<size_t>(newSize) + 1 : kCopyBlock);
    }
    // Writes count new bytes, from offset on, at the target's position; the
    // copy's last write moves on after each step.
    const std::function<void()> touch = [this] { TouchCopy(); };
    const auto put = [&](unsigned long long offset, unsigned long long count, bool* touched) -> Status {
        if (m_bytesStay) return WriteKept(target, offset, count, touched, &touch);
        if (Status sought = Seek(copy.get(), offset); !sought) return sought;
        return CopyBytes(copy.get(), target, count, buffer, touched, &touch);
    };

    // The growth first, after the old bytes: a disk too full for it fails
    // here, and cutting the file back leaves it as it was. (Space cannot be
    // reserved ahead: Wine 8 does not implement FileAllocationInfo.)
    if (newSize > oldSize) {
        Status grown = Seek(target, oldSize);
        if (grown) grown = put(oldSize, newSize - oldSize, nullptr);
        if (!grown) {
            if (Seek(target, oldSize)) ::SetEndOfFile(target);
            return Fail(grown.Reason());
        }
    }
    // From here on the old bytes change: a failure keeps the whole copy.
    bool touched = false;
    const unsigned long long head = newSize < oldSize ? newSize : oldSize;
    const unsigned long long half = head / 2;
    Status written = Seek(target, 0);
    if (written) written = put(0, half, &touched);
    if (written && Interrupted(kSaveTargetHalfWritten)) return StopAsKilled();
    if (written) written = put(half, head - half, &touched);
    if (written && newSize < oldSize) {
        written = Seek(target, newSize);
        if (written && !::SetEndOfFile(target)) written = LastFailure();
    }
    if (written) written = TimedFlush(target);
    if (!written) {
        m_keptCopy = touched || newSize < oldSize;
        if (m_keptCopy) m_keptCopyPath = m_copy;
        if (!m_keptCopy && newSize > oldSize && Seek(target, oldSize)) ::SetEndOfFile(target);
        return Fail(written.Reason());
    }
    return Status::Done();
}

Status CReplacingFile::WriteKept(HANDLE target, unsigned long long offset, unsigned long long count, bool* touched,
                                 const std::function<void()>* afterStep) const {
    for (const Span& span : m_spans) {
        if (count == 0) break;
        if (offset >= span.length) {
            offset -= span.length;
            continue;
        }
        const size_t n = static_cast<size_t>(std::min<unsigned long long>(span.length - offset, count));
        if (touched) *touched = true;
        if (Status written = WriteAll(target, span.bytes + offset, n, afterStep); !written) return written;
        offset = 0;
        count -= n;
    }
    if (count == 0) return Status::Done();
    return Failure{ERROR_HANDLE_EOF};
}

Status CReplacingFile::TimedFlush(HANDLE file) {
    const long long start = PerformanceTicks();
    const Status flushed = ::FlushFileBuffers(file) ? Status::Done() : Status(LastFailure());
    m_flushTicks += PerformanceTicks() - start;
    return flushed;
}

SaveReport CReplacingFile::Report() const {
    SaveReport report;
    report.targetChanged = m_targetChanged;
    report.targetReplaced = m_targetReplaced;
    if (m_keptCopy) report.keptCopy = m_keptCopyPath;
    report.written = m_writtenState;
    report.flushMicroseconds = FlushMicroseconds();
    return report;
}

long long CReplacingFile::FlushMicroseconds() const {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart > 0 ? m_flushTicks * 1000000 / frequency.QuadPart : 0;
}

std::wstring SaveCopyFor(const std::wstring& whole) {
    const std::wstring target = FullPath(whole);
    HandleFacts file;
    const bool exists = !FactsOf(target, file).Failed();
    for (const CopyNames& names : CopyPlaces(target))
        if (IsLiveCopy(names, target, exists ? &file.state : nullptr)) return names.save;
    return std::wstring();
}

bool IsFileAt(HANDLE file, const std::wstring& path) {
    HandleFacts held, named;
    return FactsOf(file, held) && FactsOf(path, named) && SameFile(held, named);
}

std::string SaveCopyFor(const std::string& target) {
    const std::wstring copy = SaveCopyFor(ToWide(target));
    return copy.empty() ? std::string() : ToAnsi(copy);
}
