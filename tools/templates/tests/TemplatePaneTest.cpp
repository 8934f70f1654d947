// The template pane in a real main frame over a template database in the
// temporary program folder: the categories it lists and remembers, adding,
// editing and deleting through its dialog, and inserting into a document.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "EditorView.h"
#include "FrameTestEnvironment.h"
#include "MainFrame.h"
#include "ModalDialogDriver.h"
#include "ResourceText.h"
#include "TemplatePane.h"
#include "MessageBoxRecorder.h"
#include "UiSeams.h"
#include "WindowText.h"
#include "db_fixture.h"
#include "support.h"
#include "resource.h"

namespace {

// gtest takes ownership of the environment; the typed pointer is kept for its temporary folder.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

using Texts = std::vector<std::string>;

void Pump() { PumpFrameMessages(); }

// Texts longer than the buffer come back cut, so this helper is used only for short names and
// contents; the huge template is read with WindowText instead.
std::string ItemText(HWND dialog, int id) {
    char text[2048] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// 255 numbered lines, the last with the caret marker: 1023 characters
// that, indented, expand past one 4096-byte block.
std::string LongContent() {
    // Each line is three digits and a newline. The final newline is replaced by the caret marker
    // '|', so the marker ends the last line.
    std::string content;
    for (int i = 1; i <= 255; ++i) {
        char line[8];
        snprintf(line, sizeof(line), "%03d\n", i);
        content += line;
    }
    content.back() = '|';
    return content;
}

// Past the 29 characters the dialog takes, as another program may write it.
const char kLongName[] = "a name far longer than the twenty-nine characters the dialog takes, as typed";

// Far past the dialog's 1023 characters, as another program may write it.
std::string HugeContent() {
    // The content is 63 + 720 + 4509 + 3 = 5295 bytes with no final newline. WholeField's first
    // read into 2047 bytes is cut, and the second read into 8188 bytes takes it whole.
    std::string content;
    for (int i = 1; i <= 600; ++i) content += "line " + std::to_string(i) + "\n";
    return content + "end";
}

class TemplatePaneTest : public RealFrameTest {
protected:
    // Each test starts from a new database holding four tables. The rows test quotes inside names
    // and contents, a CRLF line end, a $(USER) placeholder, caret markers, a double-byte text, and
    // a name and a content longer than the dialog accepts.
    void SetUp() override {
        ::DeleteFileA(DatabasePath().c_str());
        const std::string columns(dovari_test::kTemplateColumns);
        dovari_test::MakeDatabase(DatabasePath(),
                                  "CREATE TABLE Alpha" + columns + "; CREATE TABLE Beta" + columns +
                                      "; CREATE TABLE [My Snippets]" + columns +
                                      "; INSERT INTO Alpha VALUES('first','1'),('say \"hi\"','hi \"there\"');"
                                      "INSERT INTO Beta VALUES('b','B');"
                                      "CREATE TABLE Code" + columns + ";"
                                      "INSERT INTO Code VALUES('call', 'call(|);' || char(13, 10) || 'next($(USER));'),"
                                      "('plain', 'alpha' || char(10) || 'beta'),"
                                      "('han', '中|文'),"
                                      "('long', '" + LongContent() + "'),"
                                      "('huge', '" + HugeContent() + "'),"
                                      "('" + std::string(kLongName) + "', 'named at length');");
        // Clearing the remembered category before the frame starts makes the pane choose the first
        // category listed.
        EXPECT_FALSE(FrameSettings().Store().WriteString(ini::kUser, ini::kUserTemplate, "").Failed());
        ClearEditorOptions();
        // The frame, and with it the pane, is created only after the database exists, so
        // OnCreate's FillTables reads it.
        RealFrameTest::SetUp();
        ASSERT_NE(m_frame->GetTemplatePane(), nullptr);
        ASSERT_TRUE(Pane().IsWindow());
    }

    static std::string DatabasePath() { return g_environment->folder->File("template.mdb"); }
    CTemplatePane& Pane() { return *m_frame->GetTemplatePane(); }
    Texts Categories() {
        Texts texts;
        const int count = static_cast<int>(::SendMessageA(Pane().Combo(), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[300] = {};
            ::SendMessageA(Pane().Combo(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    std::string Category() {
        const int index = static_cast<int>(::SendMessageA(Pane().Combo(), CB_GETCURSEL, 0, 0));
        return index < 0 ? "<none>" : Categories()[index];
    }
    Texts Names() {
        Texts texts;
        const int count = static_cast<int>(::SendMessageA(Pane().List(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[300] = {};
            ::SendMessageA(Pane().List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand to reach
    // OnCategoryChange.
    void ChooseCategory(const std::string& name) {
        const LRESULT index =
            ::SendMessageA(Pane().Combo(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_NE(index, CB_ERR) << name;
        ::SendMessageA(Pane().Combo(), CB_SETCURSEL, index, 0);
        ::SendMessageA(Pane(), WM_COMMAND, MAKEWPARAM(CTemplatePane::kComboId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Pane().Combo()));
    }
    // LB_SETCURSEL sends no notification either; the selection alone is what Edit, Delete and
    // inserting read.
    void SelectName(const std::string& name) {
        const LRESULT index =
            ::SendMessageA(Pane().List(), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_NE(index, LB_ERR) << name;
        ::SendMessageA(Pane().List(), LB_SETCURSEL, index, 0);
    }
    // A WM_COMMAND with lParam 0 arrives like a menu command and goes through the pane's command
    // table.
    void Command(UINT id) { ::SendMessageA(Pane(), WM_COMMAND, id, 0); }
    static std::string Stored(const std::string& utf8Sql) { return dovari_test::QueryText(DatabasePath(), utf8Sql); }

    // An untitled document holding text, the caret at caret; tabs of
    // width 4 and LF line ends.
    CEditorView& NewDocument(const std::string& text, int caret) {
        CDocumentFrame* document = m_frame->CreateDocumentFrame(nullptr, false);
        EXPECT_TRUE(document && document->GetEditor());
        Pump();
        CEditorView& view = *document->GetEditor();
        // Code page 936 makes the editor read the templates' bytes as double-byte text.
        view.Send(SCI_SETCODEPAGE, 936);
        view.Send(SCI_SETUSETABS, 1);
        view.Send(SCI_SETTABWIDTH, 4);
        view.Send(SCI_SETEOLMODE, SC_EOL_LF);
        view.Component().ReplaceAll(text);
        // With the undo buffer emptied, the tests can check that one undo removes the whole
        // insertion and leaves nothing more to undo.
        view.Send(SCI_EMPTYUNDOBUFFER);
        view.Send(SCI_GOTOPOS, static_cast<uptr_t>(caret));
        return view;
    }
    // Picks a template of the Code category with a double click.
    void Insert(const std::string& name) {
        ChooseCategory("Code");
        SelectName(name);
        ::SendMessageA(Pane(), WM_COMMAND, MAKEWPARAM(CTemplatePane::kListId, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(Pane().List()));
        // Pumping lets the work set off by the double click finish before the text is checked.
        Pump();
    }
    static std::string Text(CEditorView& view) { return view.Component().GetText(); }
    static int Caret(CEditorView& view) { return static_cast<int>(view.Send(SCI_GETCURRENTPOS)); }
};

TEST_F(TemplatePaneTest, ListsTheCategoriesAndChoosesTheRememberedOne) {
    EXPECT_EQ(Categories(), (Texts{"Alpha", "Beta", "Code", "My Snippets"}));
    // With no remembered category, the first one listed is chosen.
    EXPECT_EQ(Category(), "Alpha");
    EXPECT_EQ(Names(), (Texts{"first", "say \"hi\""}));

    // A remembered category is matched without regard to case. An unknown one falls back to the
    // first category, and an empty category gives an empty list.
    const struct {
        const char* remembered;
        const char* chosen;
        Texts names;
    } cases[] = {
        {"beta", "Beta", {"b"}},
        {"ALPHA", "Alpha", {"first", "say \"hi\""}},
        {"My Snippets", "My Snippets", {}},
        {"Gone", "Alpha", {"first", "say \"hi\""}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(FrameSettings().Store().WriteString(ini::kUser, ini::kUserTemplate, c.remembered).Failed());
        Pane().FillTables();
        EXPECT_EQ(Category(), c.chosen) << c.remembered;
        EXPECT_EQ(Names(), c.names) << c.remembered;
    }
    // Choosing another category refills the list through OnCategoryChange.
    ChooseCategory("Beta");
    EXPECT_EQ(Names(), Texts{"b"});
}

TEST_F(TemplatePaneTest, AMissingDatabaseLeavesThePaneEmpty) {
    ASSERT_TRUE(::DeleteFileA(DatabasePath().c_str()));
    // A missing file is not reported, and the pane simply stays empty.
    Pane().FillTables();
    EXPECT_EQ(Categories(), Texts{});
    EXPECT_EQ(Names(), Texts{});
    EXPECT_FALSE(Pane().CanAdd());
    EXPECT_FALSE(Pane().CanEditOrDelete());
    // Nothing to add to: no dialog comes.
    Command(ID_TEMPLATE_ADD);
    // "#32770" is the window class of dialog boxes.
    EXPECT_FALSE(::IsWindow(::FindWindowA("#32770", LoadText(IDS_TEMPLATE_ADD_CAPTION).c_str())));
    // Opening a database that is not there must not create the file.
    EXPECT_FALSE(dovari_test::IsFile(DatabasePath()));  // and no database was made
}

TEST_F(TemplatePaneTest, ADamagedDatabaseIsToldAndThePaneStillAppears) {
    // The frame is torn down so that the damaged file is in place before the pane's OnCreate reads
    // it.
    RealFrameTest::TearDown();
    {
        HANDLE file = ::CreateFileA(DatabasePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string junk(4096, '\x5A');
        DWORD written = 0;
        ::WriteFile(file, junk.data(), (DWORD)junk.size(), &written, nullptr);
        ::CloseHandle(file);
    }
    RecordedMessageBoxes boxes;
    RealFrameTest::SetUp();
    ASSERT_NE(m_frame->GetTemplatePane(), nullptr);
    EXPECT_TRUE(Pane().IsWindow());
    // The damaged file is reported exactly once while the frame starts, and the message names the
    // path.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(DatabasePath()), std::string::npos);
    EXPECT_EQ(Categories(), Texts{});
    // Seen later, the pane still says why it is empty; its list takes no commands.
    const Texts names = Names();
    ASSERT_EQ(names.size(), 1u);
    // The single item must begin with the unreadable text formatted with an empty reason.
    EXPECT_EQ(names[0].rfind(FormatText(IDS_TEMPLATE_UNREADABLE, {""}), 0), 0u) << names[0];
    EXPECT_FALSE(::IsWindowEnabled(Pane().List()));
    boxes.Clear();
    ::SendMessageA(*m_frame, WM_COMMAND, ID_PANE_TEMPLATES, 0);
    PumpFrameMessages();
    EXPECT_TRUE(Pane().IsPaneVisible()) << "803 shows the pane";
}

TEST_F(TemplatePaneTest, AddingAsksForANameAndStoresTheTemplate) {
    RecordedMessageBoxes boxes;
    ChooseCategory("My Snippets");
    EXPECT_TRUE(Pane().CanAdd());
    EXPECT_FALSE(Pane().CanEditOrDelete());
    std::string caption;
    bool stayedOpen = false;
    int nameLimit = 0, contentLimit = 0;
    std::string typedName;
    DriveNextDialog([&](HWND dialog) {
        char text[64] = {};
        ::GetWindowTextA(dialog, text, sizeof(text));
        caption = text;
        // The limits are counted in characters. The 30 double-byte characters typed below stop at
        // 29, which is 58 bytes.
        nameLimit = static_cast<int>(::SendDlgItemMessageA(dialog, IDC_TEMPLATE_NAME, EM_GETLIMITTEXT, 0, 0));
        contentLimit = static_cast<int>(::SendDlgItemMessageA(dialog, IDC_TEMPLATE_CONTENT, EM_GETLIMITTEXT, 0, 0));
        // Typed, a name stops at 29 characters, double-byte ones too.
        std::string han;
        for (int i = 0; i < 30; ++i) han += "\xD6\xD0";
        ::SendDlgItemMessageA(dialog, IDC_TEMPLATE_NAME, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(han.c_str()));
        typedName = ItemText(dialog, IDC_TEMPLATE_NAME);
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_NAME, "");
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_CONTENT, "first line \"q\"\r\n\tsecond 'line'");
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);  // no name yet
        stayedOpen = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_NAME, "a\"b");
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(ID_TEMPLATE_ADD);
    EXPECT_EQ(caption, LoadText(IDS_TEMPLATE_ADD_CAPTION));
    EXPECT_EQ(nameLimit, 29);
    EXPECT_EQ(contentLimit, 1023);
    EXPECT_EQ(typedName.size(), 58u);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadText(IDS_TEMPLATE_NAME_EMPTY));
    EXPECT_EQ(boxes.boxes[0].caption, "Tarnwick");
    EXPECT_EQ(boxes.boxes[0].flags, static_cast<UINT>(MB_OK));
    // The name with a double quote is stored and listed as typed.
    EXPECT_EQ(Names(), Texts{"a\"b"});
    // The content is stored exactly, with its quotes, CRLF and tab.
    EXPECT_EQ(Stored("SELECT Content FROM [My Snippets] WHERE Name='a\"b'"), "first line \"q\"\r\n\tsecond 'line'");
}

TEST_F(TemplatePaneTest, EditingLoadsTheRowAndARenameChangesIt) {
    SelectName("say \"hi\"");
    EXPECT_TRUE(Pane().CanEditOrDelete());
    std::string name, content;
    DriveNextDialog([&](HWND dialog) {
        name = ItemText(dialog, IDC_TEMPLATE_NAME);
        content = ItemText(dialog, IDC_TEMPLATE_CONTENT);
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_NAME, "greeting");
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_CONTENT, "hello");
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(ID_TEMPLATE_EDIT);
    // The dialog loads the stored name and content of the selected row.
    EXPECT_EQ(name, "say \"hi\"");
    EXPECT_EQ(content, "hi \"there\"");
    EXPECT_EQ(Names(), (Texts{"first", "greeting"}));
    EXPECT_EQ(Stored("SELECT Content FROM Alpha WHERE Name='greeting'"), "hello");
    // The row count stays at 2, so the rename changed the existing row instead of adding one.
    EXPECT_EQ(Stored("SELECT count(*) FROM Alpha"), "2");

    // Cancel stores nothing.
    SelectName("first");
    DriveNextDialog([](HWND dialog) {
        ::SetDlgItemTextA(dialog, IDC_TEMPLATE_NAME, "changed");
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(ID_TEMPLATE_EDIT);
    EXPECT_EQ(Names(), (Texts{"first", "greeting"}));
}

TEST_F(TemplatePaneTest, DeletingAsksFirstAndRemovesOnlyThatRow) {
    SelectName("say \"hi\"");
    {
        // Answering No leaves the list unchanged.
        MessageBoxRecorder no(SetMessageBoxHook, IDNO);
        Command(ID_TEMPLATE_DELETE);
        ASSERT_EQ(no.boxes.size(), 1u);
        EXPECT_EQ(Names(), (Texts{"first", "say \"hi\""}));
    }
    char question[256];
    // The question is the resource format filled in with the name, as printf would fill it.
    snprintf(question, sizeof(question), LoadText(IDS_TEMPLATE_DELETE_ASK).c_str(), "say \"hi\"");
    MessageBoxRecorder yes(SetMessageBoxHook, IDYES);
    Command(ID_TEMPLATE_DELETE);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].text, question);
    EXPECT_EQ(yes.boxes[0].caption, "Tarnwick");
    EXPECT_EQ(yes.boxes[0].flags, static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
    EXPECT_EQ(Names(), Texts{"first"});
    EXPECT_EQ(Stored("SELECT count(*) FROM Alpha"), "1");

    // With no name picked there is nothing to delete and nothing is asked.
    ::SendMessageA(Pane().List(), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Command(ID_TEMPLATE_DELETE);
    EXPECT_EQ(yes.boxes.size(), 1u);
}

// The states of the template menu's commands while it is open after a
// right click at the list point; the menu is closed again at once.
struct OpenedMenu {
    // Each state keeps only the grey bits, so 0 means the command was enabled.
    bool shown = false;
    UINT add = 0, edit = 0, remove = 0;
};

// The menu is modal and runs its own message loop inside SendMessage. A thread timer fires within
// that loop, reads the open popup of class "#32768", records its states and closes it with
// EndMenu. The pointer is static because the callback lambda captures nothing, and it is cleared
// so that a late tick does nothing.
OpenedMenu RightClick(HWND list, POINT at) {
    static OpenedMenu* seen = nullptr;
    OpenedMenu menu;
    seen = &menu;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND popup = ::FindWindowA("#32768", nullptr);
        if (!seen || !popup || !::IsWindowVisible(popup)) return;
        // MN_GETHMENU gives the HMENU behind the popup window, which GetMenuState needs.
        const HMENU shown = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
        seen->shown = shown != nullptr;
        const UINT grey = MF_GRAYED | MF_DISABLED;
        seen->add = ::GetMenuState(shown, ID_TEMPLATE_ADD, MF_BYCOMMAND) & grey;
        seen->edit = ::GetMenuState(shown, ID_TEMPLATE_EDIT, MF_BYCOMMAND) & grey;
        seen->remove = ::GetMenuState(shown, ID_TEMPLATE_DELETE, MF_BYCOMMAND) & grey;
        seen = nullptr;
        ::EndMenu();
    });
    ::SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    ::KillTimer(nullptr, timer);
    seen = nullptr;
    return menu;
}

TEST_F(TemplatePaneTest, ARightClickPicksTheNearestNameAndOffersOnlyWhatItCanDo) {
    RECT second{};
    ::SendMessageA(Pane().List(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    const OpenedMenu onName = RightClick(Pane().List(), POINT{second.left + 2, (second.top + second.bottom) / 2});
    // The click on the second item selects it, and with a name selected every command is offered.
    EXPECT_EQ(::SendMessageA(Pane().List(), LB_GETCURSEL, 0, 0), 1);
    ASSERT_TRUE(onName.shown);
    EXPECT_EQ(onName.add | onName.edit | onName.remove, 0u);

    // Below the last name the nearest one is taken.
    RECT client{};
    ::GetClientRect(Pane().List(), &client);
    ::SendMessageA(Pane().List(), LB_SETCURSEL, 0, 0);
    // Alpha has two names, so a click below them selects index 1 even though index 0 was selected
    // before.
    RightClick(Pane().List(), POINT{2, client.bottom - 2});
    EXPECT_EQ(::SendMessageA(Pane().List(), LB_GETCURSEL, 0, 0), 1);

    ChooseCategory("My Snippets");
    // In an empty category there is no item to select, so only Add is offered.
    const OpenedMenu empty = RightClick(Pane().List(), POINT{2, 2});
    ASSERT_TRUE(empty.shown);
    EXPECT_EQ(empty.add, 0u);
    EXPECT_NE(empty.edit, 0u);
    EXPECT_NE(empty.remove, 0u);
}

TEST_F(TemplatePaneTest, TheComboSitsOnTopAndTheListFillsTheRest) {
    ::SetWindowPos(Pane(), nullptr, 0, 0, 180, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    RECT client{}, combo{}, list{}, dropped{};
    ::GetClientRect(Pane(), &client);
    ::GetWindowRect(Pane().Combo(), &combo);
    ::GetWindowRect(Pane().List(), &list);
    ::SendMessageA(Pane().Combo(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    ::MapWindowPoints(nullptr, Pane(), reinterpret_cast<POINT*>(&combo), 2);
    ::MapWindowPoints(nullptr, Pane(), reinterpret_cast<POINT*>(&list), 2);
    EXPECT_EQ(combo.left, 0);
    EXPECT_EQ(combo.top, 0);
    EXPECT_EQ(combo.right, client.right);
    // The list starts at the closed combo's bottom edge and reaches the client's bottom.
    EXPECT_EQ(list.top, combo.bottom);
    EXPECT_EQ(list.right, client.right);
    EXPECT_EQ(list.bottom, client.bottom);
    // Room for about twelve categories when it drops.
    EXPECT_GT(dropped.bottom - dropped.top, 8 * (combo.bottom - combo.top) / 2);
}

TEST_F(TemplatePaneTest, ClosingRemembersTheCategory) {
    ChooseCategory("My Snippets");
    // Destroying the frame destroys the pane, whose OnDestroy writes the combo's text to the
    // store.
    m_frame->DestroyWindow();
    Pump();
    EXPECT_EQ(FrameSettings().Store().ReadString(ini::kUser, ini::kUserTemplate, "?"), "My Snippets");
}

TEST_F(TemplatePaneTest, TheShippedDatabaseHasItsCategories) {
    char program[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, program, sizeof(program));
    std::string shipped(program);
    shipped = shipped.substr(0, shipped.rfind('\\')) + "\\template.mdb";
    // The shipped database is copied from the program's folder over the test database.
    ASSERT_TRUE(::CopyFileA(shipped.c_str(), DatabasePath().c_str(), FALSE)) << shipped;
    Pane().FillTables();
    // 常用 in code page 936.
    EXPECT_EQ(Categories(), (Texts{"C++", "HTML", "Python", "\xB3\xA3\xD3\xC3"}));
    // With no remembered category, the first of the four is chosen.
    EXPECT_EQ(Category(), "C++");
    EXPECT_FALSE(Names().empty());
}

TEST_F(TemplatePaneTest, InsertingReindentsExpandsAndPutsTheCaretAtTheMarker) {
    // The user name set here replaces $(USER) in the template.
    EXPECT_FALSE(FrameSettings().Store().WriteString(ini::kUser, ini::kUserName, "Tester").Failed());
    CEditorView& view = NewDocument("        \nend", 8);  // 8 columns of blanks
    Insert("call");
    // The CRLF becomes the document's LF. The second line is indented by 8 columns, written as two
    // tabs of width 4. The marker is removed and the caret lands at 8 + 5 = 13.
    EXPECT_EQ(Text(view), "        call();\n\t\tnext(Tester);\nend");
    EXPECT_EQ(Caret(view), 13);  // between the parentheses
    EXPECT_EQ(::GetFocus(), view.Window());

    // Without a marker the caret stays at the start; Enter inserts too.
    view.Component().ReplaceAll("x");
    view.Send(SCI_GOTOPOS, 1);
    ChooseCategory("Code");
    SelectName("plain");
    ::SendMessageA(Pane(), WM_VKEYTOITEM, MAKEWPARAM(VK_RETURN, 0), reinterpret_cast<LPARAM>(Pane().List()));
    // This line has no leading blanks, and "beta" gets none.
    EXPECT_EQ(Text(view), "xalpha\nbeta");
    EXPECT_EQ(Caret(view), 1);
}

TEST_F(TemplatePaneTest, ATemplateReplacesTheSelectionAndOneUndoRestoresIt) {
    CEditorView& view = NewDocument("keep SELECTED keep", 0);
    view.Send(SCI_SETSEL, 5, 13);
    Insert("plain");
    // The selection from 5 to 13 is replaced, and with no marker the caret stays at 5, where the
    // insertion began.
    EXPECT_EQ(Text(view), "keep alpha\nbeta keep");
    EXPECT_EQ(Caret(view), 5);
    view.Send(SCI_UNDO);
    EXPECT_EQ(Text(view), "keep SELECTED keep");
    // The insertion is one undo step, and it leaves nothing more to undo.
    EXPECT_FALSE(view.Send(SCI_CANUNDO));
}

TEST_F(TemplatePaneTest, ATemplateOverTwoBlocksKeepsItsOrder) {
    // 20 columns without tabs: every line after the first gets 20 blanks.
    CEditorView& view = NewDocument(std::string(20, ' '), 20);
    view.Send(SCI_SETUSETABS, 0);
    Insert("long");
    std::string expected(20, ' ');
    for (int i = 1; i <= 255; ++i) {
        char line[8];
        snprintf(line, sizeof(line), "%03d", i);
        // The first line is 20 + 3 bytes and each of the other 254 is 24, giving 6119 bytes in
        // all.
        if (i > 1) expected += "\n" + std::string(20, ' ');
        expected += line;
    }
    const std::string text = Text(view);
    ASSERT_GT(text.size(), 4096u);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(Caret(view), static_cast<int>(expected.size()));  // where the last line's marker was
    view.Send(SCI_UNDO);
    EXPECT_EQ(Text(view), std::string(20, ' '));
}

TEST_F(TemplatePaneTest, ATemplateOrNameLongerThanTheDialogTakesIsInsertedAndEditedWhole) {
    CEditorView& view = NewDocument("", 0);
    Insert("huge");
    // The whole template is inserted, past the dialog's 1023 characters.
    EXPECT_EQ(Text(view), HugeContent());
    // The dialog shows it whole, and OK keeps it whole.
    ChooseCategory("Code");
    SelectName("huge");
    std::string shown;
    DriveNextDialog([&](HWND dialog) {
        const HWND content = ::GetDlgItem(dialog, IDC_TEMPLATE_CONTENT);
        shown = WindowText(content);
        ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(ID_TEMPLATE_EDIT);
    // Whatever line ends the edit control gives back.
    std::string lines = shown;
    // The edit control may return CRLF line ends, so the comparison ignores '\r'.
    lines.erase(std::remove(lines.begin(), lines.end(), '\r'), lines.end());
    EXPECT_EQ(lines, HugeContent());
    // OK stores exactly the text the edit control returned, no longer cut at the dialog's limit.
    EXPECT_EQ(Stored("SELECT length(Content) FROM Code WHERE Name='huge'"), std::to_string(shown.size()));

    // A long name is listed whole, and so its template is found.
    const Texts names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), std::string(kLongName)), names.end());
    CEditorView& other = NewDocument("", 0);
    // The name is listed whole, so the query finds its row.
    Insert(kLongName);
    EXPECT_EQ(Text(other), "named at length");
}

TEST_F(TemplatePaneTest, ADoubleByteTextGoesIntoAUnicodeDocumentConverted) {
    CEditorView& view = NewDocument("", 0);
    view.Send(SCI_SETCODEPAGE, SC_CP_UTF8);
    Insert("han");
    EXPECT_EQ(Text(view), "\xE4\xB8\xAD\xE6\x96\x87");  // 中文 in UTF-8
    // The marker sits between the two characters, so the caret follows the first one: 3 bytes in
    // UTF-8 and 2 in code page 936.
    EXPECT_EQ(Caret(view), 3);
    CEditorView& ansi = NewDocument("", 0);
    Insert("han");
    EXPECT_EQ(Text(ansi), "\xD6\xD0\xCE\xC4");  // and as it is in code page 936
    EXPECT_EQ(Caret(ansi), 2);
}

TEST_F(TemplatePaneTest, WithoutADocumentNothingIsInserted) {
    Insert("call");  // no document: nothing happens, nothing breaks
    // Without an active document, the double click inserts nothing and creates no document.
    EXPECT_EQ(m_frame->GetActiveMdiChild(), nullptr);
}

}  // namespace
