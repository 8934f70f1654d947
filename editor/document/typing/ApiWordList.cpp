/*
 * Holds the lines of api text as entries and keeps two index orders over them: one with case and
 * one folding ASCII letters. Each look-up picks an order and binary-searches it for the run of
 * entries that start with the root. It then scans only that run, either joining the entries' word
 * parts or returning the first entry whose word ends right after the root.
 */
#include "ApiWordList.h"

#include <algorithm>

namespace {

// Only ASCII A to Z are folded. Other bytes, including those of double-byte and UTF-8 characters,
// compare as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares at most the first n characters (all when n is npos).
int Compare(std::string_view a, std::string_view b, bool ignoreCase) {
    // Bytes compare as unsigned over the shorter length, then the shorter string sorts first. For
    // example, "ab" against "abc" gives -1, and "b" against "ab" gives 1.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(ignoreCase ? Lower(a[i]) : a[i]);
        const unsigned char y = static_cast<unsigned char>(ignoreCase ? Lower(b[i]) : b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWith(std::string_view line, std::string_view root, bool ignoreCase) {
    return line.size() >= root.size() && Compare(line.substr(0, root.size()), root, ignoreCase) == 0;
}

std::string_view WordPart(std::string_view line, char separator) {
    // Cuts the entry at its first separator or blank. For example, with '(' the entry "foo(int a)"
    // gives "foo".
    const size_t end = line.find_first_of(std::string{separator, ' '});
    return end == std::string_view::npos ? line : line.substr(0, end);
}

}  // namespace

void CApiWordList::Clear() {
    m_lines.clear();
    m_byCase.clear();
    m_byNoCase.clear();
}

void CApiWordList::Set(std::string_view text) {
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // A CRLF ending leaves an empty piece between CR and LF, and this check drops it, together
        // with real empty lines.
        if (end > start) m_lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    m_byCase.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) m_byCase[i] = i;
    // Both orders start from the identity order. A stable sort keeps entries that compare equal in
    // the order they were read, for example "Foo" and "foo" in the order without case.
    m_byNoCase = m_byCase;
    std::stable_sort(m_byCase.begin(), m_byCase.end(),
                     [this](size_t a, size_t b) { return Compare(m_lines[a], m_lines[b], false) < 0; });
    std::stable_sort(m_byNoCase.begin(), m_byNoCase.end(),
                     [this](size_t a, size_t b) { return Compare(m_lines[a], m_lines[b], true) < 0; });
}

std::pair<size_t, size_t> CApiWordList::PrefixRange(std::string_view root, bool ignoreCase) const {
    const std::vector<size_t>& order = Order(ignoreCase);
    // Entries with the prefix are those whose first root.size() characters
    // equal it; in the sorted order they form one run.
    auto head = [&](size_t index) {
        const std::string& line = m_lines[index];
        return std::string_view(line).substr(0, std::min(line.size(), root.size()));
    };
    // Each entry is cut to the root's length before comparing, so every entry that begins with
    // root compares equal to it. For example, with root "ab", "abc" is equal, "aaz" sorts before
    // and "ac" sorts after. The cut keeps the sorted order, so the equal entries form one run.
    const auto first = std::lower_bound(order.begin(), order.end(), root, [&](size_t index, std::string_view r) {
        return Compare(head(index), r, ignoreCase) < 0;
    });
    // The search starts at first, because the run's end cannot come before its start.
    const auto last = std::upper_bound(first, order.end(), root, [&](std::string_view r, size_t index) {
        return Compare(r, head(index), ignoreCase) < 0;
    });
    return {static_cast<size_t>(first - order.begin()), static_cast<size_t>(last - order.begin())};
}

std::optional<std::string> CApiWordList::NearestWords(std::string_view root, bool ignoreCase, char separator,
                                                      bool exactWord) const {
    const auto [first, last] = PrefixRange(root, ignoreCase);
    const std::vector<size_t>& order = Order(ignoreCase);
    std::string words;
    bool any = false;
    for (size_t i = first; i < last; ++i) {
        const std::string_view word = WordPart(m_lines[order[i]], separator);
        // With exactWord only entries whose word part is root itself count, for example "foo(x)"
        // for root "foo" but not "foobar".
        if (exactWord && Compare(word, root, ignoreCase) != 0) continue;
        // The word part is empty only when the entry starts with the separator or a blank. Such an
        // entry can match only an empty root.
        if (word.empty()) continue;
        if (any) words += ' ';
        words += word;
        any = true;
    }
    if (!any) return std::nullopt;
    // Words come in the order's sequence, and repeated word parts are not removed.
    return words;
}

std::optional<std::string> CApiWordList::NearestWord(std::string_view root, bool ignoreCase,
                                                     std::string_view wordCharacters) const {
    const auto [first, last] = PrefixRange(root, ignoreCase);
    const std::vector<size_t>& order = Order(ignoreCase);
    for (size_t i = first; i < last; ++i) {
        const std::string& line = m_lines[order[i]];
        // An entry counts only if the character right after the root is not a word character, or
        // if the entry is the root itself. With letters as word characters and root "foo",
        // "foobar" is passed over and "foo(x)" is returned.
        if (!StartsWith(line, root, ignoreCase)) continue;
        if (line.size() == root.size() || wordCharacters.find(line[root.size()]) == std::string_view::npos)
            return line;
    }
    return std::nullopt;
}
