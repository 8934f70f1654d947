// The command tables of a real main frame, its documents and their views.
// No enabled command without a handler: with no document, a text document
// and a binary (hex) document, every popup of the menu bar is prepared as
// the frame gets it (WM_INITMENUPOPUP, sub-menus too), and every enabled
// item and toolbar button is asked after with the command query, which
// follows a command's way from the frame to the active document and its
// view and says whether something there would carry it out, without
// carrying it out. And the menu items' states as the tables' rules give
// them, for each kind of document and what it holds.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "CommandTable.h"
#include "DocumentFrame.h"
#include "EncodingCodes.h"
#include "FrameTestEnvironment.h"
#include "HexView.h"
#include "MainFrame.h"
#include "TempFolder.h"
#include "resource.h"

namespace {

// Registered during static initialization, so the frame environment is set up before the first
// test of this file runs and torn down after the last; gtest takes ownership of the object and
// deletes it.
FrameTestEnvironment* const g_environment = static_cast<FrameTestEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new FrameTestEnvironment));

// One enabled command as it was found. The same id can be collected twice, once from a menu and
// once from the toolbar, and each copy is asked after on its own.
struct EnabledCommand {
    UINT id;
    std::string where;  // the menu path or "toolbar", for the failure message
};

// Reads the raw label of the item at a position, keeping its & mnemonic and any tab-separated
// accelerator text. Labels longer than 255 characters are cut short. The buffer starts empty.
std::string ItemText(HMENU menu, int position) {
    char text[256] = "";
    ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// The popup prepared by the frame, then its enabled command items, and the
// same for each of its sub-menus.
void CollectEnabled(HWND frame, HMENU popup, int position, const std::string& path,
                    std::vector<EnabledCommand>& out) {
    ::SendMessageA(frame, WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(position, 0));
    // Counted only after WM_INITMENUPOPUP, so the items and states read below are the ones the
    // frame's preparation left.
    const int count = ::GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        // Win32 requires cbSize to be set. The mask asks for the id, state, sub-menu handle and
        // type in a single call.
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_FTYPE;
        // An item that cannot be read is skipped rather than failing the walk.
        if (!::GetMenuItemInfoA(popup, i, TRUE, &info)) continue;
        if (info.fType & MFT_SEPARATOR) continue;
        // A disabled sub-menu is skipped together with everything below it. Only what the user
        // could actually pick must have a handler.
        if (info.fState & MFS_DISABLED) continue;
        // Builds a path such as "&File > Recent" for the failure message.
        const std::string itemPath = path + " > " + ItemText(popup, i);
        if (info.hSubMenu) {
            // The sub-menu's own position is passed on as the WM_INITMENUPOPUP index, as Windows
            // does for a nested popup. The item that opens a sub-menu adds no id of its own.
            CollectEnabled(frame, info.hSubMenu, i, itemPath, out);
        } else if (info.wID != 0) {
            // Items with id 0 carry no command and are left out.
            out.push_back({info.wID, itemPath});
        }
    }
}

// Walks the menu bar left to right, preparing each popup with its bar position as the index.
std::vector<EnabledCommand> EnabledMenuCommands(CMainFrame& frame) {
    std::vector<EnabledCommand> commands;
    HMENU bar = frame.Menu();
    const int count = ::GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        // GetSubMenu returns null for an item on the bar that is not a popup, so only popups are
        // walked.
        if (HMENU popup = ::GetSubMenu(bar, i)) CollectEnabled(frame.m_hWnd, popup, i, ItemText(bar, i), commands);
    }
    return commands;
}

// Reads the button states as the last update-UI left them, so OnIdle must run first, as
// ExpectEveryEnabledCommandHandled does.
std::vector<EnabledCommand> EnabledToolbarCommands(CMainFrame& frame) {
    std::vector<EnabledCommand> commands;
    const HWND toolbar = frame.Toolbar();
    const int count = (int)::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        // A button whose data cannot be read is skipped.
        if (!::SendMessageA(toolbar, TB_GETBUTTON, i, (LPARAM)&button)) continue;
        // A whole drop-down button sends TBN_DROPDOWN, never a command.
        if (button.fsStyle & (BTNS_SEP | BTNS_WHOLEDROPDOWN)) continue;
        if (!(button.fsState & TBSTATE_ENABLED)) continue;
        char text[256] = "";
        ::GetMenuStringA(frame.Menu(), button.idCommand, text, sizeof(text), MF_BYCOMMAND);
        commands.push_back({(UINT)button.idCommand, std::string("toolbar > ") + text});
    }
    return commands;
}

