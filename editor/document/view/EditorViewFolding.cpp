// Folding: the fold commands, clicks in the fold margin, and keeping lines
// visible while editing changes the fold levels.
//
// Every message that shows or hides lines makes the component lay itself
// out again: it resets the scroll bars and repaints, about 6 ms under Wine
// for a window on screen. So the commands change whole ranges of lines at a
// time, or use the component's own fold actions where those leave the same
// lines shown and the same headers folded; a command that still sends more
// than one holds painting while it runs. They read the fold levels line by
// line only where a walk needs them: a read is a call through the
// component's direct function, well under a microsecond.
#include "EditorView.h"

#include "QuietChanges.h"

namespace {

constexpr int kTopLevel = SC_FOLDLEVELBASE;

bool IsHeader(int level) { return (level & SC_FOLDLEVELHEADERFLAG) != 0; }
int LevelNumber(int level) { return level & SC_FOLDLEVELNUMBERMASK; }

// Lines to show or hide, gathered into runs of neighbouring lines that end
// alike and sent as one message per run.
class CVisibilityRuns {
public:
    explicit CVisibilityRuns(const CEditorView& view) : m_view(view) {}
    ~CVisibilityRuns() { Flush(); }
    CVisibilityRuns(const CVisibilityRuns&) = delete;
    CVisibilityRuns& operator=(const CVisibilityRuns&) = delete;

    void Set(sptr_t first, sptr_t last, bool visible) {
        if (last < first) return;
        if (m_last >= m_first && visible == m_visible && first == m_last + 1) {
            m_last = last;
            return;
        }
        Flush();
        m_first = first;
        m_last = last;
        m_visible = visible;
    }
    // A line left as it is, which a run that leaves it so may take in.
    void Keep(sptr_t line) {
        if (m_last >= m_first && line == m_last + 1 &&
            (m_view.Send(SCI_GETLINEVISIBLE, static_cast<uptr_t>(line)) != 0) == m_visible)
            m_last = line;
        else
            Flush();
    }
    void Flush() {
        if (m_last < m_first) return;
        const bool nothingHidden = m_view.Send(SCI_GETALLLINESVISIBLE) != 0;
        if (!(m_visible && nothingHidden))
            m_view.Send(m_visible ? SCI_SHOWLINES : SCI_HIDELINES, static_cast<uptr_t>(m_first), m_last);
        m_first = 0;
        m_last = -1;
    }

private:
    const CEditorView& m_view;
    sptr_t m_first = 0;
    sptr_t m_last = -1;
    bool m_visible = true;
};

// Sets a header's expanded state when it differs; other lines keep theirs.
void SetExpanded(const CEditorView& view, sptr_t line, bool expanded) {
    const auto l = static_cast<uptr_t>(line);
    if (!IsHeader(static_cast<int>(view.Send(SCI_GETFOLDLEVEL, l)))) return;
    if ((view.Send(SCI_GETFOLDEXPANDED, l) != 0) != expanded) view.Send(SCI_SETFOLDEXPANDED, l, expanded);
}

}  // namespace

void CEditorView::ExpandCollapsedHeaders(sptr_t first, sptr_t last) const {
    for (sptr_t line = Send(SCI_CONTRACTEDFOLDNEXT, static_cast<uptr_t>(first)); line >= 0 && line <= last;
         line = Send(SCI_CONTRACTEDFOLDNEXT, static_cast<uptr_t>(line + 1)))
        Send(SCI_SETFOLDEXPANDED, static_cast<uptr_t>(line), 1);
}

// The fold levels the commands read, as lexing the whole text again would
// give them: text already styled keeps what lexing gave it (the component
// marks text to style again whenever the text, the lexer or its properties
// or keywords change), so only the rest is styled, from the start of its
// line as the component itself does. Lexing all of a 100,000-line C file
// again took 12 ms of each command.
void CEditorView::StyleToTheEnd() {
    const sptr_t styled = Send(SCI_GETENDSTYLED);
    if (styled >= Send(SCI_GETLENGTH)) return;
    const sptr_t line = Send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(styled));
    Send(SCI_COLOURISE, static_cast<uptr_t>(Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line))), -1);
}

