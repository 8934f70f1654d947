#pragma once
// CSymbolPane: the dockable pane that shows the active document's symbols,
// one CSymbolTree per open document, refilled from ctags after each save.
// Selecting a symbol moves the active editor view to its line. Ctags runs
// on a worker thread; its tree is filled when it answers, in slices while
// the window has nothing else to do (a tree not shown after the shown one),
// and only the latest request of a document still open fills one.
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "CommandTable.h"
#include "CtagsRunner.h"
#include "DockPane.h"
#include "SymbolJobs.h"
#include "SymbolTree.h"
#include "UniqueHandle.h"
#include "resource.h"

class CDocumentFrame;

// What the pane asks of the main frame.
class ISymbolPaneHost {
public:
    virtual ~ISymbolPaneHost() = default;
    virtual CDocumentFrame* ActiveDocument() = 0;
    virtual void SetStatusMessage(const char* text) = 0;
    // While the start-up session is restored, new trees stay hidden.
    virtual bool IsRestoringSession() const = 0;
};

class CSymbolPane : public CDockPaneImpl<CSymbolPane> {
public:
    static constexpr const char* kClassName = "CSymbolPane";

    explicit CSymbolPane(ISymbolPaneHost& host, CtagsProgram program = {});
    ~CSymbolPane() override;

    void AddDocument(CDocumentFrame* document);
    // A document without a tree yet (an untitled one saved for the first time) gets one.
    void RefreshDocument(CDocumentFrame* document);
    void ShowDocument(CDocumentFrame* document);
    void RemoveDocument(CDocumentFrame* document);
    void RemoveAllDocuments();

    // The trees' colours, and the pane's background: every tree in them,
    // repainted; the trees made later too. Without a call, the system's.
    void Recolour(COLORREF text, COLORREF back);
    // The images of the symbols' kinds (not owned, outliving the pane): the
    // trees made from now on show them.
    void SetImages(HIMAGELIST images) { m_images = images; }
    // Which ctags the pane runs from now on.
    void SetCtagsProgram(CtagsProgram program) { m_program = std::move(program); }
    const CtagsProgram& Program() const { return m_program; }
    // The workers, which the go-to-symbol dialog shares: they outlive it.
    CSymbolJobs& Jobs() { return m_jobs; }
    CSymbolTree* TreeOf(CDocumentFrame* document) const;
    CSymbolTree* CurrentTree() const { return m_current; }
    // True while the document's tree waits for its symbols: ctags runs, or
    // its answer waits to be filled in.
    bool IsParsing(CDocumentFrame* document) const {
        return m_pending.count(document) != 0 || m_unfilled.count(document) != 0;
    }
    // True while some ctags run, one stopped included, may still hold its file open.
    bool RunsCtags() const { return m_jobs.RunningCount() != 0; }
    // The context menu's state as it would be shown; the caller destroys it.
    HMENU BuildContextMenu() const;

    TW_BEGIN_MSG_MAP(CSymbolPane)
        TW_MESSAGE_HANDLER(WM_CREATE, OnCreate)
        TW_MESSAGE_HANDLER(WM_SIZE, OnSize)
        TW_MESSAGE_HANDLER(WM_PAINT, OnPaint)
        TW_MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
        TW_MESSAGE_HANDLER(kParsedMessage, OnParsed)
        TW_MESSAGE_HANDLER(WM_TIMER, OnTimer)
        TW_NOTIFY_CODE_HANDLER(NM_RCLICK, OnRightClick)
        TW_NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
        TW_NOTIFY_CODE_HANDLER(TVN_SELCHANGEDW, OnSelChanged)
        TW_COMMAND_TABLE(Commands())
        TW_MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        TW_CHAIN_MSG_MAP(CDockPaneImpl<CSymbolPane>)
    TW_END_MSG_MAP()

private:
    // A worker's run has ended; wParam: its request's id.
    static constexpr UINT kParsedMessage = WM_APP + 1;
    // Fills a slice of a tree at each tick, the shown tree's first. A
    // timer's message comes only when the window has nothing else to do,
    // painting included: a start on hundreds of files had the answers for
    // the hidden documents' trees fill them (some 5 ms each) before the
    // document shown was painted, and the 19,469 symbols of a 20 MB C++
    // file held the window for 280 ms when filled at once.
    static constexpr UINT_PTR kFillTimer = 0x5F11;
    // A document's run on its way, and how its tree takes the answer.
    struct Pending {
        unsigned id = 0;
        bool refill = false;  // false: the first fill, which expands everything
    };
    // An answer kept until it is all in its tree: laid out at its first
    // slice, then appended a slice at a time.
    struct Unfilled {
        RecordingTagSink tags;
        bool refill = false;
        bool drawingHeld = false;  // its tree was shown: it draws again at the end
        bool laidOut = false;
        std::vector<SymbolNode> nodes;
        size_t filled = 0;  // nodes already in the tree
    };

    LRESULT OnCreate(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnGetMinMaxInfo(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnRightClick(int, NMHDR*, bool&);
    LRESULT OnSelChanged(int, NMHDR*, bool&);
    // The context menu's commands, which need a tree with symbols in it.
    static CommandTable<CSymbolPane> Commands();
    bool HasSymbols() const;
    void OnGoToSymbol(WORD id);
    void OnExpandCollapse(WORD id);
    void OnSort(WORD id);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnParsed(UINT, WPARAM, LPARAM, bool&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, bool&);
    // The next slice of the document's kept answer, if any, into its tree;
    // the timer takes the rest.
    void FillUnfilled(CDocumentFrame* document);
    // True when the answer is all in the tree (or there was none).
    bool FillSlice(CDocumentFrame* document);
    void LetDraw(CSymbolTree& tree, const Unfilled& answer) const;

    // Starts ctags over the document's file, in place of a run still on its way.
    void Request(CDocumentFrame* document, bool refill);
    // The document's run on its way, if any, is stopped and its answer dropped.
    void Forget(CDocumentFrame* document);
    CDocumentFrame* DocumentOf(const CSymbolTree* tree) const;
    void FitCurrent();

    ISymbolPaneHost& m_host;
    CtagsProgram m_program;
    std::optional<SymbolColours> m_colours;
    HIMAGELIST m_images = nullptr;
    std::map<CDocumentFrame*, std::unique_ptr<CSymbolTree>> m_trees;
    CSymbolTree* m_current = nullptr;
    bool m_busy = false;
    UniqueIcon m_icon;
    std::map<CDocumentFrame*, Pending> m_pending;
    std::map<CDocumentFrame*, Unfilled> m_unfilled;
    // Its workers are joined when the pane goes.
    CSymbolJobs m_jobs{kParsedMessage};
};
