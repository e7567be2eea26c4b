/*
 * Extends the table with group rows painted over its full width and with a text for an empty
 * table. The base class paints first, then paintEvent draws over the result. Clicks and keys both
 * reach the model through OpenGroup, which ignores rows that are not group rows. Groups is asked
 * anew each time, so the view can change between grouped and plain rows without keeping a state of
 * its own.
 */
#include "logdesk/views/LogGridView.h"

#include "logdesk/data/LogGroupModel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kMarkWidth = 14;

} // namespace

TLogGridView::TLogGridView(QWidget* parent)
    : QTableView(parent)
{
    // Scrolled by columns, the table would count the hidden ones as shown and
    // never reach its last columns.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { OpenGroup(index.row(), -1); });
}

TLogGroupModel* TLogGridView::Groups() const
{
    // The cast gives null for a missing model or one of another class, and a group model without
    // group columns counts as ungrouped too. Callers must test for null.
    auto* groups = qobject_cast<TLogGroupModel*>(model());
    return groups && !groups->GroupColumns().empty() ? groups : nullptr;
}

void TLogGridView::OpenGroup(int row, int open)
{
    TLogGroupModel* groups = Groups();
    if (!groups || groups->RowKind(row) != TLogGroupModel::rkGroup)
        return;
    // With -1 an open group closes and a closed one opens; 0 closes and 1 opens, whatever the
    // state was.
    groups->SetExpanded(row, open < 0 ? !groups->IsExpanded(row) : open > 0);
}

void TLogGridView::SetEmptyText(const QString& text)
{
    emptyText_ = text;
    viewport()->update();
}

void TLogGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!emptyText_.isEmpty() && (!model() || model()->rowCount() == 0)) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        return;
    }
    const TLogGroupModel* groups = Groups();
    if (!groups || groups->rowCount() == 0)
        return;
    const QRect area = event->rect();
    const int first = rowAt(area.top());
    if (first < 0)
        return; // below the last row
    // Created only after the base class has finished its own painting, since a widget takes one
    // active painter at a time.
    QPainter painter(viewport());
    int last = rowAt(area.bottom());
    // The area to repaint reaches below the last row, where rowAt finds none, so the loop ends at
    // the last row.
    if (last < 0)
        last = groups->rowCount() - 1;
    for (int row = first; row <= last; ++row)
        if (groups->RowKind(row) == TLogGroupModel::rkGroup)
            PaintGroupRow(painter, row);
}

void TLogGridView::PaintGroupRow(QPainter& painter, int row) const
{
    const QModelIndex index = model()->index(row, 0);
    // The caption stays in sight when the columns scroll.
    const QRect rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, {});
    painter.fillRect(rect, selected ? palette().highlight() : palette().button());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    // A group at level 2 is indented by 32: its mark starts at 34 and its caption at 32 + 14 + 6 =
    // 52.
    const int indent = index.data(TLogGroupModel::GroupLevelRole).toInt() * GroupIndent;
    QStyleOption mark;
    mark.initFrom(this);
    mark.rect = QRect(rect.left() + indent + 2, rect.top(), kMarkWidth, rect.height());
    mark.state = QStyle::State_Children | QStyle::State_Item | QStyle::State_Enabled;
    if (index.data(TLogGroupModel::ExpandedRole).toBool())
        mark.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &mark, &painter, this);

    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    const QRect text = rect.adjusted(indent + kMarkWidth + 6, 0, -4, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
}

void TLogGridView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    const TLogGroupModel* groups = Groups();
    if (groups && groups->RowKind(row) == TLogGroupModel::rkGroup) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Right:
            // The key ends here, so Right and Left do not also move the current cell while it is
            // on a group row.
            OpenGroup(row, 1);
            return;
        case Qt::Key_Minus:
        case Qt::Key_Left:
            OpenGroup(row, 0);
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}
