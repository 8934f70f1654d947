// The session file format: the exact XML, the round trip, and damaged files.
#include <gtest/gtest.h>

#include <windows.h>

#include "SessionFile.h"
#include "TempFolder.h"
#include "UnixShell.h"
#include "WideText.h"

namespace {

// A session with one entry of each kind: an editor document with view state and marks, an editor
// document whose view values are all zero and whose name needs escaping, and a path-only entry.
// Index 1 makes the middle entry active.
Session Sample() {
    Session session;
    session.index = 1;
    SessionEntry editor;
    editor.path = "C:\\src\\main.cpp";
    editor.hasViewState = true;
    editor.firstVisibleLine = 12;
    editor.xOffset = 40;
    editor.startPos = 100;
    editor.endPos = 130;
    editor.marks = {0, 5};
    SessionEntry other;
    other.path = "C:\\my  docs\\\xD6\xD0\xCE\xC4 & <b>.txt";  // two blanks, GBK, characters to escape
    other.hasViewState = true;
    SessionEntry hex;
    hex.path = "C:\\data\\image.bin";
    session.files = {editor, other, hex};
    return session;
}

TEST(SessionFile, WritesTheExactXml) {
    // The expected text shows the writer's rules. View attributes are written for every entry with
    // hasViewState, even when all are 0, and an entry without it is a bare element holding only
    // the path. Each Mark self-closes with a blank before the slash, '&', '<' and '>' become
    // references while the double blank stays, and no whitespace separates elements.
    EXPECT_EQ(
        "<Tarnwick><session index=\"1\">"
        "<file firstVisibleLine=\"12\" xOffset=\"40\" startPos=\"100\" endPos=\"130\">C:\\src\\main.cpp"
        "<Mark line=\"0\" /><Mark line=\"5\" /></file>"
        "<file firstVisibleLine=\"0\" xOffset=\"0\" startPos=\"0\" endPos=\"0\">"
        "C:\\my  docs\\\xD6\xD0\xCE\xC4 &amp; &lt;b&gt;.txt</file>"
        "<file>C:\\data\\image.bin</file>"
        "</session></Tarnwick>",
        SessionToXml(Sample()));
    // An empty session still writes its index, -1, and self-closes the session element.
    EXPECT_EQ("<Tarnwick><session index=\"-1\" /></Tarnwick>", SessionToXml(Session{}));
    Session maximized;
    maximized.maximized = true;
    // The attribute appears only when set, and it follows index.
    EXPECT_EQ("<Tarnwick><session index=\"-1\" maximized=\"1\" /></Tarnwick>", SessionToXml(maximized));
}

TEST(SessionFile, RoundTripsEveryField) {
    TempFolder folder;
    std::string path = folder.File("session.xml");
    Session written = Sample();
    // Set so that the round trip also covers the attribute the sample leaves false.
    written.maximized = true;
    ASSERT_TRUE(WriteSessionFile(path, written));
    Session read;
    ASSERT_TRUE(ReadSessionFile(path, read));
    EXPECT_EQ(written.index, read.index);
    EXPECT_TRUE(read.maximized);
    ASSERT_EQ(written.files.size(), read.files.size());
    for (size_t i = 0; i < written.files.size(); ++i) {
        const SessionEntry &a = written.files[i], &b = read.files[i];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.hasViewState, b.hasViewState);
        EXPECT_EQ(a.firstVisibleLine, b.firstVisibleLine);
        EXPECT_EQ(a.xOffset, b.xOffset);
        EXPECT_EQ(a.startPos, b.startPos);
        EXPECT_EQ(a.endPos, b.endPos);
        EXPECT_EQ(a.marks, b.marks);
    }
    // The write goes to path + ".new" first, and after the move that file must be gone.
    EXPECT_FALSE(::GetFileAttributesA((path + ".new").c_str()) != INVALID_FILE_ATTRIBUTES);
}

// What a start reads and the next exit writes back is the file as it was.
TEST(SessionFile, WritingBackWhatWasReadKeepsTheBytes) {
    TempFolder folder;
    Session sample = Sample();
    sample.maximized = true;
    // Comparing bytes rather than fields shows that reading loses nothing the writer puts out,
    // including the references and the zero view values.
    ASSERT_FALSE(WriteSessionFile(folder.File("a.xml"), sample).Failed());
    Session read;
    ASSERT_TRUE(ReadSessionFile(folder.File("a.xml"), read));
    ASSERT_FALSE(WriteSessionFile(folder.File("b.xml"), read).Failed());
    EXPECT_EQ(folder.Read("a.xml"), folder.Read("b.xml"));
}

