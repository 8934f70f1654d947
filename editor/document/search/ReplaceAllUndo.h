#pragma once
// Replace All's undo kept by the editor instead of the component's history,
// which would keep every replaced text twice: a plain Replace All edits with
// the component's undo collection off and leaves one container action in
// that history, whose token names a compact record in the view's undo
// records (UndoRecords.h).
#include <string>

#include "Outcome.h"
#include "UndoRecords.h"

class CViewFinder;

// Whether a Replace All on view can keep its undo record here: the view hears
// its own notifications, and the component collects undo and takes edits.
bool CanKeepReplaceAllRecord(const CEditorView& view);

// ReplaceAllInBatches of a plain search (finder's) with the record kept
// here; not for inside an open undo action (turning collection off closes
// it). The caller holds the notifications back (CQuietChanges).
Expected<int> ReplaceAllRecorded(CEditorView& view, const CViewFinder& finder, const std::string& replacement,
                                 bool wholeWord, sptr_t rangeStart, sptr_t& rangeEnd, sptr_t* last);
