/*
 * Helper functions for QTreeWidget trees whose nodes stand for objects of the program. A node
 * carries a bare pointer in a private data role of column 0, and the lookups, selections and lists
 * read it back through GetNodeObject. The check box functions build on one another:
 * PropagateNodeCheckState takes the state of a clicked node, pushes it to the descendants and then
 * recomputes the ancestors up to the hidden root. The hit functions turn a viewport point or the
 * mouse position into a node, a column and a set of position bits.
 */
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/ZelGridFont.h"

#include <QCursor>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// SetNodeObject and GetNodeObject must use the same role, and other code must not store its own
// data under it.
constexpr int kObjectRole = Qt::UserRole + 0x0b7;

void addChildren(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& list, int depth)
{
    // Depth 1 adds the direct children and 2 the grandchildren as well. A negative depth is passed
    // on unchanged, so it never reaches 0 and the walk goes down to the leaves.
    if (depth == 0)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        list.push_back(node->child(i));
        addChildren(node->child(i), list, depth < 0 ? depth : depth - 1);
    }
}

Qt::CheckState toQt(TCheckState state)
{
    switch (state) {
    case csCheckedNormal:
    case csCheckedPressed:
        return Qt::Checked;
    case csMixedNormal:
    case csMixedPressed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

} // namespace

void InitObjectTree(QTreeWidget* tree, int sortColumn, Qt::SortOrder direction, bool autoSort)
{
    // A negative column leaves the tree as it is, and autoSort is then ignored too.
    if (sortColumn < 0)
        return;
    tree->header()->setSortIndicator(sortColumn, direction);
    tree->header()->setSortIndicatorShown(true);
    // Enabling sorting sorts at once by the current indicator, so the indicator has to be set
    // before this.
    tree->setSortingEnabled(autoSort);
}

void ApplyTreeGridFont(QTreeWidget* tree)
{
    ApplyGridFontSettings(tree);
}

void ApplyTreeGridFonts(QWidget* control)
{
    QList<QTreeView*> trees = control->findChildren<QTreeView*>();
    // findChildren does not return the control itself, so it is added by hand.
    if (auto* tree = qobject_cast<QTreeView*>(control))
        trees.prepend(tree);
    for (QTreeView* tree : trees)
        if (!tree->isHeaderHidden())
            ApplyGridFontSettings(tree);
}

void ToggleTreeSort(QTreeWidget* tree, int column)
{
    QHeaderView* header = tree->header();
    // Clicks on column 2 give ascending, descending, ascending and so on; a click on another
    // column starts with ascending again.
    const Qt::SortOrder order
        = header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
        ? Qt::DescendingOrder
        : Qt::AscendingOrder;
    header->setSortIndicator(column, order);
    // Sorts explicitly, so that the rows also change order when automatic sorting is off.
    tree->sortItems(column, order);
}

bool SetNodeObject(QTreeWidgetItem* node, void* object)
{
    if (!node)
        return false;
    // Only the pointer is stored. The node does not own the object, so whoever deletes the object
    // must also see to the node.
    node->setData(0, kObjectRole, QVariant::fromValue(object));
    return true;
}

void* GetNodeObject(const QTreeWidgetItem* node)
{
    // A null node and a node without an object both give null, so the result does not tell them
    // apart.
    return node ? node->data(0, kObjectRole).value<void*>() : nullptr;
}

QTreeWidgetItem* FindNodeByObject(QTreeWidget* tree, const void* object)
{
    // Returns the first match in tree order. A null object finds the first node that holds none.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (GetNodeObject(*it) == object)
            return *it;
    return nullptr;
}

void NodesToObjects(const std::vector<QTreeWidgetItem*>& nodes, std::vector<void*>& target)
{
    target.clear();
    // A node without an object adds a null entry, so that positions in both lists correspond.
    for (QTreeWidgetItem* node : nodes)
        target.push_back(GetNodeObject(node));
}

void GetSelectedTreeNodes(QTreeWidget* tree, std::vector<QTreeWidgetItem*>& list)
{
    list.clear();
    // The list follows the order of the tree, not the order in which the nodes were selected.
    for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Selected); *it; ++it)
        list.push_back(*it);
    list.shrink_to_fit();
}

void GetSelectedTreeObjects(QTreeWidget* tree, std::vector<void*>& list)
{
    std::vector<QTreeWidgetItem*> nodes;
    GetSelectedTreeNodes(tree, nodes);
    NodesToObjects(nodes, list);
}

QTreeWidgetItem* AddObjectNode(QTreeWidget* tree, void* object, QTreeWidgetItem* parent)
{
    // The constructor appends the node as the last child of its parent or of the top level, and
    // the tree then owns it.
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    SetNodeObject(node, object);
    return node;
}

void GetChildNodes(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& list, int depth)
{
    Q_ASSERT(node);
    list.clear();
    addChildren(node, list, depth);
}

void SelectTreeNode(QTreeWidgetItem* node, bool keepSelection, bool scroll)
{
    // The node must already be in a tree, since the tree is reached through it.
    QTreeWidget* tree = node->treeWidget();
    if (!keepSelection)
        tree->clearSelection();
    // The Select flag makes the node current without dropping the other selected nodes, which
    // keepSelection relies on.
    tree->setCurrentItem(node, 0, QItemSelectionModel::Select);
    node->setSelected(true);
    if (scroll)
        tree->scrollToItem(node, QAbstractItemView::PositionAtCenter);
}

void ExpandTreeLevels(QTreeWidget* tree, int levels)
{
    tree->collapseAll();
    if (levels < 0)
        tree->expandAll();
    else if (levels > 0)
        tree->expandToDepth(levels - 1);
}