class CommandHandlersTest : public RealFrameTest {
protected:
    // Asks the frame after each command; the ones nothing on their way holds.
    std::vector<std::string> Unhandled(const std::vector<EnabledCommand>& commands) {
        std::vector<std::string> unhandled;
        for (const EnabledCommand& command : commands) {
            // The id is narrowed to a WORD because a command travels in the low word of
            // WM_COMMAND's wParam.
            if (QueryCommand(m_frame->m_hWnd, (WORD)command.id) == CommandState::Unhandled)
                unhandled.push_back(command.where + " (" + std::to_string(command.id) + ")");
        }
        return unhandled;
    }

    // SCOPED_TRACE attaches the situation to every failure raised below it, including failures
    // inside the helpers.
    void ExpectEveryEnabledCommandHandled(const char* situation) {
        SCOPED_TRACE(situation);
        // Menus are prepared by WM_INITMENUPOPUP inside CollectEnabled, but toolbar buttons only
        // change on idle, so they are brought up to date here.
        m_frame->OnIdle();  // the toolbar's update-UI
        const std::vector<EnabledCommand> menu = EnabledMenuCommands(*m_frame);
        const std::vector<EnabledCommand> toolbar = EnabledToolbarCommands(*m_frame);
        // Something to ask after at all: File > Open is always there and enabled.
        ASSERT_FALSE(menu.empty());
        for (const std::string& where : Unhandled(menu)) ADD_FAILURE() << "enabled, nothing handles it: " << where;
        for (const std::string& where : Unhandled(toolbar)) ADD_FAILURE() << "enabled, nothing handles it: " << where;
    }

    // Holds the files the tests open. It lives and dies with the fixture.
    TempFolder m_files;
};

TEST_F(CommandHandlersTest, TheQueryFollowsACommandsWayWithoutCarryingItOut) {
    const HWND frame = m_frame->m_hWnd;
    // Disabled means a handler holds the command but refuses it, which differs from Unhandled.
    // With no document, Close All is held by the frame itself.
    EXPECT_EQ(CommandState::Disabled, QueryCommand(frame, ID_FILE_CLOSE_ALL)) << "the frame's, without a document";
    EXPECT_EQ(CommandState::Unhandled, QueryCommand(frame, ID_EDIT_LINE_DUPLICATE)) << "no view to take it";

    m_files.Write("a.txt", "alpha");
    CDocumentFrame* document = m_frame->OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(document && document->GetEditor());
    CEditorView& view = *document->GetEditor();
    // Read each time it is called: "alpha" is one line, and a duplicated line makes two.
    const auto lineCount = [&] { return view.Send(SCI_GETLINECOUNT); };
    EXPECT_EQ(CommandState::Enabled, QueryCommand(frame, ID_EDIT_LINE_DUPLICATE)) << "from the frame to the view";
    EXPECT_EQ(CommandState::Enabled, QueryCommand(frame, ID_EDIT_COMPLETE_WORD)) << "and on to its hooks";
    EXPECT_EQ(CommandState::Disabled, QueryCommand(frame, ID_FILE_SAVE)) << "the document's, nothing to save";
    EXPECT_EQ(CommandState::Enabled, QueryCommand(frame, ID_FILE_CLOSE_ALL));
    EXPECT_EQ(CommandState::Unhandled, QueryCommand(frame, 0xFFF0)) << "an id nothing holds";
    // Still one line after six queries, so none of them ran a command.
    EXPECT_EQ(lineCount(), 1) << "asking carried nothing out";

    // A real WM_COMMAND duplicates the line, which also modifies the document. That is why Save
    // turns Enabled afterwards.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_LINE_DUPLICATE, 0);
    EXPECT_EQ(lineCount(), 2) << "the command itself runs";
    EXPECT_EQ(CommandState::Enabled, QueryCommand(frame, ID_FILE_SAVE)) << "the rule follows the document";
}

