/*
 * Holds the text helpers the typing hooks share. IsIn only matches ASCII characters. LineToCaret
 * masks double-byte characters, so byte walks over the caret line never see a trail byte as
 * punctuation or a letter.
 */
#include "TypingText.h"

namespace typing_text {

bool IsIn(const std::string& set, int ch) {
    // Zero and anything at or above 0x80 never match. The char overload goes through unsigned
    // char, so a high byte is rejected rather than turned negative.
    return ch > 0 && ch < 0x80 && set.find(static_cast<char>(ch)) != std::string::npos;
}
bool IsIn(const std::string& set, char c) { return IsIn(set, static_cast<int>(static_cast<unsigned char>(c))); }

sptr_t Caret(const CEditorView& view) { return view.Send(SCI_GETCURRENTPOS); }
int LineOf(const CEditorView& view, sptr_t position) {
    return static_cast<int>(view.Send(SCI_LINEFROMPOSITION, static_cast<uptr_t>(position)));
}
sptr_t LineStart(const CEditorView& view, int line) { return view.Send(SCI_POSITIONFROMLINE, static_cast<uptr_t>(line)); }
char CharAt(const CEditorView& view, sptr_t position) {
    return static_cast<char>(view.Send(SCI_GETCHARAT, static_cast<uptr_t>(position)));
}

// A trail byte can look like a letter or a brace, so the whole character
// is masked.
std::string LineToCaret(const CEditorView& view) {
    const sptr_t caret = Caret(view);
    std::string line = view.GetTextRange(static_cast<int>(LineStart(view, LineOf(view, caret))), static_cast<int>(caret));
    const UINT codePage = static_cast<UINT>(view.Send(SCI_GETCODEPAGE));
    if (codePage == 0 || codePage == SC_CP_UTF8) return line;
    for (size_t i = 0; i < line.size(); ++i) {
        // A lead byte and its trail byte both become 0xFF, which IsIn never matches. A lead byte
        // in the last position is left as it is.
        if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(line[i])) && i + 1 < line.size()) {
            line[i] = line[i + 1] = '\xFF';
            ++i;
        }
    }
    return line;
}

bool TypedAtCaret(const CEditorView& view) {
    // A caret above 0 guarantees a character before it to inspect.
    return view.Send(SCI_GETSELECTIONSTART) == view.Send(SCI_GETSELECTIONEND) && Caret(view) > 0;
}

}  // namespace typing_text
