#pragma once
// Every save of the editor (Save, Save As, save-all, a tool's "save first",
// the save on close) and its other whole-file writes (the hex view's Save As
// to another file, the session files, the layout files, the key map, the
// exports) go through here. The rule, chosen so that no byte is ever lost
// and the file stays the same file:
//
// 1. The complete new content is written to a copy and flushed before the
//    file itself is touched. The copy lives beside the file; in the
//    temporary folder when the file's folder cannot be written, the copy's
//    name would pass the path limit, or (for an existing file, which is
//    written in place and so needs room only for its growth) the copy does
//    not fit on the file's disk. It is written under a "part" name and
//    renamed to its "save" name once complete and flushed, so a copy under
//    the save name is always whole.
// 2. A file that does not exist yet is made by renaming the copy to its
//    name (one atomic step) when the copy is beside it.
// 3. An existing file is written in place: the same file, so a symbolic link
//    stays a link and its target gets the text, every hard link sees it, and
//    the owner, the mode and the attributes stay as they were. (Under Wine a
//    program sees neither the Unix mode nor whether a name is a link by its
//    attributes, and a renamed-in file takes the umask's mode: a rename would
//    make a 600 file 644 and drop a script's executable bit.) The copy is
//    kept until the in-place write is complete and flushed, then deleted.
// 4. Anything refused before the file is touched (no write access, locked,
//    disk too full for the growth) fails cleanly: the file stays
//    byte-identical and no copy remains. An interrupted in-place write leaves
//    the whole copy under its save name; the next open of that path finds it
//    (SaveCopyFor) and offers it. The copy stays until a save of that path
//    succeeds: nothing but a whole, flushed file of the newest text removes it.
// 5. The copy's bytes are the file's to be, nothing more: beside it, under
//    its note name, a small record names the file and its state when the
//    save found it. Only a copy with its record, and newer than the file, is
//    the editor's own to offer or remove; any other file under those names
//    is left alone. While the file is written in place the copy's
//    last-write time is moved on with each step, so that a torn file is
//    never newer than its copy, and a file written by anyone after the save
//    is.
// 6. No other program's write is lost without a word: given the state the
//    caller last saw the file in (ExpectTarget), the save writes nothing
//    when the file is found otherwise when it is opened or just before the
//    in-place write (TargetChanged). After the write the file at the name
//    must be the one written, of the size written; when another program put
//    another file there (a rename over it) or wrote it meanwhile, the copy is
//    kept and the save fails (TargetReplaced, KeptCopyPath).
//
// Paths come in the ANSI code page and are used whole through the wide
// calls, so a path longer than the ANSI calls take is still written under
// its own name, never a cut one.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ByteStreams.h"
#include "Outcome.h"
#include "UniqueHandle.h"

// The stages a save passes, for the interruption seam of the tests.
enum SaveStage : int {
    kSaveCopyWritten = 0,  // the copy is whole and flushed under its save name
    kSaveTargetHalfWritten = 1,  // part of the in-place write has been done
    kSaveTargetWritten = 2,  // the in-place write is flushed; the file at the name is checked next
};
// Returns true to stop the save at that stage as a killed process would: the
// files are left exactly as they are then. Null (the default) never stops.
// A test may also act there as another program would, and return false.
using SaveInterruptSeam = bool (*)(SaveStage stage);
SaveInterruptSeam SetSaveInterruptSeam(SaveInterruptSeam seam);

// A file's state as a save judges it: its last write (UTC, full precision)
// and its size.
struct FileState {
    FILETIME lastWriteUtc = {};
    unsigned long long size = 0;
};

// How a save through CReplacingFile ended, beyond done or why not (its
// Commit's Status).
struct SaveReport {
    bool targetChanged = false;   // the file was not as expected: nothing was written to it
    bool targetReplaced = false;  // after the write the name held another file, or another size
    std::wstring keptCopy;        // where the whole text is when the file does not hold it
    FileState written;            // the file as a save that succeeded left it
    long long flushMicroseconds = 0;
};

// What the caller of CReplacingFile promises of the bytes it gives Write.
enum class WrittenBytes : int {
    kReused = 0,   // they may change once Write returns
    kStayPut = 1,  // they stay where they are, unchanged, until Commit returns
};

class CReplacingFile : public IByteSink {
public:
    CReplacingFile() = default;
    ~CReplacingFile() override;
    CReplacingFile(const CReplacingFile&) = delete;
    CReplacingFile& operator=(const CReplacingFile&) = delete;

