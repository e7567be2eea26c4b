#pragma once

class FilterWidget;
class QLabel;
class QSplitter;
class QStackedWidget;
class QWidget;
class TreeView;

// The widgets of the filtering view, built in code with the names the
// view's code and its saved settings know.
struct FilteringForm {
    void setupUi(QWidget* widget);

    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageWork = nullptr;
    QSplitter* splitter = nullptr;
    FilterWidget* filterWidget = nullptr;
    TreeView* treeView = nullptr;
    FilterWidget* filterWidgetConnections = nullptr;
    TreeView* treeViewConnections = nullptr;
    QWidget* pageMsg = nullptr;
    QLabel* labImg = nullptr;
    QLabel* labMsg = nullptr;
};
