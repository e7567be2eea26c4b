/*
 * Builds widgets and menus that two windows set up alike, each with an object name by which it can
 * be found. Every object gets a Qt parent here, which frees it, so callers keep plain pointers.
 * Apart from the time menu, nothing is connected: the caller attaches its own slots.
 */
#include "logdesk/views/GridControls.h"

#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

QToolButton* NewFamilyButton(QToolBar* bar, const char* name, const char* caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    // Exclusive among the buttons with the same parent. A click on the checked button leaves it
    // checked but still emits clicked, which is what a refresh can hang on; toggled is not emitted
    // then.
    button->setAutoExclusive(true);
    button->setToolTip("Click again to refresh");
    return button;
}

QPushButton* NewPanelButton(QWidget* panel, const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    return button;
}

QLineEdit* NewFilterField(QWidget* panel)
{
    auto* field = new QLineEdit(panel);
    field->setObjectName("edFilter");
    field->setPlaceholderText("Text to find");
    field->hide();
    return field;
}

std::tuple<QMenu*, QAction*, QAction*, QAction*, QAction*> AddColumnMenu(QPushButton* button, const char* menuName)
{
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    auto add = [menu](const char* name, const char* caption, bool checkable) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(checkable);
        return action;
    };
    QAction* customize = add("miCustomize", "&Customize", true);
    QAction* reset = add("miReset", "&Reset", false);
    QAction* bestFit = add("miBestFit", "&Best fit", false);
    QAction* fitToScreen = add("miFitToScreen", "&Fit to screen", true);
    // setMenu does not take ownership; the menu is freed as a child of the button.
    button->setMenu(menu);
    return {menu, customize, reset, bestFit, fitToScreen};
}

QMenu* AddTimeMenu(QPushButton* button, const char* menuName, std::function<void(int mode)> choose)
{
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    auto* group = new QActionGroup(menu);
    struct TItem {
        const char* Name;
        const char* Caption;
        int Mode;
    };
    // The menu order differs from the mode numbers, so the mode travels with each item and is
    // never taken from its position.
    const TItem items[] = {{"miStationTime", "Station time", 1}, {"miFirewallTime", "Firewall time", 0},
                           {"miGmtTime", "GMT", 2}};
    for (const TItem& item : items) {
        QAction* action = menu->addAction(item.Caption);
        action->setObjectName(item.Name);
        action->setCheckable(true);
        action->setData(item.Mode);
        group->addAction(action);
        // triggered comes from a user's choice, not from setChecked, so a caller can check the
        // current item without a call of choose. The mode is captured by value, as items ends with
        // this function.
        QObject::connect(action, &QAction::triggered, button, [choose, mode = item.Mode] { choose(mode); });
    }
    button->setMenu(menu);
    return menu;
}