// The three situations build on each other. The text document stays open, so at the last check the
// binary document is active with the text one behind it.
TEST_F(CommandHandlersTest, NoEnabledCommandIsLeftWithoutAHandler) {
    ExpectEveryEnabledCommandHandled("no document");

    m_files.Write("a.txt", "alpha beta\r\ngamma\r\n");
    CDocumentFrame* text = m_frame->OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(text && text->GetEditor());
    // Modified, with a selection and something to undo: the most items enabled.
    CEditorView& view = *text->GetEditor();
    // Selecting characters 0..5 ("alpha") and replacing them with "delta" of the same length
    // leaves one undo step and a modified document. The second SETSEL restores a selection for the
    // selection-bound items.
    view.Send(SCI_SETSEL, 0, 5);
    view.Send(SCI_REPLACESEL, 0, (sptr_t) "delta");
    view.Send(SCI_SETSEL, 0, 5);
    // Lets posted notifications reach the frame before any menu is read.
    PumpFrameMessages();
    ExpectEveryEnabledCommandHandled("a text document");

    m_files.Write("b.bin", std::string(64, '\0'));
    CDocumentFrame* binary = m_frame->OpenDocument(m_files.File("b.bin").c_str(), kEncodingDefault, false);
    ASSERT_TRUE(binary);
    ASSERT_EQ(binary->Describe().kind, DocumentKind::Hex);
    PumpFrameMessages();
    ExpectEveryEnabledCommandHandled("a binary document");
}

// The documents the menu rows are read with, in this order, each opened or
// changed on top of the ones before it.
enum Situation { kNone, kHex, kText, kModified, kSelection, kReadOnlyFile, kSituations };