TEST(SessionFile, ReadsIndentedFilesAndCountsElementsWithoutText) {
    TempFolder folder;
    // The reader skips whitespace between elements and trims it around a path; the empty element
    // still counts as an entry.
    folder.Write("s.xml",
                 "<Tarnwick>\n  <session index=\"2\">\n    <file />\n    <file startPos=\"7\">\n      C:\\a.txt\n"
                 "      <Mark line=\"3\" />\n    </file>\n    <file>C:\\b.txt</file>\n  </session>\n</Tarnwick>\n");
    Session read;
    ASSERT_TRUE(ReadSessionFile(folder.File("s.xml"), read));
    EXPECT_EQ(2, read.index);
    ASSERT_EQ(3u, read.files.size());
    EXPECT_EQ("", read.files[0].path);
    EXPECT_EQ("C:\\a.txt", read.files[1].path);
    // One view attribute, startPos here, is enough to mark an editor document.
    EXPECT_TRUE(read.files[1].hasViewState);
    EXPECT_EQ(7, read.files[1].startPos);
    EXPECT_EQ(0, read.files[1].endPos) << "a missing attribute reads as 0";
    EXPECT_EQ(std::vector<int>{3}, read.files[1].marks);
    // An element with no attribute at all reads as a path-only entry.
    EXPECT_FALSE(read.files[2].hasViewState);
}

TEST(SessionFile, DamagedOrMissingFilesReadAsNothing) {
    TempFolder folder;
    // Truncated text, a wrong root, a missing session element and an empty file must each make the
    // read fail.
    struct Row { const char* name; const char* content; } rows[] = {
        {"broken.xml", "<Tarnwick><session index=\"0\"><file>C:\\a"},
        {"noroot.xml", "<Other><session/></Other>"},
        {"nosession.xml", "<Tarnwick><file>C:\\a</file></Tarnwick>"},
        {"empty.xml", ""},
    };
    for (const Row& row : rows) {
        folder.Write(row.name, row.content);
        Session read;
        read.index = 5;
        EXPECT_FALSE(ReadSessionFile(folder.File(row.name), read)) << row.name;
        // A failed read adds no entries.
        EXPECT_TRUE(read.files.empty());
    }
    Session read;
    EXPECT_FALSE(ReadSessionFile(folder.File("missing.xml"), read));
    Session noIndex;
    folder.Write("noindex.xml", "<Tarnwick><session><file>C:\\a</file></session></Tarnwick>");
    // A missing index is not an error: it reads as -1, the same as no active document.
    ASSERT_TRUE(ReadSessionFile(folder.File("noindex.xml"), noIndex));
    EXPECT_EQ(-1, noIndex.index);
}

