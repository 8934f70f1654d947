#pragma once
// A document's symbols laid out as its tree shows them, before the tree is
// filled: by type (members under their scope), by name or by line. The tree
// view then takes the nodes in tree order, each one appended at the end:
// under Wine an item put in the middle of a shown tree, or a scope expanded
// among thousands of items, re-orders every item after it (a 20 MB C++ file's
// 2,668 scopes expanded one by one took 16 s).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "TagRecord.h"

enum class SymbolSort { ByType = 0, ByName = 1, ByLine = 2 };

// The line that a scope's group item carries: it has none of its own.
inline constexpr int kSymbolGroupLine = -1;

struct SymbolNode {
    std::string text;
    int image = 0;
    int line = 0;         // kSymbolGroupLine for a group
    int parent = -1;      // the index of its parent node; -1 at the top level
    bool hasChildren = false;
};

class CSymbolLayout : public TagSink {
public:
    explicit CSymbolLayout(SymbolSort sort) : m_sort(sort) {}

    void AddTag(int kind, const TagRecord& record) override;
    // The nodes in tree order: each after its parent and its elder siblings
    // with their children. Equal names or lines keep their arrival order.
    std::vector<SymbolNode> TakeNodes();

private:
    struct Top {
        SymbolNode node;
        std::vector<SymbolNode> children;
    };
    SymbolSort m_sort;
    std::vector<Top> m_top;                               // by type, in arrival order
    std::unordered_map<std::string, size_t> m_topByText;  // by type: the first top item of each text
    std::vector<SymbolNode> m_sorted;                     // by name or by line, sorted when taken
};
