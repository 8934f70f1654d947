/*
 * Closes an XML or HTML tag when its '>' is typed. It reads up to kXmlLookBack bytes before the
 * caret and finds the nearest '<' with no '>' between. It then takes the tag name from there and
 * inserts "</name>" after the caret, all in one undo action.
 */
#include "TagClosingHook.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SciLexer.h>

#include "EditorView.h"
#include "TypingText.h"

using namespace typing_text;

namespace {

constexpr int kXmlLookBack = 511;

bool IsTagNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr(":_-.", c) != nullptr;
}

}  // namespace

bool CTagClosingHook::OnCharAdded(CEditorView& view, int ch) {
    if (ch != '>' || !TypedAtCaret(view) || !view.Typing().closeXmlTags) return false;
    const int lexer = view.LexerId();
    if (lexer != SCLEX_HTML && lexer != SCLEX_XML) return false;
    if (view.Send(SCI_CALLTIPACTIVE) || view.Send(SCI_AUTOCACTIVE)) return false;
    CloseXmlTag(view);
    return true;
}

void CTagClosingHook::CloseXmlTag(CEditorView& view) {
    const sptr_t caret = Caret(view);
    const sptr_t from = std::max<sptr_t>(0, caret - kXmlLookBack);
    const std::string text = view.GetTextRange(static_cast<int>(from), static_cast<int>(caret));
    // The shortest tag is "<a>". A '/' just before the '>' marks a self-closing tag such as
    // "<br/>", which gets no closing tag.
    if (text.size() < 3 || text[text.size() - 2] == '/') return;
    size_t open = text.size() - 1;
    while (open > 0 && text[open - 1] != '<' && text[open - 1] != '>') --open;
    if (open == 0 || text[open - 1] != '<') return;
    size_t nameEnd = open;
    while (nameEnd < text.size() - 1 && IsTagNameChar(text[nameEnd])) ++nameEnd;
    // No name follows the '<' for "</div>" or "<!--", so nothing is inserted.
    if (nameEnd == open) return;
    const std::string closing = "</" + text.substr(open, nameEnd - open) + ">";
    view.Send(SCI_BEGINUNDOACTION);
    view.Send(SCI_REPLACESEL, 0, reinterpret_cast<sptr_t>(closing.c_str()));
    // The caret goes back to before the inserted closing tag.
    view.Send(SCI_SETSEL, static_cast<uptr_t>(caret), caret);
    view.Send(SCI_ENDUNDOACTION);
}
