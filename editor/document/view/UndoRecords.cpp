/*
 * Keeps, for each thread, the live views and, per document, the Replace All records with the
 * tokens of their container actions. When the component undoes or redoes such an action, NoteStep
 * queues the step on the document. The outermost Leave of an Enter/Leave pair runs CarryOut, which
 * applies each queued step through a view of that document, then Prune drops the entries the
 * component's history no longer holds. Apply rewrites the text with undo collection off and change
 * notifications held, so these edits stay out of that history.
 */
#include "UndoRecords.h"

#include <algorithm>

#include "EditorView.h"
#include "PieceWriter.h"
#include "QuietChanges.h"

namespace {

// Marks the tokens of our container actions; the notification carries an int.
constexpr int kTokenTag = 0x40000000;

// Takes the text back to before the Replace All (undo) or to after it, in
// the same merged pieces, leaving the caret where undoing or redoing the
// replacements one by one would.
void Apply(CEditorView& view, const CReplaceAllRecord& record, bool undo) {
    // Both guards are undone by their destructors on return, off before quiet.
    const CQuietChanges quiet(view);
    const CUndoCollectionOff off(view);
    const int64_t growth = undo ? -record.Growth() : record.Growth();
    // Room for the larger text is reserved only when it grows.
    if (growth > 0) view.Send(SCI_ALLOCATE, static_cast<uptr_t>(view.Send(SCI_GETLENGTH) + growth));
    const std::string& replacement = record.Replacement();
    const auto replacementLength = static_cast<sptr_t>(replacement.size());
    CPieceWriter writer(view);
    // In the replaced text each earlier match takes replacementLength bytes, not its length. With
    // matches at 10 and 20 of length 5 and a replacement of 3, the second lies at 18, and ahead is
    // -2. Shift takes back what flushed pieces already restored.
    sptr_t ahead = 0;  // undo: how much further on a match is in the replaced text
    record.ForEach([&](const CReplaceAllRecord::Match& match) {
        const sptr_t start = static_cast<sptr_t>(match.start) + writer.Shift();
        if (undo) {
            writer.Replace(start + ahead, start + ahead + replacementLength, match.original);
            ahead += replacementLength - static_cast<sptr_t>(match.length);
        } else {
            // Redo needs no ahead: a pending piece leaves the text after it where it was, and
            // Shift covers the flushed ones.
            writer.Replace(start, start + static_cast<sptr_t>(match.length), replacement);
        }
    });
    // The last piece stays pending until here.
    writer.Flush();
    view.Send(SCI_SETEMPTYSELECTION, static_cast<uptr_t>(undo ? record.UndoCaret() : record.RedoCaret()));
    view.Send(SCI_SCROLLCARET);
}

}  // namespace

CUndoCollectionOff::CUndoCollectionOff(const CEditorView& view) : m_view(view) {
    m_view.Send(SCI_SETUNDOCOLLECTION, 0);
}

CUndoCollectionOff::~CUndoCollectionOff() { m_view.Send(SCI_SETUNDOCOLLECTION, 1); }

CUndoRecords& CUndoRecords::OfThread() {
    // One instance per thread, made on first use.
    thread_local CUndoRecords records;
    return records;
}

void CUndoRecords::AddView(CEditorView& view) {
    // A view already listed is not added twice.
    if (std::find(m_views.begin(), m_views.end(), &view) == m_views.end()) m_views.push_back(&view);
}

void CUndoRecords::RemoveView(CEditorView& view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
    // If no other listed view shows that document, its records go with this one.
    DocumentChanged(view.Document());
}

void CUndoRecords::DocumentChanged(sptr_t old) {
    if (!ViewOf(old, nullptr)) m_documents.erase(old);
}

CEditorView* CUndoRecords::ViewOf(sptr_t document, CEditorView* preferred) const {
    // The given view wins for a shared document, so the step is applied through the view the undo
    // came through.
    if (preferred && preferred->Document() == document) return preferred;
    for (CEditorView* view : m_views)
        if (view->Document() == document) return view;
    return nullptr;
}