THitInfo GetHitInfoAt(QTreeWidget* tree, QPoint point)
{
    THitInfo hit;
    const QModelIndex index = tree->indexAt(point);
    QTreeWidgetItem* node = tree->itemAt(point);
    if (!node) {
        // Where no node is hit, a point within the viewport's width and not above its top counts
        // as below the items.
        const bool below = point.y() >= 0 && point.x() >= 0 && point.x() < tree->viewport()->width();
        hit.HitPositions = below ? THitPositions(hiNowhere | hiBelowItems) : THitPositions(hiNowhere);
        return hit;
    }
    hit.HitNode = node;
    hit.HitColumn = index.column();
    const QRect cell = tree->visualRect(index);
    const int indentation = tree->indentation();
    // The expand button lies in the one indentation step left of the cell. With an indentation of
    // 20 and a cell starting at 40, x from 20 to 39 hits it, provided the node has children.
    if (index.column() == 0 && node->childCount() > 0 && point.x() < cell.left()
        && point.x() >= cell.left() - indentation)
        hit.HitPositions = hiOnItemButton;
    else
        hit.HitPositions = hiOnItem;
    return hit;
}

void GetHitInfoAtCursor(QTreeWidget* tree, THitInfo& hit)
{
    hit = GetHitInfoAt(tree, tree->viewport()->mapFromGlobal(QCursor::pos()));
}

QTreeWidgetItem* HitInfoNode(const THitInfo& hit)
{
    return hit.HitNode;
}

QTreeWidgetItem* NodeAtCursor(QTreeWidget* tree)
{
    Q_ASSERT(tree);
    THitInfo hit;
    GetHitInfoAtCursor(tree, hit);
    return HitInfoNode(hit);
}

bool HitInfoHasPosition(const THitInfo& hit, THitPositions positions)
{
    // One common bit is enough; the positions need not all be present.
    return (hit.HitPositions & positions) != 0;
}

TCheckState GetNodeCheckState(const QTreeWidgetItem* node)
{
    // Gives only the three plain states, so a pressed state that was set reads back as its plain
    // one.
    switch (node->checkState(0)) {
    case Qt::Checked:
        return csCheckedNormal;
    case Qt::PartiallyChecked:
        return csMixedNormal;
    default:
        return csUncheckedNormal;
    }
}

void SetNodeCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback)
{
    // The state is set before the callback runs, so the callback already reads the new one.
    node->setCheckState(0, toQt(state));
    if (callback)
        callback(node);
}

void SetDescendantsCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback)
{
    std::vector<QTreeWidgetItem*> descendants;
    // The nodes are collected before the first change, so the callback must not delete descendants
    // that are still to come.
    GetChildNodes(node, descendants, -1);
    for (QTreeWidgetItem* descendant : descendants)
        SetNodeCheckState(descendant, state, callback);
}

void UpdateAncestorsCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback)
{
    while (node) {
        bool differs = false;
        // Stops at the first child that differs. If a node was checked but a sibling is not, the
        // parent becomes mixed, and that mixed state is then compared with the children one level
        // up.
        for (int i = 0; i < node->childCount() && !differs; ++i)
            differs = toQt(GetNodeCheckState(node->child(i))) != toQt(state);
        const TCheckState own = differs ? csMixedNormal : state;
        SetNodeCheckState(node, own, callback);
        state = own;
        // Top-level nodes have no parent(), so the hidden root is handled as an extra last step.
        // The callback is therefore called for it too.
        if (node->parent())
            node = node->parent();
        else if (node->treeWidget() && node != node->treeWidget()->invisibleRootItem())
            node = node->treeWidget()->invisibleRootItem();
        else
            node = nullptr;
    }
}

void PropagateNodeCheckState(QTreeWidgetItem* node, const TNodeEvent& callback)
{
    QTreeWidget* tree = node->treeWidget();
    // The states set here are the click's own consequences: no change signals for them.
    const QSignalBlocker blocker(tree);
    // Holds back repainting during the many single changes; the viewport is updated once at the
    // end.
    tree->setUpdatesEnabled(false);
    // The state is read once, and the callback then sees the clicked node first, its descendants
    // next and the ancestors last.
    const TCheckState state = GetNodeCheckState(node);
    if (callback)
        callback(node);
    SetDescendantsCheckState(node, state, callback);
    QTreeWidgetItem* parent = node->parent() ? node->parent() : tree->invisibleRootItem();
    UpdateAncestorsCheckState(parent, state, callback);
    tree->setUpdatesEnabled(true);
    tree->viewport()->update();
}

int GetCheckedTreeNodes(
    QTreeWidget* tree, TCheckStates states, std::vector<QTreeWidgetItem*>& list, bool includeParents)
{
    list.clear();
    // To find checked nodes pass CheckStateSet(csCheckedNormal), which is 1 << 2 = 4. A set of
    // pressed states alone finds nothing, because GetNodeCheckState does not return them.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((states & CheckStateSet(GetNodeCheckState(*it))) && (includeParents || (*it)->childCount() == 0))
            list.push_back(*it);
    return static_cast<int>(list.size());
}

void GetStripedCellColor(TColor& color, bool rowFlag, bool columnFlag, bool focused)
{
    if (focused)
        return;
    // One flag alone gives the same middle shade whichever it is; both together give the darkest
    // and none gives white.
    if (rowFlag)
        color = columnFlag ? 0xECECEC : 0xF6F6F6;
    else
        color = columnFlag ? 0xF6F6F6 : 0xFFFFFF;
}
