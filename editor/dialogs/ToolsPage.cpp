/*
 * Runs the options page that edits the external tools. m_model.tools holds every tool loaded or
 * added, and m_order maps each list row to an index in it. Removing a row takes the tool only out
 * of m_order, so Apply, which writes in row order, leaves it out. ShowTool puts the selected tool
 * into the fields, and StoreTool copies the fields back on deselection, before a move and before
 * Apply. m_showing is raised while code fills fields or changes rows, so the change handlers
 * neither store nor mark the page changed.
 */
#include "ToolsPage.h"

#include <commdlg.h>

#include <cstring>

#include "IniKeys.h"
#include "ListPageControls.h"
#include "ResourceText.h"
#include "UiSeams.h"

namespace {

// Enabled only while a row is selected; UpdateEnabling gives the show-console and
// document-dependent controls their own conditions.
const int kFieldControls[] = {IDC_TOOLS_NAME,  IDC_TOOLS_COMMAND,        IDC_TOOLS_ARGUMENTS,   IDC_TOOLS_FOLDER,
                              IDC_TOOLS_BROWSE_COMMAND, IDC_TOOLS_INSERT, IDC_TOOLS_BROWSE_FOLDER,
                              IDC_TOOLS_IN_CONSOLE, IDC_TOOLS_NEEDS_DOCUMENT};
// Pairs each check box with the flag bit it shows and sets.
const BitControl kFlagBits[] = {
    {IDC_TOOLS_IN_CONSOLE, kToolInConsole},         {IDC_TOOLS_NEEDS_DOCUMENT, kToolNeedsDocument},
    {IDC_TOOLS_SHOW_CONSOLE, kToolShowsConsole},    {IDC_TOOLS_SAVE_FIRST, kToolSavesWithoutAsking},
    {IDC_TOOLS_RELOAD, kToolReloadsQuietly},
};

// The macros the insert menu puts into the arguments, in its order.
const char* const kMacros[] = {"$(FILE)", "$(FILENAME)", "$(FILE_PATH)", "$(FILE_BASE)", "$(FILE_EXT)"};

std::string Quoted(const char* path) {
    return std::strchr(path, ' ') ? std::string("\"") + path + "\"" : std::string(path);
}

}  // namespace

CToolsPage::~CToolsPage() {
    if (m_images) ImageList_Destroy(m_images);
}

// Rows start in model order. With no tools nothing gets selected, so no selection change clears
// the fields and ShowTool(-1) is called directly.
LRESULT CToolsPage::OnInitDialog(UINT, WPARAM, LPARAM, bool&) {
    m_images = CreateListToolbar(m_hWnd, IDC_TOOLS_TOOLBAR, IDC_TOOLS_TOOLBAR_BAR);
    SetUpListView(GetDlgItem(IDC_TOOLS_LIST));

    m_model = MakeToolsPageModel(ReadToolLines(m_context.store));
    for (size_t i = 0; i < m_model.tools.size(); ++i) {
        m_order.push_back(i);
        InsertItem(static_cast<int>(i), i);
    }
    Select(m_order.empty() ? -1 : 0);
    if (m_order.empty()) ShowTool(-1);
    return TRUE;
}

void CToolsPage::InsertItem(int item, size_t tool) {
    InsertListItem(GetDlgItem(IDC_TOOLS_LIST), item, m_model.tools[tool].entry.name);
}

void CToolsPage::ShowTool(int item) {
    m_showing = true;
    ::LockWindowUpdate(m_hWnd);
    if (item < 0 || static_cast<size_t>(item) >= m_order.size()) {
        for (int id : {IDC_TOOLS_NAME, IDC_TOOLS_COMMAND, IDC_TOOLS_ARGUMENTS, IDC_TOOLS_FOLDER, IDC_TOOLS_PATTERNS})
            ::SetDlgItemTextA(m_hWnd, id, "");
        // With no tool, the check boxes show in-console and needs-document as defaults.
        CheckBits(kFlagBits, std::size(kFlagBits), kToolInConsole | kToolNeedsDocument);
    } else {
        const ToolEntry& entry = m_model.tools[m_order[static_cast<size_t>(item)]].entry;
        const SplitCommand split = SplitToolCommand(entry.command);
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_NAME, entry.name.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_COMMAND, split.program.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_ARGUMENTS, split.arguments.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_FOLDER, entry.folder.c_str());
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_PATTERNS, entry.patterns.c_str());
        CheckBits(kFlagBits, std::size(kFlagBits), entry.flags);
    }
    ::LockWindowUpdate(nullptr);
    m_showing = false;
}

