#include "console/dialogs/OTaskProgressPainter.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

int TaskProgressWidth(const TTaskProgress& progress, int cellWidth)
{
    const uint8_t state = progress.State;
    if (state < 2 || state == 6 || state == 7)
        return 0;
    if (state == 5)
        return cellWidth;
    int64_t percent = 0;
    if (progress.Position != 0 && progress.Maximum != 0)
        percent = progress.Position * 100 / progress.Maximum;
    else if (state != 2 && progress.JobCount > 0 && progress.CurrentJob >= 0)
        percent = int64_t(progress.CurrentJob) * 100 / progress.JobCount;
    return int(std::clamp<int64_t>(percent, 0, 100) * cellWidth / 100);
}

void DrawTaskProgress(QPainter& painter, const QRect& cell, const TTaskProgress& progress, bool selected)
{
    const int width = TaskProgressWidth(progress, cell.width());
    if (width > 0)
        painter.fillRect(QRect(cell.left(), cell.top(), width, cell.height()),
                         selected ? QColor(Qt::gray) : QColor(0, 0, 0x80));
    painter.setPen(QApplication::palette().color(QPalette::Button));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

TTaskProgressDelegate::TTaskProgressDelegate(TProgressOf progressOf, QObject* parent)
    : QStyledItemDelegate(parent)
    , progressOf_(std::move(progressOf))
{
}

void TTaskProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    TTaskProgress progress;
    if (!progressOf_ || !progressOf_(index, progress))
        return;
    painter->save();
    painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    DrawTaskProgress(*painter, option.rect, progress, option.state & QStyle::State_Selected);
    painter->restore();
}
