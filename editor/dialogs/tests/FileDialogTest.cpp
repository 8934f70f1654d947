// The open and save dialogs driven for real under Wine: a timer inside the
// dialog's modal loop picks the codes, types the names and presses OK.
#include <gtest/gtest.h>
#include <windows.h>

#include <scintilla/Scintilla.h>

#include <cstring>
#include <string>
#include <vector>

#include "DocumentFrame.h"
#include "EncodingFileDialog.h"
#include "MessageBoxRecorder.h"
#include "MultiOpenDialog.h"
#include "ResourceText.h"
#include "TempFolder.h"
#include "TestDocumentOwner.h"
#include "UiSeams.h"
#include "UnspellableName.h"

namespace {

// One run of Drive follows this: the names to type, the combo picks, and whether to cancel. done
// stops a second run, and the four rectangles are read back by the layout checks.
struct Script {
    std::string names;                           // typed into the name box
    std::wstring wideNames;                      // typed instead, where the code page has no form
    std::vector<std::pair<WORD, int>> choices;   // combo id, item index
    bool cancel = false;
    bool done = false;
    RECT encodingCombo{}, typeCombo{}, encodingLabel{}, typeLabel{};  // screen, as laid out
};
Script g_script;

// Takes the first visible window of this thread with the standard dialog class.
HWND FindFileDialog() {
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            char name[32] = {};
            ::GetClassNameA(window, name, sizeof(name));
            if (std::string(name) == "#32770" && ::IsWindowVisible(window)) {
                *(HWND*)result = window;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&found);
    return found;
}

// EnumChildWindows also walks nested children, so a control that sits in an inner dialog is found
// too.
HWND FindControl(HWND dialog, WORD id) {
    struct Search {
        WORD id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        dialog,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = (Search*)data;
            if (::GetDlgCtrlID(window) != s->id) return TRUE;
            s->found = window;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

// Runs inside the file dialog's loop and waits until the dialog is visible. It sets each combo and
// sends CBN_SELCHANGE to the combo's own parent, since CB_SETCURSEL alone sends no notice. Then it
// records the layout, types the names and presses OK.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindFileDialog();
    if (!dialog || g_script.done) return;
    // done is set before the timer is killed, so a tick dispatched meanwhile cannot repeat the
    // script.
    g_script.done = true;
    ::KillTimer(nullptr, timer);
    if (g_script.cancel) {
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    for (auto [id, index] : g_script.choices) {
        HWND combo = FindControl(dialog, id);
        ASSERT_TRUE(combo) << id;
        ::SendMessageA(combo, CB_SETCURSEL, (WPARAM)index, 0);
        ::SendMessageA(::GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
    }
    ::GetWindowRect(FindControl(dialog, CMultiOpenDialog::kEncodingCombo), &g_script.encodingCombo);
    ::GetWindowRect(FindControl(dialog, CMultiOpenDialog::kEncodingLabel), &g_script.encodingLabel);
    ::GetWindowRect(::GetDlgItem(dialog, CFileDialogExtension::kFileTypeCombo), &g_script.typeCombo);
    ::GetWindowRect(::GetDlgItem(dialog, CFileDialogExtension::kFileTypeLabel), &g_script.typeLabel);
    // The name box is looked up under two ids, taking whichever the dialog has.
    HWND nameBox = FindControl(dialog, 1148);
    if (!nameBox) nameBox = FindControl(dialog, 1152);
    ASSERT_TRUE(nameBox);
    // Wide names go through SetWindowTextW so the box receives characters the ANSI code page
    // cannot hold.
    if (g_script.wideNames.empty())
        ::SetWindowTextA(nameBox, g_script.names.c_str());
    else
        ::SetWindowTextW(nameBox, g_script.wideNames.c_str());
    ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The 300 ms timer is set before the blocking call, so it fires from within the dialog's own
// message loop.
BOOL RunOpen(OPENFILENAMEA* dialog) {
    ::SetTimer(nullptr, 0, 300, Drive);
    return ::GetOpenFileNameA(dialog);
}

BOOL RunSave(OPENFILENAMEA* dialog) {
    ::SetTimer(nullptr, 0, 300, Drive);
    return ::GetSaveFileNameA(dialog);
}

// One pair, "All" and *.*, ended by the double null the API requires.
const char kFilter[] = "All\0*.*\0\0";

class FileDialogTest : public ::testing::Test {
protected:
    // g_script is global, so each test starts from a fresh one.
    void SetUp() override { g_script = Script(); }
    TempFolder m_folder;
};

// Three quoted names select three files. Item 1 of the encoding combo gives kEncodingBinary, and
// Paths() returns full paths in the order typed.
TEST_F(FileDialogTest, OpenReturnsEverySelectedFileWithTheChosenCode) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) m_folder.Write(name, name);
    g_script.names = "\"a.txt\" \"b.txt\" \"c.txt\"";
    g_script.choices = {{CMultiOpenDialog::kEncodingCombo, 1}};  // "Binary"
    CMultiOpenDialog dialog(kFilter);
    dialog.SetMultiSelect(true);
    dialog.SetInitialFolder(m_folder.Path().c_str());
    ASSERT_EQ(dialog.Run(nullptr, RunOpen), IDOK);
    EXPECT_EQ(dialog.Paths(), (std::vector<std::string>{m_folder.File("a.txt"), m_folder.File("b.txt"),
                                                         m_folder.File("c.txt")}));
    EXPECT_EQ(dialog.Encoding(), kEncodingBinary);
    // The added box lines up with the file-type box, its label with that label.
    EXPECT_EQ(g_script.encodingCombo.left, g_script.typeCombo.left);
    EXPECT_EQ(g_script.encodingCombo.right, g_script.typeCombo.right);
    EXPECT_EQ(g_script.encodingLabel.left, g_script.typeLabel.left);
    // The added box sits below the file-type box.
    EXPECT_GT(g_script.encodingCombo.top, g_script.typeCombo.top);
}

// Typed without its extension, abc resolves to abc.txt in both single and multi-select modes.
TEST_F(FileDialogTest, ANameTypedWithoutItsExtensionOpensTheFileTheDialogResolves) {
    m_folder.Write("abc.txt", "abc");
    for (const bool multi : {true, false}) {
        g_script = Script();
        g_script.names = "abc";
        CMultiOpenDialog dialog(kFilter);
        dialog.SetMultiSelect(multi);
        dialog.SetInitialFolder(m_folder.Path().c_str());
        ASSERT_EQ(dialog.Run(nullptr, RunOpen), IDOK) << multi;
        EXPECT_EQ(dialog.Paths(), std::vector<std::string>{m_folder.File("abc.txt")}) << multi;
    }
}

// "ő" (U+0151) has no form in code page 936: the dialog's ANSI answer puts
// '?' in its place, a name no file has. It is told for what it is.
TEST_F(FileDialogTest, ANameTheCodePageCannotSpellIsHandedBackWholeAndNotAsAPath) {
    m_folder.Write("a.txt", "a");
    const std::wstring name = ToWide(m_folder.Path()) + L"\\\u0151.txt";
    ::CloseHandle(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // With one name, Paths() is empty. With two, a.txt is kept, and only the other name goes to
    // Unspelled, as its full wide path.
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "two names" : "one name");
        g_script = Script();
        g_script.wideNames = multi ? L"\"a.txt\" \"\u0151.txt\"" : L"\u0151.txt";
        CMultiOpenDialog dialog(kFilter);
        dialog.SetMultiSelect(true);
        dialog.SetInitialFolder(m_folder.Path().c_str());
        ASSERT_EQ(dialog.Run(nullptr, RunOpen), IDOK);
        EXPECT_EQ(dialog.Paths(), multi ? std::vector<std::string>{m_folder.File("a.txt")} : std::vector<std::string>{});
        EXPECT_EQ(dialog.Unspelled(), std::vector<std::wstring>{name});
    }
}

// Left untouched, the encoding stays kEncodingDefault. Running again with cancel returns IDCANCEL
// and leaves no paths from the earlier run.
TEST_F(FileDialogTest, OpenUntouchedGivesTheDefaultCodeAndCancelNoPaths) {
    m_folder.Write("a.txt", "a");
    g_script.names = "a.txt";
    CMultiOpenDialog dialog(kFilter);
    dialog.SetMultiSelect(true);
    dialog.SetInitialFolder(m_folder.Path().c_str());
    ASSERT_EQ(dialog.Run(nullptr, RunOpen), IDOK);
    EXPECT_EQ(dialog.Paths(), std::vector<std::string>{m_folder.File("a.txt")});
    EXPECT_EQ(dialog.Encoding(), kEncodingDefault);

    g_script = Script();
    g_script.cancel = true;
    EXPECT_EQ(dialog.Run(nullptr, RunOpen), IDCANCEL);
    EXPECT_TRUE(dialog.Paths().empty());
}

// An untitled document holding text, in a window of its own.
class UntitledDocument {
public:
    // Registers the Scintilla classes, then builds a hidden top window with an MDI client for the
    // frame. 1000 is the client's first child id.
    explicit UntitledDocument(const char* text) {
        Scintilla_RegisterClasses(::GetModuleHandleA(nullptr));
        m_top = ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        CLIENTCREATESTRUCT ccs{nullptr, 1000};
        HWND client = ::CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_top, nullptr,
                                        nullptr, &ccs);
        m_frame = CDocumentFrame::Create(m_owner, client, nullptr, false, false);
        // Text is added only when the frame was made; a null frame fails the tests' ASSERT.
        if (m_frame) m_frame->GetEditor()->Send(SCI_ADDTEXT, std::strlen(text), (sptr_t)text);
    }
    ~UntitledDocument() {
        // The frame is closed through WM_DOC_CLOSE before its top window is destroyed.
        if (m_frame) ::SendMessageA(*m_frame, WM_DOC_CLOSE, 0, 0);
        ::DestroyWindow(m_top);
    }
    CDocumentFrame* Frame() const { return m_frame; }

private:
    CTestDocumentOwner m_owner;
    HWND m_top = nullptr;
    CDocumentFrame* m_frame = nullptr;
};

TEST_F(FileDialogTest, SaveAsWritesTheChosenLineEndsAndEncoding) {
    UntitledDocument document("one\r\ntwo");
    CDocumentFrame* frame = document.Frame();
    ASSERT_TRUE(frame);

    const std::string path = m_folder.File("saved.txt");
    g_script.names = path;
    g_script.choices = {{CEncodingFileDialog::kLineEndCombo, 2}, {CEncodingFileDialog::kEncodingCombo, 4}};
    // Routes the SaveAs dialog through RunSave so that Drive answers it; it is reset to null right
    // after the call.
    SetFileDialogRunner(RunSave);  // Unix LF, "Unicode" (UTF-16LE)
    const bool saved = frame->SaveAs();
    SetFileDialogRunner(nullptr);
    ASSERT_TRUE(saved);
    // 16 bytes: the two-byte mark, then "one", LF and "two", two bytes each, so the CRLF was
    // written as a single LF.
    const std::string expected("\xFF\xFEo\0n\0e\0\n\0t\0w\0o\0", 16);
    EXPECT_EQ(m_folder.Read("saved.txt"), expected);
}

// A typed name the code page cannot spell ("ő", U+0151) comes back from
// the dialog with '?' in its place: it is told with the reason the open
// paths give, whole, and nothing is written; the text stays unsaved.
TEST_F(FileDialogTest, SaveAsToANameTheCodePageCannotSpellTellsItsReasonAndWritesNothing) {
    UntitledDocument document("text");
    CDocumentFrame* frame = document.Frame();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->IsModified());
    const std::wstring name = ToWide(m_folder.Path()) + L"\\\u0151.txt";
    g_script.wideNames = name;
    // Collects the message boxes shown through the hook, with their text and caption.
    MessageBoxRecorder boxes(SetMessageBoxHook);
    SetFileDialogRunner(RunSave);
    const bool saved = frame->SaveAs();
    SetFileDialogRunner(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(::GetFileAttributesW(name.c_str()), INVALID_FILE_ATTRIBUTES);
    // No file of any name was written, not even one under the '?' form of the name.
    EXPECT_EQ(CountFiles(m_folder.Path()), 0);
    EXPECT_TRUE(frame->IsModified());
    EXPECT_TRUE(frame->IsUntitled());
    // The save error with the full path, filled as UTF-8 and widened, then a blank line and the
    // reason; it is narrowed to ANSI to match what the box received.
    const std::wstring told = ToWide(FillText("Could not save file \"%s\".", {ToAnsi(name, CP_UTF8)}), CP_UTF8) +
                              L"\n\n" + ToWide(UnspellableNameReason());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, ToAnsi(told));
    EXPECT_EQ(boxes.boxes[0].caption, "ERROR");
}

}  // namespace

