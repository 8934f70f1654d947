#include "SymbolPane.h"

#include <windowsx.h>

#include <algorithm>

#include "AppMessages.h"
#include "DocumentFrame.h"
#include "FillSymbols.h"
#include "resource.h"
#include "ResourceText.h"

namespace {

// Clears a flag when the scope ends, however it ends.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }

private:
    bool& m_flag;
};

}  // namespace

CSymbolPane::CSymbolPane(ISymbolPaneHost& host, CtagsProgram program) : m_host(host), m_program(std::move(program)) {}

CSymbolPane::~CSymbolPane() = default;

LRESULT CSymbolPane::OnCreate(UINT, WPARAM, LPARAM, bool& handled) {
    m_icon.reset(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_SYMBOL_PANE),
                                                 IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), 0)));
    if (m_icon) ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon.get()));
    handled = false;
    return 0;
}

LRESULT CSymbolPane::OnDestroy(UINT, WPARAM, LPARAM, bool& handled) {
    RemoveAllDocuments();
    // No answer can arrive any more: the workers end now, not with the pane.
    m_jobs.StopAll();
    handled = false;
    return 0;
}

CSymbolTree* CSymbolPane::TreeOf(CDocumentFrame* document) const {
    auto found = m_trees.find(document);
    return found == m_trees.end() ? nullptr : found->second.get();
}

CDocumentFrame* CSymbolPane::DocumentOf(const CSymbolTree* tree) const {
    for (const auto& [document, owned] : m_trees)
        if (owned.get() == tree) return document;
    return nullptr;
}

namespace {

// How long one slice of a fill runs, looked at every kFillCheckEvery nodes:
// the window answers at least this often while a large answer goes into its
// tree.
constexpr DWORD kFillSliceMs = 20;
constexpr size_t kFillCheckEvery = 64;

}  // namespace

bool CSymbolPane::FillSlice(CDocumentFrame* document) {
    const auto found = m_unfilled.find(document);
    if (found == m_unfilled.end()) return true;
    CSymbolTree* tree = TreeOf(document);
    if (!tree) {
        m_unfilled.erase(found);
        return true;
    }
    Unfilled& answer = found->second;
    // Reselecting the remembered symbol is no choice of the user's: no caret moves.
    BusyScope busy(m_busy);
    // A shown tree draws nothing until the fill ends: under Wine letting it
    // draw again lays out every item (some 50 ms for 20,000), once.
    if (!answer.drawingHeld && (::GetWindowLongA(tree->Window(), GWL_STYLE) & WS_VISIBLE)) {
        ::SendMessageA(tree->Window(), WM_SETREDRAW, FALSE, 0);
        answer.drawingHeld = true;
    }
    const DWORD start = ::GetTickCount();
    if (!answer.laidOut) {
        CSymbolLayout layout(tree->Sort());
        answer.tags.Replay(layout);
        answer.nodes = layout.TakeNodes();
        answer.tags = RecordingTagSink{};
        answer.laidOut = true;
        // A first fill starts from an empty tree; one given up half-way for
        // a newer answer leaves what it filled, which goes too.
        if (answer.refill) tree->BeginRefill();
        else tree->Clear();
    }
    while (answer.filled < answer.nodes.size()) {
        const size_t to = std::min(answer.nodes.size(), answer.filled + kFillCheckEvery);
        tree->Append(answer.nodes, answer.filled, to);
        answer.filled = to;
        if (::GetTickCount() - start >= kFillSliceMs) break;
    }
    if (answer.filled < answer.nodes.size()) return false;
    if (answer.refill) tree->EndRefill();
    LetDraw(*tree, answer);
    m_unfilled.erase(found);
    return true;
}

void CSymbolPane::LetDraw(CSymbolTree& tree, const Unfilled& answer) const {
    if (!answer.drawingHeld) return;
    // Its default handling shows the window: one hidden meanwhile, for
    // another document's, is hidden again.
    ::SendMessageA(tree.Window(), WM_SETREDRAW, TRUE, 0);
    if (&tree == m_current) ::InvalidateRect(tree.Window(), nullptr, TRUE);
    else ::ShowWindow(tree.Window(), SW_HIDE);
}

