#include "DocumentFile.h"

#include "EncodingCodes.h"
#include "LoadingHold.h"
#include "OpenForRead.h"
#include "ReplacingFile.h"
#include "TextStreams.h"

class CComponentTextTarget : public ITextTarget {
public:
    CComponentTextTarget(CDocumentFile& file, size_t sizeHint) : m_file(file), m_sizeHint(sizeHint) {}
    void Begin(EncodingCode encoding, EolCode) override {
        m_file.m_encoding = encoding;
        m_file.SetCodePage(encoding != kEncodingAnsi);
        // Room for the whole text at once; growing block by block copies
        // the document over and over. And room to edit in after it, as much
        // as the component would add the first time it grows: with none, the
        // second character typed into a 20 MB file copied the text and its
        // styles to grow them (37 ms, where a keystroke takes 2).
        if (m_sizeHint > 0) m_file.m_component.Send(SCI_ALLOCATE, m_sizeHint + m_sizeHint / 6 + 1);
    }
    void Append(const char* text, size_t length) override {
        if (length == 0) return;
        m_file.m_component.AddText(text, length);
        m_appended = true;
    }
    bool Appended() const { return m_appended; }

private:
    CDocumentFile& m_file;
    size_t m_sizeHint;
    bool m_appended = false;
};

void CDocumentFile::SetEncoding(EncodingCode code) {
    m_encoding = code;
    SetCodePage(code != kEncodingAnsi);
}

void CDocumentFile::SetCodePage(bool unicode) {
    m_component.SetCodePage(ComponentCodePage(unicode ? kEncodingUtf8 : kEncodingAnsi, m_ansiCodePage));
}

Status CDocumentFile::OpenFile(const char* path, EncodingCode code) {
    if (Status loaded = LoadFile(path, code); !loaded) return loaded;
    m_component.Send(SCI_EMPTYUNDOBUFFER);
    return Status::Done();
}

Status CDocumentFile::LoadFile(const char* path, EncodingCode code) {
    const Expected<UniqueHandle> file = OpenForRead(path, nullptr, true);
    if (!file) return file.AsStatus();
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file->get(), &size) || size.QuadPart >= 0x40000000) size.QuadPart = 0;
    CFileByteSource source(file->get());
    return Load(source, code, static_cast<size_t>(size.QuadPart));
}

Status CDocumentFile::Load(IByteSource& source, EncodingCode code, size_t sizeHint) {
    const CEditingComponent& c = m_component;
    const EncodingCode oldEncoding = m_encoding;
    const int oldCodePage = c.CodePage();
    const bool hadText = c.Length() > 0;
    const bool wasModified = c.Send(SCI_GETMODIFY) != 0;
    // A read-only document refuses the new text.
    const bool readOnly = c.Send(SCI_GETREADONLY) != 0;
    if (readOnly) c.Send(SCI_SETREADONLY, 0);

    Status read;
    {
        // Collected (unless there is nothing to go back to), so that a
        // failed read can be taken back.
        const CLoadingHold hold(c);
        c.Send(SCI_BEGINUNDOACTION);
        c.Send(SCI_CLEARALL);
        CComponentTextTarget target(*this, sizeHint);
        ReadSummary summary;
        read = ReadText(source, code, target, &summary);
        c.Send(SCI_SETSEL, 0, 0);
        c.Send(SCI_ENDUNDOACTION);

        if (read) {
            c.Send(SCI_SETEOLMODE, static_cast<uptr_t>(summary.eolMode));
            m_droppedOddByte = summary.droppedOddByte;
        } else {
            // Undo only what this load did, not the edit before it.
            if (hold.Uncollected()) c.Send(SCI_CLEARALL);
            else if (hadText || target.Appended()) c.Send(SCI_UNDO);
            m_encoding = oldEncoding;
            c.SetCodePage(oldCodePage);
        }
    }
    if (read || !wasModified) c.Send(SCI_SETSAVEPOINT);
    if (readOnly) c.Send(SCI_SETREADONLY, 1);
    return read;
}

Status CDocumentFile::Reload(const char* path) {
    const CEditingComponent& c = m_component;
    const sptr_t caret = c.Send(SCI_GETCURRENTPOS);
    const sptr_t firstLine = c.Send(SCI_DOCLINEFROMVISIBLE, static_cast<uptr_t>(c.Send(SCI_GETFIRSTVISIBLELINE)));
    if (Status loaded = LoadFile(path, m_encoding); !loaded) return loaded;
    if (static_cast<sptr_t>(c.Length()) < caret) return Status::Done();

    c.Send(SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<uptr_t>(c.Send(SCI_LINEFROMPOSITION, caret)));
    c.Send(SCI_SETSEL, caret, caret);
    const sptr_t scroll = c.Send(SCI_VISIBLEFROMDOCLINE, firstLine) - c.Send(SCI_GETFIRSTVISIBLELINE);
    c.Send(SCI_LINESCROLL, 0, scroll);
    if (c.Window()) ::InvalidateRect(c.Window(), nullptr, TRUE);
    return Status::Done();
}

Status CDocumentFile::WriteRuns(std::initializer_list<TextRun> runs, EncodingCode code, const char* path,
                                const FileState* expected) {
    CReplacingFile out;
    if (expected) out.ExpectTarget(*expected);
    // The runs stay put until the file is written, so unless they go out
    // converted the file written in place takes them from where they lie
    // too, and the copy is not read back.
    const WrittenBytes bytes = WritesRunsAsTheyLie(code) ? WrittenBytes::kStayPut : WrittenBytes::kReused;
    Status written = out.Open(path, bytes);
    if (written) written = WriteText(runs, code, out);
    if (written) written = out.Commit();
    m_lastSave = out.Report();
    return written;
}

Status CDocumentFile::SaveFile(const char* path, const FileState* expected) {
    // The component's own text is written where it lies, without a copy.
    const HeldText held = m_component.Held();
    const Status written =
        WriteRuns({{held.before, held.beforeLength}, {held.after, held.afterLength}}, m_encoding, path, expected);
    if (written) m_component.Send(SCI_SETSAVEPOINT);
    return written;
}

bool CDocumentFile::OnEncodingCommand(int command) {
    const std::optional<EncodingCode> code = EncodingForCommand(command);
    if (!code) return false;
    if (*code != m_encoding) SetEncoding(*code);
    return true;
}

bool CDocumentFile::OnConvertEols(int command) {
    const std::optional<EolCode> mode = EolModeForCommand(command);
    if (!mode) return false;
    m_component.Send(SCI_SETEOLMODE, static_cast<uptr_t>(*mode));
    m_component.Send(SCI_CONVERTEOLS, static_cast<uptr_t>(m_component.Send(SCI_GETEOLMODE)));
    return true;
}

void CDocumentFile::ToggleUseTabs() { m_component.Send(SCI_SETUSETABS, m_component.Send(SCI_GETUSETABS) ? 0 : 1); }
