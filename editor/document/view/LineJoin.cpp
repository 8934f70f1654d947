/*
 * Joins lines in one pass: ordinary characters are copied, and each line end becomes either
 * nothing or one space, while the selection ends are kept on the same characters. Each line end is
 * treated as a deletion at out.size() followed, when needed, by a one-character insertion there,
 * with offsets counted as out followed by the rest of text.
 */
#include "LineJoin.h"

#include <utility>

namespace {

void MoveForDeletion(size_t& position, size_t at, size_t length) {
    // For a deletion of 2 at 5, position 10 becomes 8, and position 6, inside the deleted CR LF,
    // becomes 5; positions up to 5 stay.
    if (position > at) position = position > at + length ? position - length : at;
}

void MoveForInsertion(size_t& anchor, size_t& caret, size_t at, size_t length) {
    // An empty selection moves only when the insertion is strictly before it.
    if (anchor == caret) {
        if (anchor > at) anchor = caret = anchor + length;
        return;
    }
    size_t& start = caret < anchor ? caret : anchor;
    size_t& end = caret < anchor ? anchor : caret;
    // Start moves on an insertion at or before it and end only on one strictly before it, so a
    // space inserted at either end falls outside the selection.
    if (start >= at) start += length;
    if (end > at) end += length;
}

}  // namespace

JoinedText JoinedLines(std::string_view text, bool spaceBefore, size_t anchor, size_t caret) {
    JoinedText joined{std::string(), anchor, caret};
    std::string& out = joined.text;
    out.reserve(text.size());
    // Seeded from spaceBefore so that a line end at the very start adds no second space.
    bool previousSpace = spaceBefore;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            previousSpace = c == ' ';
            out += c;
            ++i;
            continue;
        }
        // CR LF is one line end of length 2; a lone CR or LF has length 1.
        const size_t length = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        i += length;
        // The selection's ends as offsets into the text as it stands now:
        // out, then what is left of text.
        const size_t at = out.size();
        MoveForDeletion(joined.anchor, at, length);
        MoveForDeletion(joined.caret, at, length);
        // previousSpace stays true across further line ends, so "a\n\nb" becomes "a b" with one
        // space.
        if (!previousSpace) {
            out += ' ';
            previousSpace = true;
            MoveForInsertion(joined.anchor, joined.caret, at, 1);
        }
    }
    return joined;
}
