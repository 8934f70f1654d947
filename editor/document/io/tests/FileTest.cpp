// Files on disk: saving beside the target and replacing it, and opening
// for reading.
#include <gtest/gtest.h>


#include "OpenForRead.h"
#include "ReplacingFile.h"
#include "ResourceText.h"
#include "TempFolder.h"
#include "TextStreams.h"
#include "resource.h"

namespace {

// Commit is reached only after Open and Write both succeed, and the result is false if any of the
// three steps fails.
bool SaveTo(const std::string& path, const std::string& bytes) {
    CReplacingFile file;
    return file.Open(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

TEST(ReplacingFile, CreatesANewFile) {
    TempFolder folder;
    EXPECT_TRUE(SaveTo(folder.File("new.txt"), "fresh"));
    EXPECT_EQ("fresh", folder.Read("new.txt"));
    // A count of one shows that nothing written beside the target during the save is left in the
    // folder.
    EXPECT_EQ(1, CountFiles(folder.Path()));
}

TEST(ReplacingFile, ReplacesAndKeepsAttributes) {
    TempFolder folder;
    // The old text is longer than the new, so a save that overwrote in place without cutting the
    // file would leave a tail and fail the next check.
    folder.Write("a.txt", "old contents, longer than the new");
    const std::string path = folder.File("a.txt");
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(SaveTo(path, "new"));
    EXPECT_EQ("new", folder.Read("a.txt"));
    EXPECT_TRUE(::GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(1, CountFiles(folder.Path()));
}

TEST(ReplacingFile, ReadOnlyOrLockedTargetFailsAndStaysAsItWas) {
    TempFolder folder;
    folder.Write("ro.txt", "keep me");
    folder.Write("locked.txt", "keep me too");
    const std::string readOnly = folder.File("ro.txt");
    const std::string locked = folder.File("locked.txt");
    ASSERT_TRUE(::SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    // Share mode 0 lets no other handle open the file while lock is held.
    UniqueHandle lock(::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);

    EXPECT_FALSE(SaveTo(readOnly, "lost"));
    EXPECT_FALSE(SaveTo(locked, "lost"));
    // The lock is released first because reading the file back needs to open it.
    lock.close();
    EXPECT_EQ("keep me", folder.Read("ro.txt"));
    EXPECT_EQ("keep me too", folder.Read("locked.txt"));
    EXPECT_EQ(2, CountFiles(folder.Path()));
}

TEST(ReplacingFile, TargetOpenElsewhereIsWrittenOnlyWhenThatProgramSharesWriting) {
    TempFolder folder;
    folder.Write("open.txt", "old");
    const std::string path = folder.File("open.txt");
    // A reader that does not let others write: refused before anything is
    // written, and nothing is left behind.
    UniqueHandle reader(
        ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    CReplacingFile held;
    // Open is tried on its own so its error code can be checked before any write.
    const Status opened = held.Open(path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(ERROR_SHARING_VIOLATION, opened.Error());
    reader.close();
    EXPECT_EQ("old", folder.Read("open.txt"));
    EXPECT_EQ(1, CountFiles(folder.Path()));

    // One that shares writing (as editors and viewers do) sees the new text
    // in the same file.
    UniqueHandle sharing(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    // The sharing handle was opened before the save and still reads from offset 0, so seeing the
    // new bytes shows the save wrote into the file it already had open.
    EXPECT_TRUE(SaveTo(path, "new contents"));
    // Reading at most 15 bytes into a zeroed 16-byte buffer keeps it terminated for the string
    // compare; the 12 bytes of new contents fit.
    char seen[16] = {};
    DWORD got = 0;
    ::ReadFile(sharing.get(), seen, sizeof(seen) - 1, &got, nullptr);
    EXPECT_STREQ("new contents", seen);
    sharing.close();
    EXPECT_EQ("new contents", folder.Read("open.txt"));
    EXPECT_EQ(1, CountFiles(folder.Path()));
}

TEST(ReplacingFile, WithoutCommitNothingChanges) {
    TempFolder folder;
    folder.Write("a.txt", "old");
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Open(folder.File("a.txt")));
        ASSERT_TRUE(file.Write("half", 4));
    }
    EXPECT_EQ("old", folder.Read("a.txt"));
    EXPECT_EQ(1, CountFiles(folder.Path()));
}

TEST(ReplacingFile, MissingFolderFails) {
    TempFolder folder;
    EXPECT_FALSE(SaveTo(folder.File("none\\a.txt"), "x"));
}

TEST(OpenForRead, OpensSharedAndReadsInBlocks) {
    TempFolder folder;
    // The length is given because the literal holds zero bytes: a UTF-16 LE mark, then a and a
    // line feed as 16-bit units.
    folder.Write("u.txt", std::string("\xFF\xFE" "a\0\n\0", 6));
    // The last argument is true here and in the next test, where no box appears; false, in the box
    // test, shows one.
    const Expected<UniqueHandle> file = OpenForRead(folder.File("u.txt").c_str(), nullptr, true);
    ASSERT_TRUE(file);
    // Someone else may still write the file while it is open.
    UniqueHandle writer(::CreateFileA(folder.File("u.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(writer);

    struct : ITextTarget {
        void Begin(EncodingCode, EolCode) override {}
        void Append(const char* data, size_t length) override { text.append(data, length); }
        std::string text;
    } target;
    CFileByteSource source(file->get());
    ReadSummary summary;
    ASSERT_TRUE(ReadText(source, kEncodingDefault, target, &summary));
    EXPECT_EQ(2, summary.encoding);
    EXPECT_EQ(2, summary.eolMode);
    EXPECT_EQ("a\n", target.text);
}

TEST(OpenForRead, MissingFileGivesNoHandleAndTheOpensReason) {
    TempFolder folder;
    const Expected<UniqueHandle> file = OpenForRead(folder.File("missing.txt").c_str(), nullptr, true);
    EXPECT_FALSE(file);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), file.Error());
}

// Catches the next box this thread shows, keeps its text and closes it.
class BoxCatcher {
public:
    // The statics are reset on construction because the hook procedure has no instance to keep
    // them in; the hook watches only this thread.
    BoxCatcher() {
        s_text = "(no box)";
        s_box = nullptr;
        m_hook = ::SetWindowsHookExA(WH_CBT, &BoxCatcher::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~BoxCatcher() { ::UnhookWindowsHookEx(m_hook); }
    static const std::string& Text() { return s_text; }

private:
    // Closed once shown; read while it is being destroyed, when its
    // caption and text are surely set.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        HWND window = reinterpret_cast<HWND>(wParam);
        // The first activation on the thread is taken as the box; posting IDOK makes the box close
        // itself from its own message loop.
        if (code == HCBT_ACTIVATE && !s_box) {
            s_box = window;
            ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        } else if (code == HCBT_DESTROYWND && window == s_box) {
            // The caption is read during HCBT_DESTROYWND, before the window is gone, and followed
            // by a bar separating it from the static texts.
            char caption[64];
            ::GetWindowTextA(window, caption, sizeof(caption));
            s_text = std::string(caption) + "|";
            ::EnumChildWindows(
                window,
                [](HWND child, LPARAM) -> BOOL {
                    // A 16-byte class name is enough to match Static; longer names are cut and
                    // simply fail the compare.
                    char name[16], buffer[1024];
                    ::GetClassNameA(child, name, sizeof(name));
                    if (lstrcmpiA(name, "Static") == 0 && ::GetWindowTextA(child, buffer, sizeof(buffer)) > 0)
                        s_text += buffer;
                    return TRUE;
                },
                0);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Shared by every BoxCatcher, so a second live catcher would share the caught box and text.
    static inline HWND s_box = nullptr;
    static inline std::string s_text;
    HHOOK m_hook;
};

TEST(OpenForRead, MissingFileShowsTheFailureBox) {
    TempFolder folder;
    const std::string path = folder.File("missing.txt");
    BoxCatcher catcher;
    const Expected<UniqueHandle> file = OpenForRead(path.c_str(), nullptr, false);
    EXPECT_FALSE(file);

    const std::string format = LoadText(IDS_OPEN_FILE_FAILED);
    ASSERT_FALSE(format.empty());
    // The expected text is the caption, a bar, then the same message OpenFailureText builds from
    // the loaded format.
    EXPECT_EQ("Tarnwick|" + OpenFailureText(format.c_str(), path.c_str(), ERROR_FILE_NOT_FOUND), BoxCatcher::Text());
}

TEST(OpenForRead, FailureTextNamesPathAndSystemReason) {
    // The path carries a %s, so a correct result shows it inserted as text rather than read as a
    // format; only the head is compared because the system's reason follows it.
    const std::string text = OpenFailureText("failed.\n%s\n\n%s", "C:\\x\\100%s.txt", ERROR_FILE_NOT_FOUND);
    const std::string head = "failed.\nC:\\x\\100%s.txt\n\n";
    ASSERT_GT(text.size(), head.size());
    EXPECT_EQ(head, text.substr(0, head.size()));
}

}  // namespace
