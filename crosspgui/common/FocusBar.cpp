/*
 * Keeps one checkable tool button per group of MDI windows and ties it to the active window.
 * addMdiChild() puts a window into the group of its key or makes a new group, and
 * mdiChildDestroyed() removes it and drops the group with its last window. A click on a one-window
 * group goes through actionTriggered() to focusMDIChild(), while eventFilter() catches the press
 * on a larger group and opens a pop-up whose choice ends in focusMDIChild() too. The refresh marks
 * move between button and pop-up, depending on whether the pop-up shows that group.
 */
#include "crosspgui/common/FocusBar.h"

#include "crosspgui/common/FocusBarGroup.h"
#include "crosspgui/common/MDIChild.h"
#include "crosspgui/common/SubFocusBar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>

FocusBar::FocusBar(QMdiArea* area, const QString& title, QWidget* parent)
    : QToolBar(title, parent)
    , mdiArea(area)
    , closeMenu(this)
{
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &FocusBar::myCustomContextMenuRequested);
    closeMenu.addAction(QIcon(QStringLiteral(":/Resources/16x16/cancel.png")), tr("Close"));
    connect(&closeMenu, &QMenu::triggered, this, &FocusBar::closeMenuTriggered);
    connect(this, &QToolBar::actionTriggered, this, &FocusBar::actionTriggered);
}

FocusBar::~FocusBar()
{
    // Windows that outlive the bar must not report to it.
    for (const auto& group : groups) {
        for (MDIChild* child : std::as_const(group->windows))
            disconnect(child, nullptr, this, nullptr);
    }
}

// Windows without a key must not share a button. NoKey therefore finds nothing, even when such
// groups exist, and addMdiChild() makes a new one each time.
FocusBarGroup* FocusBar::groupWithKey(int key) const
{
    if (key == FocusBarGroup::NoKey)
        return nullptr;
    for (const auto& group : groups) {
        if (group->key == key)
            return group.get();
    }
    return nullptr;
}

// Compares addresses and does not look into child. mdiChildDestroyed() depends on this, since by
// then just the QObject part of the window is left.
FocusBarGroup* FocusBar::groupOf(const QObject* child) const
{
    for (const auto& group : groups) {
        for (const MDIChild* window : std::as_const(group->windows)) {
            if (window == child)
                return group.get();
        }
    }
    return nullptr;
}

FocusBarGroup* FocusBar::groupOfAction(const QAction* action) const
{
    for (const auto& group : groups) {
        if (group->action == action)
            return group.get();
    }
    return nullptr;
}

void FocusBar::addMdiChild(MDIChild* child, int key)
{
    connect(child, &QObject::destroyed, this, &FocusBar::mdiChildDestroyed);
    FocusBarGroup* group = groupWithKey(key);
    if (!group) {
        QAction* action = addAction(child->windowIcon(), child->titleText());
        // The toolbar creates the button for the action. The filter on it lets eventFilter() see
        // the press before the button does.
        if (QWidget* button = widgetForAction(action))
            button->installEventFilter(this);
        groups.push_back(std::make_unique<FocusBarGroup>(key, action));
        group = groups.back().get();
        action->setCheckable(true);
    }
    group->addChild(child);
    group->action->setChecked(true);
    // setChecked() does not emit triggered, so the handler is called directly. It brings the
    // window of a new group forward, while for a group that now has several it just checks the
    // button.
    actionTriggered(group->action);
}

// Sets the state of each button, so one at most stays checked. This also undoes the toggle when
// the user clicks the button that was already checked.
void FocusBar::check(const FocusBarGroup* checked)
{
    for (const auto& group : groups)
        group->action->setChecked(group.get() == checked);
}

void FocusBar::actionTriggered(QAction* action)
{
    FocusBarGroup* group = groupOfAction(action);
    if (!group)
        return;
    // A group of several windows doesn't tell which one is meant. The choice is left to the
    // pop-up, and here the button is just marked.
    if (group->windows.size() == 1)
        focusMDIChild(group->windows.first(), false);
    else
        check(group);
}

// With alreadyFocused the window is active already and just the bar has to follow. Otherwise the
// subwindow that holds child is looked up and activated first. A window that is in no group is
// ignored.
void FocusBar::focusMDIChild(MDIChild* child, bool alreadyFocused)
{
    FocusBarGroup* group = groupOf(child);
    if (!group)
        return;
    if (!alreadyFocused) {
        const QList<QMdiSubWindow*> subWindows = mdiArea->subWindowList(QMdiArea::CreationOrder);
        for (QMdiSubWindow* subWindow : subWindows) {
            if (subWindow->widget() == child) {
                mdiArea->setActiveSubWindow(subWindow);
                break;
            }
        }
    }
    group->current = child;
    group->updateText();
    check(group);
}

void FocusBar::focusMDIChild(MDIChild* child)
{
    focusMDIChild(child, false);
}

// In a group of several, a new title matters to the button just when it belongs to the current
// window.
void FocusBar::updateTitle(MDIChild* child)
{
    FocusBarGroup* group = groupOf(child);
    if (group && (group->windows.size() == 1 || group->current == child))
        group->updateText();
}

