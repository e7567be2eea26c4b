#pragma once

#include <QIcon>
#include <QList>

class MDIChild;
class QAction;
class QObject;
class QMdiArea;

// The windows of one view type behind one focus-bar button.
struct FocusBarGroup
{
    // Grouping key that never matches: such a window gets a button of its own.
    static constexpr int NoKey = -1;

    FocusBarGroup(int key, QAction* action);

    void addChild(MDIChild* child);
    // The current window becomes the group's topmost window in the area.
    // (The window may be in its destruction: only its address is used.)
    void removeChild(const QObject* child, const QMdiArea* area);
    void updateText();
    // A window of the group started refreshing; onButton: show it on the
    // button (not while the group's pop-up shows it).
    void childUpdating(MDIChild* child, bool onButton);
    void childUpdated(MDIChild* child);
    // The refresh icon on the button, and the group's icon back.
    void showUpdating();
    void showIcon();

    // Three copies of the icon stacked from the top left to the bottom right.
    static QIcon stackedIcon(const QIcon& icon);

    QList<MDIChild*> windows;
    MDIChild* current = nullptr;
    int key;
    QIcon singleIcon;
    QIcon icon;
    bool updating = false;
    QAction* action;
    QList<MDIChild*> refreshing;
};
