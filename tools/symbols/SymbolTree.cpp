/*
 * Holds one document's symbols in a tree-view control. Create makes the window; Append adds a
 * layout's nodes in order and keeps each inserted item's handle in m_items, so a later node finds
 * its parent by index. BeginRefill saves the selected item's text and empties the tree; once the
 * nodes are appended again, EndRefill selects the first top-level item or direct child with that
 * text. Clear must empty m_items along with the control, because parent indexes count from the
 * last Clear.
 */
#include "SymbolTree.h"

CSymbolTree::~CSymbolTree() { Destroy(); }

bool CSymbolTree::Create(HWND parent, bool visible, const std::optional<SymbolColours>& colours, HIMAGELIST images) {
    RECT client{};
    ::GetClientRect(parent, &client);
    const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0) | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS;
    HWND window = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, nullptr, style, 0, 0, client.right,
                                    client.bottom, parent, (HMENU)(INT_PTR)kTreeId, ::GetModuleHandleA(nullptr),
                                    nullptr);
    if (!window) return false;
    m_tree = TreeViewControl(window);
    if (images) m_tree.SetImageList(images);
    if (colours) m_tree.SetColors(colours->text, colours->back);
    return true;
}

void CSymbolTree::Destroy() {
    if (HWND window = m_tree.Window()) {
        // The member is reset first, so Window() returns null from here on and the destructor's
        // second Destroy does nothing.
        m_tree = TreeViewControl();
        ::DestroyWindow(window);
    }
    m_items.clear();
}

void CSymbolTree::Clear() {
    m_tree.DeleteAll();
    m_items.clear();
}

void CSymbolTree::BeginRefill() {
    const HTREEITEM selected = m_tree.Selection();
    m_selectedText = selected ? m_tree.Text(selected) : std::string();
    Clear();
}

void CSymbolTree::EndRefill() {
    // An empty text means nothing was selected, so no item is looked for.
    if (m_selectedText.empty()) return;
    for (HTREEITEM top = m_tree.Root(); top; top = m_tree.Sibling(top)) {
        if (m_tree.Text(top) == m_selectedText) {
            m_tree.Select(top);
            m_tree.EnsureVisible(top);
            return;
        }
        for (HTREEITEM child = m_tree.Child(top); child; child = m_tree.Sibling(child)) {
            if (m_tree.Text(child) == m_selectedText) {
                m_tree.Select(child);
                m_tree.EnsureVisible(child);
                return;
            }
        }
    }
}

void CSymbolTree::ExpandAll(bool expand) const {
    const UINT how = expand ? TVE_EXPAND : TVE_COLLAPSE;
    for (HTREEITEM top = m_tree.Root(); top; top = m_tree.Sibling(top))
        for (HTREEITEM item = top; item; item = m_tree.Child(item)) m_tree.Expand(item, how);
}

void CSymbolTree::Append(const std::vector<SymbolNode>& nodes, size_t from, size_t to) {
    for (size_t i = from; i < to && i < nodes.size(); ++i) {
        const SymbolNode& node = nodes[i];
        // A parent of -1, or an index not appended yet, puts the node at the root: with 3 handles
        // in m_items, a node whose parent is 5 becomes a top-level item.
        const HTREEITEM parent =
            node.parent >= 0 && static_cast<size_t>(node.parent) < m_items.size() ? m_items[node.parent] : TVI_ROOT;
        // Every handle is pushed, even a null one, so m_items stays aligned with the node indexes
        // that later parents refer to.
        m_items.push_back(m_tree.Insert(parent, TVI_LAST, node.text.c_str(), node.image, node.line,
                                        node.hasChildren ? TVIS_EXPANDED : 0));
    }
}