void CSymbolPane::Request(CDocumentFrame* document, bool refill) {
    const auto pending = m_pending.find(document);
    if (pending != m_pending.end()) {
        // A first fill still on its way stays one: the tree has never been expanded.
        refill = refill && pending->second.refill;
        Forget(document);
    }
    if (const auto unfilled = m_unfilled.find(document); unfilled != m_unfilled.end()) {
        refill = refill && unfilled->second.refill;
        if (CSymbolTree* tree = TreeOf(document)) LetDraw(*tree, unfilled->second);
        m_unfilled.erase(unfilled);
    }
    const std::optional<SymbolRequest> request = SymbolRequestOf(*document, m_program);
    if (!request) {
        // Nothing to run ctags over: a refilled tree is empty, as ctags would leave it.
        if (TreeOf(document) && refill) {
            m_unfilled[document] = Unfilled{RecordingTagSink{}, true};
            FillSlice(document);
        }
        return;
    }
    const Expected<unsigned> started = m_jobs.Start(*request, m_hWnd);
    if (!started) {
        m_host.SetStatusMessage(CtagsStartFailureText(m_program, started.Reason()).c_str());
        return;
    }
    m_pending[document] = Pending{*started, refill};
}

void CSymbolPane::Forget(CDocumentFrame* document) {
    const auto pending = m_pending.find(document);
    if (pending == m_pending.end()) return;
    m_jobs.Stop(pending->second.id);
    m_pending.erase(pending);
}

LRESULT CSymbolPane::OnParsed(UINT, WPARAM wParam, LPARAM, bool&) {
    const unsigned id = static_cast<unsigned>(wParam);
    std::unique_ptr<SymbolResult> result = m_jobs.Take(id);
    // By id: a document closed, or asked again, since this run began waits for nothing from it.
    const auto pending =
        std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& entry) { return entry.second.id == id; });
    if (pending == m_pending.end()) return 0;
    CDocumentFrame* document = pending->first;
    const bool refill = pending->second.refill;
    m_pending.erase(pending);
    CSymbolTree* tree = TreeOf(document);
    if (!tree || !result) return 0;
    m_unfilled[document] = Unfilled{std::move(result->tags), refill};
    // The shown tree takes its first slice at once.
    if (tree != m_current || !FillSlice(document)) ::SetTimer(m_hWnd, kFillTimer, 0, nullptr);
    // A ctags that could not start says why; a run that failed, only that it did.
    if (result->report.started.Failed())
        m_host.SetStatusMessage(CtagsStartFailureText(m_program, result->report.started.Reason()).c_str());
    else if (!result->parsed)
        m_host.SetStatusMessage(kParseFailure);
    return 0;
}

LRESULT CSymbolPane::OnTimer(UINT, WPARAM wParam, LPARAM, bool& handled) {
    if (wParam != kFillTimer) {
        handled = false;
        return 0;
    }
    if (!m_unfilled.empty()) {
        CDocumentFrame* const shown = m_current ? DocumentOf(m_current) : nullptr;
        FillSlice(shown && m_unfilled.count(shown) ? shown : m_unfilled.begin()->first);
    }
    if (m_unfilled.empty()) ::KillTimer(m_hWnd, kFillTimer);
    return 0;
}

void CSymbolPane::FillUnfilled(CDocumentFrame* document) {
    if (!FillSlice(document)) ::SetTimer(m_hWnd, kFillTimer, 0, nullptr);
}

void CSymbolPane::AddDocument(CDocumentFrame* document) {
    if (!document || !m_hWnd || TreeOf(document)) return;
    const bool restoring = m_host.IsRestoringSession();
    auto tree = std::make_unique<CSymbolTree>();
    if (!tree->Create(m_hWnd, false, m_colours, m_images)) return;
    m_trees.emplace(document, std::move(tree));
    Request(document, false);
    if (!restoring) ShowDocument(document);
}

void CSymbolPane::RefreshDocument(CDocumentFrame* document) {
    if (!TreeOf(document)) {
        AddDocument(document);
        return;
    }
    Request(document, true);
}

