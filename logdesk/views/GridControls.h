#pragma once

// The controls the log analyser's two grid windows (the families' grid and the
// statistics) build alike: the check buttons of their family tool bars, the
// buttons of their bottom panel, the filter field, the column menu and the
// menu of the times shown.

#include <functional>
#include <tuple>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

// A check button of a family tool bar, one of the bar's exclusive group, with
// the hint "Click again to refresh"; the caller adds it to the bar.
QToolButton* NewFamilyButton(QToolBar* bar, const char* name, const char* caption);

// A button of the bottom panel.
QPushButton* NewPanelButton(QWidget* panel, const char* name, const char* caption);

// The field of the grid's own filter, "edFilter", hidden until the filter is on.
QLineEdit* NewFilterField(QWidget* panel);

// The column menu of button and its items, in this order: "&Customize" (a
// check item), "&Reset", "&Best fit" and "&Fit to screen" (a check item).
std::tuple<QMenu*, QAction*, QAction*, QAction*, QAction*> AddColumnMenu(QPushButton* button, const char* menuName);

// The times shown as "Station time", "Firewall time" or "GMT": exclusive check
// items of the menu of button, in that order, each with its mode as its data
// (0 the appliance's time, 1 the station's, 2 GMT); choose gets the mode of the
// item chosen.
QMenu* AddTimeMenu(QPushButton* button, const char* menuName, std::function<void(int mode)> choose);
