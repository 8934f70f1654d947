// The view's command table, line moves, trailing blanks, bookmarks and
// going to a line.
#include "EditorView.h"

#include "ClipboardText.h"
#include "LineJoin.h"
#include "resource.h"

namespace {

// One undo action for the lifetime of the object.
class CUndoAction {
public:
    // The constructor opens an undo group and the destructor closes it, so an early return or an
    // exception inside the scope still ends the group and the edits undo as one step.
    explicit CUndoAction(const CEditorView& view) : m_view(view) { m_view.Send(SCI_BEGINUNDOACTION); }
    ~CUndoAction() { m_view.Send(SCI_ENDUNDOACTION); }
    CUndoAction(const CUndoAction&) = delete;
    CUndoAction& operator=(const CUndoAction&) = delete;

private:
    // A const reference is enough because Send is const; the view must outlive the action.
    const CEditorView& m_view;
};

}  // namespace

// 205 clears the selection (or the character after the caret), as Delete
// does elsewhere; deleting backwards was a slip.
CommandTable<CEditorView> CEditorView::Commands() {
    using V = CEditorView;
    // Built once, on the first call. A row naming two ids covers each command between them and
    // hands the id to its handler, as OnMoveLine and OnFoldLevel show. A third member answers the
    // item's state, so CanUndo, HasSelection or Never gray the item when false.
    static const CommandRow<CEditorView> kCommands[] = {
        {ID_EDIT_UNDO, &V::SendCommand<SCI_UNDO>, &V::CanUndo},
        {ID_EDIT_REDO, &V::SendCommand<SCI_REDO>, &V::CanRedo},
        {ID_EDIT_DELETE, &V::SendCommand<SCI_CLEAR>, &V::HasSelection},
        {ID_EDIT_SELECT_ALL, &V::SendCommand<SCI_SELECTALL>},
        {ID_EDIT_LINE_CUT, &V::SendCommand<SCI_LINECUT>},
        {ID_EDIT_LINE_COPY, &V::SendCommand<SCI_LINECOPY>},
        {ID_EDIT_LINE_DELETE, &V::SendCommand<SCI_LINEDELETE>},
        {ID_EDIT_LINE_DUPLICATE, &V::SendCommand<SCI_LINEDUPLICATE>},
        {ID_EDIT_LINE_UP, ID_EDIT_LINE_DOWN, &V::OnMoveLine},
        {ID_EDIT_LINES_SPLIT, &V::SplitLines},
        {ID_EDIT_LINES_JOIN, &V::JoinLines},
        {ID_EDIT_LOWERCASE, &V::SendCommand<SCI_LOWERCASE>, &V::HasSelection},
        {ID_EDIT_UPPERCASE, &V::SendCommand<SCI_UPPERCASE>, &V::HasSelection},
        {ID_EDIT_SWAP_CLIPBOARD, &V::SwapWithClipboard, &V::CanSwapWithClipboard},
        {ID_EDIT_STRIP_TRAILING, &V::StripTrailingBlanks},
        {ID_EDIT_TAB, &V::SendCommand<SCI_TAB>},
        {ID_EDIT_BACKTAB, &V::SendCommand<SCI_BACKTAB>},
        // The display options (DisplayOptions.h), highlighting to indentation guides.
        {ID_VIEW_HIGHLIGHT, ID_VIEW_INDENT_GUIDES, &V::OnToggleOption},
        {ID_VIEW_ZOOM_IN, &V::SendCommand<SCI_ZOOMIN>},
        {ID_VIEW_ZOOM_OUT, &V::SendCommand<SCI_ZOOMOUT>},
        {ID_VIEW_ZOOM_RESET, &V::ResetZoom},
        {ID_VIEW_FOLD_TOGGLE, &V::ToggleFoldAtCaret},
        {ID_VIEW_FOLD_ALL, &V::FoldAll},
        {ID_VIEW_UNFOLD_ALL, &V::UnfoldAll},
        {ID_VIEW_FOLD_LEVEL_FIRST, ID_VIEW_FOLD_LEVEL_LAST, &V::OnFoldLevel},
        {ID_VIEW_UNFOLD_LEVEL_FIRST, ID_VIEW_UNFOLD_LEVEL_LAST, &V::OnFoldLevel},
        {ID_SEARCH_GOTO_LINE, &V::GoToLineDialog},
        {ID_SEARCH_GOTO_SYMBOL, &V::GoToSymbolDialog},
        {ID_SEARCH_BOOKMARK, &V::OnToggleBookmark},
        {ID_SEARCH_NEXT_BOOKMARK, &V::NextBookmark},
        {ID_SEARCH_PREV_BOOKMARK, &V::PreviousBookmark},
        {ID_SEARCH_CLEAR_BOOKMARKS, &V::ClearBookmarks},
        {ID_DOC_USE_TABS, &V::ToggleUseTabs},
        {ID_DOC_ENC_ANSI, ID_DOC_ENC_UTF8_NOBOM, &V::OnEncoding},
        {ID_DOC_EOL_CRLF, ID_DOC_EOL_CR, &V::OnLineEnds, &V::IsOtherLineEnd},
        {ID_TOOLS_WATCH_CLIPBOARD, &V::ToggleClipboardWatch},
        // The editor does not print: the view takes both commands and does
        // nothing with them, and says so, so that the items stay gray rather
        // than offer a command that does nothing.
        {ID_FILE_PRINT_SETUP, ID_FILE_PRINT, &V::Ignore, &V::Never},
    };
    // The array has static storage, so the returned table stays valid after the call.
    return kCommands;
}