void CToolsPage::StoreTool(int item) {
    if (item < 0 || static_cast<size_t>(item) >= m_order.size()) return;
    ToolEntry& entry = m_model.tools[m_order[static_cast<size_t>(item)]].entry;
    // Each field is read with its own limit: 256 for the name, MAX_PATH for the folder and
    // kToolTextLimit for the rest. Program and arguments are joined back into one command.
    entry.name = ReadText(IDC_TOOLS_NAME, 256);
    entry.command = JoinToolCommand(ReadText(IDC_TOOLS_COMMAND, kToolTextLimit), ReadText(IDC_TOOLS_ARGUMENTS, kToolTextLimit));
    entry.folder = ReadText(IDC_TOOLS_FOLDER, MAX_PATH);
    entry.patterns = ReadText(IDC_TOOLS_PATTERNS, kToolTextLimit);
    entry.flags = StoreBits(kFlagBits, std::size(kFlagBits), entry.flags);
}

void CToolsPage::UpdateEnabling() {
    const int item = Selected();
    const int count = static_cast<int>(m_order.size());
    EnableListToolbar(GetDlgItem(IDC_TOOLS_TOOLBAR_BAR), count, static_cast<int>(kMaxPageTools), item);
    for (int id : kFieldControls) Enable(id, item >= 0);
    // Show console depends on in-console; save-first, reload and the patterns depend on
    // needs-document. That is why each flag click runs UpdateEnabling again.
    Enable(IDC_TOOLS_SHOW_CONSOLE, item >= 0 && IsChecked(IDC_TOOLS_IN_CONSOLE));
    const bool document = item >= 0 && IsChecked(IDC_TOOLS_NEEDS_DOCUMENT);
    for (int id : {IDC_TOOLS_SAVE_FIRST, IDC_TOOLS_RELOAD, IDC_TOOLS_PATTERNS, IDC_TOOLS_PATTERNS_HINT}) Enable(id, document);
}

LRESULT CToolsPage::OnItemChanged(int, NMHDR* header, bool&) {
    if (m_showing) return 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!(change->uChanged & LVIF_STATE)) return 0;
    const bool was = (change->uOldState & LVIS_SELECTED) != 0, is = (change->uNewState & LVIS_SELECTED) != 0;
    // A deselect stores the fields into the row that had them; with no row left selected, the
    // fields are cleared.
    if (was && !is) {
        StoreTool(change->iItem);
        if (Selected() < 0) ShowTool(-1);
    } else if (!was && is) {
        ShowTool(change->iItem);
    }
    UpdateEnabling();
    return 0;
}

LRESULT CToolsPage::OnEditChanged(WORD, WORD id, HWND, bool&) {
    // Filling the fields for a selection is no change.
    if (m_showing) return 0;
    const int item = Selected();
    // The list row follows the name field as it is typed.
    if (id == IDC_TOOLS_NAME && item >= 0) {
        const std::string name = ReadText(IDC_TOOLS_NAME, 256);
        ListView_SetItemText(GetDlgItem(IDC_TOOLS_LIST), item, 0, const_cast<char*>(name.c_str()));
    }
    SetChanged();
    return 0;
}

LRESULT CToolsPage::OnFlagClicked(WORD, WORD, HWND, bool&) {
    UpdateEnabling();
    SetChanged();
    return 0;
}

LRESULT CToolsPage::OnNew(WORD, WORD, HWND, bool&) {
    if (m_order.size() >= kMaxPageTools) return 0;
    PageTool tool;
    tool.entry.name = NewToolName(m_model.tools);
    // A new tool gets a generated name and runs in a shown console. It is appended to both the
    // model and the row order, selected, and its name text selected for typing over.
    tool.entry.flags = kToolInConsole | kToolShowsConsole;
    m_model.tools.push_back(tool);
    m_order.push_back(m_model.tools.size() - 1);
    const int item = static_cast<int>(m_order.size() - 1);
    InsertItem(item, m_order.back());
    Select(item);
    HWND name = GetDlgItem(IDC_TOOLS_NAME);
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 0, -1);
    SetChanged();
    return 0;
}

void CToolsPage::RemoveRow(int item) {
    // Out of the order first: deleting the item stores nothing into it.
    m_order.erase(m_order.begin() + item);
    // The deletion's change notifications are ignored; the removed tool stays in m_model.tools,
    // but no row points to it.
    m_showing = true;
    ListView_DeleteItem(List(), item);
    m_showing = false;
    ShowTool(-1);
}

// Example: order 0,1,2 moved from 2 to 0 becomes 2,0,1. The row is stored first because the list
// is rebuilt under m_showing, which drops the selection without storing.
void CToolsPage::MoveRow(int from, int to) {
    StoreTool(from);
    const size_t tool = m_order[static_cast<size_t>(from)];
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, tool);
    m_showing = true;
    ListView_DeleteAllItems(List());
    for (size_t i = 0; i < m_order.size(); ++i) InsertItem(static_cast<int>(i), m_order[i]);
    m_showing = false;
}

