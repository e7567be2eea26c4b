/*
 * Paints a row of framed cells under a table. Each cell's place is read from the table's
 * horizontal header at paint time, so no geometry is stored here: the header's and scroll bar's
 * signals, like SetTexts, only ask for a repaint. Texts are keyed by logical column, so they
 * follow a column the user moves.
 */
#include "logdesk/views/GridFooter.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTableView>

TGridFooter::TGridFooter(QTableView* table, QWidget* parent)
    : QWidget(parent)
    , table_(table)
{
    setObjectName("gridFooter");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* header = table_->horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void TGridFooter::SetTexts(std::map<int, QString> texts)
{
    texts_ = std::move(texts);
    update();
}

QString TGridFooter::Text(int logical) const
{
    const auto found = texts_.find(logical);
    return found == texts_.end() ? QString() : found->second;
}

int TGridFooter::RowsLeft() const
{
    // Both left edges are mapped to the window they share, so the widgets between them do not
    // matter: a viewport at 30 and a footer at 10 give 20. The table must lie in the footer's
    // window.
    return table_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

QRect TGridFooter::CellRect(int logical) const
{
    const QHeaderView* header = table_->horizontalHeader();
    if (header->isSectionHidden(logical))
        return {};
    // The header's position already has the scrolling taken off: with the rows at 20 and a section
    // at -50, the cell starts at -30 and paintEvent's clip cuts it.
    return QRect(RowsLeft() + header->sectionViewportPosition(logical), 0, header->sectionSize(logical), height());
}

QSize TGridFooter::sizeHint() const
{
    return QSize(table_->width(), table_->fontMetrics().height() + 8);
}

void TGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setFont(table_->font());
    // Cells scrolled out of the table's rows are cut where the rows are.
    painter.setClipRect(QRect(RowsLeft(), 0, table_->viewport()->width(), height()));
    const QHeaderView* header = table_->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QRect cell = CellRect(logical);
        if (cell.isEmpty())
            continue;
        PaintFooterCell(painter, cell, Text(logical), this);
    }
}

void PaintFooterCell(QPainter& painter, const QRect& cell, const QString& text, const QWidget* widget)
{
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    QStyleOptionFrame frame;
    if (widget)
        frame.initFrom(widget);
    // Set after initFrom, which puts the whole widget's rectangle here.
    frame.rect = inner;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    (widget ? widget->style() : QApplication::style())->drawPrimitive(QStyle::PE_Frame, &frame, &painter, widget);
    if (!text.isEmpty())
        painter.drawText(inner.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
}
