#pragma once

// The handle of a splitter dragged by the mouse, as a user moves it.

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

// The handle after the first panel, dragged until that panel is width wide.
inline void DragSplitterHandle(QSplitter& splitter, int width)
{
    QApplication::processEvents();
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    const QPoint to = grip + QPoint(width - splitter.sizes().front(), 0);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}