// Until the component is attached no command runs here and the caller gets false. The view's own
// table is tried first, then the hooks in order, and the first that takes the id ends the search.
bool CEditorView::OnCommand(WORD id) {
    if (!m_component.IsAttached()) return false;
    if (RunCommand(Commands(), *this, id)) return true;
    for (IViewHooks* hook : m_hooks)
        if (hook->OnCommand(*this, id)) return true;
    return false;
}

// The order is the same as in OnCommand, so the state answered comes from the table or hook that
// would run the command.
CommandState CEditorView::StateOfCommand(WORD id) {
    if (!m_component.IsAttached()) return CommandState::Unhandled;
    if (const CommandState state = CommandStateOf(Commands(), *this, id); state != CommandState::Unhandled)
        return state;
    for (IViewHooks* hook : m_hooks)
        if (const CommandState state = hook->StateOfCommand(*this, id); state != CommandState::Unhandled)
            return state;
    return CommandState::Unhandled;
}

bool CEditorView::CanUndo() const { return Send(SCI_CANUNDO) != 0; }

bool CEditorView::CanRedo() const { return Send(SCI_CANREDO) != 0; }

// SCI_GETSELECTIONEMPTY is nonzero for an empty selection, hence the comparison with 0.
bool CEditorView::HasSelection() const { return Send(SCI_GETSELECTIONEMPTY) == 0; }

bool CEditorView::CanSwapWithClipboard() const { return HasSelection() && ClipboardHoldsText(); }

// Converting to the line ends the document has already does nothing.
bool CEditorView::IsOtherLineEnd(WORD id) const {
    // Only a line-end mode other than the document's current one is offered.
    return EolModeForCommand(id) != ToEolCode(static_cast<int>(Send(SCI_GETEOLMODE)), kEolCrLf);
}

// ID_EDIT_LINE_UP moves up; the other id of the row moves down.
void CEditorView::OnMoveLine(WORD id) { MoveLine(id == ID_EDIT_LINE_UP); }

// With a width of 0, SCI_LINESSPLIT splits the target's lines at the window's width.
void CEditorView::SplitLines() {
    Send(SCI_TARGETFROMSELECTION);
    Send(SCI_LINESSPLIT, 0);
}

void CEditorView::OnToggleOption(WORD id) {
    if (const DisplayOption* option = DisplayOptionOfCommand(id)) ToggleOption(*option);
}

// Goes back to the zoom kept in m_initialZoom rather than to zero.
void CEditorView::ResetZoom() { Send(SCI_SETZOOM, static_cast<uptr_t>(m_initialZoom)); }