void CUndoRecords::Leave(CEditorView* view) {
    // Inner Leaves only count down.
    if (--m_depth > 0) return;
    // Held above zero while the steps are carried out: their own calls into
    // the component must not start them again.
    ++m_depth;
    CarryOut(view);
    // Prune runs only when a view is given and it holds a nonzero document.
    if (view && view->Document()) Prune(*view);
    --m_depth;
}

void CUndoRecords::NoteStep(sptr_t document, int token, bool undo) {
    // Tokens without the tag bit belong to other container actions, and documents without records
    // are ignored.
    if (!(token & kTokenTag)) return;
    const auto found = m_documents.find(document);
    if (found == m_documents.end()) return;
    std::vector<Step>& pending = found->second.pending;
    // Every view of a shared document hears the same step.
    if (!pending.empty() && pending.back().token == token && pending.back().undo == undo) return;
    pending.push_back({token, undo});
}

void CUndoRecords::CarryOut(CEditorView* preferred) {
    for (auto& [document, records] : m_documents) {
        if (records.pending.empty()) continue;
        CEditorView* view = ViewOf(document, preferred);
        std::vector<Step> steps;
        // Pending is emptied first, so steps for a document with no view left are dropped.
        steps.swap(records.pending);
        if (!view) continue;
        for (const Step& step : steps) {
            const auto entry = std::find_if(records.entries.begin(), records.entries.end(),
                                            [&](const Entry& e) { return e.token == step.token; });
            // Skips tokens already pruned and steps that would leave an entry as it is.
            if (entry == records.entries.end() || entry->undone == step.undo) continue;
            Apply(*view, entry->record, step.undo);
            entry->undone = step.undo;
        }
    }
}

void CUndoRecords::Prune(CEditorView& view) {
    const auto found = m_documents.find(view.Document());
    if (found == m_documents.end() || found->second.entries.empty()) return;
    const bool canUndo = view.Send(SCI_CANUNDO) != 0;
    const bool canRedo = view.Send(SCI_CANREDO) != 0;
    // When both undo and redo are possible, nothing is dropped; otherwise done entries go when
    // nothing can be undone, and undone ones when nothing can be redone.
    if (canUndo && canRedo) return;
    std::vector<Entry>& entries = found->second.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.undone ? !canRedo : !canUndo; }),
                  entries.end());
}

void CUndoRecords::Forget(sptr_t document) { m_documents.erase(document); }

int CUndoRecords::Add(sptr_t document, CReplaceAllRecord record) {
    // The tag bit is cleared from the serial so that the tag marks the token alone; the first
    // token is kTokenTag | 1.
    m_serial = (m_serial + 1) & ~kTokenTag;
    const int token = kTokenTag | m_serial;
    // The document's Records are made on its first Add; a new entry starts as done.
    m_documents[document].entries.push_back({token, std::move(record), false});
    return token;
}

size_t CUndoRecords::RecordCount(sptr_t document) const {
    const auto found = m_documents.find(document);
    // A document with no records answers 0.
    return found == m_documents.end() ? 0 : found->second.entries.size();
}

void CUndoRecords::TellSavePointLeft(sptr_t document) const {
    for (CEditorView* view : m_views) {
        // Views of other documents and views without a window are skipped.
        if (view->Document() != document || !view->Window()) continue;
        SCNotification notification{};
        notification.nmhdr.hwndFrom = view->Window();
        // Filled in as the component itself fills it, and sent to the parent window at once.
        notification.nmhdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(view->Window()));
        notification.nmhdr.code = SCN_SAVEPOINTLEFT;
        ::SendMessageW(::GetParent(view->Window()), WM_NOTIFY, notification.nmhdr.idFrom,
                       reinterpret_cast<LPARAM>(&notification));
    }
}
