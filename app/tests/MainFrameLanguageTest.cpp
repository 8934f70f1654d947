// The Language menu of a real main frame over the shipped language folder:
// its items, choosing the active document's language, the language a
// document gets when it is opened, made or saved under another name, and
// the restyling of the documents after the options dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include <SciLexer.h>

#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "Globals.h"
#include "IniKeys.h"
#include "MainFrame.h"
#include "ModalDialogDriver.h"
#include "OptionsTestSupport.h"
#include "PropertySets.h"
#include "ShippedFolder.h"
#include "ViewFixture.h"
#include "resource.h"

namespace {

// Registered during static initialisation, so gtest runs its SetUp before the first test and its
// TearDown after the last. gtest takes ownership of the object.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

std::string g_saveAsPath;
// Stands in for the save-as prompt: it chooses g_saveAsPath and accepts, so ID_FILE_SAVE_AS saves
// there without a dialog. Set the path before sending the command.
bool AnswerSaveAs(HWND, const char*, SaveAsChoice& choice) {
    choice.path = g_saveAsPath;
    return true;
}

class MainFrameLanguageTest : public ::testing::Test {
protected:
    // The editor options are shared by every test of the program, so they are cleared first and
    // syntax highlighting is turned on again. The shipped languages are loaded before the frame is
    // made, so its Language menu lists them.
    void SetUp() override {
        ClearEditorOptions();
        Editor().syntaxHighlight = true;
        g_propertySets->Load(ShippedFolder());
        m_frame = std::make_unique<CMainFrame>(FrameSettings());
        ASSERT_TRUE(m_frame->CreateMainWindow());
        PumpMessagesFor(30);
    }
    void TearDown() override {
        SetSaveAsPrompt(nullptr);
        m_frame->CloseAllDocuments(true);
        m_frame->DestroyWindow();
        PumpMessagesFor(30);
        m_frame.reset();
        g_propertySets->Load(std::string());
    }

    // The settings behind every frame, so a change made here lasts into later tests unless it is
    // reset.
    static EditorPreferences& Editor() { return FrameSettings().Values().editor; }
    HMENU LanguageMenu() const { return ::GetSubMenu(m_frame->Menu(), MENU_POS_LANGUAGE); }
    // ASSERT_* cannot leave a function that returns a reference, so a missing editor is only
    // recorded as a failure here.
    CEditorView& ActiveEditor() const {
        CDocumentFrame* document = CDocumentFrame::FromWindow(m_frame->GetActiveMdiChild());
        EXPECT_TRUE(document && document->GetEditor());
        return *document->GetEditor();
    }
    // The file is written into this test's own temporary folder and opened with the default
    // encoding. The editor returned is the one the new document made active.
    CEditorView& Open(const char* name, const char* text) {
        m_files.Write(name, text);
        EXPECT_TRUE(m_frame->OpenDocument(m_files.File(name).c_str(), kEncodingDefault, false));
        return ActiveEditor();
    }
    // The language index the property sets give a file name. Added to ID_LANGUAGE_FIRST it gives
    // that language's menu command, e.g. Index("x.py") for Python.
    static int Index(const char* file) { return g_propertySets->LexerForFile(file); }

    std::unique_ptr<CMainFrame> m_frame;
    TempFolder m_files;
};

// Hex sits at position 0 and each language follows it, so the count is languages.size() + 1.
// Language i carries command ID_LANGUAGE_FIRST + i and its name as text.
TEST_F(MainFrameLanguageTest, TheMenuListsEveryLanguageAfterHex) {
    HMENU menu = LanguageMenu();
    const auto& languages = g_propertySets->Languages();
    ASSERT_FALSE(languages.empty());
    ASSERT_EQ(static_cast<int>(languages.size()) + 1, ::GetMenuItemCount(menu));
    EXPECT_EQ(static_cast<UINT>(ID_LANGUAGE_HEX), ::GetMenuItemID(menu, 0));
    for (size_t i = 0; i < languages.size(); ++i) {
        char text[64] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(ID_LANGUAGE_FIRST + i), text, sizeof(text), MF_BYCOMMAND);
        EXPECT_EQ(languages[i].name, text);
    }
}

