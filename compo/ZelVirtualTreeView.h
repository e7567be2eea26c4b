#pragma once

#include "commonlib/ZelColors.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

// Trees that show lists of objects: every node holds exactly one object
// reference (none for a node without data).

// Check states of nodes; sets of them are bit sets (bit n = state n). The
// pressed states are those of a button held down: they read back as the plain state.
enum TCheckState : uint8_t {
    csUncheckedNormal = 0,
    csUncheckedPressed = 1,
    csCheckedNormal = 2,
    csCheckedPressed = 3,
    csMixedNormal = 4,
    csMixedPressed = 5
};
using TCheckStates = uint8_t;
constexpr TCheckStates CheckStateSet(TCheckState state)
{
    return static_cast<TCheckStates>(1u << state);
}

// Told about each node whose check state was set.
using TNodeEvent = std::function<void(QTreeWidgetItem* node)>;

// Where a point lies in a tree.
enum THitPosition : uint8_t { hiNowhere = 1, hiOnItem = 2, hiOnItemButton = 4, hiBelowItems = 8 };
using THitPositions = uint8_t;
struct THitInfo {
    QTreeWidgetItem* HitNode = nullptr;
    int HitColumn = -1;
    THitPositions HitPositions = hiNowhere;
};

// Sort column -1: nothing to set.
// The cell colour of the striped grids and trees: a focused cell keeps its
// colour; a row with the row flag takes 0xECECEC in a flagged column and
// 0xF6F6F6 elsewhere; a row without it 0xF6F6F6 in a flagged column and
// white elsewhere.
void GetStripedCellColor(TColor& color, bool rowFlag, bool columnFlag, bool focused);

void InitObjectTree(QTreeWidget* tree, int sortColumn, Qt::SortOrder direction, bool autoSort);
// The grid font of the settings.
void ApplyTreeGridFont(QTreeWidget* tree);
// The grid font of the settings for every tree grid (a tree showing its
// column header) in control, control included; header-less trees keep theirs.
void ApplyTreeGridFonts(QWidget* control);
// The sorted column reverses its direction; another column sorts ascending.
void ToggleTreeSort(QTreeWidget* tree, int column);

bool SetNodeObject(QTreeWidgetItem* node, void* object);
void* GetNodeObject(const QTreeWidgetItem* node);
template <class T> T* GetNodeEntity(const QTreeWidgetItem* node)
{
    return static_cast<T*>(GetNodeObject(node));
}
QTreeWidgetItem* FindNodeByObject(QTreeWidget* tree, const void* object);
// target: emptied, then the object of each node in order.
void NodesToObjects(const std::vector<QTreeWidgetItem*>& nodes, std::vector<void*>& target);
void GetSelectedTreeNodes(QTreeWidget* tree, std::vector<QTreeWidgetItem*>& list);
void GetSelectedTreeObjects(QTreeWidget* tree, std::vector<void*>& list);
// A child of parent (top level without) holding object.
QTreeWidgetItem* AddObjectNode(QTreeWidget* tree, void* object, QTreeWidgetItem* parent = nullptr);
// The descendants of node down to depth (-1: all), each parent before its children.
void GetChildNodes(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& list, int depth);
void SelectTreeNode(QTreeWidgetItem* node, bool keepSelection, bool scroll);
// Collapses everything, then expands levels levels from the top (-1: all).
void ExpandTreeLevels(QTreeWidget* tree, int levels);

THitInfo GetHitInfoAt(QTreeWidget* tree, QPoint viewportPoint);
void GetHitInfoAtCursor(QTreeWidget* tree, THitInfo& hit);
QTreeWidgetItem* HitInfoNode(const THitInfo& hit);
QTreeWidgetItem* NodeAtCursor(QTreeWidget* tree);
bool HitInfoHasPosition(const THitInfo& hit, THitPositions positions);

TCheckState GetNodeCheckState(const QTreeWidgetItem* node);
void SetNodeCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback = nullptr);
void SetDescendantsCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback = nullptr);
// From node up to the hidden root: mixed when a child differs from state, else state.
void UpdateAncestorsCheckState(QTreeWidgetItem* node, TCheckState state, const TNodeEvent& callback = nullptr);
// The rule of a click on a node's check box: its descendants follow it, its ancestors are updated.
void PropagateNodeCheckState(QTreeWidgetItem* node, const TNodeEvent& callback = nullptr);
// The nodes in tree order whose state is in states and that have no children
// (any node with includeParents); the count.
int GetCheckedTreeNodes(
    QTreeWidget* tree, TCheckStates states, std::vector<QTreeWidgetItem*>& list, bool includeParents);
