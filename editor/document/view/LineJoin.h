#pragma once
// Join lines (ID_EDIT_LINES_JOIN) as one pass over the text: the joined text
// is built whole and then put in place with one replace, so the work grows
// with the text rather than with the square of its lines, as deleting each
// line end in the document did. Text and selection come out as the
// component's own join leaves them.
#include <cstddef>
#include <string>
#include <string_view>

struct JoinedText {
    std::string text;
    // The selection's two ends, as offsets into text.
    size_t anchor = 0;
    size_t caret = 0;
};

// Each line end of text (CR LF, CR or LF) goes, and a space takes its place
// unless the character before it is a space by then (spaceBefore: the one
// before text). anchor and caret, offsets into text, move as the
// component moves a selection through each deletion and insertion: an
// insertion at the selection's start moves the start, one at its end does
// not, and one at an empty selection moves neither.
JoinedText JoinedLines(std::string_view text, bool spaceBefore, size_t anchor, size_t caret);
