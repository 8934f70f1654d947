// The save path on real files under Wine, with fixtures made on the Linux
// side: the file stays the same file (links, hard links, mode), folders and
// disks that refuse, an interrupted save and its copy, and paths past the
// ANSI calls' limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "OtherProgram.h"
#include "ReplacingFile.h"
#include "TempFolder.h"
#include "UnixShell.h"
#include "WideText.h"

namespace {

bool SaveTo(const std::string& path, const std::string& bytes, DWORD* error = nullptr) {
    CReplacingFile file;
    Status saved = file.Open(path);
    if (saved) saved = file.Write(bytes.data(), bytes.size());
    if (saved) saved = file.Commit();
    if (error) *error = saved.Error();
    return static_cast<bool>(saved);
}

std::string ReadWide(const std::wstring& path) {
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (!file) return "(missing)";
    std::string bytes(1 << 20, '\0');
    DWORD got = 0;
    ::ReadFile(file.get(), bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

std::string Sh(const TempFolder& folder, const std::string& name) { return ShellQuote(UnixPath(folder.File(name))); }

// The folder "small" of folder as a 64 KB disk of its own while it lives.
class SmallDisk {
public:
    explicit SmallDisk(const TempFolder& folder) {
        ::CreateDirectoryA(folder.File("small").c_str(), nullptr);
        m_mount = Sh(folder, "small");
        m_mounted = RunUnixShell("mount -t tmpfs -o size=64k tmpfs " + m_mount) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) RunUnixShell("umount " + m_mount);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return m_mounted; }

private:
    std::string m_mount;
    bool m_mounted = false;
};

TEST(SafeSave, TheFileStaysTheSameFile) {
    struct Case {
        const char* what;
        const char* setup;  // in the folder, on the Linux side
        const char* saved;  // the name the editor saves
        const char* check;  // true when the file is still what it was
    };
    const Case cases[] = {
        {"a symbolic link", "mkdir data && printf old > data/real.txt && ln -s data/real.txt link.txt", "link.txt",
         "test -L link.txt && [ \"$(cat data/real.txt)\" = new ]"},
        {"two hard links", "printf old > one.txt && ln one.txt two.txt", "one.txt",
         "[ \"$(cat two.txt)\" = new ] && [ \"$(stat -c %h one.txt)\" = 2 ]"},
        {"mode 600", "printf old > private.txt && chmod 600 private.txt", "private.txt",
         "[ \"$(stat -c %a private.txt)\" = 600 ]"},
        {"an executable script", "printf old > run.sh && chmod 755 run.sh", "run.sh",
         "[ \"$(stat -c %a run.sh)\" = 755 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string cd = "cd " + ShellQuote(UnixPath(folder.Path())) + " && ";
        ASSERT_EQ(0, RunUnixShell(cd + c.setup));
        EXPECT_TRUE(SaveTo(folder.File(c.saved), "new"));
        EXPECT_EQ("new", folder.Read(c.saved));
        EXPECT_EQ(0, RunUnixShell(cd + c.check));
        EXPECT_EQ(0, RunUnixShell(cd + "! ls -a | grep -q tarnwick"));
    }
}

TEST(SafeSave, AWritableFileInAFolderThatCannotBeWrittenIsSaved) {
    TempFolder folder;
    ::CreateDirectoryA(folder.File("locked").c_str(), nullptr);
    folder.Write("locked\\a.txt", "old");
    // Root writes any folder; an immutable one takes no new names even from root.
    const std::string dir = Sh(folder, "locked");
    if (RunUnixShell("chattr +i " + dir) != 0) GTEST_SKIP() << "chattr +i is not available here";
    const struct Unlock {
        std::string dir;
        ~Unlock() { RunUnixShell("chattr -i " + dir); }
    } unlock{dir};

    EXPECT_TRUE(SaveTo(folder.File("locked\\a.txt"), "new text"));
    EXPECT_EQ("new text", folder.Read("locked\\a.txt"));
    // The copy was in the temporary folder, and is gone.
    EXPECT_EQ("", SaveCopyFor(folder.File("locked\\a.txt")));
    EXPECT_EQ(1, CountFiles(folder.File("locked")));

    // A new name there cannot be made, and says so.
    DWORD error = 0;
    EXPECT_FALSE(SaveTo(folder.File("locked\\b.txt"), "x", &error));
    EXPECT_NE(0u, error);
    EXPECT_EQ(1, CountFiles(folder.File("locked")));
}

TEST(SafeSave, AFullDiskLeavesTheOldBytesAndSaysWhy) {
    TempFolder folder;
    const SmallDisk small(folder);
    if (!small.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";

    const std::string old(20 * 1024, 'o');
    folder.Write("small\\a.txt", old);
    // 40 KB: the copy fits, the file's growth does not; 70 KB: the copy goes
    // to the temporary folder, and the growth does not fit.
    for (size_t size : {40 * 1024, 70 * 1024}) {
        SCOPED_TRACE(size);
        DWORD error = 0;
        EXPECT_FALSE(SaveTo(folder.File("small\\a.txt"), std::string(size, 'n'), &error));
        EXPECT_EQ((DWORD)ERROR_DISK_FULL, error);
        EXPECT_TRUE(folder.Read("small\\a.txt") == old);
        EXPECT_EQ(1, CountFiles(folder.File("small")));
    }
}

TEST(SafeSave, ACopyThatDoesNotFitBesideTheFileGoesToTheTemporaryFolder) {
    TempFolder folder;
    const SmallDisk small(folder);
    if (!small.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (needs root)";

    // 40 KB written in place over 30 KB fits; 40 KB of copy beside them does not.
    const std::string path = folder.File("small\\a.txt");
    folder.Write("small\\a.txt", std::string(30 * 1024, 'o'));
    for (const WrittenBytes bytes : {WrittenBytes::kReused, WrittenBytes::kStayPut}) {
        SCOPED_TRACE(static_cast<int>(bytes));
        const std::string text(40 * 1024 + static_cast<int>(bytes), 'n');
        CReplacingFile file;
        ASSERT_TRUE(file.Open(path, bytes));
        // In pieces, as a document is written.
        for (size_t at = 0; at < text.size(); at += 5000)
            ASSERT_TRUE(file.Write(text.data() + at, std::min<size_t>(5000, text.size() - at)));
        const Status committed = file.Commit();
        EXPECT_TRUE(committed) << committed.Error();
        EXPECT_TRUE(folder.Read("small\\a.txt") == text);
        EXPECT_EQ(1, CountFiles(folder.File("small")));
        EXPECT_EQ("", SaveCopyFor(path));
    }
    // A new file is the copy itself: where it does not fit, neither would the file.
    DWORD error = 0;
    EXPECT_FALSE(SaveTo(folder.File("small\\b.txt"), std::string(40 * 1024, 'n'), &error));
    EXPECT_EQ((DWORD)ERROR_DISK_FULL, error);
    EXPECT_EQ(1, CountFiles(folder.File("small")));
}

SaveStage g_stopAt;
bool StopAt(SaveStage stage) { return stage == g_stopAt; }

TEST(SafeSave, AnInterruptedSaveLeavesAWholeCopyForTheNextOpen) {
    for (SaveStage stage : {kSaveCopyWritten, kSaveTargetHalfWritten}) {
        SCOPED_TRACE(stage);
        TempFolder folder;
        folder.Write("a.txt", "old text of the file");
        const std::string path = folder.File("a.txt");
        g_stopAt = stage;
        const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopAt);
        EXPECT_FALSE(SaveTo(path, "the new text, longer than the old one"));
        SetSaveInterruptSeam(previous);

        const std::string copy = SaveCopyFor(path);
        ASSERT_NE("", copy);
        EXPECT_EQ("the new text, longer than the old one", ReadWide(ToWide(copy)));
        if (stage == kSaveCopyWritten) {
            EXPECT_EQ("old text of the file", folder.Read("a.txt"));
        }
        // The next save that completes takes the copy's place.
        EXPECT_TRUE(SaveTo(path, "saved again"));
        EXPECT_EQ("", SaveCopyFor(path));
        EXPECT_EQ(1, CountFiles(folder.Path()));
    }
}

// A document's text stays put through its save, so the file written in
// place takes it from there: given in pieces, over a file shorter, as long
// and longer, whole or interrupted halfway (the growth and the first half
// written, the whole copy kept).
TEST(SafeSave, BytesThatStayPutAreWrittenInPlaceFromWhereTheyLie) {
    const std::string pieces[] = {"the new ", "text in ", "three pieces"};
    const std::string whole = pieces[0] + pieces[1] + pieces[2];
    for (const std::string& old : {std::string("short"), std::string(whole.size(), 'o'), std::string(3 * whole.size(), 'o')}) {
        for (const bool interrupted : {false, true}) {
            SCOPED_TRACE(std::to_string(old.size()) + (interrupted ? " bytes, interrupted" : " bytes"));
            TempFolder folder;
            folder.Write("a.txt", old);
            const std::string path = folder.File("a.txt");
            CReplacingFile file;
            ASSERT_TRUE(file.Open(path, WrittenBytes::kStayPut));
            for (const std::string& piece : pieces) ASSERT_TRUE(file.Write(piece.data(), piece.size()));
            g_stopAt = kSaveTargetHalfWritten;
            const SaveInterruptSeam previous = SetSaveInterruptSeam(interrupted ? &StopAt : nullptr);
            EXPECT_EQ(!interrupted, static_cast<bool>(file.Commit()));
            SetSaveInterruptSeam(previous);
            if (!interrupted) {
                EXPECT_EQ(whole, folder.Read("a.txt"));
                EXPECT_EQ(1, CountFiles(folder.Path()));
                continue;
            }
            std::string expected = old;
            if (whole.size() > old.size()) expected += whole.substr(old.size());
            const size_t half = std::min(old.size(), whole.size()) / 2;
            expected.replace(0, half, whole.substr(0, half));
            EXPECT_EQ(expected, folder.Read("a.txt"));
            EXPECT_EQ(whole, ReadWide(ToWide(SaveCopyFor(path))));
        }
    }
}

// Only the editor's own copy of the file, newer than the file, is offered;
// nothing else under a copy's names is offered, removed or written over.
TEST(SafeSave, OnlyTheEditorsOwnCopyNewerThanTheFileIsOffered) {
    const auto makeOwnCopy = [](const TempFolder& folder) {
        g_stopAt = kSaveCopyWritten;
        const SaveInterruptSeam previous = SetSaveInterruptSeam(&StopAt);
        EXPECT_FALSE(SaveTo(folder.File("a.txt"), "the new text"));
        SetSaveInterruptSeam(previous);
    };
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> setUp;
    } cases[] = {
        {"a partial copy", [](const TempFolder& f) { f.Write("a.txt.tarnwick-part", "half of a new te"); }},
        {"a copy without its record", [](const TempFolder& f) { f.Write("a.txt.tarnwick-save", "someone's"); }},
        {"a record of another file",
         [&](const TempFolder& f) {
             makeOwnCopy(f);
             const std::string note = f.Read("a.txt.tarnwick-note");
             const size_t at = note.find("a.txt");
             f.Write("a.txt.tarnwick-note", note.substr(0, at) + "b.txt" + note.substr(at + 5));
         }},
        {"a record of another copy", [&](const TempFolder& f) {
             makeOwnCopy(f);
             f.Write("a.txt.tarnwick-save", "another text of another size");
         }},
        {"a copy older than the file", [&](const TempFolder& f) {
             makeOwnCopy(f);
             ASSERT_EQ(0, RunUnixShell("touch -d '+1 hour' " + Sh(f, "a.txt")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("a.txt", "the text of the file");
        c.setUp(folder);
        EXPECT_EQ("", SaveCopyFor(folder.File("a.txt")));
        const int files = CountFiles(folder.Path());
        std::vector<std::string> kept;
        for (const char* name : {"a.txt.tarnwick-part", "a.txt.tarnwick-save", "a.txt.tarnwick-note"})
            kept.push_back(folder.Read(name));
        // A save that succeeds leaves them too, and writes none of them.
        EXPECT_TRUE(SaveTo(folder.File("a.txt"), "saved"));
        EXPECT_EQ("saved", folder.Read("a.txt"));
        EXPECT_EQ(files, CountFiles(folder.Path()));
        std::vector<std::string> after;
        for (const char* name : {"a.txt.tarnwick-part", "a.txt.tarnwick-save", "a.txt.tarnwick-note"})
            after.push_back(folder.Read(name));
        EXPECT_EQ(kept, after);
    }
}

FileState StateOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return {data.ftLastWriteTime, ((unsigned long long)data.nFileSizeHigh << 32) | data.nFileSizeLow};
}

// Another program's whole-file write before the in-place write: nothing is
// written over it, and nothing is left behind.
TEST(SafeSave, AFileWrittenByAnotherProgramBeforeTheWriteIsNotWritten) {
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "before the save opened it" : "while the copy was written");
        TempFolder folder;
        folder.Write("a.txt", "mine");
        const std::string path = folder.File("a.txt");
        const FileState seen = StateOf(path);
        const std::string theirs = "printf theirs > " + Sh(folder, "a.txt");
        if (atOpen) {
            ASSERT_EQ(0, RunUnixShell(theirs));
        }
        const OtherProgram other(kSaveCopyWritten, atOpen ? "true" : theirs);
        CReplacingFile file;
        file.ExpectTarget(seen);
        const bool saved = file.Open(path) && file.Write("new", 3) && file.Commit();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(file.TargetChanged());
        EXPECT_FALSE(file.KeptCopy());
        EXPECT_EQ("theirs", folder.Read("a.txt"));
        EXPECT_EQ(1, CountFiles(folder.Path()));
        EXPECT_EQ("", SaveCopyFor(path));
    }
    // As expected, it is written.
    TempFolder folder;
    folder.Write("a.txt", "mine");
    CReplacingFile file;
    file.ExpectTarget(StateOf(folder.File("a.txt")));
    EXPECT_TRUE(file.Open(folder.File("a.txt")) && file.Write("new", 3) && file.Commit());
    EXPECT_EQ("new", folder.Read("a.txt"));
    const FileState written = StateOf(folder.File("a.txt"));
    EXPECT_EQ(3u, file.WrittenState().size);
    EXPECT_EQ(written.lastWriteUtc.dwLowDateTime, file.WrittenState().lastWriteUtc.dwLowDateTime);
}

// Another program renames its file over the one being saved, or writes it,
// while the save writes in place: the save says so and keeps the whole copy,
// which the next open offers.
TEST(SafeSave, AFileReplacedWhileItIsWrittenKeepsTheCopyAndSaysSo) {
    const struct {
        const char* what;
        const char* action;
    } cases[] = {
        {"renamed over", "printf theirs > other && mv other a.txt"},
        {"deleted", "rm a.txt"},
        {"written again", "printf theirs > a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("a.txt", "mine");
        const std::string path = folder.File("a.txt");
        const OtherProgram other(kSaveTargetWritten, "cd " + Sh(folder, "") + " && " + c.action);
        CReplacingFile file;
        file.ExpectTarget(StateOf(path));
        const bool saved = file.Open(path) && file.Write("the new text", 12) && file.Commit();
        EXPECT_FALSE(saved);
        EXPECT_TRUE(file.TargetReplaced());
        ASSERT_TRUE(file.KeptCopy());
        EXPECT_EQ("the new text", ReadWide(file.KeptCopyPath()));
        EXPECT_EQ(file.KeptCopyPath(), ToWide(SaveCopyFor(path)));
    }
}

TEST(SafeSave, LongPathsAreWrittenWholeUnderTheirOwnName) {
    // 40 characters of Chinese a name, 80 bytes in code page 936 (120 in
    // the Linux side's UTF-8, within its 255-byte name limit).
    std::wstring part;
    for (int i = 0; i < 40; ++i) part += L'\u4e2d';
    for (int depth : {3, 5}) {
        SCOPED_TRACE(depth);
        TempFolder folder;
        std::wstring path = ToWide(folder.Path());
        for (int i = 0; i < depth; ++i) {
            path += L"\\" + part;
            ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
        }
        path += L"\\" + part + L".txt";
        const std::string ansi = ToAnsi(path);
        ASSERT_GT(ansi.size(), 259u);
        ASSERT_EQ(path, ToWide(ansi));

        for (const char* text : {"first", "second, over the first"}) {
            EXPECT_TRUE(SaveTo(ansi, text));
            EXPECT_EQ(text, ReadWide(path));
        }
        EXPECT_EQ("", SaveCopyFor(ansi));
        // Nothing under a cut name beside it.
        const std::wstring parent = path.substr(0, path.rfind(L'\\'));
        WIN32_FIND_DATAW data;
        HANDLE find = ::FindFirstFileW((parent + L"\\*").c_str(), &data);
        int files = 0;
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
            } while (::FindNextFileW(find, &data));
            ::FindClose(find);
        }
        EXPECT_EQ(1, files);
        // The folders are removed from the Linux side: the cleanup's ANSI
        // calls cannot name them.
        RunUnixShell("rm -rf " + ShellQuote(UnixPath(folder.Path())) + "/*");
    }
}

}  // namespace
