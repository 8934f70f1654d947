/*
 * Collects tags into symbol-pane nodes in one of three orders. By name or by line, each tag
 * becomes a flat node shown as scope::name and sorted only in TakeNodes. By type, scoped tags go
 * under a top item of their scope's name, made as a group when none exists, and TakeNodes flattens
 * this tree, giving each child its parent's index. TakeNodes empties all collected state.
 */
#include "SymbolLayout.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsTypeCategory(TagCategory c) {
    return c == TagCategory::Class || c == TagCategory::Structure || c == TagCategory::Typedef ||
           c == TagCategory::Union;
}

// Byte by byte, unsigned: upper case sorts before lower case.
bool TextLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    const int c = std::memcmp(a.data(), b.data(), n);
    // When one text is a prefix of the other, the shorter sorts first, so "Get" comes before
    // "GetX".
    return c != 0 ? c < 0 : a.size() < b.size();
}

}  // namespace

void CSymbolLayout::AddTag(int, const TagRecord& record) {
    const int image = TagCategoryImage(record.category);
    if (m_sort != SymbolSort::ByType) {
        m_sorted.push_back({record.scope.empty() ? record.name : record.scope + "::" + record.name, image, record.line});
        return;
    }
    if (!record.scope.empty()) {
        // A scope's members go under the first top item of its name, or
        // under a group made for it.
        const auto [group, made] = m_topByText.try_emplace(record.scope, m_top.size());
        if (made) {
            // A scope that starts with '_' gets the structure image, and any other scope gets the
            // class image.
            const TagCategory kind = record.scope[0] == '_' ? TagCategory::Structure : TagCategory::Class;
            m_top.push_back({{record.scope, TagCategoryImage(kind), kSymbolGroupLine}, {}});
        }
        m_top[group->second].children.push_back({record.name, image, record.line});
        return;
    }
    const auto found = m_topByText.find(record.name);
    // A type tag whose name is already a top item is dropped so that it does not repeat its group;
    // other tags of that name still get items of their own.
    if (found != m_topByText.end() && IsTypeCategory(record.category)) return;
    if (found == m_topByText.end()) m_topByText.emplace(record.name, m_top.size());
    m_top.push_back({{record.name, image, record.line}, {}});
}

std::vector<SymbolNode> CSymbolLayout::TakeNodes() {
    std::vector<SymbolNode> nodes;
    if (m_sort != SymbolSort::ByType) {
        if (m_sort == SymbolSort::ByName)
            std::stable_sort(m_sorted.begin(), m_sorted.end(),
                             [](const SymbolNode& a, const SymbolNode& b) { return TextLess(a.text, b.text); });
        else
            std::stable_sort(m_sorted.begin(), m_sorted.end(),
                             [](const SymbolNode& a, const SymbolNode& b) { return a.line < b.line; });
        nodes = std::move(m_sorted);
    } else {
        for (Top& top : m_top) {
            const int parent = static_cast<int>(nodes.size());
            top.node.hasChildren = !top.children.empty();
            nodes.push_back(std::move(top.node));
            for (SymbolNode& child : top.children) {
                child.parent = parent;
                nodes.push_back(std::move(child));
            }
        }
    }
    m_top.clear();
    m_topByText.clear();
    m_sorted.clear();
    return nodes;
}
