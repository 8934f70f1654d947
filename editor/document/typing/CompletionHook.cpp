/*
 * Offers two kinds of completion lists. One holds api entries for the root before the caret; the
 * other holds longer words found in the document that start with the word before the caret.
 * OnCharAdded routes each character: while a list is shown, it refines or closes it; otherwise it
 * opens one on a start character or, with autoCompleteWords, on a word character.
 * m_wordListShowing is true only while the shown list is the automatic single-word one, and only
 * that list is re-queried as the user types. Every path through OnCharAdded that passes
 * TypedAtCaret returns true, so the character goes no further.
 */
#include "CompletionHook.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ApiSource.h"
#include "EditorView.h"
#include "TypingText.h"
#include "resource.h"

using namespace typing_text;

namespace {

// Of each run of equal neighbours in a blank-separated list, one stays.
std::string DropAdjacentDuplicates(const std::string& words) {
    std::string out;
    std::string previous;
    size_t start = 0;
    // Using <= lets the word after the last blank, or the whole input when it has none, be read.
    // For example, "a a b a" gives "a b a".
    while (start <= words.size()) {
        size_t end = words.find(' ', start);
        if (end == std::string::npos) end = words.size();
        const std::string word = words.substr(start, end - start);
        if (out.empty() || word != previous) {
            if (!out.empty()) out += ' ';
            out += word;
            previous = word;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

CommandTable<CCompletionHook, CEditorView&> CCompletionHook::Commands() {
    using C = CCompletionHook;
    static const CommandRow<CCompletionHook, CEditorView&> kCommands[] = {
        {ID_EDIT_AUTOCOMPLETE, &C::OnAutoComplete},
        {ID_EDIT_COMPLETE_WORD, &C::OnCompleteWord},
    };
    return kCommands;
}

bool CCompletionHook::OnCommand(CEditorView& view, WORD id) { return RunCommand(Commands(), *this, id, view); }

CommandState CCompletionHook::StateOfCommand(CEditorView& view, WORD id) {
    return CommandStateOf(Commands(), *this, id, view);
}

// A list shown on request is not the automatic one, so the word characters typed into it are left
// to the list itself.
void CCompletionHook::OnAutoComplete(CEditorView& view) {
    m_wordListShowing = false;
    StartAutoComplete(view);
}

void CCompletionHook::OnCompleteWord(CEditorView& view) {
    m_wordListShowing = false;
    StartAutoCompleteWord(view, false);
}

bool CCompletionHook::OnCharAdded(CEditorView& view, int ch) {
    if (!TypedAtCaret(view)) return false;
    const TypingSettings& typing = view.Typing();
    if (view.Send(SCI_AUTOCACTIVE)) {
        if (IsIn(typing.wordCharacters, ch)) {
            // Re-queries with onlyOneWord, so the automatic list follows the longer root and
            // closes once no longer word fits.
            if (m_wordListShowing) StartAutoCompleteWord(view, true);
        } else {
            view.Send(SCI_AUTOCCANCEL);
            // The list is cancelled before a start character may open a fresh api list for the new
            // root.
            if (IsIn(typing.autoComplete.startCharacters, ch)) StartAutoComplete(view);
        }
        return true;
    }
    m_wordListShowing = false;
    if (IsIn(typing.autoComplete.startCharacters, ch)) {
        StartAutoComplete(view);
    } else if (typing.autoCompleteWords && IsIn(typing.wordCharacters, ch)) {
        StartAutoCompleteWord(view, true);
        // Set only if StartAutoCompleteWord actually showed a list; it returns early when two or
        // more words fit.
        m_wordListShowing = view.Send(SCI_AUTOCACTIVE) != 0;
    }
    return true;
}

void CCompletionHook::StartAutoComplete(CEditorView& view) {
    const CApiWordList& api = m_source.For(view);
    const TypingSettings& typing = view.Typing();
    const std::string line = LineToCaret(view);
    // The root takes in start characters as well as word characters. For example, with '.' as a
    // start character, "obj." is looked up whole.
    const std::string rootChars = typing.callTip.wordCharacters + typing.autoComplete.startCharacters;
    size_t rootStart = line.size();
    while (rootStart > 0 && IsIn(rootChars, line[rootStart - 1])) --rootStart;
    if (api.Empty()) return;
    const std::string root = line.substr(rootStart);
    std::optional<std::string> words;
    for (char separator : typing.callTip.parametersStart) {
        words = api.NearestWords(root, typing.autoComplete.ignoreCase, separator, false);
        if (words) break;
    }
    if (!words) return;
    const std::string list = DropAdjacentDuplicates(*words);
    // The root length tells the list how many typed characters the chosen entry replaces.
    view.Send(SCI_AUTOCSHOW, root.size(), reinterpret_cast<sptr_t>(list.c_str()));
}

void CCompletionHook::StartAutoCompleteWord(CEditorView& view, bool onlyOneWord) {
    const TypingSettings& typing = view.Typing();
    const std::string line = LineToCaret(view);
    size_t rootStart = line.size();
    while (rootStart > 0 && IsIn(typing.wordCharacters, line[rootStart - 1])) --rootStart;
    const std::string root = line.substr(rootStart);
    // An empty root or one of digits only, such as "12", offers nothing; "x12" is searched.
    if (root.empty() || root.find_first_not_of("0123456789") == std::string::npos) return;

    const sptr_t caret = Caret(view);
    const sptr_t rootPosition = caret - static_cast<sptr_t>(root.size());
    const bool ignoreCase = typing.autoComplete.ignoreCase;
    const int flags = SCFIND_WORDSTART | (ignoreCase ? 0 : SCFIND_MATCHCASE);
    Sci_TextToFindFull find{};
    find.chrg.cpMin = 0;
    find.chrg.cpMax = view.Send(SCI_GETLENGTH);
    find.lpstrText = root.c_str();
    // In the order found, each spelling once; the set answers whether a
    // word was found before in constant time (a search through the list
    // took 5 s for 40,000 words).
    std::vector<std::string> words;
    std::unordered_set<std::string> seen;
    size_t longest = 0;
    for (;;) {
        const sptr_t found = view.Send(SCI_FINDTEXTFULL, static_cast<uptr_t>(flags), reinterpret_cast<sptr_t>(&find));
        if (found < 0) break;
        // The range moves past each match before any skip, so the same match is never found again.
        find.chrg.cpMin = found + static_cast<sptr_t>(root.size());
        // Skips the root being typed itself.
        if (found == rootPosition) continue;
        const sptr_t end = view.Send(SCI_WORDENDPOSITION, static_cast<uptr_t>(found), 1);
        // A word no longer than the root is the root itself, and offering it would complete
        // nothing.
        if (end - found <= static_cast<sptr_t>(root.size())) continue;
        const std::string word = view.GetTextRange(static_cast<int>(found), static_cast<int>(end));
        if (seen.count(word)) continue;
        // With only one word, a second one means the user must go on typing.
        if (onlyOneWord && !words.empty()) return;
        seen.insert(word);
        words.push_back(word);
        longest = std::max(longest, word.size());
    }
    if (words.empty() || (onlyOneWord && longest <= root.size())) {
        view.Send(SCI_AUTOCCANCEL);
        return;
    }
    // With ignoreCase, the words sort by their lowercase bytes, so "Apple" and "apple" compare
    // equal.
    std::sort(words.begin(), words.end(), [ignoreCase](const std::string& a, const std::string& b) {
        if (!ignoreCase) return a < b;
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    std::string sorted;
    for (const std::string& word : words) sorted += (sorted.empty() ? "" : " ") + word;
    view.Send(SCI_AUTOCSHOW, root.size(), reinterpret_cast<sptr_t>(sorted.c_str()));
}
