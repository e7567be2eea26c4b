/*
 * Gives a splitter a handle with a button-like grip in its middle. The splitter asks createHandle
 * for its handles, and their paint code gets the grip's place from GripRect.
 */
#include "compo/ZelSimpleSplitter.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

class TGripHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The style's normal handle is painted first and the grip on top of it.
        QSplitterHandle::paintEvent(event);
        QPainter painter(this);
        QStyleOptionButton grip;
        grip.initFrom(this);
        // A vertical splitter stacks its widgets, so its handle is a horizontal bar.
        grip.rect = TZelSimpleSplitter::GripRect(rect(), orientation() == Qt::Vertical);
        style()->drawControl(QStyle::CE_PushButtonBevel, &grip, &painter, this);
    }
};

} // namespace

QRect TZelSimpleSplitter::GripRect(const QRect& handle, bool bar)
{
    // A bar 500 pixels wide gets its grip from 200 to 300; one of exactly 100 is filled whole.
    if (bar && handle.width() > 100)
        return QRect(handle.left() + (handle.width() - 100) / 2, handle.top(), 100, handle.height());
    if (!bar && handle.height() > 100)
        return QRect(handle.left(), handle.top() + (handle.height() - 100) / 2, handle.width(), 100);
    return handle;
}

QSplitterHandle* TZelSimpleSplitter::createHandle()
{
    return new TGripHandle(orientation(), this);
}