// The unfold ids must lie above all fold ids for this test. The offset from the first id is the
// level: FIRST + 2 gives level 2, the menu item "&3".
void CEditorView::OnFoldLevel(WORD id) {
    if (id >= ID_VIEW_UNFOLD_LEVEL_FIRST)
        FoldLevel(id - ID_VIEW_UNFOLD_LEVEL_FIRST, true);
    else
        FoldLevel(id - ID_VIEW_FOLD_LEVEL_FIRST, false);
}

// The id is ignored; the default line -1 means the caret's line.
void CEditorView::OnToggleBookmark(WORD) { ToggleBookmark(); }

void CEditorView::ClearBookmarks() { Send(SCI_MARKERDELETEALL, kBookmarkMarker); }

void CEditorView::ToggleUseTabs() { m_file.ToggleUseTabs(); }

// The encoding is shown in the status texts, so they are refreshed after the change.
void CEditorView::OnEncoding(WORD id) {
    m_file.OnEncodingCommand(id);
    UpdateStatusBar();
}

void CEditorView::OnLineEnds(WORD id) {
    m_file.OnConvertEols(id);
    UpdateStatusBar();
}

void CEditorView::ToggleClipboardWatch() { SetClipboardWatch(!m_watchingClipboard); }

// The new state is read back after SetOption, and the switch applies it to the component.
// Highlighting is also passed to each hook, while wrap and line ends also set their toolbar
// buttons.
void CEditorView::ToggleOption(const DisplayOption& option) {
    const uint32_t bit = option.viewBit;
    SetOption(bit, !HasOption(bit));
    const bool on = HasOption(bit);
    switch (bit) {
    case kViewHighlight:
        SetHighlighting(on);
        for (IViewHooks* hook : m_hooks) hook->SetHighlighting(*this, on);
        break;
    case kViewWrap:
        m_host.CheckToolbarButton(option.command, on);
        Send(SCI_SETWRAPMODE, on ? SC_WRAP_WORD : SC_WRAP_NONE);
        break;
    case kViewLineNumbers: ShowLineNumbers(on); break;
    case kViewWhiteSpace: Send(SCI_SETVIEWWS, on ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE); break;
    case kViewLineEnds:
        m_host.CheckToolbarButton(option.command, on);
        Send(SCI_SETVIEWEOL, on);
        break;
    case kViewIndentGuides: Send(SCI_SETINDENTATIONGUIDES, on ? SC_IV_REAL : SC_IV_NONE); break;
    default: break;
    }
}

void CEditorView::MoveLine(bool up) {
    const int line = CaretLine();
    if (up ? line == 0 : line >= Send(SCI_GETLINECOUNT) - 1) return;
    CUndoAction action(*this);
    if (up) {
        Send(SCI_LINETRANSPOSE);
        Send(SCI_GOTOLINE, line - 1);
    } else {
        Send(SCI_GOTOLINE, line + 1);
        Send(SCI_LINETRANSPOSE);
    }
}

// Positions are read again for each line, because the removals on earlier lines move everything
// after them. The line count stays the same, since line ends are never removed. For "ab  \t",
// start is 0, end is 5 and the scan stops at 2, so three characters go.
void CEditorView::StripTrailingBlanks() {
    CUndoAction action(*this);
    const int lines = static_cast<int>(Send(SCI_GETLINECOUNT));
    for (int line = 0; line < lines; ++line) {
        const sptr_t start = Send(SCI_POSITIONFROMLINE, line);
        const sptr_t end = Send(SCI_GETLINEENDPOSITION, line);
        sptr_t blanks = end;
        while (blanks > start) {
            const char ch = static_cast<char>(Send(SCI_GETCHARAT, blanks - 1));
            if (ch != ' ' && ch != '\t') break;
            --blanks;
        }
        if (blanks == end) continue;
        Send(SCI_SETTARGETSTART, blanks);
        Send(SCI_SETTARGETEND, end);
        Send(SCI_REPLACETARGET, 0, reinterpret_cast<sptr_t>(""));
    }
}