LRESULT CToolsPage::OnBrowseCommand(WORD, WORD, HWND button, bool&) {
    char path[MAX_PATH] = {};
    OPENFILENAMEA open{};
    open.lStructSize = sizeof(open);
    open.hwndOwner = m_hWnd;
    open.lpstrFilter = "Executable Files (*.exe)\0*.exe\0";
    open.lpstrFile = path;
    open.nMaxFile = sizeof(path);
    open.lpstrDefExt = "exe";
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (::GetOpenFileNameA(&open)) {
        // A path with a blank would be split by the process start.
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_COMMAND, Quoted(path).c_str());
        SetChanged();
    }
    ::SetFocus(button);
    return 0;
}

LRESULT CToolsPage::OnBrowseFolder(WORD, WORD, HWND, bool&) {
    std::string path;
    if (BrowseForFolder(m_hWnd, path)) {
        ::SetDlgItemTextA(m_hWnd, IDC_TOOLS_FOLDER, path.c_str());
        SetChanged();
    }
    return 0;
}

LRESULT CToolsPage::OnInsertMenu(WORD, WORD, HWND button, bool&) {
    // Without TPM_RETURNCMD, the chosen entry arrives as a WM_COMMAND to the page. The menu opens
    // at the button's top right corner and is destroyed once TrackPopupMenu returns.
    HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MENU_TOOLVARS));
    if (!menu) return 0;
    RECT rect{};
    ::GetWindowRect(button, &rect);
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, rect.right, rect.top, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return 0;
}

// The command id minus ID_TOOLVAR_FILE indexes kMacros: ID_TOOLVAR_FILE + 2 puts $(FILE_PATH) over
// the arguments' selection as an undoable edit.
LRESULT CToolsPage::OnInsertMacro(WORD, WORD id, HWND, bool&) {
    // The form the menu shows, which the tool runner expands.
    ::SendDlgItemMessageA(m_hWnd, IDC_TOOLS_ARGUMENTS, EM_REPLACESEL, TRUE,
                          reinterpret_cast<LPARAM>(kMacros[id - ID_TOOLVAR_FILE]));
    return 0;
}

bool CToolsPage::Refuse(const ToolCheck& check) {
    if (check.problem == ToolProblem::None) return false;
    // BadName and DuplicateName have their own texts, and any other problem gets the separator
    // text. The named tool's name is cut to 256 characters for the message.
    const UINT textId = check.problem == ToolProblem::BadName       ? IDS_TOOL_NAME_INVALID
                        : check.problem == ToolProblem::DuplicateName ? IDS_TOOL_NAME_DUPLICATE
                                                                      : IDS_TOOL_SEPARATOR;
    ShowMessage(m_hWnd, FormatText(textId, {m_model.tools[check.tool].entry.name.substr(0, 256)}),
                MB_OK | MB_ICONWARNING);
    return true;
}

void CToolsPage::Apply() {
    // The selected row's fields go into the model first, or its latest edits would be missed.
    StoreTool(Selected());
    ToolsPageModel shown;
    shown.kept = m_model.kept;
    // shown holds the tools in row order, which is the order they are written and the order
    // keysNow follows.
    for (size_t tool : m_order) shown.tools.push_back(m_model.tools[tool]);
    // Nothing is written while a tool cannot be: the section stays whole.
    if (Refuse(CheckTools(shown))) return;
    // A tool's keys as the ini holds them now, so that the keys page's
    // Apply in the same session is not undone.
    std::vector<std::string> keysNow;
    for (const PageTool& tool : shown.tools) {
        ToolEntry now;
        // A tool never written has no loaded name and keeps its own keys. Otherwise its keys come
        // from its current ini value, and an empty or unparsable value falls back to the page's
        // keys.
        const std::string value = tool.loadedName.empty()
                                      ? std::string()
                                      : m_context.store.ReadString(ini::kTool, tool.loadedName.c_str(), "");
        keysNow.push_back(!value.empty() && ParseToolEntry(now, value, true) ? now.keys : tool.entry.keys);
    }
    const Expected<bool> written = WriteToolLines(m_context.store, ToolsPageLines(shown, keysNow));
    // On a failed or refused write, the status is kept and Applied is skipped, so each loaded name
    // still refers to what the ini held before.
    if (!written || !*written) {
        Keep(written.AsStatus());
        return;
    }
    Applied(keysNow);
    m_context.host.RebuildToolsMenu();
}

void CToolsPage::Applied(const std::vector<std::string>& keysNow) {
    // The section now holds what the page shows: a later Apply finds each
    // tool under its new name, with the keys it was written with.
    for (size_t i = 0; i < m_order.size(); ++i) {
        PageTool& tool = m_model.tools[m_order[i]];
        // keysNow runs parallel to m_order because shown was built in row order.
        tool.entry.keys = keysNow[i];
        std::string value;
        FormatToolValue(tool.entry, value);
        tool.loaded = tool.entry;
        tool.loadedName = tool.entry.name;
        // loadedText is the name=value line as it was just written.
        tool.loadedText = tool.entry.name + "=" + value;
    }
}
