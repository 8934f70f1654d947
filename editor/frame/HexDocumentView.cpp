// The hex view inside a document frame: a binary file's bytes, with no text
// options and no language.
#include "DocumentFrame.h"
#include "DocumentView.h"
#include "HexSave.h"
#include "HexView.h"

namespace {

class CHexDocumentView : public IDocumentView {
public:
    CHexDocumentView(IHexHost& host, const IDocumentFrameOwner& owner) : m_host(host), m_owner(owner) {}

    HWND Create(HWND parent, const RECT& rect) override {
        m_view = std::make_unique<CHexView>(m_host);
        COLORREF background = ::GetSysColor(COLOR_WINDOW);
        if (HFONT font = m_owner.HexViewFont(background)) m_view->SetStyle(font, background);
        return m_view->Create(parent, &rect, nullptr, kDocumentViewStyle, WS_EX_CLIENTEDGE);
    }

    Status Load(const char* path, EncodingCode) override {
        if (!m_view) return NoViewWindow();
        return m_view->OpenFile(path);
    }
    // The edits go into the file itself, checked by size (HexSave.h). A
    // failed hex save is told by the file's name alone, without the
    // system's text.
    Status Save(const char* path, const FileState*) override {
        if (!m_view) return NoViewWindow();
        const Status saved = m_view->Save(path);
        if (saved) return saved;
        return Failure{0, saved.Reason().what};
    }

    Expected<SaveAsResult> SaveAs(const char* path, EncodingCode, EolCode, const std::function<bool()>&) override {
        if (Status saved = Save(path, nullptr); !saved) return saved.Reason();
        return SaveAsResult::kSaved;
    }

    Status Reload(const char*) override {
        if (!m_view) return NoViewWindow();
        return m_view->Reload();
    }
    // The view shows the file itself and holds no text to keep unsaved: the
    // copy goes into the file by the save's own rule, and the view reads it.
    CopyTaken TakeSaveCopy(const char* copy, const char* path) override {
        if (!m_view || PutCopyInPlace(copy, path).Failed()) return CopyTaken::kFailed;
        // The file holds the copy now, whether or not the view reads it again.
        IgnoreFailure(m_view->Reload());
        return CopyTaken::kWritten;
    }
    bool IsModified() const override { return m_view && m_view->IsModified(); }
    // The hex view asks its host (IHexHost::IsReadOnly) before each edit.
    void SetReadOnly(bool) override {}

    void Describe(FrameDocumentState& state) const override {
        if (!m_view) return;
        state.kind = DocumentKind::Hex;
        state.canUndo = m_view->CanUndo();
        state.fileSize = m_view->FileSize();
    }

    void FillStatusBar(HWND) const override {
        if (m_view) m_view->UpdateStatusText();
    }

    void Restyle() override {
        if (m_view && m_view->IsWindow()) ::InvalidateRect(*m_view, nullptr, TRUE);
    }

    CHexView* Hex() const override { return m_view.get(); }

private:
    IHexHost& m_host;
    const IDocumentFrameOwner& m_owner;
    std::unique_ptr<CHexView> m_view;
};

}  // namespace

std::unique_ptr<IDocumentView> MakeHexDocumentView(IHexHost& host, const IDocumentFrameOwner& owner) {
    return std::make_unique<CHexDocumentView>(host, owner);
}
