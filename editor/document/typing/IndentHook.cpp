/*
 * Indents lines as the user types, by one of two modes that OnCharAdded chooses from the settings.
 * If indentMaintain is set, it wins. MaintainIndentation copies the previous line's indentation on
 * a new line. AutomaticIndentation classifies lines with GetIndentState from the runs of text in
 * the configured styles. IndentOfBlock walks back to the nearest classified line to derive a
 * block's indentation, and SetLineIndentation applies it while keeping the selection in place.
 * OnCharAdded always returns false, so completion still sees the character.
 */
#include "IndentHook.h"

#include <algorithm>

#include "EditorView.h"
#include "TypingText.h"

using namespace typing_text;

namespace {

// At most this many style runs per line are examined.
constexpr size_t kMaxLineParts = 20;

int Indentation(const CEditorView& view, int line) {
    return static_cast<int>(view.Send(SCI_GETLINEINDENTATION, static_cast<uptr_t>(line)));
}

// An empty range counts as blanks, so a block character typed first on its line qualifies.
bool OnlyBlanks(const CEditorView& view, sptr_t start, sptr_t end) {
    for (sptr_t p = start; p < end; ++p) {
        const char c = CharAt(view, p);
        if (c != ' ' && c != '\t') return false;
    }
    return true;
}

// A style-word value whose words are one character: that character.
int SingleCharacter(const std::string& words) {
    return words.size() == 1 ? static_cast<unsigned char>(words[0]) : -1;
}

}  // namespace

bool CIndentHook::OnCharAdded(CEditorView& view, int ch) {
    if (!TypedAtCaret(view) || view.Send(SCI_CALLTIPACTIVE) || view.Send(SCI_AUTOCACTIVE)) return false;
    const TypingSettings& typing = view.Typing();
    if (typing.indentMaintain)
        MaintainIndentation(view, ch);
    else if (typing.indentAutomatic)
        AutomaticIndentation(view, ch);
    return false;
}

// A negative indent is ignored. For example, an outdent at level 0 with indent size 4 asks for -4.
void CIndentHook::SetLineIndentation(CEditorView& view, int line, int indent) {
    if (indent < 0) return;
    sptr_t anchor = view.Send(SCI_GETANCHOR);
    sptr_t caret = Caret(view);
    const sptr_t before = view.Send(SCI_GETLINEINDENTPOSITION, static_cast<uptr_t>(line));
    view.Send(SCI_SETLINEINDENTATION, static_cast<uptr_t>(line), indent);
    const sptr_t after = view.Send(SCI_GETLINEINDENTPOSITION, static_cast<uptr_t>(line));
    const sptr_t change = after - before;
    // Anchor and caret at or after the old indentation end move with it. If the indentation
    // shrank, an end inside the removed blanks snaps to the new end. For example, going from 8 to
    // 4 moves a caret at column 6 to column 4.
    for (sptr_t* end : {&anchor, &caret}) {
        if (*end >= before)
            *end += change;
        else if (change < 0 && *end >= after)
            *end = after;
    }
    view.Send(SCI_SETSEL, static_cast<uptr_t>(anchor), caret);
}

void CIndentHook::MaintainIndentation(CEditorView& view, int ch) {
    const int eolMode = static_cast<int>(view.Send(SCI_GETEOLMODE));
    // A new line is recognised by its last character: '\r' in CR mode, and '\n' for LF and CRLF.
    if (ch != (eolMode == SC_EOL_CR ? '\r' : '\n')) return;
    const int line = view.CaretLine();
    int previous = line - 1;
    // With automatic indentation also on, empty lines are skipped to find the line to copy.
    if (view.Typing().indentAutomatic) {
        while (previous >= 0 &&
               view.Send(SCI_GETLINEENDPOSITION, static_cast<uptr_t>(previous)) == LineStart(view, previous))
            --previous;
    }
    const int indent = previous >= 0 ? Indentation(view, previous) : 0;
    if (indent > 0) SetLineIndentation(view, line, indent);
}

// Collects the maximal runs of characters styled `style` on the line, including its end-of-line
// characters, up to maxParts runs.
std::vector<std::string> CIndentHook::GetLinePartsInStyle(CEditorView& view, int line, int style, size_t maxParts) {
    std::vector<std::string> parts;
    const sptr_t start = LineStart(view, line);
    sptr_t end = LineStart(view, line + 1);
    // An end below the start is taken as no following line, so the text's length ends the range.
    if (end < start) end = view.Send(SCI_GETLENGTH);
    std::string current;
    for (sptr_t p = start; p < end && parts.size() < maxParts; ++p) {
        if (view.Send(SCI_GETSTYLEINDEXAT, static_cast<uptr_t>(p)) == style) {
            current += CharAt(view, p);
        } else if (!current.empty()) {
            parts.push_back(current);
            current.clear();
        }
    }
    if (!current.empty() && parts.size() < maxParts) parts.push_back(current);
    return parts;
}