// As a user's editor or another program writes it: each file names
// "C:\中.txt" (GBK D6 D0) and "C:\ő.txt" (U+0151, which code page 936 lacks).
TEST(SessionFile, ReadsByteOrderMarksDeclarationsAndCharacterReferencesWhole) {
    const std::string body = "<session index=\"1\"><file>C:\\%1.txt</file><file>C:\\%2.txt</file></session></Tarnwick>";
    // Puts the two names into the shared body, so the rows differ only in how those names are
    // encoded.
    const auto fill = [&](const std::string& first, const std::string& second) {
        std::string text = "<Tarnwick>" + body;
        text.replace(text.find("%1"), 2, first);
        text.replace(text.find("%2"), 2, second);
        return text;
    };
    // Encodes the text as UTF-16 code units after the byte-order mark that names their order, with
    // the high byte first when big is set.
    const auto utf16 = [](const std::string& utf8, bool big) {
        const std::wstring wide = ToWide(utf8, CP_UTF8);
        std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
        for (wchar_t unit : wide) {
            const char high = (char)(unit >> 8), low = (char)(unit & 0xFF);
            bytes += big ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string utf8 = fill("\xE4\xB8\xAD", "\xC5\x91");
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"ANSI with references", fill("\xD6\xD0", "&#x151;")},
        {"decimal references", fill("&#20013;", "&#337;")},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n" + utf8},
        {"UTF-16 little endian", utf16(utf8, false)},
        {"UTF-16 big endian", utf16(utf8, true)},
    };
    TempFolder folder;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        folder.Write("s.xml", row.bytes);
        Session read;
        ASSERT_TRUE(ReadSessionFile(folder.File("s.xml"), read));
        EXPECT_EQ(1, read.index);
        ASSERT_EQ(2u, read.files.size());
        // Whatever the encoding, the first name arrives in the ANSI code page in path, and the
        // second, which that code page cannot spell, arrives only in unspelled.
        EXPECT_EQ("C:\\\xD6\xD0.txt", read.files[0].path);
        EXPECT_EQ(L"", read.files[0].unspelled);
        EXPECT_EQ("", read.files[1].path) << "never Q.txt nor o.txt";
        EXPECT_EQ(L"C:\\\u0151.txt", read.files[1].unspelled);
    }
    // Written back in ANSI, the name it cannot spell as it was.
    Session session;
    SessionEntry entry;
    // Three characters: one that the code page has, one that it lacks, and one outside the Basic
    // Multilingual Plane that the wide string holds as a surrogate pair.
    entry.unspelled = L"C:\\\u4E2D\u0151\U0001F600.txt";
    session.files.push_back(entry);
    // The pair is written as one reference to the whole code point, and only the characters the
    // code page lacks become references.
    EXPECT_EQ("<Tarnwick><session index=\"-1\"><file>C:\\\xD6\xD0&#x151;&#x1F600;.txt</file></session></Tarnwick>",
              SessionToXml(session));
    ASSERT_TRUE(WriteSessionFile(folder.File("back.xml"), session));
    Session back;
    ASSERT_TRUE(ReadSessionFile(folder.File("back.xml"), back));
    ASSERT_EQ(1u, back.files.size());
    // Reading back restores the wide name exactly, surrogate pair included.
    EXPECT_EQ(entry.unspelled, back.files[0].unspelled);
}

TEST(SessionFile, AFailedWriteKeepsThePreviousSession) {
    TempFolder folder;
    std::string path = folder.File("session.xml");
    folder.Write("session.xml", "<Tarnwick><session index=\"0\"><file>C:\\old.txt</file></session></Tarnwick>");
    // Held by another program without sharing, the file refuses the write.
    HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The file was opened with no sharing, so it cannot be replaced and the write must report
    // failure.
    EXPECT_FALSE(WriteSessionFile(path, Sample()));
    ::CloseHandle(held);
    Session read;
    ASSERT_TRUE(ReadSessionFile(path, read));
    ASSERT_EQ(1u, read.files.size());
    EXPECT_EQ("C:\\old.txt", read.files[0].path);
    // One file in the folder means the failed write left no temporary beside the target.
    EXPECT_EQ(1, CountFiles(folder.Path()));
    // A write into a folder that does not exist must also fail.
    EXPECT_FALSE(WriteSessionFile(folder.File("no such folder\\session.xml"), Sample()));
}

TEST(SessionFile, WrittenThroughALinkTheLinkStaysAndAPrivateFileKeepsItsMode) {
    TempFolder folder;
    // Each shell command first changes to the temporary folder, given in Unix form.
    const std::string cd = "cd " + ShellQuote(UnixPath(folder.Path())) + " && ";
    // Creates a private file with mode 600 in a subfolder, and a symbolic link to it under the
    // name the write will use.
    ASSERT_EQ(0, RunUnixShell(cd + "mkdir real && printf old > real/session.xml && chmod 600 real/session.xml && "
                                   "ln -s real/session.xml session.xml"));
    ASSERT_TRUE(WriteSessionFile(folder.File("session.xml"), Sample()));
    // The new content lands in the link's target.
    EXPECT_EQ(SessionToXml(Sample()), folder.Read("real\\session.xml"));
    // The link is still a link, and the target's mode is still 600.
    EXPECT_EQ(0, RunUnixShell(cd + "test -L session.xml && [ \"$(stat -c %a real/session.xml)\" = 600 ]"));
    // Neither folder holds a leftover entry that matches the grep pattern.
    EXPECT_EQ(0, RunUnixShell(cd + "! ls -a . real | grep -q tarnwick"));
}

}  // namespace
