#include "firewall/modules/Network/src/InterfaceTree.h"

#include <QDropEvent>
#include <QMouseEvent>

namespace {

// The margin, in pixels, of a node's upper and lower edge that places a
// drop before or after it rather than on it.
constexpr int kEdgeMargin = 4;

} // namespace

TInterfaceTree::TInterfaceTree(QWidget* parent) : QTreeWidget(parent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

TDropPlace TInterfaceTree::PlaceAt(const QPoint& point, QTreeWidgetItem*& target) const
{
    target = itemAt(point);
    if (!target)
        return TDropPlace::None;
    const QRect rect = visualItemRect(target);
    if (point.y() < rect.top() + kEdgeMargin)
        return TDropPlace::Above;
    if (point.y() >= rect.bottom() - kEdgeMargin)
        return TDropPlace::Below;
    return TDropPlace::On;
}

void TInterfaceTree::dragMoveEvent(QDragMoveEvent* event)
{
    QTreeWidget::dragMoveEvent(event);
    QTreeWidgetItem* target = nullptr;
    PlaceAt(event->position().toPoint(), target);
    if (event->source() == this && CanDrop && CanDrop(currentItem(), target))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TInterfaceTree::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* target = nullptr;
    const TDropPlace place = PlaceAt(event->position().toPoint(), target);
    QTreeWidgetItem* dragged = currentItem();
    // The tree's own move is never done: the window places the nodes.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (event->source() == this && dragged && CanDrop && CanDrop(dragged, target) && OnDrop)
        OnDrop(dragged, target, place);
}

void TInterfaceTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
    QTreeWidget::mousePressEvent(event);
}
