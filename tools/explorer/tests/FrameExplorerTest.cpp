// The explorer pane in a real main frame: it shares the symbol pane's tab
// docking box and makes its content only when brought forward, locating a document shows its folder with the file selected, a double
// click opens a file as a document (and tells a name the code page cannot
// spell), and closing the frame stores the folder (and leaves it alone when
// the pane was never seen).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "DocumentFrame.h"
#include "EditorView.h"
#include <scintilla/Scintilla.h>
#include "ExplorerPane.h"
#include "FrameTestEnvironment.h"
#include "EncodingCodes.h"
#include "MainFrame.h"
#include "OpenFailures.h"
#include "ResourceText.h"
#include "SymbolPane.h"
#include "TemplatePane.h"
#include "TempFolder.h"
#include "resource.h"
#include "UnspellableName.h"

namespace {

// The environment is registered once for the whole test program; gtest owns the object, and the
// returned pointer is kept here.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// Expands a path to its long form so that two spellings of the same folder compare equal; when
// GetLongPathNameA returns zero, the input comes back unchanged.
std::string LongPath(const std::string& path) {
    char full[MAX_PATH] = {};
    return ::GetLongPathNameA(path.c_str(), full, sizeof(full)) ? full : path;
}

// Each test gets a fresh temporary folder holding a.txt and b.txt, plus a real main frame.
class FrameExplorerTest : public RealFrameTest {
protected:
    void SetUp() override {
        ClearEditorOptions();
        m_files.Write("a.txt", "a\n");
        m_files.Write("b.txt", "b\n");
        // The files exist before the base class sets up the frame, and the assertion stops the
        // test at once if the frame has no explorer pane.
        RealFrameTest::SetUp();
        ASSERT_TRUE(Pane());
    }
    CExplorerPane* Pane() const { return m_frame->GetExplorerPane(); }
    // The first SysListView32 child of the pane's view window; it is null while the view has not
    // been built.
    HWND List() const { return ::FindWindowExA(Pane()->ViewWindow(), nullptr, "SysListView32", nullptr); }
    std::string SelectedName() const {
        // Searching from -1 starts at the first item; with no selection the index is negative, the
        // text buffer stays zeroed and an empty string is returned.
        const int index = (int)::SendMessageA(List(), LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
        char text[MAX_PATH] = {};
        LVITEMA item{};
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        if (index >= 0) ::SendMessageA(List(), LVM_GETITEMTEXTA, index, (LPARAM)&item);
        return text;
    }

    TempFolder m_files;
};

}  // namespace

TEST_F(FrameExplorerTest, LocatingADocumentShowsItsFileAndPane) {
    // Opening a document must not by itself bring the explorer forward or build its view.
    CDocumentFrame* document = m_frame->OpenDocument(m_files.File("b.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document);
    // Behind the symbol pane's tab at first, and never built.
    EXPECT_FALSE(Pane()->IsPaneVisible());
    EXPECT_FALSE(Pane()->View());
    ::SendMessageA(document->m_hWnd, WM_COMMAND, ID_TOOLS_LOCATE_FILE, 0);
    PumpFrameMessages();
    EXPECT_TRUE(Pane()->IsPaneVisible());
    EXPECT_EQ(LongPath(m_files.Path()), LongPath(Pane()->CurrentPath()));
    EXPECT_EQ("b.txt", SelectedName());
}

TEST_F(FrameExplorerTest, KeysInTheFolderViewGoToItBeforeTheFramesShortcuts) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line\r\n";
    m_files.Write("c.txt", text);
    CDocumentFrame* document = m_frame->OpenDocument(m_files.File("c.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document && document->GetEditor());
    CEditorView& editor = *document->GetEditor();
    editor.Send(SCI_MARKERADD, 10, 1);  // F2 would go to this bookmark
    ASSERT_TRUE(Pane()->BrowseToPath(m_files.Path()));
    PumpFrameMessages();
    ASSERT_TRUE(List());
    // An F2 key-down addressed to the folder list, routed the way the message loop would route it:
    // PreTranslateMessage first, and dispatch only if the frame did not take it.
    MSG key{List(), WM_KEYDOWN, VK_F2, 0x003C0001, 0, {0, 0}};
    const BOOL taken = m_frame->PreTranslateMessage(&key);
    if (!taken) {
        ::TranslateMessage(&key);
        ::DispatchMessageA(&key);
    }
    PumpFrameMessages();
    EXPECT_EQ(0, editor.Send(SCI_LINEFROMPOSITION, editor.Send(SCI_GETCURRENTPOS)))
        << "the document's shortcut ran for a key of the folder view";
}

TEST_F(FrameExplorerTest, TheDefaultCommandOpensTheSelectedFileAsADocument) {
    ASSERT_TRUE(Pane()->BrowseToPath(m_files.Path()));
    Pane()->SelectFile(m_files.File("a.txt"));
    // S_OK from the default-command handler means the pane handled the command itself instead of
    // leaving it to the view.
    ASSERT_EQ(S_OK, Pane()->DefaultCommand(Pane()->View()));
    PumpFrameMessages();
    EXPECT_TRUE(m_frame->FindDocumentFrame(m_files.File("a.txt").c_str()));
}

// "ő" (U+0151) has no form in code page 936: the path the pane would
// hand on has '?' in its place. It is told with the command line's reason,
// whole, and nothing opens.
TEST_F(FrameExplorerTest, OpeningANameTheCodePageCannotSpellTellsItsReasonAndOpensNothing) {
    RecordedMessageBoxes boxes;
    // The name is built as wide text so that the file can exist on disk; the handle is closed at
    // once because only the empty file is needed.
    const std::wstring odd = ToWide(m_files.Path()) + L"\\\u0151.txt";
    ::CloseHandle(::CreateFileW(odd.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(Pane()->BrowseToPath(m_files.Path()));
    ComRef<IShellFolder> desktop;
    ASSERT_HRESULT_SUCCEEDED(::SHGetDesktopFolder(desktop.Put()));
    // ParseDisplayName takes a writable string, hence the copy.
    std::wstring name = odd;
    LPITEMIDLIST parsed = nullptr;
    ASSERT_HRESULT_SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, name.data(), nullptr, &parsed, nullptr));
    const ItemIdList full(parsed);
    ASSERT_HRESULT_SUCCEEDED(
        Pane()->View()->SelectItem(::ILFindLastID(full.get()), SVSI_SELECT | SVSI_FOCUSED | SVSI_DESELECTOTHERS));
    ASSERT_EQ(S_OK, Pane()->DefaultCommand(Pane()->View()));
    PumpFrameMessages();
    EXPECT_TRUE(m_frame->DocumentWindows().empty());
    // Exactly one message box, whose text matches DescribeOpenFailures for this path with the
    // unspellable-name reason, converted to ANSI.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{ToAnsi(DescribeOpenFailures({{odd, UnspellableNameReason()}}))});
}

TEST_F(FrameExplorerTest, ClosingTheFrameStoresTheFolder) {
    ASSERT_TRUE(Pane()->BrowseToPath(m_files.Path()));
    m_frame->SendMessage(WM_CLOSE);
    PumpFrameMessages();
    // The folder browsed to is what is read back under USER/path after the close.
    EXPECT_EQ(LongPath(m_files.Path()), LongPath(FrameSettings().Store().ReadString("USER", "path", "")));
}

TEST_F(FrameExplorerTest, ClosingWithTheExplorerNeverSeenKeepsItsStoredFolderAndFilter) {
    EXPECT_FALSE(FrameSettings().Store().WriteString("USER", "path", m_files.Path().c_str()).Failed());
    EXPECT_FALSE(FrameSettings().Store().WriteString("USER", "filter", "Text (*.txt)").Failed());
    // The view was never built, so the close must leave both seeded values untouched; they are
    // compared exactly, without LongPath.
    ASSERT_FALSE(Pane()->View());
    m_frame->SendMessage(WM_CLOSE);
    PumpFrameMessages();
    EXPECT_EQ(m_files.Path(), FrameSettings().Store().ReadString("USER", "path", ""));
    EXPECT_EQ("Text (*.txt)", FrameSettings().Store().ReadString("USER", "filter", ""));
}

TEST_F(FrameExplorerTest, TheExplorerIsBuiltWhenFirstBroughtForwardAndOnlyThen) {
    EXPECT_FALSE(FrameSettings().Store().WriteString("USER", "path", m_files.Path().c_str()).Failed());
    EXPECT_FALSE(Pane()->View());
    EXPECT_FALSE(Pane()->PathCombo());
    // Before the pane is brought forward it has no child windows at all.
    EXPECT_FALSE(::FindWindowExA(Pane()->m_hWnd, nullptr, nullptr, nullptr));

    m_frame->SendMessage(WM_COMMAND, ID_PANE_EXPLORER);
    PumpFrameMessages();
    ASSERT_TRUE(Pane()->View());
    // On first build the pane browses to the folder stored under USER/path.
    EXPECT_EQ(LongPath(m_files.Path()), LongPath(Pane()->CurrentPath()));
    // Laid out in the box's size: the view between the toolbar and the filter along the bottom.
    RECT client{}, view{}, filter{}, bar{};
    Pane()->GetClientRect(&client);
    ::GetWindowRect(Pane()->ViewWindow(), &view);
    ::GetWindowRect(Pane()->FilterCombo(), &filter);
    ::GetWindowRect(Pane()->Toolbar(), &bar);
    // The window rectangles are in screen coordinates and are mapped into the pane's client
    // coordinates, two points for each RECT.
    for (RECT* r : {&view, &filter, &bar}) ::MapWindowPoints(nullptr, Pane()->m_hWnd, (POINT*)r, 2);
    EXPECT_EQ(client.bottom, filter.bottom);
    EXPECT_EQ(bar.bottom, view.top);
    EXPECT_EQ(filter.top, view.bottom);
    EXPECT_EQ(client.right, view.right);
    const HWND path = Pane()->PathCombo();
    // Behind another tab and forward again: the same content.
    m_frame->SendMessage(WM_COMMAND, ID_PANE_SYMBOLS);
    PumpFrameMessages();
    EXPECT_FALSE(Pane()->IsPaneVisible());
    m_frame->SendMessage(WM_COMMAND, ID_PANE_EXPLORER);
    PumpFrameMessages();
    // The same path combo handle shows that the content was kept rather than rebuilt.
    EXPECT_EQ(path, Pane()->PathCombo());
    int combos = 0;
    for (HWND child = ::FindWindowExA(Pane()->m_hWnd, nullptr, WC_COMBOBOXEXA, nullptr); child;
         child = ::FindWindowExA(Pane()->m_hWnd, child, WC_COMBOBOXEXA, nullptr))
        ++combos;
    // A count of two shows that bringing the pane forward a second time created no further combo
    // boxes.
    EXPECT_EQ(2, combos);
}

TEST_F(FrameExplorerTest, TheLeftPanesShareOneTabBoxAndCommand802BringsTheExplorerForward) {
    CDockPaneBase* symbols = m_frame->GetSymbolPane();
    ASSERT_TRUE(symbols);
    const HWND box = symbols->Container();
    ASSERT_TRUE(box);
    // The explorer, symbol and template panes all report the same container window.
    EXPECT_EQ(box, Pane()->Container());
    EXPECT_TRUE(symbols->IsPaneVisible());  // in front at first
    EXPECT_EQ(box, m_frame->GetTemplatePane()->Container());
    EXPECT_FALSE(m_frame->GetTemplatePane()->IsPaneVisible());
    m_frame->SendMessage(WM_COMMAND, ID_PANE_EXPLORER);
    PumpFrameMessages();
    EXPECT_TRUE(Pane()->IsPaneVisible());
    EXPECT_FALSE(symbols->IsPaneVisible());
}
