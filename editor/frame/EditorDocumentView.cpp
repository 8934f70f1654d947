// The editor view inside a document frame, with what only a text document
// has: the search hooks and typing aids it passes commands through, its
// language, the help keyword and the session's view state and bookmarks.
#include <memory>
#include <vector>

#include <scintilla/Scintilla.h>

#include "DisplayOptions.h"
#include "DocumentFrame.h"
#include "DocumentView.h"
#include "EditorView.h"
#include "FindReplaceCommands.h"
#include "SizeText.h"
#include "StatusBar.h"
#include "TypingAids.h"

namespace {

// The adapter the frame drives for a text document: each call goes to the CEditorView made in
// Create, and before that each method returns NoViewWindow, false, zero or "", or does nothing, so
// the frame may ask it before WM_CREATE without a null check.
class CEditorDocumentView : public IDocumentView {
public:
    CEditorDocumentView(IViewHost& host, IDocumentFrameOwner& owner) : m_host(host), m_owner(owner) {}

    HWND Create(HWND parent, const RECT& rect) override {
        // The view object is made before its window, so if the window fails m_view is still set
        // while the typing aids and search hooks are never made; Search then answers null but
        // Editor does not.
        m_view = std::make_unique<CEditorView>(m_host, m_owner.EditorPrefs());
        m_view->SetLanguageSource(&m_owner.LanguageSource());
        const HWND window = m_view->Create(parent, rect, kDocumentViewStyle);
        if (!window) return nullptr;
        m_typingAids = std::make_unique<CTypingAids>(m_owner.LanguageFolder());
        m_searchHooks = std::make_unique<CSearchHooks>(*m_view, m_owner.SearchPrefs());
        // The search hooks go first, then the typing aids' hooks in the order the aids give them,
        // and the view receives them in that order.
        std::vector<IViewHooks*> hooks{m_searchHooks.get()};
        for (IViewHooks* hook : m_typingAids->Hooks()) hooks.push_back(hook);
        m_view->SetHooks(std::move(hooks));
        // The component's class has no extended style of its own to create with.
        ::SetWindowLongPtrA(window, GWL_EXSTYLE, ::GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return window;
    }

    Status Load(const char* path, EncodingCode openType) override {
        if (!m_view) return NoViewWindow();
        return m_view->OpenFile(path, openType);
    }
    Status Save(const char* path, const FileState* expected) override {
        if (!m_view) return NoViewWindow();
        return m_view->File().SaveFile(path, expected);
    }

    Expected<SaveAsResult> SaveAs(const char* path, EncodingCode encoding, EolCode lineEnd,
                                  const std::function<bool()>& confirmLoss) override {
        if (!m_view) return NoViewWindow();
        return m_view->File().SaveFileAs(path, encoding, lineEnd, confirmLoss);
    }

    Status Reload(const char* path) override {
        if (!m_view) return NoViewWindow();
        return m_view->Reload(path);
    }
    // The copy's text, to be saved: the file keeps what the save left.
    CopyTaken TakeSaveCopy(const char* copy, const char*) override {
        return Reload(copy) ? CopyTaken::kUnsaved : CopyTaken::kFailed;
    }
    SaveReport LastSaveReport() const override { return m_view ? m_view->File().LastSaveReport() : SaveReport(); }
    bool DroppedOddByte() const override { return m_view && m_view->File().DroppedOddByte(); }
    // Scintilla's modified flag, which is cleared at its save point.
    bool IsModified() const override { return m_view && m_view->Send(SCI_GETMODIFY) != 0; }

    void SetReadOnly(bool readOnly) override {
        if (m_view) m_view->Send(SCI_SETREADONLY, readOnly ? 1 : 0);
    }

    void Describe(FrameDocumentState& state) const override {
        if (!m_view) return;
        const CEditorView& view = *m_view;
        // Each Scintilla query answers an integer, and every flag here is that integer tested
        // against zero.
        state.hasSelection = view.Send(SCI_GETSELECTIONEMPTY) == 0;
        state.canUndo = view.Send(SCI_CANUNDO) != 0;
        state.canRedo = view.Send(SCI_CANREDO) != 0;
        state.displayOptions = view.Options();
        state.useTabs = view.Send(SCI_GETUSETABS) != 0;
        state.encoding = view.GetEncoding();
        state.lineEnds = ToEolCode(static_cast<int>(view.Send(SCI_GETEOLMODE)), kEolCrLf);
        state.overtype = view.Send(SCI_GETOVERTYPE) != 0;
        state.watchesClipboard = view.WatchesClipboard();
        state.language = view.LanguageIndex();
    }

    void FillStatusBar(HWND statusBar) const override {
        if (m_view) ShowViewStatusTexts(statusBar, m_view->StatusTexts());
    }

    void Restyle() override {
        if (m_view) m_view->Restyle();
    }

    bool IsText() const override { return true; }

    void CheckOptionButtons() const override {
        if (!m_view) return;
        m_host.CheckToolbarButton(ID_VIEW_WRAP, m_view->HasOption(kViewWrap));
        m_host.CheckToolbarButton(ID_VIEW_LINE_ENDS, m_view->HasOption(kViewLineEnds));
    }

    void SetLanguage(int index) override {
        if (m_view) m_view->SetLanguage(index);
    }

    int LanguageIndex() const override { return m_view ? m_view->LanguageIndex() : 0; }

    void PathChanged(const char* path) override {
        if (m_view) m_view->ApplyLanguageForFile(path);
    }

    // A zeroed 256-byte buffer; no view or a false answer from GetSelectedOrWordText both give "",
    // the interface's value for none.
    std::string HelpKeyword() const override {
        char word[256] = {};
        if (!m_view || !m_view->GetSelectedOrWordText(word, sizeof(word))) return "";
        return word;
    }

    void DescribeSession(SessionEntry& entry) const override {
        if (!m_view) return;
        const ViewState view = m_view->GetViewState();
        entry.hasViewState = true;
        entry.firstVisibleLine = view.firstLine;
        entry.xOffset = view.xOffset;
        entry.startPos = view.selectionStart;
        entry.endPos = view.selectionEnd;
        entry.marks.clear();
        for (sptr_t line = m_view->Send(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker); line >= 0;
             line = m_view->Send(SCI_MARKERNEXT, (uptr_t)line + 1, 1 << kBookmarkMarker))
            entry.marks.push_back((int)line);
    }

    void RestoreSession(const SessionEntry& entry) override {
        if (!m_view || !entry.hasViewState) return;
        // An entry without hasViewState restores no marks either; SCI_MARKERADD takes the marker
        // number itself, not the 1 << kBookmarkMarker mask that SCI_MARKERNEXT needs, and the view
        // state is applied after the marks.
        for (int line : entry.marks) m_view->Send(SCI_MARKERADD, (uptr_t)line, kBookmarkMarker);
        m_view->SetViewState({entry.firstVisibleLine, entry.startPos, entry.endPos, entry.xOffset});
    }

    CEditorView* Editor() const override { return m_view.get(); }
    // Points into m_searchHooks, so it lives only as long as this adapter; null until Create has
    // made the hooks.
    CViewSearch* Search() const override { return m_searchHooks ? &m_searchHooks->Search() : nullptr; }

private:
    // Referenced, not owned: the frame and its owner must outlive this view.
    IViewHost& m_host;
    IDocumentFrameOwner& m_owner;
    // Declared before the view, so that the view never outlives its hooks.
    std::unique_ptr<CTypingAids> m_typingAids;  // asked after the search hooks
    std::unique_ptr<CSearchHooks> m_searchHooks;
    std::unique_ptr<CEditorView> m_view;
};

}  // namespace

// The view starts without a window; the frame calls Create at WM_CREATE before anything is loaded
// into it.
std::unique_ptr<IDocumentView> MakeEditorDocumentView(IViewHost& host, IDocumentFrameOwner& owner) {
    return std::make_unique<CEditorDocumentView>(host, owner);
}

void ShowViewStatusTexts(HWND statusBar, const ViewStatusTexts& texts) {
    // FormatByteSize writes the byte length as text into this 50-byte buffer; the other three
    // parts of the bar take the view's strings as they are.
    char size[50];
    FormatByteSize(size, sizeof(size), texts.length);
    ::SetStatusText(statusBar, kStatusPosition, texts.position.c_str());
    ::SetStatusText(statusBar, kStatusSize, size);
    ::SetStatusText(statusBar, kStatusEncoding, texts.encoding.c_str());
    ::SetStatusText(statusBar, kStatusMode, texts.mode.c_str());
}
