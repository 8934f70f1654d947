#pragma once
// CSymbolTree: one document's symbols in a tree view, laid out in the sort
// mode's order (CSymbolLayout). Each item's data is its line; a group item
// made for a scope has -1.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "ControlWrappers.h"
#include "SymbolLayout.h"

// A tree's text and background colours.
struct SymbolColours {
    COLORREF text;
    COLORREF back;
};

class CSymbolTree {
public:
    static constexpr int kTreeId = 105;
    static constexpr LPARAM kGroupData = kSymbolGroupLine;

    CSymbolTree() = default;
    ~CSymbolTree();
    CSymbolTree(const CSymbolTree&) = delete;
    CSymbolTree& operator=(const CSymbolTree&) = delete;

    // The tree view as a child of parent, in the colours given (the
    // system's without) and with the images of the symbols' kinds (none
    // without); false when it cannot be made.
    bool Create(HWND parent, bool visible, const std::optional<SymbolColours>& colours, HIMAGELIST images);
    void Destroy();
    HWND Window() const { return m_tree.Window(); }
    const TreeViewControl& Tree() const { return m_tree; }

    SymbolSort Sort() const { return m_sort; }
    void SetSort(SymbolSort sort) { m_sort = sort; }

    // Empties the tree, remembering the selected item's text.
    void BeginRefill();
    // Reselects the remembered text.
    void EndRefill();
    void Clear();
    // Every top-level item and the chain of first children below it.
    void ExpandAll(bool expand) const;

    // Appends nodes [from, to) of a layout, the nodes before from being in
    // the tree already (since the last Clear); a node with children comes
    // expanded, as ExpandAll(true) would leave it.
    void Append(const std::vector<SymbolNode>& nodes, size_t from, size_t to);

private:
    TreeViewControl m_tree;
    SymbolSort m_sort = SymbolSort::ByType;
    std::string m_selectedText;
    std::vector<HTREEITEM> m_items;  // of the nodes appended since the last Clear
};