void FocusBar::mdiChildUpdating(MDIChild* child)
{
    FocusBarGroup* group = groupOf(child);
    if (!group)
        return;
    // The open pop-up shows it on the window's entry; the group still notes
    // it, so that its button shows it once the pop-up closes.
    const bool popupOpen = subBar && subBarGroup == group;
    if (popupOpen)
        subBar->showUpdating(child);
    group->childUpdating(child, !popupOpen);
}

void FocusBar::mdiChildUpdated(MDIChild* child)
{
    FocusBarGroup* group = groupOf(child);
    if (!group)
        return;
    if (subBar && subBarGroup == group)
        subBar->showUpdated(child);
    group->childUpdated(child);
}

// Runs from the window's destructor, so object serves as an address to find and remove and must
// not be cast back to MDIChild for use.
void FocusBar::mdiChildDestroyed(QObject* object)
{
    FocusBarGroup* group = groupOf(object);
    if (!group)
        return;
    group->removeChild(object, mdiArea);
    if (!group->windows.isEmpty())
        return;
    delete group->action;
    // Otherwise subFocusBarClosed() would read a group that no longer exists if the pop-up closes
    // later.
    if (subBarGroup == group)
        subBarGroup = nullptr;
    if (contextAction == group->action)
        contextAction = nullptr;
    // This frees the group, so it has to come after the last use of group.
    std::erase_if(groups, [group](const auto& candidate) { return candidate.get() == group; });
}

bool FocusBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button)
        return QToolBar::eventFilter(watched, event);
    FocusBarGroup* group = groupOfAction(button->defaultAction());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        // Each left press starts afresh. The flag is set again below just when this press opens a
        // pop-up.
        pressHandled = false;
        if (!group)
            break;
        if (subBar && subBar->isVisible() && subBarGroup == group)
            return true; // the pop-up closes itself on this press
        // The pop-up opens on the press, not on the release. As the press is swallowed, the button
        // doesn't go down and its release gives no click, so actionTriggered() doesn't run for it.
        if (group->windows.size() >= 2) {
            showSubFocusBar(group);
            pressHandled = true;
            return true;
        }
        break;
    // By default Qt widgets handle a double click like another press, which would reach the button
    // here. It is swallowed for groups of any size.
    case QEvent::MouseButtonDblClick:
        if (subBar && subBar->isVisible() && subBarGroup == group)
            subBar->close();
        return true;
    // Holds back the moves of a drag that began with the press that opened the pop-up, because the
    // button did not see that press.
    case QEvent::MouseMove:
        if (pressHandled && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
            return true;
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}

void FocusBar::showSubFocusBar(FocusBarGroup* group)
{
    subBar = new SubFocusBar(this);
    subBarGroup = group;
    subBar->setIconSize(iconSize());
    connect(subBar, &SubFocusBar::mdiChildFocused, this, qOverload<MDIChild*>(&FocusBar::focusMDIChild));
    connect(subBar, &SubFocusBar::closed, this, &FocusBar::subFocusBarClosed);
    subBar->setMdiChildren(QList<MDIChild*>(group->windows));
    bool marked = false;
    // Windows that began refreshing before the pop-up opened get their mark now, as
    // mdiChildUpdating() reported them to the group alone.
    for (MDIChild* child : std::as_const(group->windows)) {
        if (group->refreshing.contains(child)) {
            subBar->showUpdating(child);
            marked = true;
        }
    }
    if (marked && group->updating)
        group->showIcon();

    QWidget* button = widgetForAction(group->action);
    const QSize preferred = subBar->sizeHint();
    // pos() is relative to the button's parent, so the parent does the mapping. The pop-up ends
    // where the button begins: with the button at a global y of 700 and a preferred height of 90,
    // it starts at 610.
    const QPoint global = button->parentWidget()->mapToGlobal(button->pos());
    subBar->move(global.x(), global.y() - preferred.height());
    subBar->resize(button->width(), preferred.height());
    subBar->show();
    subBar->setFocus();
}

// Puts the refresh mark back on the button if a window of the group is still refreshing.
void FocusBar::subFocusBarClosed()
{
    if (subBarGroup && !subBarGroup->refreshing.isEmpty())
        subBarGroup->showUpdating();
}

void FocusBar::myCustomContextMenuRequested(const QPoint& position)
{
    // popup() returns at once and the menu's action doesn't say which button was meant, so the
    // target is remembered here. A click beside the buttons gives null and opens no menu.
    contextAction = actionAt(position);
    if (contextAction)
        closeMenu.popup(mapToGlobal(position));
}

void FocusBar::closeMenuTriggered(QAction*)
{
    FocusBarGroup* group = groupOfAction(contextAction);
    if (!group)
        return;
    // Works on a copy, because each destroyed window is taken out of group->windows by
    // mdiChildDestroyed(), and the last one frees the group itself.
    const QList<MDIChild*> windows = group->windows;
    for (MDIChild* child : windows)
        MDIChild::deleteWithSubWindow(child);
}