// The lines below the header up to SCI_GETLASTCHILD of the level's number
// are the first tier; a given level stands for each of their own. Each
// header of a tier heads the next tier down, with one visible level less:
// the lines up to its SCI_GETLASTCHILD with 0xFFF (the number of level -1),
// that is the blank lines after it but the last. Expanding without force
// shows every line of the range and expands every header in it, which needs
// no walk; otherwise the walk reads each line, and the lines it shows and
// hides go out in runs.
int CEditorView::Expand(int& line, bool expand, bool force, int visibleLevels, int level) {
    const sptr_t header = line;
    const auto last = static_cast<int>(Send(SCI_GETLASTCHILD, static_cast<uptr_t>(header), LevelNumber(level)));
    CVisibilityRuns runs(*this);
    if (level != -1 && expand && !force) {
        runs.Set(header + 1, last, true);
        if (IsHeader(level)) ExpandCollapsedHeaders(header + 1, last);
        line = last + 1;
        return last;
    }
    struct Tier {
        sptr_t last;
        int visibleLevels;
    };
    std::vector<Tier> tiers{{last, visibleLevels}};
    sptr_t at = header + 1;
    while (!tiers.empty()) {
        const Tier tier = tiers.back();
        if (at > tier.last) {
            tiers.pop_back();
            continue;
        }
        if (force)
            runs.Set(at, at, tier.visibleLevels > 0);
        else if (expand)
            runs.Set(at, at, true);
        const bool given = tiers.size() == 1 && level != -1;
        const int lineLevel = given ? level : static_cast<int>(Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(at)));
        if (!IsHeader(lineLevel)) {
            ++at;
            continue;
        }
        if (force)
            SetExpanded(*this, at, tier.visibleLevels > 1);
        else if (expand)
            SetExpanded(*this, at, true);
        const sptr_t below = Send(SCI_GETLASTCHILD, static_cast<uptr_t>(at), LevelNumber(-1));
        tiers.push_back({below, tier.visibleLevels - 1});
        ++at;
    }
    line = static_cast<int>(at);
    return last;
}

void CEditorView::OnFoldChanged(int line, int newLevel, int previousLevel) {
    const uptr_t l = static_cast<uptr_t>(line);
    if (IsHeader(newLevel) && !IsHeader(previousLevel)) {
        Send(SCI_SETFOLDEXPANDED, l, 1);
        int walk = line;
        Expand(walk, true, false, 0, previousLevel);
    } else if (!IsHeader(newLevel) && IsHeader(previousLevel)) {
        if (!Send(SCI_GETFOLDEXPANDED, l)) {
            Send(SCI_SETFOLDEXPANDED, l, 1);
            int walk = line;
            Expand(walk, true, false, 0, previousLevel);
        }
    }
    // A line whose level fell may have left a collapsed fold, header or not:
    // it is shown unless its new parent keeps it hidden. A shown line needs
    // nothing, nor the walk back to its parent.
    if (!(newLevel & SC_FOLDLEVELWHITEFLAG) && LevelNumber(previousLevel) > LevelNumber(newLevel) &&
        !Send(SCI_GETLINEVISIBLE, l)) {
        const sptr_t parent = Send(SCI_GETFOLDPARENT, l);
        const uptr_t p = static_cast<uptr_t>(parent);
        if (parent < 0 || (Send(SCI_GETFOLDEXPANDED, p) && Send(SCI_GETLINEVISIBLE, p))) Send(SCI_SHOWLINES, l, line);
    }
    SettleFoldChanges();
}

void CEditorView::OnFoldMarginClick(sptr_t position, int modifiers) {
    const bool shift = (modifiers & SCMOD_SHIFT) != 0;
    const bool control = (modifiers & SCMOD_CTRL) != 0;
    if (shift && control) {
        FoldAll();
        return;
    }
    int line = static_cast<int>(Send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(position)));
    const int level = static_cast<int>(Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line)));
    const uptr_t l = static_cast<uptr_t>(line);
    if (!IsHeader(level)) {
        return;
    } else if (shift || (control && !Send(SCI_GETFOLDEXPANDED, l))) {
        const CPaintingHeld painting(m_window);
        Send(SCI_SETFOLDEXPANDED, l, 1);
        Expand(line, true, true, 100, level);
    } else if (control) {
        // Collapses the header and every header below it and hides all its
        // lines: the walk with no visible levels, in one action.
        Send(SCI_FOLDCHILDREN, l, SC_FOLDACTION_CONTRACT);
    } else {
        Send(SCI_TOGGLEFOLD, l);
    }
    SettleFoldChanges();
}