TEST_F(MainFrameLanguageTest, ALanguageCommandRestylesTheActiveDocumentAndIsChecked) {
    // A line starting with '#' is a preprocessor line in C++ but a comment in Python, so the style
    // at position 0 tells which lexer styled it.
    CEditorView& editor = Open("main.cpp", "# not a directive in Python\n");
    EXPECT_EQ(Index("main.cpp"), editor.LanguageIndex());
    EXPECT_EQ(SCLEX_CPP, editor.Send(SCI_GETLEXER));

    const int python = Index("x.py");
    m_frame->SendMessage(WM_COMMAND, ID_LANGUAGE_FIRST + python, 0);
    EXPECT_EQ(python, editor.LanguageIndex());
    EXPECT_EQ(SCLEX_PYTHON, editor.Send(SCI_GETLEXER));
    EXPECT_EQ(SCE_P_COMMENTLINE, editor.Send(SCI_GETSTYLEAT, 0));

    // The check marks are set while WM_INITMENUPOPUP is handled, so it is sent before each state
    // is read.
    m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)LanguageMenu(), MENU_POS_LANGUAGE);
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED),
              ::GetMenuState(LanguageMenu(), ID_LANGUAGE_FIRST + python, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, ::GetMenuState(LanguageMenu(), ID_LANGUAGE_FIRST + Index("main.cpp"), MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MainFrameLanguageTest, HexIsEnabledWithADocumentAndShowsItInTheHexView) {
    // Refreshes the menu, then reads the Hex item's state.
    const auto state = [&] {
        m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)LanguageMenu(), MENU_POS_LANGUAGE);
        return ::GetMenuState(LanguageMenu(), ID_LANGUAGE_HEX, MF_BYCOMMAND);
    };
    EXPECT_TRUE(state() & MF_GRAYED) << "no document";
    Open("data.txt", "ABC\n");
    EXPECT_FALSE(state() & (MF_GRAYED | MF_CHECKED)) << "a text document";

    // Hex reopens the same path as a binary document in place of the text one, so only one
    // document window remains.
    m_frame->SendMessage(WM_COMMAND, ID_LANGUAGE_HEX, 0);
    PumpMessagesFor(30);
    CDocumentFrame* document = CDocumentFrame::FromWindow(m_frame->GetActiveMdiChild());
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->IsBinary());
    EXPECT_EQ(m_files.File("data.txt"), document->Path());
    EXPECT_EQ(1u, m_frame->DocumentWindows().size()) << "the text document gave way to it";
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), state() & (MF_GRAYED | MF_CHECKED)) << "the hex view";
}

TEST_F(MainFrameLanguageTest, SavingUnderAnotherNameTakesItsLanguage) {
    CEditorView& editor = Open("main.cpp", "# x\n");
    // Styles the whole text now, so the C++ preprocessor style is seen before the save changes the
    // lexer.
    editor.Send(SCI_COLOURISE, 0, -1);
    ASSERT_EQ(SCE_C_PREPROCESSOR, editor.Send(SCI_GETSTYLEAT, 0));
    g_saveAsPath = m_files.File("tool.py");
    SetSaveAsPrompt(AnswerSaveAs);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    EXPECT_EQ(Index("tool.py"), editor.LanguageIndex());
    EXPECT_EQ(SCLEX_PYTHON, editor.Send(SCI_GETLEXER));
    ::UpdateWindow(editor.Window());
    EXPECT_EQ(SCE_P_COMMENTLINE, editor.Send(SCI_GETSTYLEAT, 0));
}

TEST_F(MainFrameLanguageTest, ANewDocumentIsStyledAsTheFirstLanguage) {
    m_frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    CEditorView& editor = ActiveEditor();
    // A new, unnamed document gets language index 0.
    EXPECT_EQ(0, editor.LanguageIndex());
    // The default font scheme reached the default style.
    EXPECT_EQ(0xCFE8CC, editor.Send(SCI_STYLEGETBACK, STYLE_DEFAULT));
}

