#pragma once
// What the editor view does as the user types, as hooks of one job each:
// closing of XML and HTML tags, call tips, kept and computed indentation,
// autocompletion, and the highlighted brace at the caret with its match.
// Call tips and completion share the api list of the view's language.
#include <string>
#include <vector>

#include "ApiSource.h"
#include "BraceHook.h"
#include "CallTipHook.h"
#include "CompletionHook.h"
#include "IndentHook.h"
#include "TagClosingHook.h"

class CTypingAids {
public:
    // languageFolder is where the names of "api." are taken from (no
    // trailing '\').
    explicit CTypingAids(std::string languageFolder) : m_source(std::move(languageFolder)) {}
    CTypingAids(const CTypingAids&) = delete;
    CTypingAids& operator=(const CTypingAids&) = delete;

    // In the order the view is to ask them: a typed character goes to each
    // in turn until one takes it. A '>' closing a tag is no parameter start;
    // a shown call tip takes every character, a shown list those the call
    // tip leaves; indentation comes before a new list opens.
    std::vector<IViewHooks*> Hooks() { return {&m_tags, &m_callTips, &m_indent, &m_completion, &m_braces}; }
    const CApiWordList& ApiList() const { return m_source.List(); }

private:
    CApiSource m_source;
    CTagClosingHook m_tags;
    CCallTipHook m_callTips{m_source};
    CIndentHook m_indent;
    CCompletionHook m_completion{m_source};
    CBraceHook m_braces;
};