void CEditorView::JoinLines() {
    const sptr_t start = Send(SCI_GETSELECTIONSTART);
    sptr_t end = Send(SCI_GETSELECTIONEND);
    // A CR LF cut by the selection's end goes whole, as the component's own join takes it.
    if (end > start && end < Send(SCI_GETLENGTH) && Send(SCI_GETCHARAT, end - 1) == '\r' &&
        Send(SCI_GETCHARAT, end) == '\n')
        ++end;
    if (end <= start) return;
    // The pointer looks straight into the component's text. It is used only before the
    // replacement, which would change the text it points into.
    const char* text = reinterpret_cast<const char*>(Send(SCI_GETRANGEPOINTER, start, end - start));
    if (!text) return;
    const std::string_view before(text, static_cast<size_t>(end - start));
    const bool spaceBefore = start > 0 && Send(SCI_GETCHARAT, start - 1) == ' ';
    // Anchor and caret become offsets within the range, and JoinedLines returns the new ones in
    // the same form.
    const auto offset = [start](sptr_t position) { return static_cast<size_t>(position - start); };
    const JoinedText joined =
        JoinedLines(before, spaceBefore, offset(Send(SCI_GETANCHOR)), offset(Send(SCI_GETCURRENTPOS)));
    // Text that the join leaves unchanged makes no undo step.
    if (joined.text == before) return;
    {
        CUndoAction action(*this);
        Send(SCI_SETTARGETRANGE, start, end);
        Send(SCI_REPLACETARGET, joined.text.size(), reinterpret_cast<sptr_t>(joined.text.data()));
    }
    // The selection is set after the undo group has closed, turning the returned offsets back into
    // positions.
    Send(SCI_SETSEL, start + static_cast<sptr_t>(joined.anchor), start + static_cast<sptr_t>(joined.caret));
}

void CEditorView::ToggleBookmark(int line) {
    if (line < 0) line = CaretLine();
    // SCI_MARKERGET returns a mask, so marker 1 is bit value 2.
    if (Send(SCI_MARKERGET, line) & (1 << kBookmarkMarker))
        Send(SCI_MARKERDELETE, line, kBookmarkMarker);
    else
        Send(SCI_MARKERADD, line, kBookmarkMarker);
}

void CEditorView::NextBookmark() {
    const int caret = CaretLine();
    sptr_t found = Send(SCI_MARKERNEXT, caret + 1, 1 << kBookmarkMarker);
    if (found < 0) found = Send(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker);
    if (found >= 0 && found != caret) GoToLine(static_cast<int>(found));
}

// Starting the wrapped search at the line count searches backwards from the last line.
void CEditorView::PreviousBookmark() {
    const int caret = CaretLine();
    sptr_t found = caret > 0 ? Send(SCI_MARKERPREVIOUS, caret - 1, 1 << kBookmarkMarker) : -1;
    if (found < 0) found = Send(SCI_MARKERPREVIOUS, Send(SCI_GETLINECOUNT), 1 << kBookmarkMarker);
    if (found >= 0 && found != caret) GoToLine(static_cast<int>(found));
}

void CEditorView::GoToLine(int line) {
    // Opens any folds over the line, and scrolls by the visible policy, before the caret moves.
    Send(SCI_ENSUREVISIBLEENFORCEPOLICY, line);
    Send(SCI_GOTOLINE, line);
}

void CEditorView::OnGoToLine(int line) {
    GoToLine(line - 1);
    Send(SCI_ENSUREVISIBLEENFORCEPOLICY, line - 1);
    Send(SCI_LINESCROLL, 0, line - 3 - Send(SCI_GETFIRSTVISIBLELINE));
    ::SetFocus(m_window);
}

void CEditorView::GoToSymbolDialog() {
    const int line = m_host.PromptSymbolLine(::GetActiveWindow());
    // Only a positive line is posted, 1-based in lParam, and reaches the view later through its
    // WM_GOTOLINE handler.
    if (line > 0) ::PostMessageA(m_window, WM_GOTOLINE, 0, line);
}

void CEditorView::GoToLineDialog() {
    const int line = m_host.PromptLineNumber(::GetActiveWindow(), static_cast<int>(Send(SCI_GETLINECOUNT)));
    // -1 means no line was given; the line entered is 1-based.
    if (line != -1) GoToLine(line - 1);
}
