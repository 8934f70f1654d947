// User tools: the "TOOL" lines as a table, their shortcuts, and through a
// real main frame the Tools menu, the pattern rule, the save and reload
// rules, a tool run as a process in its folder, waited for with the window
// answering, and the tools that cannot start or take their file away.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SettingsStore.h"
#include "DocumentFrame.h"
#include "EditorView.h"
#include "EncodingCodes.h"
#include "FileInfo.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "MessagePump.h"
#include "ModalDialogDriver.h"
#include "OptionsTestSupport.h"
#include "ResourceText.h"
#include "StatusBar.h"
#include "TempFolder.h"
#include "Threads.h"
#include "ToolEntry.h"
#include "UniqueHandle.h"
#include "resource.h"

namespace {

// Registered once for the whole test program; its folder is where a closing frame writes its
// files, which the never-ending-tool test deletes at its end.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

TEST(ToolEntry, ParsesTheFiveParts) {
    const struct {
        const char* text;
        bool valueOnly;
        bool parses;
        // The expected entry is written as name, command, folder, keys, patterns and flags, the
        // order the checks below compare.
        ToolEntry expected;
    } rows[] = {
        {"cl.exe?/c $(FILE)|C:\\src|7602185?*.c;*.h|11", true, true,
         {"", "cl.exe?/c $(FILE)", "C:\\src", "7602185", "*.c;*.h", 11}},
        // A '?' in the command stays in it; the keys end at the first '?' after the folder.
        {"a?b?c|f|k?p|1", true, true, {"", "a?b?c", "f", "k", "p", 1}},
        {"||?|", true, true, {"", "", "", "", "", 0}},
        // The keys end at the first '?' after the folder, whatever they hold.
        {"cmd|||x?|5", true, true, {"", "cmd", "", "|x", "", 5}},
        {"cmd|f|k?p|flags", true, true, {"", "cmd", "f", "k", "p", 0}},
        {"cmd|f|k?p|", true, true, {"", "cmd", "f", "k", "p", 0}},
        // Each separator missing in turn.
        {"cmd", true, false, {}},
        {"cmd|f", true, false, {}},
        {"cmd|f|k", true, false, {}},
        {"cmd|f|k?p", true, false, {}},
        // Whole lines: the name before the first '='.
        {"Build=make?all|C:\\w|?|2", false, true, {"Build", "make?all", "C:\\w", "", "", 2}},
        {"A=b=c||?|0", false, true, {"A", "b=c", "", "", "", 0}},
        {"no name||?|0", false, false, {}},
    };
    // The rows follow the layout command|folder|keys?patterns|flags: "a?b?c|f|k?p|1" takes "a?b?c"
    // up to the first '|' and "f" up to the second, then "k" up to the next '?' and "p" up to the
    // next '|'. Flags that are empty or not a number read as 0.
    for (const auto& row : rows) {
        ToolEntry entry;
        // ASSERT ends the test at the first parse that disagrees with the row, before its fields
        // are compared.
        ASSERT_EQ(row.parses, ParseToolEntry(entry, row.text, row.valueOnly)) << row.text;
        // For a refused row only the return value counts; the entry's fields are not compared.
        if (!row.parses) continue;
        EXPECT_EQ(row.expected.name, entry.name) << row.text;
        EXPECT_EQ(row.expected.command, entry.command) << row.text;
        EXPECT_EQ(row.expected.folder, entry.folder) << row.text;
        EXPECT_EQ(row.expected.keys, entry.keys) << row.text;
        EXPECT_EQ(row.expected.patterns, entry.patterns) << row.text;
        EXPECT_EQ(row.expected.flags, entry.flags) << row.text;
    }
}

// The formatted value holds no name: "T" is dropped and the other five parts are joined with the
// same separators the parser splits on.
TEST(ToolEntry, FormattingRefusesASeparatorInsideAPart) {
    std::string value;
    ASSERT_TRUE(FormatToolValue({"T", "prog?a b", "C:\\w", "7602185,5505041", "*.c", 9}, value));
    EXPECT_EQ("prog?a b|C:\\w|7602185,5505041?*.c|9", value);
    ToolEntry back;
    // Parsing the value back returns the comma-separated keys whole, so the comma is not taken for
    // a separator.
    ASSERT_TRUE(ParseToolEntry(back, value, true));
    EXPECT_EQ("7602185,5505041", back.keys);
    for (const ToolEntry& bad : {ToolEntry{"T", "a|b", "", "", "", 0}, ToolEntry{"T", "a", "f|g", "", "", 0},
                                 ToolEntry{"T", "a", "", "k?", "", 0}, ToolEntry{"T", "a", "", "", "*.c|*.h", 0}}) {
        // Every bad entry has a '|' or a '?' where the parser would split. Setting the output to
        // "unchanged" first shows that a refused format leaves it untouched.
        value = "unchanged";
        EXPECT_FALSE(FormatToolValue(bad, value));
        EXPECT_EQ("unchanged", value);
    }
}

// Each number in the comma list becomes one shortcut for the given command id. The list ends at
// the first zero or non-number, so a leading empty field, zero or text gives none, and
// "7602185,0,5505041" gives one.
TEST(ToolEntry, KeysListsGiveShortcutsUntilAZero) {
    const std::vector<ACCEL> two = ParseToolKeys("7602185,5505041", 603);
    ASSERT_EQ(2u, two.size());
    EXPECT_EQ(9, two[0].fVirt);  // Ctrl+F5
    EXPECT_EQ(0x74, two[0].key);
    EXPECT_EQ(17, two[1].fVirt);  // Alt+T
    EXPECT_EQ(0x54, two[1].key);
    EXPECT_EQ(603, two[1].cmd);
    for (const char* none : {",7602185", "0,7602185", "", "x,7602185"})
        EXPECT_TRUE(ParseToolKeys(none, 600).empty()) << none;
    EXPECT_EQ(1u, ParseToolKeys("7602185,0,5505041", 600).size());
}

// A tool that needs a document fails with "" (no document); "<new>" passes only when it has no
// patterns, and otherwise the file name must match one pattern in the ';' list. Without that flag,
// the tool applies with no document at all.
TEST(ToolEntry, PatternsAndDocuments) {
    const ToolEntry forC{"C", "cc", "", "", "*.c;*.h", kToolNeedsDocument};
    EXPECT_TRUE(ToolAppliesTo(forC, "C:\\w\\a.c"));
    EXPECT_TRUE(ToolAppliesTo(forC, "C:\\w\\b.h"));
    EXPECT_FALSE(ToolAppliesTo(forC, "C:\\w\\a.txt"));
    EXPECT_FALSE(ToolAppliesTo(forC, "<new>"));
    EXPECT_FALSE(ToolAppliesTo(forC, ""));
    const ToolEntry anyDocument{"D", "cc", "", "", "", kToolNeedsDocument};
    EXPECT_TRUE(ToolAppliesTo(anyDocument, "<new>"));
    EXPECT_FALSE(ToolAppliesTo(anyDocument, ""));
    const ToolEntry free{"F", "cc", "", "", "*.c", 0};
    EXPECT_TRUE(ToolAppliesTo(free, ""));
    const struct {
        const char* expanded;
        const char* line;
    } lines[] = {
        {"prog?a?b", "prog a?b"},
        {"prog", "prog"},
        {"prog?", "prog "},
        {"C:\\Program Files\\cc.exe?/c x.c", "\"C:\\Program Files\\cc.exe\" /c x.c"},
        {"\"C:\\Program Files\\cc.exe\"?/c", "\"C:\\Program Files\\cc.exe\" /c"},
        {" C:\\My Tools\\t.exe ?a", "\"C:\\My Tools\\t.exe\" a"},
        // Without a '?' the program cannot be told from its arguments.
        {"C:\\Program Files\\cc.exe /c", "C:\\Program Files\\cc.exe /c"},
    };
    // Only the first '?' separates the program from its arguments and becomes a space. A program
    // with a space is quoted unless it already is, and spaces around it are trimmed.
    for (const auto& row : lines) EXPECT_EQ(row.line, ToolCommandLine(row.expanded)) << row.expanded;
}

// The settings' ini in a folder of its own.
class ToolSectionTest : public ::testing::Test {
protected:
    // Declared before the store, so the folder exists when the store is built from a file path
    // inside it.
    TempFolder m_folder;
    CSettingsStore m_settings{m_folder.File(ini::kFileName)};
    // Replaces the whole section; the text is NUL-separated lines ending in a double NUL, as the
    // Win32 profile call expects.
    void WriteSection(const std::string& lines) {
        ::WritePrivateProfileSectionA(ini::kTool, lines.c_str(), m_settings.Path().c_str());
    }
};

// 40 lines of some 95 bytes give over 3000 bytes, so a reader that kept only part of the section
// would lose lines from its end.
TEST_F(ToolSectionTest, ASectionOverAThousandBytesIsReadWhole) {
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "Tool " + std::to_string(i) + "=C:\\Program Files\\Some Compiler\\bin\\cc.exe?/c $(FILE) /o $(FILE_BASE)" +
                 "|C:\\work|?*.c;*.h|2" + '\0';
    lines += "Tool 0=second.exe||?|0";
    lines += '\0';
    lines += "Broken=no separators";
    lines += '\0';
    lines += '\0';
    ASSERT_GT(lines.size(), 3000u);
    WriteSection(lines);
    const std::vector<ToolLine> read = ReadToolLines(m_settings);
    // 40 tools, the second "Tool 0" and the broken line make 42; a line that does not parse is
    // kept as its raw text.
    ASSERT_EQ(42u, read.size());
    EXPECT_TRUE(read[39].parsed);
    EXPECT_EQ("Tool 39", read[39].entry.name);
    // A duplicate name is a tool of its own, in its place.
    EXPECT_TRUE(read[40].parsed);
    EXPECT_EQ("Tool 0", read[40].entry.name);
    EXPECT_EQ("second.exe", read[40].entry.command);
    EXPECT_FALSE(read[41].parsed);
    EXPECT_EQ("Broken=no separators", read[41].text);
}

TEST_F(ToolSectionTest, WritingKeepsLinesThatDoNotParse) {
    // The length is given because the literal holds NULs: 9 + 9 + 9 bytes for the three lines with
    // their NULs, plus the closing NUL, is 28.
    WriteSection(std::string("A=a||?|1\0Odd=line\0B=b||?|0\0\0", 28));
    std::vector<ToolLine> lines = ReadToolLines(m_settings);
    ASSERT_EQ(3u, lines.size());
    lines[0].entry.flags = 5;
    // ValueOr(false) counts a failed store the same as a refused write.
    ASSERT_TRUE(WriteToolLines(m_settings, lines).ValueOr(false));
    lines = ReadToolLines(m_settings);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(5u, lines[0].entry.flags);
    EXPECT_EQ("Odd=line", lines[1].text);
    EXPECT_EQ("B", lines[2].entry.name);
    // A '|' where it would cut the entry is refused and nothing is written.
    lines[2].entry.command = "x|y";
    // A refused write is not a store failure: Failed() is false and the value is false.
    const Expected<bool> refused = WriteToolLines(m_settings, lines);
    ASSERT_FALSE(refused.Failed());
    EXPECT_FALSE(*refused);
    // The section still has the old command "b", which shows that no line of the refused set was
    // written.
    EXPECT_EQ("b", ReadToolLines(m_settings)[2].entry.command);
}

// ---- through a real main frame ------------------------------------------------------

std::string ProbePath() {
    // Looks for tool_probe.exe in the folder of the running test program, cut at the last
    // backslash of its path.
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program = path;
    return program.substr(0, program.rfind('\\')) + "\\tool_probe.exe";
}

class ToolsFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the tools section before each test and again in TearDown, dropping the result, so
        // tools from one test do not reach the next.
        IgnoreFailure(FrameSettings().Store().WriteString(ini::kTool, nullptr, nullptr));
        m_frame = std::make_unique<CMainFrame>(FrameSettings());
        ASSERT_TRUE(m_frame->CreateMainWindow());
        // Handles the messages from creating the window before a test reads its menu.
        PumpFrameMessages();
    }
    void TearDown() override {
        // A test may have closed the window already with WM_CLOSE; then only the pumping and the
        // reset are left.
        if (m_frame->IsWindow()) {
            m_frame->CloseAllDocuments(true);
            m_frame->DestroyWindow();
        }
        PumpFrameMessages();
        // Pumped first, so messages still queued reach the frame while the object exists.
        m_frame.reset();
        IgnoreFailure(FrameSettings().Store().WriteString(ini::kTool, nullptr, nullptr));
    }
    // Writes the section straight to the frame's ini through the Win32 call, then rebuilds the
    // Tools menu from it.
    void SetTools(const std::vector<std::string>& lines) {
        std::string section;
        for (const std::string& line : lines) section += line + '\0';
        section += '\0';
        ::WritePrivateProfileSectionA(ini::kTool, section.c_str(), FrameSettings().Store().Path().c_str());
        m_frame->RebuildToolsMenu();
    }
    // MENU_POS_TOOLS is where the Tools submenu sits in the frame's menu bar.
    HMENU ToolsMenu() const { return ::GetSubMenu(m_frame->Menu(), MENU_POS_TOOLS); }
    // The Tools menu as it opens.
    void OpenToolsMenu() const { m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)ToolsMenu(), MENU_POS_TOOLS); }
    // Enabled when neither the grayed nor the disabled bit is set. The state is set as the menu
    // opens, so tests call OpenToolsMenu first.
    bool Enabled(UINT id) const {
        return !(::GetMenuState(ToolsMenu(), id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }
    CDocumentFrame* Open(const std::string& name, const std::string& text) {
        m_files.Write(name, text);
        // Returns null when the file cannot be opened, so every caller asserts on the result.
        CDocumentFrame* document = m_frame->OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false);
        PumpFrameMessages();
        return document;
    }
    static std::string Text(CDocumentFrame* document) {
        CEditorView* view = document->GetEditor();
        const int length = (int)view->Send(SCI_GETLENGTH);
        // One byte more than the length for the terminator SCI_GETTEXT writes: a text of 6 bytes
        // uses a buffer of 7, then the string is cut back to 6.
        std::string text((size_t)length + 1, '\0');
        view->Send(SCI_GETTEXT, (WPARAM)length + 1, (LPARAM)text.data());
        text.resize((size_t)length);
        return text;
    }
    // A single "!" at the end makes the document modified; a saved "int s;\n" then reads "int
    // s;\n!".
    static void Modify(CDocumentFrame* document) { document->GetEditor()->Send(SCI_APPENDTEXT, 1, (LPARAM)"!"); }
    // Runs the tool and waits for its end, as the editor does.
    void Run(UINT id) {
        // The command returns once the tool has started. A tool that never started leaves no
        // process id, so the wait below ends at once.
        m_frame->SendMessage(WM_COMMAND, id);
        // Waits up to 15 seconds for the frame to stop waiting on the tool's process.
        EXPECT_TRUE(PumpMessagesUntil([&] { return m_frame->WaitedToolProcessId() == 0; }, 15000));
        PumpFrameMessages();
    }
    // The question about a tool still running, as the recorder saw it: its text starts so.
    static std::string StillRunningStart(UINT id, const std::string& name) {
        const std::string text = FormatText(id, {name});
        // Keeps the text up to its first newline; a text with none is kept whole.
        return text.substr(0, text.find('\n'));
    }
    std::string Probe(const std::string& folder) const {
        HANDLE file = ::CreateFileA((folder + "\\probe.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        // No probe.txt gives "", which the tests read as "the tool did not run".
        if (file == INVALID_HANDLE_VALUE) return "";
        char buffer[16384] = {};
        DWORD got = 0;
        ::ReadFile(file, buffer, sizeof(buffer) - 1, &got, nullptr);
        ::CloseHandle(file);
        return std::string(buffer, got);
    }

    std::unique_ptr<CMainFrame> m_frame;
    TempFolder m_files;
    // Hooks message boxes so none blocks a test: each box's text is recorded and answered with the
    // recorder's answer.
    MessageBoxRecorder m_boxes{SetMessageBoxHook};
};

TEST_F(ToolsFrameTest, TheMenuListsTheToolsInOrderAboveASeparator) {
    // The menu's own items, counted first, so the tool items can be counted on top of them.
    const int ownItems = ::GetMenuItemCount(ToolsMenu());
    SetTools({"First=a||?|0", "Broken=b", "Third=c||7602185?|0"});
    HMENU menu = ToolsMenu();
    // Three tool items plus one separator make 4; the line that does not parse still has its item.
    ASSERT_EQ(ownItems + 4, ::GetMenuItemCount(menu));
    // Tool items come first, with ids from ID_TOOL_FIRST in the order of the lines.
    for (UINT k = 0; k < 3; ++k) EXPECT_EQ(ID_TOOL_FIRST + k, ::GetMenuItemID(menu, (int)k));
    EXPECT_TRUE(::GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR);
    char text[64] = {};
    ::GetMenuStringA(menu, ID_TOOL_FIRST + 2, text, sizeof(text), MF_BYCOMMAND);
    // Compares only the 6 bytes "Third\t"; the shortcut's text after the tab is not checked.
    EXPECT_EQ(0, std::strncmp("Third\t", text, 6)) << "its shortcut after a tab: " << text;
    OpenToolsMenu();
    EXPECT_TRUE(Enabled(ID_TOOL_FIRST));
    EXPECT_FALSE(Enabled(ID_TOOL_FIRST + 1)) << "a line that does not parse cannot run";

    // A rebuild takes the old items and their separator away first.
    SetTools({"Only=a||?|0"});
    // One tool item and its separator make 2; with no tools the separator goes as well.
    EXPECT_EQ(ownItems + 2, ::GetMenuItemCount(menu));
    SetTools({});
    EXPECT_EQ(ownItems, ::GetMenuItemCount(menu));

    // Room for 80 tools, no more.
    std::vector<std::string> many;
    for (int i = 0; i < 90; ++i) many.push_back("T" + std::to_string(i) + "=x||?|0");
    SetTools(many);
    // 90 lines give 80 items plus the separator, 81. Position 79, the 80th item, has ID_TOOL_LAST.
    EXPECT_EQ(ownItems + 81, ::GetMenuItemCount(menu));
    EXPECT_EQ((int)ID_TOOL_LAST, (int)::GetMenuItemID(menu, 79));
}

// A tool made on the options dialog's tools page is in the Tools menu when
// the dialog closes, and runs.
TEST_F(ToolsFrameTest, AToolAddedOnTheToolsPageIsInTheMenuAndRuns) {
    TempFolder work;
    const std::string command = "\"" + ProbePath() + "\"";
    // Runs when the next dialog shows: it fills a new tool on the tools page and posts IDOK, so
    // the dialog closes once this handler returns.
    DriveNextDialog([&](HWND dialog) {
        HWND page = ShownPageWith(dialog, IDC_TOOLS_LIST);
        // An assert inside the handler returns only from the handler.
        ASSERT_TRUE(page);
        ::SendMessageA(page, WM_COMMAND, ID_LIST_NEW, 0);
        ::SetDlgItemTextA(page, IDC_TOOLS_NAME, "Probe");
        ::SetDlgItemTextA(page, IDC_TOOLS_COMMAND, command.c_str());
        ::SetDlgItemTextA(page, IDC_TOOLS_ARGUMENTS, "made");
        ::SetDlgItemTextA(page, IDC_TOOLS_FOLDER, work.Path().c_str());
        ::SendDlgItemMessageA(page, IDC_TOOLS_IN_CONSOLE, BM_CLICK, 0, 0);  // run as a process
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // Returns after the options dialog has closed and the menu holds the new tool.
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_TOOLS, 0);
    char text[64] = {};
    ::GetMenuStringA(ToolsMenu(), ID_TOOL_FIRST, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ("Probe", text);
    Run(ID_TOOL_FIRST);
    // The probe writes its working folder and then its one argument, "made".
    EXPECT_EQ(work.Path() + "\nmade\n", Probe(work.Path()));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(ToolsFrameTest, AProcessRunsInItsFolderWithItsExpandedArguments) {
    TempFolder work;
    CDocumentFrame* document = Open("main.cpp", "int main;\n");
    ASSERT_TRUE(document);
    SetTools({"Probe=\"" + ProbePath() + "\"?$(FILENAME) \"two words\" $FILE$|" + work.Path() + "|?|0"});
    Run(ID_TOOL_FIRST);
    // $(FILENAME) becomes "main.cpp" and the quoted pair arrives as one argument without its
    // quotes; $FILE$ is not a macro form and passes as written.
    EXPECT_EQ(work.Path() + "\nmain.cpp\ntwo words\n$FILE$\n", Probe(work.Path()));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(ToolsFrameTest, AToolForNoDocumentRunsWithoutOneAndNeverAsksToSave) {
    TempFolder work;
    // Flags 0, so the *.c pattern does not stop it from running, with no document or with a .txt
    // one.
    SetTools({"Free=\"" + ProbePath() + "\"?$(FILE)|" + work.Path() + "|?*.c|0"});
    OpenToolsMenu();
    EXPECT_TRUE(Enabled(ID_TOOL_FIRST));
    Run(ID_TOOL_FIRST);
    // No document: the file macros are empty, the patterns do not apply.
    EXPECT_EQ(work.Path() + "\n", Probe(work.Path()));

    CDocumentFrame* document = Open("m.txt", "text\n");
    ASSERT_TRUE(document);
    // Modified, to show that a tool with flags 0 runs without a save question.
    Modify(document);
    Run(ID_TOOL_FIRST);
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_TRUE(document->IsModified()) << "not saved";
    // With a document, $(FILE) is its full path.
    EXPECT_EQ(work.Path() + "\n" + m_files.File("m.txt") + "\n", Probe(work.Path()));
    // Answers No to whatever asks about the modified document when the test ends.
    m_boxes.answer = IDNO;
}

TEST_F(ToolsFrameTest, ACommandLineOverSeveralBlocksRunsAsOneCommand) {
    TempFolder work;
    // A 104-character name makes each full path about 130 bytes.
    const std::string name = std::string(100, 'n') + ".txt";
    CDocumentFrame* document = Open(name, "text\n");
    ASSERT_TRUE(document);
    // 50 paths of some 130 bytes each: more than one 4096-byte block, from a
    // command within the 512 characters.
    std::string arguments;
    // 50 times " $(FILE)" is 400 characters before expansion, within 512 with the quoted program
    // path.
    for (int i = 0; i < 50; ++i) arguments += " $(FILE)";
    SetTools({"Long=\"" + ProbePath() + "\"?" + arguments + "|" + work.Path() + "|?|0"});
    Run(ID_TOOL_FIRST);
    std::string expected = work.Path() + "\n";
    for (int i = 0; i < 50; ++i) expected += m_files.File(name) + "\n";
    ASSERT_GT(expected.size(), 4096u);
    const std::string probe = Probe(work.Path());
    // The sizes are compared first, so a mismatch shows two numbers rather than two strings of
    // over 6000 bytes.
    EXPECT_EQ(expected.size(), probe.size());
    EXPECT_TRUE(expected == probe) << "every path in order, none split";

    // A command over 512 characters runs nothing rather than a cut one.
    ::DeleteFileA((work.Path() + "\\probe.txt").c_str());
    // The doubled arguments add 400 more characters, which puts the command over 512.
    SetTools({"Too long=\"" + ProbePath() + "\"?" + arguments + arguments + "|" + work.Path() + "|?|0"});
    Run(ID_TOOL_FIRST);
    EXPECT_EQ("", Probe(work.Path()));
}

TEST_F(ToolsFrameTest, APatternLimitedToolFollowsTheDocument) {
    TempFolder work;
    // Flags 2 with patterns *.c;*.h: only a document whose file name matches enables the tool.
    SetTools({"C only=\"" + ProbePath() + "\"?ran|" + work.Path() + "|?*.c;*.h|2"});
    OpenToolsMenu();
    EXPECT_FALSE(Enabled(ID_TOOL_FIRST)) << "no document";
    // Sent even while the item is disabled, which shows the command itself runs nothing; the probe
    // stays empty.
    Run(ID_TOOL_FIRST);
    EXPECT_EQ("", Probe(work.Path()));

    ASSERT_TRUE(Open("a.txt", "text\n"));
    OpenToolsMenu();
    EXPECT_FALSE(Enabled(ID_TOOL_FIRST));
    Run(ID_TOOL_FIRST);
    EXPECT_EQ("", Probe(work.Path()));

    // A new, untitled document becomes the active one; it has no file name to match.
    m_frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    PumpFrameMessages();
    OpenToolsMenu();
    EXPECT_FALSE(Enabled(ID_TOOL_FIRST)) << "an untitled document";

    ASSERT_TRUE(Open("a.c", "int a;\n"));
    OpenToolsMenu();
    EXPECT_TRUE(Enabled(ID_TOOL_FIRST));
    Run(ID_TOOL_FIRST);
    EXPECT_EQ(work.Path() + "\nran\n", Probe(work.Path()));
}

TEST_F(ToolsFrameTest, AModifiedDocumentIsSavedFirstAsTheFlagsSay) {
    TempFolder work;
    // The trailing '|' lets each row append its own flags.
    const std::string tool = "\"" + ProbePath() + "\"?ran|" + work.Path() + "|?*.c|";
    const struct {
        int flags;
        int answer;
        bool asked, saved, ran;
    } rows[] = {
        {2 | 8, IDOK, false, true, true},  // saved at once
        {2, IDYES, true, true, true},
        {2, IDNO, true, false, true},
        {2, IDCANCEL, true, false, false},
    };
    for (const auto& row : rows) {
        SetTools({"Save=" + tool + std::to_string(row.flags)});
        // Open writes "int s;\n" again, so each row starts from the same file, even after a row
        // saved it.
        CDocumentFrame* document = Open("s.c", "int s;\n");
        ASSERT_TRUE(document);
        Modify(document);
        ::DeleteFileA((work.Path() + "\\probe.txt").c_str());
        m_boxes.Clear();
        m_boxes.answer = row.answer;
        Run(ID_TOOL_FIRST);
        EXPECT_EQ(row.asked ? 1u : 0u, m_boxes.boxes.size()) << row.flags << " " << row.answer;
        // Checked only when a box was recorded, so an unexpected count does not index an empty
        // list.
        if (row.asked && !m_boxes.boxes.empty()) EXPECT_NE(std::string::npos, m_boxes.boxes[0].text.find("Save"));
        EXPECT_EQ(row.saved, m_files.Read("s.c") == "int s;\n!") << row.flags << " " << row.answer;
        EXPECT_EQ(row.ran, !Probe(work.Path()).empty()) << row.flags << " " << row.answer;
        // No, so closing the still modified document at the end of the row saves nothing.
        m_boxes.answer = IDNO;
        m_frame->CloseAllDocuments(true);
        PumpFrameMessages();
    }
}

TEST_F(ToolsFrameTest, AfterTheToolTheChangedFileIsReloadedAsTheFlagsSay) {
    for (bool quiet : {true, false}) {
        CDocumentFrame* document = Open("r.c", "before\n");
        ASSERT_TRUE(document);
        const std::string file = m_files.File("r.c");
        // Later than the loaded file's stamp, which counts in two-second steps.
        ::Sleep(2100);
        // The tool writes "after", with no newline, into the open file; the flags are 2 | 16 on
        // the quiet pass and 2 on the other.
        SetTools({"Format=\"" + ProbePath() + "\"?--rewrite \"" + file + "\" after||?*.c|" +
                  std::to_string(quiet ? 2 | 16 : 2)});
        m_boxes.Clear();
        // Yes answers the reload question on the pass that is not quiet.
        m_boxes.answer = IDYES;
        Run(ID_TOOL_FIRST);
        EXPECT_EQ("after", m_files.Read("r.c"));
        EXPECT_EQ(quiet ? 0u : 1u, m_boxes.boxes.size()) << "the usual question, unless the flags make it quiet";
        // On both passes the editor shows the new text, with or without the question.
        EXPECT_EQ("after", Text(document)) << quiet;
        m_frame->CloseAllDocuments(true);
        PumpFrameMessages();
    }
}

// A tool that keeps running: the window answers and says so, Esc asks, and
// the user stops waiting (the tool runs on) or ends it; closing the editor
// asks too.
TEST_F(ToolsFrameTest, ANeverEndingToolLeavesTheWindowAnsweringAndCanBeLeftOrEnded) {
    // A wait of 600000 ms outlasts the test, so the process is only ended by the frame or by the
    // test.
    SetTools({"Forever=\"" + ProbePath() + "\"?--sleep 600000||?|0"});
    const struct {
        const char* how;
        int answer;
        bool ended;  // the tool's process ended
    } rows[] = {{"Esc, No: stop waiting", IDNO, false}, {"Esc, Yes: end it", IDYES, true}};
    for (const auto& row : rows) {
        m_boxes.Clear();
        m_frame->SendMessage(WM_COMMAND, ID_TOOL_FIRST);
        // The command has returned while the tool still runs, so the frame still holds its process
        // id.
        const DWORD pid = m_frame->WaitedToolProcessId();
        ASSERT_NE(0u, pid) << row.how << ": waited for, and the command returned";
        // Opened to see whether the process ended and to end it after each row.
        UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid));
        ASSERT_TRUE(process);
        EXPECT_TRUE(::IsWindowEnabled(m_frame->m_hWnd));
        char status[256] = {};
        ::SendMessageA(m_frame->StatusBar(), SB_GETTEXTA, kStatusMessage, (LPARAM)status);
        // The status bar's message part says the tool is running while the frame waits.
        EXPECT_EQ(FormatText(IDS_TOOL_RUNNING, {"Forever"}), status);
        std::atomic<bool> answered{false};
        CThread prober;
        // A second thread sends WM_NULL with a 5-second limit; it gets an answer only if the
        // frame's thread handles sent messages while the tool runs.
        prober.Start([&] {
            DWORD_PTR result = 0;
            answered = ::SendMessageTimeoutA(m_frame->m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
        });
        // This thread pumps meanwhile, up to 6 seconds, before joining the prober.
        PumpMessagesUntil([&] { return answered.load(); }, 6000);
        prober.Join();
        EXPECT_TRUE(answered) << row.how;

        m_boxes.answer = row.answer;
        // An Esc key-down built by hand and passed to the frame's own filter; true means it was
        // consumed there.
        MSG esc{m_frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        EXPECT_TRUE(m_frame->PreTranslateMessage(&esc));
        ASSERT_EQ(1u, m_boxes.boxes.size()) << row.how;
        // rfind(prefix, 0) == 0 tests that the box's text starts with the still-running question.
        EXPECT_EQ(0u, m_boxes.boxes[0].text.rfind(StillRunningStart(IDS_TOOL_STILL_RUNNING, "Forever"), 0));
        EXPECT_EQ(0u, m_frame->WaitedToolProcessId()) << row.how;
        // The ended row waits up to 5 seconds for the exit; the other expects the process still
        // alive after 500 ms.
        const DWORD wait = ::WaitForSingleObject(process.get(), row.ended ? 5000 : 500);
        EXPECT_EQ(row.ended ? WAIT_OBJECT_0 : (DWORD)WAIT_TIMEOUT, wait) << row.how;
        ::SendMessageA(m_frame->StatusBar(), SB_GETTEXTA, kStatusMessage, (LPARAM)status);
        // Both answers clear the status bar message.
        EXPECT_STREQ("", status);
        ::TerminateProcess(process.get(), 1);
    }

    // Closing the editor asks; Cancel keeps it open and waiting, Yes ends the tool and closes.
    m_frame->SendMessage(WM_COMMAND, ID_TOOL_FIRST);
    // The third start of the same tool, watched through its own handle.
    UniqueHandle process(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, m_frame->WaitedToolProcessId()));
    ASSERT_TRUE(process);
    m_boxes.Clear();
    m_boxes.answer = IDCANCEL;
    // Cancel to the close question: the window stays and the frame keeps waiting for the tool.
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(1u, m_boxes.boxes.size());
    EXPECT_TRUE(m_frame->IsWindow());
    EXPECT_NE(0u, m_frame->WaitedToolProcessId());
    m_boxes.Clear();
    m_boxes.answer = IDYES;
    m_frame->SendMessage(WM_CLOSE);
    // At least one box; the first is the still-running question, and others may follow from the
    // close.
    ASSERT_LE(1u, m_boxes.boxes.size());
    EXPECT_EQ(0u, m_boxes.boxes[0].text.rfind(StillRunningStart(IDS_TOOL_STILL_RUNNING, "Forever"), 0));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.get(), 5000));
    // The window is gone, so TearDown only pumps and resets.
    EXPECT_FALSE(m_frame->IsWindow());
    // What the close wrote, for the tests after this one.
    for (const char* written : {"default.ui", "session.xml"}) ::DeleteFileA(g_environment->folder->File(written).c_str());
}

// A tool whose program cannot be started says so, with the system's reason.
TEST_F(ToolsFrameTest, AMissingToolProgramIsTold) {
    TempFolder work;
    // A path in an empty temp folder, so no such program exists.
    const std::string missing = work.File("no such tool.exe");
    SetTools({"Missing=\"" + missing + "\"?x||?|0"});
    Run(ID_TOOL_FIRST);
    ASSERT_EQ(1u, m_boxes.boxes.size());
    const std::string told = m_boxes.boxes[0].text;
    // Formatted with the tool's name, the command line as built (the quoted program, a space, then
    // "x") and an empty reason; the system's text for the error should follow it.
    const std::string start = FormatText(IDS_TOOL_START_FAILED, {"Missing", "\"" + missing + "\" x", ""});
    EXPECT_EQ(0u, told.rfind(start, 0)) << told;
    // The rest of the box, after the formatted start, is the system's text for
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(SystemErrorText(ERROR_FILE_NOT_FOUND), told.substr(start.size())) << told;
}

// Reloading quietly after a tool that deleted the file: the text stays, the
// document counts as modified, and the user is told.
TEST_F(ToolsFrameTest, AFileTheToolDeletedLeavesTheDocumentModified) {
    CDocumentFrame* document = Open("gone.c", "only here\n");
    ASSERT_TRUE(document);
    const std::string file = m_files.File("gone.c");
    // Flags 2 | 16 reload without asking, so the only box expected is the one saying the file is
    // gone.
    SetTools({"Delete=\"" + ProbePath() + "\"?--delete \"" + file + "\"||?*.c|" + std::to_string(2 | 16)});
    m_boxes.Clear();
    m_boxes.answer = IDOK;
    Run(ID_TOOL_FIRST);
    EXPECT_FALSE(FileExists(file.c_str()));
    EXPECT_EQ("only here\n", Text(document));
    // The editor keeps the text the deleted file had and marks the document modified.
    EXPECT_TRUE(document->IsModified()) << "closing it must ask to save";
    ASSERT_EQ(1u, m_boxes.boxes.size());
    EXPECT_EQ(FormatText(IDS_TOOL_FILE_GONE, {"Delete", file}), m_boxes.boxes[0].text);
}

}  // namespace
