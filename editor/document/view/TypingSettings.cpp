/*
 * Reads the typing aids' settings for a lexer from a PropertyMap and parses the style-word values.
 * Most look-ups try a key naming the lexer first, then the general key, then a default.
 */
#include "TypingSettings.h"

#include <cstdlib>

#include "PropertyMap.h"

StyleWords ParseStyleWords(const std::string& value) {
    StyleWords result;
    // atoi stops at the first non-digit: "5 if else" gives 5, and a value that does not start with
    // a number gives 0.
    result.style = std::atoi(value.c_str());
    const size_t blank = value.find(' ');
    // Only the first blank splits: "5 if else" gives "if else".
    if (blank != std::string::npos) result.words = value.substr(blank + 1);
    return result;
}

bool StyleWordListContains(const std::string& list, const std::string& word) {
    if (list.empty()) return false;
    const char first = list[0];
    // A list such as "{" matches every word holding '{'.
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return word.find(first) != std::string::npos;
    size_t start = 0;
    // Running up to size() lets the last word, which has no blank after it, be compared; start
    // then passes the end.
    while (start <= list.size()) {
        size_t end = list.find(' ', start);
        if (end == std::string::npos) end = list.size();
        // end > start skips the empty pieces that doubled blanks leave, so an empty word never
        // matches.
        if (list.compare(start, end - start, word) == 0 && end > start) return true;
        start = end + 1;
    }
    return false;
}

std::string LookupWithWildcard(const PropertyMap& props, const std::string& key, const std::string& lexer,
                               const std::string& defaultValue) {
    std::string named = key;
    const size_t star = named.find('*');
    if (star != std::string::npos) {
        // Only the first '*' is replaced: "calltip.*.ignorecase" with lexer "cpp" looks up
        // "calltip.cpp.ignorecase". An empty value counts as unset.
        named.replace(star, 1, lexer);
        const std::string value = props.GetExpanded(named);
        if (!value.empty()) return value;
    }
    // The key as given, with its '*' left in, or once when it has none.
    const std::string value = props.GetExpanded(key);
    return value.empty() ? defaultValue : value;
}

CallTipSettings ReadCallTipSettings(const PropertyMap& props, const std::string& lexer) {
    CallTipSettings tip;
    // Only the exact value "1" turns it on.
    tip.ignoreCase = LookupWithWildcard(props, "calltip.*.ignorecase", lexer, "") == "1";
    tip.wordCharacters = LookupWithWildcard(props, "calltip.*.word.characters", lexer, kDefaultWordCharacters);
    tip.parametersStart = LookupWithWildcard(props, "calltip.*.parameters.start", lexer, "(");
    tip.parametersEnd = LookupWithWildcard(props, "calltip.*.parameters.end", lexer, ")");
    tip.parametersSeparators = LookupWithWildcard(props, "calltip.*.parameters.separators", lexer, ",;");
    tip.endDefinition = LookupWithWildcard(props, "calltip.*.end.definition", lexer, "");
    return tip;
}

AutoCompleteSettings ReadAutoCompleteSettings(const PropertyMap& props, const std::string& lexer) {
    AutoCompleteSettings ac;
    // The lexer's key, then the "autocomplete.*" key; there is no default beyond empty.
    const auto named = [&](const char* suffix) {
        const std::string value = props.GetExpanded("autocomplete." + lexer + suffix);
        return value.empty() ? props.GetExpanded(std::string("autocomplete.*") + suffix) : value;
    };
    ac.startCharacters = named(".start.characters");
    ac.fillups = named(".fillups");
    // The general key turns it on only with "1"; any value for the lexer
    // decides instead.
    ac.ignoreCase = props.GetExpanded("autocomplete.*.ignorecase") == "1";
    const std::string forLexer = props.GetExpanded("autocomplete." + lexer + ".ignorecase");
    if (!forLexer.empty()) ac.ignoreCase = forLexer == "1";
    // Read only under its general name, with no lexer form.
    ac.chooseSingle = props.GetInt("autocomplete.choose.single", 0);
    return ac;
}
