#pragma once
// The edit behind Replace All: the matches of a target search are replaced
// in a few large pieces instead of one by one, so that the undo history of
// the one undo action stays near the size of the text it changed, with the
// same result as replacing match by match. Also the substitution and the
// step over one character that the view's find and replace share.
#include <string>
#include <string_view>

#include "EditorView.h"
#include "Outcome.h"
#include "PieceWriter.h"

class CReplaceAllRecord;
class CViewFinder;

// The replacement of finder's current match: for a regular expression the
// substitution as the component builds it (\0 to \9 and the escapes).
std::string Substitute(const CEditorView& view, const CViewFinder& finder, const std::string& replacement);

// One character on from position; CR LF counts as one.
sptr_t StepOver(const CEditorView& view, sptr_t position);

// The matches of finder in [rangeStart, rangeEnd) are replaced; rangeEnd
// follows the edits. For a regular expression the replacement is a
// substitution (\0 to \9, \a \b \f \n \r \t \v \\). wholeWord: a match
// depends on the character before it, so a match right after another is
// looked for again once the other is replaced. Answers the count and sets
// *last to the end of the last replacement. The caller holds the undo action,
// or gives a record, which gets every match in the text as it was before.
// A failure when the finder's search stopped: the edits made so far stay,
// for the caller to take back.
Expected<int> ReplaceAllInBatches(const CEditorView& view, const CViewFinder& finder, const std::string& replacement,
                                  bool wholeWord, sptr_t rangeStart, sptr_t& rangeEnd, sptr_t* last,
                                  CReplaceAllRecord* record = nullptr);