    // Fails at once, before anything is written, when the target exists but
    // cannot be written (read-only, locked, a folder) or its folder is
    // missing. With WrittenBytes::kStayPut the in-place write takes the new
    // bytes from where the caller has them, so the copy is only written,
    // never read back.
    Status Open(const std::string& target, WrittenBytes bytes = WrittenBytes::kReused);
    // Before Open: the state the caller last saw the target in. An existing
    // target found otherwise (at Open, or before the in-place write) is not
    // written: TargetChanged. A target that does not exist is made.
    void ExpectTarget(const FileState& state);
    // Once a write failed (or Open did), every later Write and the Commit
    // answer that first failure.
    Status Write(const void* data, size_t length) override;
    // Flushes the copy, then puts the content into the target by the rule
    // above. A failure leaves the target untouched unless the in-place write
    // itself failed, when the whole copy is kept for the next open.
    Status Commit();

    // True after a Commit that failed while writing the target in place, or
    // found another file at its name afterwards: the new content is only
    // whole in the copy, at KeptCopyPath.
    bool KeptCopy() const { return m_keptCopy; }
    const std::wstring& KeptCopyPath() const { return m_keptCopyPath; }
    // The target was not in the expected state: nothing was written to it.
    bool TargetChanged() const { return m_targetChanged; }
    // After the write the name held another file, or the file another size.
    bool TargetReplaced() const { return m_targetReplaced; }
    // The target as a Commit that succeeded left it.
    const FileState& WrittenState() const { return m_writtenState; }
    // All of the above at once.
    SaveReport Report() const;
    // Microseconds the last Commit spent in its flushes, the copy's and the
    // file's together: the time a save waits for the disk, which the save
    // benchmark shows apart from the writing.
    long long FlushMicroseconds() const;

private:
    // Ends the save with failure (the first one is kept; an error of 0
    // becomes ERROR_WRITE_FAULT) and lets the copy go.
    Status Fail(Failure failure);
    // The copy so far, from beside the file to the temporary folder, where
    // it goes on; false when that cannot be.
    bool MoveCopyToTemporary();
    // True when the open target handle is the file at the name, in the
    // state expected of it.
    bool TargetAsExpected() const;
    // Fails the save as one that found the target changed.
    Status FailChanged();
    // The seam stopped the save: the files stay as a killed process leaves them.
    Status StopAsKilled();
    // After the in-place write: the file at the name is the one written.
    Status TargetIsWritten();
    // The record beside the copy at copy, flushed.
    Status WriteNote(const std::wstring& note) const;
    // The copy's last write moves on to now (point 5 above).
    void TouchCopy() const;
    void Discard();
    Status WriteInPlace();
    // Writes count of the bytes Write was given, from offset on, at the
    // target's position; *touched once anything was written.
    Status WriteKept(HANDLE target, unsigned long long offset, unsigned long long count, bool* touched,
                     const std::function<void()>* afterStep) const;
    // FlushFileBuffers, its time added to m_flushTicks.
    Status TimedFlush(HANDLE file);

    struct Span {
        const char* bytes;
        size_t length;
    };

    std::wstring m_target;
    std::wstring m_part;  // the copy while it is written
    std::wstring m_copy;  // the copy once whole
    std::wstring m_note;  // its record
    UniqueHandle m_copyStamp;  // the copy, to move its last write on
    UniqueHandle m_file;  // the copy
    UniqueHandle m_targetFile;  // the existing target, opened for writing
    unsigned long long m_written = 0;
    Failure m_failure;  // the first, once m_failed
    bool m_failed = false;
    bool m_keptCopy = false;
    std::wstring m_keptCopyPath;
    bool m_expecting = false;
    FileState m_expected;
    bool m_targetExisted = false;
    FileState m_before;  // the target as Open found it
    bool m_targetChanged = false;
    bool m_targetReplaced = false;
    FileState m_writtenState;
    bool m_copyBeside = false;
    long long m_flushTicks = 0;
    bool m_bytesStay = false;
    std::vector<Span> m_spans;  // what Write was given, when those bytes stay put
};

// True when the open file is the one path names now (the same volume and
// file index): a write through a handle checks it wrote the file the name
// holds, not one another program renamed away meanwhile.
bool IsFileAt(HANDLE file, const std::wstring& path);

// The whole copy an interrupted save of path left behind, or "" when there
// is none: the editor's own copy (its record names this file) that is newer
// than the file. Nothing is removed: a partial copy, a foreign file under a
// copy's name and a copy older than the file stay where they are.
std::wstring SaveCopyFor(const std::wstring& target);
// The same for an ANSI path.
std::string SaveCopyFor(const std::string& target);
