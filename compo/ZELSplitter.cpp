/*
 * Implements a splitter whose bars carry an arrow button that collapses or restores one widget.
 * Each bar is a handle that sorts mouse events: those that begin on the button end in
 * ToggleNeighbour, the rest go to the ordinary drag handling. Painting and hit testing both take
 * the button's place from ButtonRect, so they agree at any bar size. The arrow is worked out from
 * the current sizes each time, so no separate collapsed flag can fall out of step.
 */
#include "compo/ZELSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int kThickness = 5;
constexpr int kButtonLength = 40;

class TArrowHandle : public QSplitterHandle {
public:
    TArrowHandle(Qt::Orientation orientation, TZELSplitter* parent)
        : QSplitterHandle(orientation, parent)
        , splitter_(parent)
    {
        // Without tracking, moves arrive only while a mouse button is held, and the arrow would
        // not light up on hovering.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        const QRect button = Button();
        painter.drawPixmap(
            button.topLeft(), TZELSplitter::ArrowPicture(splitter_->ArrowDirection(), over_, button.size()));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        pressedOnButton_ = event->button() == Qt::LeftButton && Button().contains(event->position().toPoint());
        // The base class must not see a press on the button, or it would begin a drag.
        if (!pressedOnButton_)
            QSplitterHandle::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        SetOver(Button().contains(event->position().toPoint()));
        if (!pressedOnButton_)
            QSplitterHandle::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!pressedOnButton_) {
            QSplitterHandle::mouseReleaseEvent(event);
            return;
        }
        pressedOnButton_ = false;
        // Letting go outside the button cancels the click, and the sizes stay as they were.
        if (event->button() == Qt::LeftButton && Button().contains(event->position().toPoint()))
            splitter_->ToggleNeighbour();
        update();
    }
    void leaveEvent(QEvent* event) override
    {
        // No move event arrives once the pointer is outside, so the highlight is cleared here.
        SetOver(false);
        QSplitterHandle::leaveEvent(event);
    }

private:
    QRect Button() const { return TZELSplitter::ButtonRect(rect(), orientation()); }
    void SetOver(bool over)
    {
        // Moves come in large numbers; the cursor and the picture are touched only when the
        // pointer crosses the button's edge.
        if (over == over_)
            return;
        over_ = over;
        setCursor(over ? Qt::ArrowCursor : (orientation() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor));
        update();
    }

    TZELSplitter* splitter_;
    bool over_ = false;
    bool pressedOnButton_ = false;
};

} // namespace

TZELSplitter::TZELSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    setHandleWidth(kThickness);
    setOpaqueResize(true);
}

QSplitterHandle* TZELSplitter::createHandle()
{
    return new TArrowHandle(orientation(), this);
}

QRect TZELSplitter::ButtonRect(const QRect& bar, Qt::Orientation orientation)
{
    // A horizontal splitter lays its widgets side by side: its bars stand upright.
    if (orientation == Qt::Horizontal) {
        // A bar 5 wide and 200 high gets a button 40 long starting at 80; one only 30 high is
        // button over its whole length.
        const int length = std::min(kButtonLength, bar.height());
        return QRect(bar.left(), bar.top() + (bar.height() - length) / 2, bar.width(), length);
    }
    const int length = std::min(kButtonLength, bar.width());
    return QRect(bar.left() + (bar.width() - length) / 2, bar.top(), length, bar.height());
}

QPixmap TZELSplitter::ArrowPicture(Qt::ArrowType arrow, bool lit, const QSize& size)
{
    QPixmap picture(size);
    picture.fill(lit ? QColor(0xFF, 0xE0, 0x80) : QColor(0xC8, 0xC8, 0xC8));
    QPainter painter(&picture);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel outline is drawn one pixel larger than its rectangle, so without the reduction
    // the right and bottom edges would fall outside the picture.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // A triangle 3 pixels deep pointing the arrow's way, centred.
    const QPoint c = picture.rect().center();
    QPolygon triangle;
    switch (arrow) {
    case Qt::UpArrow: triangle << QPoint(c.x() - 2, c.y() + 1) << QPoint(c.x() + 2, c.y() + 1) << QPoint(c.x(), c.y() - 1); break;
    case Qt::DownArrow: triangle << QPoint(c.x() - 2, c.y() - 1) << QPoint(c.x() + 2, c.y() - 1) << QPoint(c.x(), c.y() + 1); break;
    // On a 5 by 40 button the centre is (2, 19), giving the corners (3, 17), (3, 21) and the tip
    // (1, 19).
    case Qt::LeftArrow: triangle << QPoint(c.x() + 1, c.y() - 2) << QPoint(c.x() + 1, c.y() + 2) << QPoint(c.x() - 1, c.y()); break;
    default: triangle << QPoint(c.x() - 1, c.y() - 2) << QPoint(c.x() - 1, c.y() + 2) << QPoint(c.x() + 1, c.y()); break;
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(triangle);
    return picture;
}

bool TZELSplitter::IsCollapsed() const
{
    const QList<int> now = sizes();
    // Size 0 counts however it came about, so a drag to the edge is collapsed too. A neighbour
    // index past the last widget gives false.
    return neighbour_ < now.size() && now[neighbour_] == 0;
}

Qt::ArrowType TZELSplitter::ArrowDirection() const
{
    // Towards the neighbour while it shows (the bar moves onto it), away once collapsed.
    const bool towardsEnd = (neighbour_ == 1) != IsCollapsed();
    // With neighbour 1 in a horizontal splitter the arrow points right while the widget shows and
    // left once it is collapsed; neighbour 0 gives the reverse.
    if (orientation() == Qt::Vertical)
        return towardsEnd ? Qt::DownArrow : Qt::UpArrow;
    return towardsEnd ? Qt::RightArrow : Qt::LeftArrow;
}

void TZELSplitter::ToggleNeighbour()
{
    QList<int> now = sizes();
    if (count() < 2 || neighbour_ >= now.size())
        return;
    const int other = neighbour_ == 0 ? 1 : 0;
    const int total = now[neighbour_] + now[other];
    if (IsCollapsed()) {
        // A widget collapsed by a drag has no size to go back to: a third then.
        now[neighbour_] = std::min(restoreSize_ > 0 ? restoreSize_ : total / 3, total);
        now[other] = total - now[neighbour_];
    } else {
        // Kept after restoring as well, so a later collapse by dragging also returns to this size.
        restoreSize_ = now[neighbour_];
        now[neighbour_] = 0;
        now[other] = total;
    }
    // A collapsible widget may shrink below its minimum size.
    setCollapsible(neighbour_, true);
    setSizes(now);
    // The arrow has turned round, so the bars are redrawn even where the mouse was not involved.
    for (int i = 0; i < count(); ++i)
        if (QSplitterHandle* bar = handle(i))
            bar->update();
}
