/*
 * Draws the progress bar and the state picture of a task in the cells of an item view. The
 * delegates fetch the values through the functions given to them, while the drawing itself is in
 * free functions that need no model. The numeric task state decides both the length of the bar and
 * the picture.
 */
#include "console/dialogs/OTaskProgressPainter.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPolygonF>

// Gives the filled width in pixels. State 5 fills the cell, and states 0, 1, 6 and 7 leave it
// empty whatever the counters hold.
int TaskProgressWidth(const TTaskProgress& progress, int cellWidth)
{
    const uint8_t state = progress.State;
    if (state < 2 || state == 6 || state == 7)
        return 0;
    if (state == 5)
        return cellWidth;
    int64_t percent = 0;
    // Position 30 of 80 gives 37 percent, the fraction being dropped, and so 74 pixels of a 200
    // pixel cell. The test for zero also keeps the division valid.
    if (progress.Position != 0 && progress.Maximum != 0)
        percent = progress.Position * 100 / progress.Maximum;
    else if (state != 2 && progress.JobCount > 0 && progress.CurrentJob >= 0)
        percent = int64_t(progress.CurrentJob) * 100 / progress.JobCount;
    // The clamp keeps the bar inside the cell when the position is beyond the maximum or negative.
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
    // A one pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one to stay in the cell. Drawn last, the frame lies over the bar.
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
    // Without a progress for the index nothing is painted in the cell at all.
    if (!progressOf_ || !progressOf_(index, progress))
        return;
    painter->save();
    // The background stays the base colour in a selected row too; there only the bar changes
    // colour.
    painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    DrawTaskProgress(*painter, option.rect, progress, option.state & QStyle::State_Selected);
    painter->restore();
}

QPixmap TaskStatePicture(uint8_t state, int size)
{
    QPixmap picture(size, size);
    // A new pixmap has undefined content; the transparent fill also lets the cell's background
    // show through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, 1.5, size - 3.0, size - 3.0);
    // The shapes are laid out on a grid of 16 units: at size 32 m is 2, and the point (4.5, 8.5)
    // lands on (9, 17).
    const double m = size / 16.0;
    switch (state) {
    case 0:   // ready
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5 * m));
        painter.drawEllipse(box);
        break;
    case 1:
    case 2:   // queued, started
        painter.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 1.5 * m));
        painter.drawEllipse(box);
        painter.drawLine(QPointF(8 * m, 4 * m), QPointF(8 * m, 8 * m));
        painter.drawLine(QPointF(8 * m, 8 * m), QPointF(11 * m, 10 * m));
        break;
    case 3:
    case 4:   // between jobs, working
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xf0, 0x90, 0x20));
        // Qt counts in sixteenths of a degree, counter-clockwise: from twelve o'clock the pie runs
        // 270 degrees clockwise, leaving the upper left quarter open.
        painter.drawPie(box, 90 * 16, -270 * 16);
        break;
    case 5:   // finished
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2e, 0x9e, 0x3e));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2 * m, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(4.5 * m, 8.5 * m), QPointF(7 * m, 11 * m), QPointF(11.5 * m, 5.5 * m)}));
        break;
    case 6:   // aborted
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xc8, 0x28, 0x28));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2 * m, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5.5 * m, 5.5 * m), QPointF(10.5 * m, 10.5 * m));
        painter.drawLine(QPointF(10.5 * m, 5.5 * m), QPointF(5.5 * m, 10.5 * m));
        break;
    // Takes state 7 and any value without a case of its own.
    default:   // disabled
        painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 2 * m, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4 * m, 8 * m), QPointF(12 * m, 8 * m));
        break;
    }
    return picture;
}

void TPictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With its text removed the style draws the usual background and selection, and the picture
    // goes on top.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter);
    // The painter is shared with the other cells, so changes made by PaintPicture must not outlast
    // this one.
    painter->save();
    PaintPicture(*painter, option.rect, index);
    painter->restore();
}

TTaskStateDelegate::TTaskStateDelegate(TStateOf stateOf, QObject* parent)
    : TPictureCellDelegate(parent), stateOf_(std::move(stateOf))
{
}

void TTaskStateDelegate::PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex& index) const
{
    uint8_t state = 0;
    if (stateOf_(index.row(), state)) {
        const QPixmap picture = TaskStatePicture(state);
        // Half the picture's size is taken from the centre: a 16 pixel picture starts 8 pixels
        // left of and above it.
        painter.drawPixmap(cell.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
    }
}