// The options dialog opened by the frame's command: a colour picked on the
// editor page reaches every open document when OK ends the dialog.
TEST_F(MainFrameLanguageTest, OptionsOkRestylesTheOpenDocuments) {
    // Line highlighting is on with a known colour before the documents open, so each view starts
    // with it, as the next check shows.
    ClearEditorOptions();
    Editor().highlightLine = true;
    Editor().highlightColour = 0x123456;
    CEditorView& first = Open("a.txt", "one\r\n");
    CEditorView& second = Open("b.cpp", "int x;\r\n");
    ASSERT_EQ(0x123456, first.Send(SCI_GETCARETLINEBACK));

    // Drives the modal dialog the next command opens. LB_SETCURSEL sends no LBN_SELCHANGE, so that
    // notification is sent by hand to switch pages.
    DriveNextDialog([](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_OPTIONS_LIST);
        ::SendMessageA(list, LB_SETCURSEL, 1, 0);  // the editor page
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPTIONS_LIST, LBN_SELCHANGE), (LPARAM)list);
        // The shown page is the visible child that holds the line-colour button.
        HWND page = nullptr;
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child) && ::GetDlgItem(child, IDC_EDITOR_LINE_COLOR)) page = child;
        ASSERT_TRUE(page);
        // The popup's loop reads the keys posted ahead: automatic -> cell 0 -> cell 1.
        for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RETURN}) ::PostMessageA(page, WM_KEYDOWN, key, 1);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_EDITOR_LINE_COLOR, BN_CLICKED),
                       (LPARAM)::GetDlgItem(page, IDC_EDITOR_LINE_COLOR));
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // SendMessage returns only after the dialog has ended, so the checks below see what OK
    // applied.
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_GENERAL, 0);

    // The picked colour is stored in the settings and set on both open views, not just the active
    // one.
    EXPECT_EQ(0x002AA5u, Editor().highlightColour);
    EXPECT_EQ(0x002AA5, first.Send(SCI_GETCARETLINEBACK));
    EXPECT_EQ(0x002AA5, second.Send(SCI_GETCARETLINEBACK));
    // The settings are shared with later tests, so the colour is set back.
    Editor().highlightColour = 0xFFFFFF;
}

// A size typed on the fonts page reaches the open document's styles,
// read back from the editing component.
TEST_F(MainFrameLanguageTest, AFontChangeOnTheFontsPageRestylesTheOpenDocuments) {
    // Writes font scheme 1 with size 10 and selects it, so the document opened next starts at size
    // 10.
    CSettingsStore& store = FrameSettings().Store();
    ASSERT_FALSE(store.WriteString(ini::kFont, "1", "font:fixedsys,size:10").Failed());
    ASSERT_FALSE(store.WriteInt(ini::kFont, ini::kFontCurSel, 1).Failed());
    CEditorView& view = Open("c.txt", "one\r\n");
    ASSERT_EQ(10, view.Send(SCI_STYLEGETSIZE, STYLE_DEFAULT));

    DriveNextDialog([](HWND dialog) {
        HWND page = ShownPageWith(dialog, IDC_FONT_SIZE);
        ASSERT_TRUE(page);
        // SetWindowTextA does not send CBN_EDITCHANGE itself, so the page is told of the typed
        // size by hand.
        HWND sizes = ::GetDlgItem(page, IDC_FONT_SIZE);
        ::SetWindowTextA(sizes, "16");
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_FONT_SIZE, CBN_EDITCHANGE), (LPARAM)sizes);
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    m_frame->SendMessage(WM_COMMAND, ID_OPTIONS_FONTS, 0);

    // The face is the listed one's name when the prefix lists it.
    EXPECT_STRCASEEQ("font:fixedsys,size:16", store.ReadString(ini::kFont, "1", "").c_str());
    // The new size reaches STYLE_DEFAULT and style 0 alike.
    EXPECT_EQ(16, view.Send(SCI_STYLEGETSIZE, STYLE_DEFAULT));
    EXPECT_EQ(16, view.Send(SCI_STYLEGETSIZE, 0));
    // The font section written by this test is cleared for the tests after it; a failure is
    // ignored.
    IgnoreFailure(store.WriteString(ini::kFont, nullptr, nullptr));
}

}  // namespace
