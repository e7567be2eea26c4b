/*
 * Two independent helpers for windows and trees: one computes and applies a centred position, the
 * other walks a model recursively and expands each index.
 */
#include "crosspgui/common/WindowHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>
#include <QWidget>

namespace {

void expandBelow(QTreeView* view, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    view->expand(index);
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(index); ++row)
        expandBelow(view, model->index(row, 0, index));
}

} // namespace

void centerOnScreen(QWidget* widget)
{
    // The sibling list includes the screen itself, so more than one entry means several screens.
    // screenAt() gives null when the cursor lies on none, hence the fallback below.
    QScreen* screen = widget->screen();
    if (screen && screen->virtualSiblings().size() > 1)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();

    // The frame of decorated windows, measured on the visible ones.
    int frameWidth = 0;
    int titleHeight = 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        // geometry() leaves the frame out while x() and y() include it, so the differences are the
        // border width and title height.
        frameWidth = qMax(frameWidth, window->geometry().x() - window->x());
        titleHeight = qMax(titleHeight, window->geometry().y() - window->y());
        if (frameWidth && titleHeight)
            break;
    }
    if (!frameWidth || !titleHeight || frameWidth >= 10 || titleHeight >= 40) {
        frameWidth = 10;
        titleHeight = 40;
    }

    // With an area of 1920x1040 at 0,0, a 400x300 window and the fallback frame, this gives
    // 959-200-10 = 749 and 519-150-40 = 329.
    QPoint position(area.center().x() - widget->width() / 2 - frameWidth,
                    area.center().y() - widget->height() / 2 - titleHeight);
    if (position.x() + widget->width() > area.right())
        position.setX(area.right() - widget->width());
    // The left and top limits are applied last, so a window larger than the area keeps its top
    // left corner visible.
    if (position.x() < area.left())
        position.setX(area.left());
    if (position.y() + widget->height() > area.bottom())
        position.setY(area.bottom() - widget->height());
    if (position.y() < area.top())
        position.setY(area.top());
    widget->move(position);
}

void expandAllItems(QTreeView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (int row = 0; row < model->rowCount(); ++row)
        expandBelow(view, model->index(row, 0));
}
