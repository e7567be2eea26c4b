#pragma once

// The interface tree of both network windows: nodes are dragged within the
// tree, but the window decides what a drop means (a reorder, an interface
// joining or leaving a bridge...) and moves the nodes itself. A right-button
// press selects the node under the mouse before the context menu opens.

#include <QTreeWidget>

#include <functional>

// Where a node was let go, as the tree's drop indicator shows it.
enum class TDropPlace {
    None,  // outside any node
    Above, // insert before the target
    Below, // insert after the target
    On,    // on the target itself
};

class TInterfaceTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TInterfaceTree(QWidget* parent = nullptr);

    // Whether the dragged node may land on target (null: outside any node);
    // decides the cursor. Without it every drop is refused.
    std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)> CanDrop;
    // The drop itself: the tree moves nothing.
    std::function<void(QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace place)> OnDrop;

    // The node at a point of the viewport and the place a drop there takes.
    TDropPlace PlaceAt(const QPoint& point, QTreeWidgetItem*& target) const;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
