/*
 * Runs Replace All with the component's undo collection off, filling a record of each replaced
 * match, then files that record in this thread's undo records and leaves one container action in
 * the component's history whose token names it.
 */
#include "ReplaceAllUndo.h"

#include "EditorView.h"
#include "RegexSearch.h"
#include "ReplaceAllBatches.h"

bool CanKeepReplaceAllRecord(const CEditorView& view) {
    return view.HearsNotifications() && view.Document() != 0 && view.Send(SCI_GETUNDOCOLLECTION) != 0 &&
           view.Send(SCI_GETREADONLY) == 0;
}

Expected<int> ReplaceAllRecorded(CEditorView& view, const CViewFinder& finder, const std::string& replacement,
                                 bool wholeWord, sptr_t rangeStart, sptr_t& rangeEnd, sptr_t* last) {
    // Read before any edit, so that leaving an unmodified document modified can be reported to the
    // undo records afterwards.
    const bool atSavePoint = view.Send(SCI_GETMODIFY) == 0;
    CReplaceAllRecord record(finder.Pattern(), replacement);
    Expected<int> replaced = 0;
    {
        const CUndoCollectionOff off(view);
        replaced = ReplaceAllInBatches(view, finder, replacement, wholeWord, rangeStart, rangeEnd, last, &record);
    }
    // A stopped search returns its failure with no record filed.
    if (!replaced) return replaced;
    const int count = *replaced;
    // No replacement: no record and no container action.
    if (count == 0) return 0;
    record.Trim();
    CUndoRecords& records = CUndoRecords::OfThread();
    const int token = records.Add(view.Document(), std::move(record));
    view.Send(SCI_ADDUNDOACTION, static_cast<uptr_t>(token), UNDO_NONE);
    if (atSavePoint && view.Send(SCI_GETMODIFY)) records.TellSavePointLeft(view.Document());
    return count;
}
