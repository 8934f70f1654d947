#pragma once
// Undo records that the view keeps beside the component's history: a
// container action in that history whose token names a compact record here,
// undone and redone by the view itself. Replace All keeps its edits this
// way (ReplaceAllUndo.h), since the component's history would keep every
// replaced text twice. The component tells of that action's undo and redo
// while it is still inside its own change, where it refuses edits, so the
// view notes the step then (NoteStep) and the text is reverted or redone the
// moment the outermost call into the component returns (Leave): before the
// next message, so a second undo never meets unreverted text. Records are
// per document; views that share one act once, on the view the undo came
// through.
#include <map>
#include <vector>

#include <scintilla/Scintilla.h>

#include "ReplaceAllRecord.h"

class CEditorView;

// Edits that the component's history must not see, restored on every path.
class CUndoCollectionOff {
public:
    explicit CUndoCollectionOff(const CEditorView& view);
    ~CUndoCollectionOff();
    CUndoCollectionOff(const CUndoCollectionOff&) = delete;
    CUndoCollectionOff& operator=(const CUndoCollectionOff&) = delete;

private:
    const CEditorView& m_view;
};

class CUndoRecords {
public:
    // The records of the views of this thread.
    static CUndoRecords& OfThread();

    void AddView(CEditorView& view);
    // The last view of a document takes its records with it.
    void RemoveView(CEditorView& view);
    // After view was given another document: old may have lost its last view.
    void DocumentChanged(sptr_t old);

    // A call into the component begins and ends; the end of the outermost
    // carries out the steps noted during it, on view when it is given.
    void Enter() { ++m_depth; }
    void Leave(CEditorView* view);

    // The component undid (or redid) the container action of token.
    void NoteStep(sptr_t document, int token, bool undo);
    // The document's undo history was emptied.
    void Forget(sptr_t document);

    // Keeps record for document; answers the token for its container action.
    int Add(sptr_t document, CReplaceAllRecord record);
    size_t RecordCount(sptr_t document) const;
    // Sends SCN_SAVEPOINTLEFT, as the component does, for every view of
    // document: the edits went in with collection off, which the component
    // does not tell of.
    void TellSavePointLeft(sptr_t document) const;

private:
    struct Entry {
        int token;
        CReplaceAllRecord record;
        bool undone;
    };
    struct Step {
        int token;
        bool undo;
    };
    struct Records {
        std::vector<Entry> entries;
        std::vector<Step> pending;
    };

    CEditorView* ViewOf(sptr_t document, CEditorView* preferred) const;
    void CarryOut(CEditorView* preferred);
    // Frees the records whose actions the component no longer holds: done
    // ones once it can undo nothing, undone ones once it can redo nothing
    // (a new edit dropped them).
    void Prune(CEditorView& view);

    std::map<sptr_t, Records> m_documents;
    std::vector<CEditorView*> m_views;
    int m_depth = 0;
    int m_serial = 0;
};