// Later passes override earlier ones: a statement end clears a keyword start, and block words
// override both. For example, "} else {" with "}" and "{" in one style ends as BlockStart, because
// '{' is the last run.
CIndentHook::IndentState CIndentHook::GetIndentState(CEditorView& view, int line) {
    const TypingSettings& typing = view.Typing();
    IndentState state = IndentState::None;
    for (const std::string& word : GetLinePartsInStyle(view, line, typing.statementIndent.style, kMaxLineParts))
        if (StyleWordListContains(typing.statementIndent.words, word)) state = IndentState::KeywordStart;
    for (const std::string& word : GetLinePartsInStyle(view, line, typing.statementEnd.style, kMaxLineParts))
        if (StyleWordListContains(typing.statementEnd.words, word)) state = IndentState::None;
    // The block-start words are looked for among the words in the
    // block-end style.
    for (const std::string& word : GetLinePartsInStyle(view, line, typing.blockEnd.style, kMaxLineParts)) {
        if (StyleWordListContains(typing.blockEnd.words, word)) state = IndentState::BlockEnd;
        if (StyleWordListContains(typing.blockStart.words, word)) state = IndentState::BlockStart;
    }
    return state;
}

int CIndentHook::IndentOfBlock(CEditorView& view, int line) {
    if (line < 0) return 0;
    const TypingSettings& typing = view.Typing();
    const int indentSize = static_cast<int>(view.Send(SCI_GETINDENT));
    int indent = Indentation(view, line);
    // With no words configured, the line's own indentation is kept.
    if (typing.statementIndent.words.empty() && typing.blockStart.words.empty() && typing.blockEnd.words.empty())
        return indent;
    // Only statementLookback lines are searched. If none is classified, the line's own indentation
    // stands.
    const int lowest = std::max(line - typing.statementLookback, 0);
    for (int back = line; back >= lowest; --back) {
        const IndentState state = GetIndentState(view, back);
        if (state == IndentState::None) continue;
        indent = Indentation(view, back);
        if (state == IndentState::BlockStart && !typing.indentOpening) indent += indentSize;
        if (state == IndentState::BlockEnd && typing.indentClosing) indent = std::max(indent - indentSize, 0);
        // A keyword line without a block indents only the line right after it, as in a braceless
        // "if (x)" followed by one statement.
        if (state == IndentState::KeywordStart && back == line) indent += indentSize;
        break;
    }
    return indent;
}

void CIndentHook::AutomaticIndentation(CEditorView& view, int ch) {
    const TypingSettings& typing = view.Typing();
    const sptr_t selectionStart = view.Send(SCI_GETSELECTIONSTART);
    const int line = LineOf(view, Caret(view));
    const sptr_t lineStart = LineStart(view, line);
    const int indentSize = static_cast<int>(view.Send(SCI_GETINDENT));
    int blockIndent = IndentOfBlock(view, line - 1);
    if (SingleCharacter(typing.blockEnd.words) == ch) {
        // Typing the block-end character as the first non-blank on its line outdents it. For
        // example, under "{" at 4 with indent size 4, the block indent is 8, so '}' goes to 4. The
        // range stops before the typed character.
        if (!typing.indentClosing && OnlyBlanks(view, lineStart, selectionStart - 1))
            SetLineIndentation(view, line, blockIndent - indentSize);
    } else if (SingleCharacter(typing.blockStart.words) == ch) {
        // A block-start character typed alone under a keyword line goes back to the keyword's
        // indentation, which undoes the extra step the keyword added.
        if (!typing.indentOpening && GetIndentState(view, line - 1) == IndentState::KeywordStart &&
            OnlyBlanks(view, lineStart, selectionStart - 1))
            SetLineIndentation(view, line, blockIndent - indentSize);
    } else if ((ch == '\r' || ch == '\n') && selectionStart == lineStart) {
        // Block-end words such as "end" are only known once the line is finished. So on Enter, a
        // previous line that starts with one is outdented, and the block indent is recomputed from
        // it.
        if (!typing.indentClosing && SingleCharacter(typing.blockEnd.words) < 0) {
            const std::vector<std::string> first = GetLinePartsInStyle(view, line - 1, typing.blockEnd.style, 1);
            if (!first.empty() && StyleWordListContains(typing.blockEnd.words, first[0])) {
                SetLineIndentation(view, line - 1, IndentOfBlock(view, line - 2) - indentSize);
                blockIndent = IndentOfBlock(view, line - 1);
            }
        }
        SetLineIndentation(view, line, blockIndent);
    }
}