TEST_F(CommandHandlersTest, MenuItemsFollowTheActiveDocument) {
    // The row's menu is a bar position, and its enabled array is indexed by Situation. For
    // example, Save reads {0,1,0,1,0,0}: the edited hex document and the "x" of kModified make a
    // change, the undo in kSelection removes it again, and the read-only file is opened fresh.
    // Redo is enabled only in kSelection, where that undo leaves something to redo.
    struct Row {
        int menu;
        UINT id;
        bool enabled[kSituations];  // none, hex (edited), text, modified, selection, read-only file
    } rows[] = {
        {MENU_POS_FILE, ID_FILE_NEW, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_FILE, ID_FILE_CLOSE, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_FILE, ID_FILE_CLOSE_OTHERS, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_FILE, ID_FILE_SAVE, {0, 1, 0, 1, 0, 0}},
        {MENU_POS_FILE, ID_FILE_RELOAD, {0, 1, 0, 1, 0, 0}},
        {MENU_POS_FILE, ID_FILE_LOAD_WORKSPACE, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_FILE, ID_FILE_EXPORT_HTML, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_FILE, ID_FILE_PRINT, {0, 0, 0, 0, 0, 0}},
        {MENU_POS_FILE, ID_FILE_PRINT_SETUP, {0, 0, 0, 0, 0, 0}},
        {MENU_POS_FILE, ID_APP_EXIT, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_EDIT, ID_EDIT_UNDO, {0, 1, 0, 1, 0, 0}},
        {MENU_POS_EDIT, ID_EDIT_REDO, {0, 0, 0, 0, 1, 0}},
        {MENU_POS_EDIT, ID_EDIT_CUT, {0, 0, 0, 0, 1, 0}},
        {MENU_POS_EDIT, ID_EDIT_PASTE, {0, 0, 0, 0, 0, 0}},  // the clipboard is empty
        {MENU_POS_EDIT, ID_EDIT_DELETE, {0, 0, 0, 0, 1, 0}},
        {MENU_POS_EDIT, ID_EDIT_COPY_RTF, {0, 0, 0, 0, 1, 0}},
        {MENU_POS_EDIT, ID_EDIT_SWAP_CLIPBOARD, {0, 0, 0, 0, 0, 0}},
        {MENU_POS_EDIT, ID_EDIT_LOWERCASE, {0, 0, 0, 0, 1, 0}},
        {MENU_POS_EDIT, ID_EDIT_SELECT_ALL, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_EDIT, ID_EDIT_LINE_UP, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_EDIT, ID_EDIT_SPACES_TO_TABS, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_EDIT, ID_EDIT_COPY_PATH, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_EDIT, ID_EDIT_COMPLETE_WORD, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_STATUS_BAR, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_HIGHLIGHT, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_WRAP, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_LINE_NUMBERS, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_WHITESPACE, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_INDENT_GUIDES, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_ZOOM_RESET, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_VIEW, ID_VIEW_UNFOLD_LEVEL_LAST, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_FIND, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_FIND_IN_FILES, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_FIND_PREV, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_GOTO_LINE, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_GOTO_SYMBOL, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_SELECT_BRACE, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_BOOKMARK, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_SEARCH, ID_SEARCH_HELP, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_USE_TABS, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_ENC_ANSI, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_ENC_UTF8, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_EOL_CRLF, {0, 0, 1, 1, 1, 0}},
        {MENU_POS_DOCUMENT, ID_DOC_EOL_LF, {0, 0, 0, 0, 0, 1}},  // the text has LF line ends, the read-only file CR LF
        {MENU_POS_DOCUMENT, ID_DOC_EOL_CR, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_READONLY, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_DOCUMENT, ID_DOC_CLEAR_READONLY, {0, 0, 0, 0, 0, 1}},
        {MENU_POS_TOOLS, ID_TOOLS_LOCATE_FILE, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_TOOLS, ID_TOOLS_WATCH_CLIPBOARD, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_TOOLS, ID_TOOLS_FILE_PROPERTIES, {0, 0, 1, 1, 1, 1}},
        {MENU_POS_TOOLS, ID_OPTIONS_GENERAL, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_LANGUAGE, ID_LANGUAGE_HEX, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_WINDOW, ID_WINDOW_NEXT, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_WINDOW, ID_WINDOW_CASCADE, {0, 1, 1, 1, 1, 1}},
        {MENU_POS_WINDOW, ID_PANE_EXPLORER, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_WINDOW, ID_LAYOUT_SAVE, {1, 1, 1, 1, 1, 1}},
        {MENU_POS_HELP, ID_APP_ABOUT, {1, 1, 1, 1, 1, 1}},
    };
    // Emptied with the frame as owner so that Paste is grayed in every situation. The clipboard is
    // closed again right away so other users are not blocked.
    ASSERT_TRUE(::OpenClipboard(m_frame->m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    m_files.Write("b.bin", std::string(64, '\0'));
    // a.txt has LF line ends and r.txt has CR LF. For each document, the item of the current
    // line-end style is the grayed one.
    m_files.Write("a.txt", "alpha beta\ngamma\n");
    m_files.Write("r.txt", "read only\r\n");
    // The attribute makes the kReadOnlyFile document read-only, and that is the only column where
    // Clear Read-only is enabled.
    ASSERT_TRUE(::SetFileAttributesA(m_files.File("r.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    // Set at kText and used by kModified and kSelection. Situations run in enum order, so it is
    // set before it is used.
    CEditorView* text = nullptr;
    // No document is closed between situations. The one opened last is always the active one.
    for (int situation = kNone; situation < kSituations; ++situation) {
        switch (situation) {
        case kHex: {
            CDocumentFrame* binary = m_frame->OpenDocument(m_files.File("b.bin").c_str(), kEncodingDefault, false);
            ASSERT_TRUE(binary && binary->GetHexView());
            ::SendMessageA(binary->ViewWindow(), WM_CHAR, '7', 1);
            ASSERT_TRUE(binary->GetHexView()->CanUndo());
            break;
        }
        case kText: {
            CDocumentFrame* document = m_frame->OpenDocument(m_files.File("a.txt").c_str(), kEncodingDefault, false);
            ASSERT_TRUE(document && document->GetEditor());
            text = document->GetEditor();
            break;
        }
        // Replaces the empty selection at the caret with "x", so the document becomes modified.
        case kModified: text->Send(SCI_REPLACESEL, 0, (sptr_t) "x"); break;
        case kSelection:
            // Undo makes the document unmodified again but leaves a redo. Selecting 0..5 then
            // covers "alpha".
            text->Send(SCI_UNDO);
            text->Send(SCI_SETSEL, 0, 5);
            break;
        case kReadOnlyFile:
            // The read-only file becomes active, with no selection and nothing to undo.
            ASSERT_TRUE(m_frame->OpenDocument(m_files.File("r.txt").c_str(), kEncodingDefault, false));
            break;
        default: break;
        }
        PumpFrameMessages();
        for (const Row& row : rows) {
            HMENU popup = ::GetSubMenu(m_frame->Menu(), row.menu);
            // The frame sets item states only when a popup is prepared, so each row prepares its
            // popup afresh before reading it.
            m_frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, MAKELPARAM(row.menu, 0));
            // MF_BYCOMMAND also searches the popup's sub-menus. For an id the popup does not hold,
            // GetMenuState returns -1, whose bits include MF_GRAYED, so such an item reads as
            // disabled.
            const UINT flags = ::GetMenuState(popup, row.id, MF_BYCOMMAND);
            EXPECT_EQ(row.enabled[situation], !(flags & MF_GRAYED)) << "id " << row.id << " situation " << situation;
        }
    }
    ::SetFileAttributesA(m_files.File("r.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