void CEditorView::ToggleFoldAtCaret() {
    sptr_t line = CaretLine();
    if (!IsHeader(static_cast<int>(Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line)))))
        line = Send(SCI_GETFOLDPARENT, static_cast<uptr_t>(line));
    if (line >= 0) Send(SCI_TOGGLEFOLD, static_cast<uptr_t>(line));
    SettleFoldChanges();
}

// The component's fold-all collapses each top-level header and hides its
// lines, as the walk over every line did, except that it steps over the
// lines it hid: a blank line inside them that heads a top-level fold of its
// own (its lines are hidden already) is collapsed here.
void CEditorView::FoldAll() {
    StyleToTheEnd();
    Send(SCI_FOLDALL, SC_FOLDACTION_CONTRACT);
    const sptr_t lines = Send(SCI_GETLINECOUNT);
    for (sptr_t line = 0; line < lines; ++line) {
        const int level = static_cast<int>(Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line)));
        if (IsHeader(level) && (level & SC_FOLDLEVELWHITEFLAG) && LevelNumber(level) == kTopLevel)
            SetExpanded(*this, line, false);
    }
}

// Expands each top-level header and shows and expands everything below it.
// When nothing outside those folds is hidden or collapsed, that is every
// line shown and every header expanded: the component's own unfold-all, in
// one action. Otherwise the folds are opened one by one.
void CEditorView::UnfoldAll() {
    StyleToTheEnd();
    struct Fold {
        int header;
        int last;
    };
    std::vector<Fold> folds;
    bool restFolded = false;
    const sptr_t lines = Send(SCI_GETLINECOUNT);
    int line = 0;
    while (line < lines) {
        const auto l = static_cast<uptr_t>(line);
        const int level = static_cast<int>(Send(SCI_GETFOLDLEVEL, l));
        const bool topHeader = IsHeader(level) && LevelNumber(level) == kTopLevel;
        if (!Send(SCI_GETLINEVISIBLE, l) || (IsHeader(level) && !topHeader && !Send(SCI_GETFOLDEXPANDED, l)))
            restFolded = true;
        if (!topHeader) {
            ++line;
            continue;
        }
        const auto last = static_cast<int>(Send(SCI_GETLASTCHILD, l, kTopLevel));
        folds.push_back({line, last});
        line = last + 1;
    }
    if (!restFolded) {
        Send(SCI_FOLDALL, SC_FOLDACTION_EXPAND);
    } else {
        const CPaintingHeld painting(m_window);
        CVisibilityRuns runs(*this);
        int kept = 0;  // the lines before it are taken care of
        for (const Fold& fold : folds) {
            for (; kept <= fold.header; ++kept) runs.Keep(kept);
            Send(SCI_SETFOLDEXPANDED, static_cast<uptr_t>(fold.header), 1);
            runs.Set(fold.header + 1, fold.last, true);
            ExpandCollapsedHeaders(fold.header + 1, fold.last);
            kept = fold.last + 1;
        }
    }
    SettleFoldChanges();
}

void CEditorView::FoldLevel(int level, bool expand) {
    StyleToTheEnd();
    const CPaintingHeld painting(m_window);
    const sptr_t lines = Send(SCI_GETLINECOUNT);
    for (sptr_t line = 0; line < lines; ++line) {
        const int lineLevel = static_cast<int>(Send(SCI_GETFOLDLEVEL, static_cast<uptr_t>(line)));
        if (!IsHeader(lineLevel) || ((lineLevel - kTopLevel) & SC_FOLDLEVELNUMBERMASK) != level) continue;
        if ((Send(SCI_GETFOLDEXPANDED, static_cast<uptr_t>(line)) != 0) != expand)
            Send(SCI_TOGGLEFOLD, static_cast<uptr_t>(line));
    }
    SettleFoldChanges();
}
