/*
 * Keeps one focus-bar button in step with a changing set of windows: its text, its icon and a
 * temporary refresh icon. The icon field holds what the button shows when nothing refreshes, so
 * while updating is true, changes go into that field and showIcon() puts them on the button later.
 * The refreshing list decides when this happens: childUpdating() fills it, and the button is
 * restored when childUpdated() or removeChild() empties it.
 */
#include "crosspgui/common/FocusBarGroup.h"

#include "crosspgui/common/MDIChild.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>

namespace {

const QString RefreshIcon = QStringLiteral(":/Resources/16x16/refresh.png");

} // namespace

FocusBarGroup::FocusBarGroup(int key, QAction* action)
    : key(key)
    , action(action)
{
}

void FocusBarGroup::addChild(MDIChild* child)
{
    windows.append(child);
    if (windows.size() == 1) {
        icon = child->windowIcon();
    } else if (windows.size() == 2) {
        // The plain icon is kept for the return to one window. A third window changes nothing
        // here, as the icon is already stacked.
        singleIcon = icon;
        icon = stackedIcon(icon);
        if (!updating)
            action->setIcon(icon);
    }
}

void FocusBarGroup::removeChild(const QObject* child, const QMdiArea* area)
{
    const auto isChild = [child](const MDIChild* window) { return window == child; };
    windows.removeIf(isChild);
    // A window removed in mid-refresh counts as finished, or the button would keep the refresh
    // icon.
    if (refreshing.removeIf(isChild) > 0 && refreshing.isEmpty() && updating)
        showIcon();
    current = nullptr;
    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the topmost window last, so the walk runs backwards and stops at the
    // first window of this group.
    for (auto it = stacked.crbegin(); it != stacked.crend() && !current; ++it) {
        for (MDIChild* window : std::as_const(windows)) {
            if ((*it)->widget() == window) {
                current = window;
                break;
            }
        }
    }
    if (!current && !windows.isEmpty())
        current = windows.first();
    if (current)
        updateText();
    if (windows.size() == 1) {
        icon = singleIcon;
        if (!updating)
            action->setIcon(icon);
    }
}

void FocusBarGroup::updateText()
{
    if (!current)
        return;
    action->setText(windows.size() == 1
                        ? current->titleText()
                        : QStringLiteral("%1 - %2").arg(windows.size()).arg(current->titleText()));
}

void FocusBarGroup::childUpdating(MDIChild* child, bool onButton)
{
    if (!windows.contains(child) || refreshing.contains(child))
        return;
    // Recorded even when the button is not to show it, so that the last childUpdated() is
    // recognised if showUpdating() is called in between.
    refreshing.append(child);
    if (onButton)
        showUpdating();
}

void FocusBarGroup::childUpdated(MDIChild* child)
{
    if (refreshing.removeAll(child) > 0 && refreshing.isEmpty() && updating)
        showIcon();
}

void FocusBarGroup::showUpdating()
{
    // A second call would otherwise save the refresh icon as the group's icon.
    if (updating)
        return;
    updating = true;
    icon = action->icon();
    action->setIcon(QIcon(RefreshIcon));
}

void FocusBarGroup::showIcon()
{
    action->setIcon(icon);
    updating = false;
}

QIcon FocusBarGroup::stackedIcon(const QIcon& source)
{
    QPixmap stacked(64, 64);
    stacked.fill(Qt::transparent);
    const QPixmap copy = source.pixmap(64, 64, QIcon::Normal, QIcon::Off)
                             .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&stacked);
    for (const QPoint corner : {QPoint(0, 0), QPoint(10, 8), QPoint(20, 16)})
        painter.drawPixmap(corner, copy);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(stacked);
}
