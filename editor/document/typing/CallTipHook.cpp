/*
 * Shows and updates call tips for the api word before an unmatched parameter start. OnCharAdded
 * tracks the open parameter starts in m_braceCount and picks one of three paths: restart the tip,
 * cancel it, or only move its highlight. StartCallTip finds the word on the caret line,
 * FillFunctionDefinition builds the tip text from the api list, and ContinueCallTip highlights the
 * parameter the caret is in. ContinueCallTip counts from m_callTipWordStart and reads
 * m_definition, and both are set by StartCallTip, so it is only meaningful after that call.
 */
#include "CallTipHook.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ApiSource.h"
#include "EditorView.h"
#include "TypingText.h"
#include "resource.h"

using namespace typing_text;

namespace {

// Space, or any of the control characters 9 to 13 (tab, line feed, vertical tab, form feed,
// carriage return).
bool IsBlank(char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

CommandTable<CCallTipHook, CEditorView&> CCallTipHook::Commands() {
    static const CommandRow<CCallTipHook, CEditorView&> kCommands[] = {
        {ID_EDIT_CALLTIP, &CCallTipHook::StartCallTip},
    };
    return kCommands;
}

bool CCallTipHook::OnCommand(CEditorView& view, WORD id) { return RunCommand(Commands(), *this, id, view); }

CommandState CCallTipHook::StateOfCommand(CEditorView& view, WORD id) {
    return CommandStateOf(Commands(), *this, id, view);
}

bool CCallTipHook::OnCharAdded(CEditorView& view, int ch) {
    if (!TypedAtCaret(view)) return false;
    const CallTipSettings& tip = view.Typing().callTip;
    if (view.Send(SCI_CALLTIPACTIVE)) {
        if (IsIn(tip.parametersEnd, ch)) {
            // Closing an inner call while outer ones stay open brings back the enclosing call's
            // tip. For example, in "f(g(x" the count is 2, so typing ')' leaves 1, and
            // StartCallTip then walks back past the matched "g(x)" to show f's tip again.
            if (--m_braceCount > 0)
                StartCallTip(view);
            else
                view.Send(SCI_CALLTIPCANCEL);
        } else if (IsIn(tip.parametersStart, ch)) {
            ++m_braceCount;
            StartCallTip(view);
        } else {
            ContinueCallTip(view);
        }
        return true;
    }
    // While a completion list is shown, only parameter characters are taken here; false leaves
    // every other character to the later hooks.
    if (view.Send(SCI_AUTOCACTIVE)) {
        if (IsIn(tip.parametersStart, ch)) {
            ++m_braceCount;
            StartCallTip(view);
            return true;
        }
        if (IsIn(tip.parametersEnd, ch)) {
            --m_braceCount;
            return true;
        }
        return false;  // the list's own
    }
    // With no tip or list shown, only a parameter start opens a tip, and it starts a fresh count
    // of 1.
    if (!IsIn(tip.parametersStart, ch)) return false;
    m_braceCount = 1;
    StartCallTip(view);
    return true;
}

void CCallTipHook::StartCallTip(CEditorView& view) {
    const CallTipSettings& tip = view.Typing().callTip;
    m_callTipWord.clear();
    m_definition.clear();
    const std::string line = LineToCaret(view);
    size_t pos = line.size();
    // Each pass finds the nearest unmatched parameter start, then skips the blanks before it. If
    // no word character precedes it, the search goes on further left. For example, "g ((a" skips
    // the inner '(' and yields the word "g".
    for (;;) {
        int nesting = 0;
        while (pos > 0 && !(IsIn(tip.parametersStart, line[pos - 1]) && nesting == 0)) {
            if (IsIn(tip.parametersStart, line[pos - 1]))
                --nesting;
            else if (IsIn(tip.parametersEnd, line[pos - 1]))
                ++nesting;
            --pos;
        }
        if (pos == 0) return;
        --pos;  // at the parameter start character
        while (pos > 0 && IsBlank(line[pos - 1])) --pos;
        if (pos == 0) return;
        if (IsIn(tip.wordCharacters, line[pos - 1])) break;
    }
    size_t wordStart = pos;
    while (wordStart > 0 && IsIn(tip.wordCharacters, line[wordStart - 1])) --wordStart;
    m_callTipWord = line.substr(wordStart, pos - wordStart);
    m_callTipWordStart = wordStart;
    // Document position of the word's end, since LineToCaret keeps the text's byte offsets.
    m_lastCallTipPosition = LineStart(view, view.CaretLine()) + static_cast<sptr_t>(pos);
    if (!FillFunctionDefinition(view, m_lastCallTipPosition)) return;
    // The tip is anchored at the word's start.
    view.Send(SCI_CALLTIPSHOW, static_cast<uptr_t>(m_lastCallTipPosition - static_cast<sptr_t>(m_callTipWord.size())),
              reinterpret_cast<sptr_t>(m_definition.c_str()));
    ContinueCallTip(view);
}

bool CCallTipHook::FillFunctionDefinition(CEditorView& view, sptr_t position) {
    const CallTipSettings& tip = view.Typing().callTip;
    if (position > 0) m_lastCallTipPosition = position;
    const CApiWordList& api = m_source.For(view);
    if (api.Empty()) return false;
    std::optional<std::string> words;
    // The first parameter-start character that gives the api list any entries is used. The blank
    // count plus one gives m_definitionCount.
    for (char separator : tip.parametersStart) {
        words = api.NearestWords(m_callTipWord, tip.ignoreCase, separator, true);
        if (words) break;
    }
    if (!words) return false;
    m_definitionCount = 1 + static_cast<int>(std::count(words->begin(), words->end(), ' '));
    const std::optional<std::string> definition = api.NearestWord(m_callTipWord, tip.ignoreCase, tip.wordCharacters);
    if (!definition) return false;
    m_definition = *definition;
    const bool several = m_definitionCount > 1;
    // With several candidates, the text is prefixed with byte 1, and a byte 2 goes after the first
    // line. For example, "f(a, b) more" with endDefinition ")" becomes "\001f(a, b)\n\002 more".
    if (several) m_definition = "\001" + m_definition;
    if (!tip.endDefinition.empty()) {
        // The search starts at index 2, so the ')' is found past the optional leading byte.
        const size_t at = m_definition.find(tip.endDefinition, 2);
        const size_t after = at == std::string::npos ? at : at + tip.endDefinition.size();
        if (at != std::string::npos && after < m_definition.size())
            m_definition = m_definition.substr(0, after) + (several ? "\n\002" : "\n") + m_definition.substr(after);
        else if (several)
            m_definition += "\n\002";
    } else if (several) {
        m_definition = m_definition.substr(0, 1) + "\002" + m_definition.substr(1);
    }
    return true;
}

// Counts separators at nesting depth 1 between the word and the caret to get the parameter index.
// For example, "f(a, g(b, c), " gives 2, because the comma inside g's parentheses is at depth 2.
void CCallTipHook::ContinueCallTip(CEditorView& view) {
    const CallTipSettings& tip = view.Typing().callTip;
    const std::string line = LineToCaret(view);
    int nesting = 0;
    int parameter = 0;
    for (size_t i = m_callTipWordStart; i < line.size(); ++i) {
        const char c = line[i];
        if (IsIn(tip.parametersStart, c))
            ++nesting;
        else if (IsIn(tip.parametersEnd, c) && nesting > 0)
            --nesting;
        else if (nesting == 1 && IsIn(tip.parametersSeparators, c))
            ++parameter;
    }
    const std::string& def = m_definition;
    size_t start = 0;
    while (start < def.size() && !IsIn(tip.parametersStart, def[start])) ++start;
    if (start < def.size()) ++start;
    // Walks the definition past that many separators. Reaching its parameter end first leaves
    // start on that character, so start equals end and the highlight is empty.
    while (parameter > 0 && start < def.size()) {
        if (IsIn(tip.parametersSeparators, def[start])) {
            --parameter;
        } else if (IsIn(tip.parametersEnd, def[start])) {
            parameter = 0;
            break;
        }
        ++start;
    }
    if (start < def.size() && IsIn(tip.parametersSeparators, def[start])) ++start;
    size_t end = start;
    while (end < def.size() && !IsIn(tip.parametersSeparators, def[end]) && !IsIn(tip.parametersEnd, def[end])) ++end;
    // The offsets are into m_definition, including any leading arrow byte, which is the text the
    // tip shows.
    view.Send(SCI_CALLTIPSETHLT, start, static_cast<sptr_t>(end));
}
