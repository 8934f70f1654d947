#pragma once
// The piece writer: the edits of a Replace All, and of the undo and redo of
// its kept record, put into the view's text in a few large pieces.
#include <string>
#include <string_view>

#include "EditorView.h"

// Changes in increasing order, put in as few large pieces: a change close
// enough after the last one joins its piece with the text between them.
// Positions are in the text as it is when a change is given: a piece not yet
// put in leaves the text after it where it was.
class CPieceWriter {
public:
    explicit CPieceWriter(const CEditorView& view) : m_view(view) {}
    CPieceWriter(const CPieceWriter&) = delete;
    CPieceWriter& operator=(const CPieceWriter&) = delete;

    bool Pending() const { return m_start >= 0; }
    // The end of the text the pending piece stands for.
    sptr_t PieceEnd() const { return m_copied; }
    // [start, end) becomes text, start at or after PieceEnd. A change too far
    // on puts the pending piece in first; answers by how much that moved the
    // text after it (start and end are for the text before).
    sptr_t Replace(sptr_t start, sptr_t end, std::string_view text);
    // Puts the pending piece in; answers by how much the text after it moved.
    sptr_t Flush();
    // All the moves so far: a position of the text before the first change
    // that lies after the changes put in is this much further on.
    sptr_t Shift() const { return m_shift; }
    // The end of the last piece put in, or -1.
    sptr_t LastEnd() const { return m_lastEnd; }

private:
    const CEditorView& m_view;
    std::string m_piece;  // the new text of [m_start, m_copied)
    sptr_t m_start = -1;
    sptr_t m_copied = -1;
    sptr_t m_shift = 0;
    sptr_t m_lastEnd = -1;
};
