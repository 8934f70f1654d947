/*
 * Handles braces for the view. On each UI update it highlights the brace beside the caret together
 * with its match. The match-brace and select-brace commands both go to one handler.
 * FindMatchingBracePosition finds the brace at the caret and its opposite. For a Python colon of
 * operator style, the opposite is the end of the colon's fold block. GoMatchingBrace turns the
 * pair into caret positions and either moves the caret or selects.
 */
#include "BraceHook.h"

#include <algorithm>
#include <cstring>

#include <SciLexer.h>

#include "EditorView.h"
#include "TypingText.h"
#include "resource.h"

using namespace typing_text;

namespace {

// For Python, only a colon with this style counts as a brace.
constexpr int kPythonOperatorStyle = 10;

// strchr would find the string's terminator for 0, so a NUL byte is excluded first.
bool IsBraceChar(char c) { return c != 0 && std::strchr("()[]{}", c) != nullptr; }

}  // namespace

CommandTable<CBraceHook, CEditorView&> CBraceHook::Commands() {
    // Both command ids run one handler, which tells them apart by id.
    static const CommandRow<CBraceHook, CEditorView&> kCommands[] = {
        {ID_SEARCH_MATCH_BRACE, ID_SEARCH_SELECT_BRACE, &CBraceHook::OnMatchBrace},
    };
    return kCommands;
}

bool CBraceHook::OnCommand(CEditorView& view, WORD id) { return RunCommand(Commands(), *this, id, view); }

CommandState CBraceHook::StateOfCommand(CEditorView& view, WORD id) {
    return CommandStateOf(Commands(), *this, id, view);
}

void CBraceHook::OnMatchBrace(CEditorView& view, WORD id) { GoMatchingBrace(view, id == ID_SEARCH_SELECT_BRACE); }

void CBraceHook::OnUpdateUI(CEditorView& view) { HighlightBraces(view); }

void CBraceHook::HighlightBraces(CEditorView& view) {
    const sptr_t caret = Caret(view);
    sptr_t brace = -1;
    // The byte before the caret counts only when it is a character of its
    // own: a double-byte character's trail byte can look like '}'.
    if (caret > 0 && view.Send(SCI_POSITIONBEFORE, static_cast<uptr_t>(caret)) == caret - 1 &&
        IsBraceChar(CharAt(view, caret - 1)))
        brace = caret - 1;
    else if (IsBraceChar(CharAt(view, caret)))
        brace = caret;
    // Positions -1 and -1 clear any brace highlight, and the indentation guide is turned off with
    // it.
    if (brace < 0) {
        view.Send(SCI_BRACEHIGHLIGHT, static_cast<uptr_t>(-1), -1);
        view.Send(SCI_SETHIGHLIGHTGUIDE, 0);
        return;
    }
    const sptr_t match = view.Send(SCI_BRACEMATCH, static_cast<uptr_t>(brace), 0);
    // A brace with no match is shown with the bad-brace style.
    if (match < 0) {
        view.Send(SCI_BRACEBADLIGHT, static_cast<uptr_t>(brace));
        view.Send(SCI_SETHIGHLIGHTGUIDE, 0);
        return;
    }
    view.Send(SCI_BRACEHIGHLIGHT, static_cast<uptr_t>(brace), match);
    // The indentation guide is drawn at the column of the earlier brace of the pair.
    view.Send(SCI_SETHIGHLIGHTGUIDE, static_cast<uptr_t>(view.Send(SCI_GETCOLUMN, static_cast<uptr_t>(std::min(brace, match)))));
}

// Returns true when the caret lies inside the pair. Both outputs are -1 when no brace is found,
// and opposite is also -1 when a brace has no match.
bool CBraceHook::FindMatchingBracePosition(CEditorView& view, sptr_t& brace, sptr_t& opposite) {
    brace = -1;
    opposite = -1;
    const sptr_t caret = Caret(view);
    const sptr_t length = view.Send(SCI_GETLENGTH);
    if (length <= 0) return false;
    const int bracesStyle = view.BracesStyle();
    const bool python = view.LexerId() == SCLEX_PYTHON;
    bool colon = false;
    // The whole style byte is compared: the component has no style mask any more.
    const auto take = [&](sptr_t at) {
        const char c = CharAt(view, at);
        const int style = static_cast<int>(view.Send(SCI_GETSTYLEINDEXAT, static_cast<uptr_t>(at)));
        // A braces style of 0 lets a brace of any style count. Otherwise only braces of the
        // lexer's braces style do.
        if (IsBraceChar(c) && (style == bracesStyle || bracesStyle == 0)) {
            brace = at;
        } else if (python && c == ':' && style == kPythonOperatorStyle) {
            brace = at;
            colon = true;
        }
    };
    // The character before the caret is taken first, and only when it is a single byte.
    // beforeCaret then records which side the brace was found on.
    if (caret > 0 && view.Send(SCI_POSITIONBEFORE, static_cast<uptr_t>(caret)) == caret - 1) take(caret - 1);
    const bool beforeCaret = brace >= 0;
    if (brace < 0 && caret < length && view.Send(SCI_POSITIONAFTER, static_cast<uptr_t>(caret)) == caret + 1) take(caret);
    if (brace < 0) return false;
    if (colon) {
        // A colon has no partner character. The opposite is the end of the last line in the fold
        // block headed by the colon's line.
        const sptr_t last = view.Send(SCI_GETLASTCHILD, static_cast<uptr_t>(LineOf(view, brace)), -1);
        opposite = view.Send(SCI_GETLINEENDPOSITION, static_cast<uptr_t>(last));
    } else {
        opposite = view.Send(SCI_BRACEMATCH, static_cast<uptr_t>(brace), 0);
    }
    // For example, in "(ab)" with the caret at 1, brace is 0 and opposite is 3, which means
    // inside. With the caret at 4, brace is 3 and opposite is 0, which means outside.
    return opposite > brace ? beforeCaret : !beforeCaret;
}

void CBraceHook::GoMatchingBrace(CEditorView& view, bool select) {
    sptr_t brace = -1;
    sptr_t opposite = -1;
    const bool inside = FindMatchingBracePosition(view, brace, opposite);
    if (opposite < 0) return;
    // Into caret positions: inside the pair the earlier moves past its
    // brace, outside the later one does.
    sptr_t& earlier = brace < opposite ? brace : opposite;
    sptr_t& later = brace < opposite ? opposite : brace;
    // In "(ab)" with the caret inside at 1, brace becomes 1, so selecting gives "ab" and moving
    // puts the caret at 3. From outside at 4, brace becomes 4, so selecting covers "(ab)" and
    // moving puts the caret at 0.
    if (inside)
        ++earlier;
    else
        ++later;
    view.EnsureLinesVisible(static_cast<int>(brace), static_cast<int>(opposite));
    // The anchor stays at the end of the selection nearer the original caret, and the caret moves
    // to the opposite end.
    if (select)
        view.Send(SCI_SETSEL, static_cast<uptr_t>(brace), opposite);
    else
        view.Send(SCI_SETSEL, static_cast<uptr_t>(opposite), opposite);
}