void CSymbolPane::FitCurrent() {
    if (!m_current) return;
    RECT client{};
    GetClientRect(&client);
    ::SetWindowPos(m_current->Window(), nullptr, 0, 0, client.right, client.bottom,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CSymbolPane::ShowDocument(CDocumentFrame* document) {
    if (!m_hWnd) return;
    CSymbolTree* tree = TreeOf(document);
    CSymbolTree* const previous = m_current;
    m_current = tree;
    // A slice of an answer kept for it is in the tree before the tree shows
    // (a small answer whole); the timer brings the rest.
    FillUnfilled(document);
    FitCurrent();
    // Only the current tree is ever shown, so only the one before it is
    // hidden: a walk of every document's tree at each activation would cost
    // as much as there are documents.
    if (previous && previous != tree) ::ShowWindow(previous->Window(), SW_HIDE);
}

void CSymbolPane::RemoveDocument(CDocumentFrame* document) {
    auto found = m_trees.find(document);
    if (found == m_trees.end()) return;
    Forget(document);
    m_unfilled.erase(document);
    // Cleared first: a selection change sent while the tree goes posts nothing.
    if (m_current == found->second.get()) m_current = nullptr;
    BusyScope busy(m_busy);
    m_trees.erase(found);
}

void CSymbolPane::RemoveAllDocuments() {
    for (const auto& [document, pending] : m_pending) m_jobs.Stop(pending.id);
    m_pending.clear();
    m_unfilled.clear();
    if (m_hWnd) ::KillTimer(m_hWnd, kFillTimer);
    m_current = nullptr;
    BusyScope busy(m_busy);
    m_trees.clear();
}

void CSymbolPane::Recolour(COLORREF text, COLORREF back) {
    m_colours = SymbolColours{text, back};
    for (const auto& entry : m_trees) {
        entry.second->Tree().SetColors(text, back);
        ::InvalidateRect(entry.second->Window(), nullptr, TRUE);
    }
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CSymbolPane::OnSize(UINT, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    if (wParam == SIZE_MINIMIZED) return 0;
    if (m_current) FitCurrent();
    else ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}

LRESULT CSymbolPane::OnPaint(UINT, WPARAM, LPARAM, bool&) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    const COLORREF back = m_colours ? m_colours->back : ::GetSysColor(COLOR_WINDOW);
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(dc, &paint.rcPaint, brush);
    ::DeleteObject(brush);
    ::EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CSymbolPane::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool&) {
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{0, 0};
    return 0;
}

HMENU CSymbolPane::BuildContextMenu() const {
    HMENU menu = ::LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(IDR_MENU_SYMBOLS));
    if (!menu) return nullptr;
    HMENU popup = ::GetSubMenu(menu, 0);
    EnableMenuCommands(popup, [this](WORD id) { return CommandStateOf(Commands(), *this, id); });
    if (HasSymbols()) {
        const UINT checked = ID_SYMBOL_SORT_TYPE + static_cast<UINT>(m_current->Sort());
        ::CheckMenuRadioItem(popup, ID_SYMBOL_SORT_TYPE, ID_SYMBOL_SORT_LINE, checked, MF_BYCOMMAND);
    }
    return menu;
}

bool CSymbolPane::HasSymbols() const { return m_current && m_current->Tree().Count() > 0; }

LRESULT CSymbolPane::OnRightClick(int, NMHDR*, bool&) {
    HMENU menu = BuildContextMenu();
    if (!menu) return 0;
    const DWORD pos = ::GetMessagePos();
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_LEFTBUTTON, GET_X_LPARAM(pos), GET_Y_LPARAM(pos), 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return 1;
}

LRESULT CSymbolPane::OnSelChanged(int, NMHDR* header, bool& handled) {
    if (!m_current || header->hwndFrom != m_current->Window()) {
        handled = false;
        return 0;
    }
    if (m_busy) return 0;
    // Both forms carry the new item's lParam at the same place.
    const LPARAM line = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.lParam;
    if (line < 1) return 0;  // a scope's group item has no line of its own
    CDocumentFrame* document = m_host.ActiveDocument();
    if (document && document->GetEditor() && document->ViewWindow())
        ::PostMessageA(document->ViewWindow(), WM_GOTOLINE, 0, line);
    return 0;
}

CommandTable<CSymbolPane> CSymbolPane::Commands() {
    using S = CSymbolPane;
    static const CommandRow<CSymbolPane> kCommands[] = {
        {ID_SEARCH_GOTO_SYMBOL, &S::OnGoToSymbol, &S::HasSymbols},
        {ID_SYMBOL_COLLAPSE_ALL, ID_SYMBOL_EXPAND_ALL, &S::OnExpandCollapse, &S::HasSymbols},
        {ID_SYMBOL_SORT_TYPE, ID_SYMBOL_SORT_LINE, &S::OnSort, &S::HasSymbols},
    };
    return kCommands;
}

void CSymbolPane::OnGoToSymbol(WORD) {
    if (CDocumentFrame* document = m_host.ActiveDocument())
        ::PostMessageA(document->m_hWnd, WM_COMMAND, ID_SEARCH_GOTO_SYMBOL, 0);
}

void CSymbolPane::OnExpandCollapse(WORD id) {
    if (m_current) m_current->ExpandAll(id == ID_SYMBOL_EXPAND_ALL);
}

void CSymbolPane::OnSort(WORD id) {
    if (!m_current) return;
    m_current->SetSort(static_cast<SymbolSort>(id - ID_SYMBOL_SORT_TYPE));
    if (CDocumentFrame* document = DocumentOf(m_current)) Request(document, true);
}
