#include "ReplaceAllUndo.h"

#include "EditorView.h"
#include "RegexSearch.h"
#include "ReplaceAllBatches.h"

bool CanKeepReplaceAllRecord(const CEditorView& view) {
    return view.HearsNotifications() && view.Document() != 0 && view.Send(SCI_GETUNDOCOLLECTION) != 0 &&
           view.Send(SCI_GETREADONLY) == 0;
}

int ReplaceAllRecorded(CEditorView& view, const std::string& pattern, const std::string& replacement,
                       bool wholeWord, sptr_t rangeStart, sptr_t& rangeEnd, sptr_t* last) {
    const bool atSavePoint = view.Send(SCI_GETMODIFY) == 0;
    CReplaceAllRecord record(pattern, replacement);
    int count = 0;
    {
        const CUndoCollectionOff off(view);
        count = ReplaceAllInBatches(view, CViewFinder(view, pattern, nullptr), replacement, wholeWord, rangeStart, rangeEnd, last,
                                    &record);
    }
    if (count == 0) return 0;
    record.Trim();
    CUndoRecords& records = CUndoRecords::OfThread();
    const int token = records.Add(view.Document(), std::move(record));
    view.Send(SCI_ADDUNDOACTION, static_cast<uptr_t>(token), UNDO_NONE);
    if (atSavePoint && view.Send(SCI_GETMODIFY)) records.TellSavePointLeft(view.Document());
    return count;
}
