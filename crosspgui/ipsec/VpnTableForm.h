#pragma once

#include <QSize>

class FilterWidget;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QWidget;
class TreeView;

// The widgets of the tunnel and policy views, built in code with the names
// the views' code and saved settings know: a filter bar over a table, or a
// message page in its place.
struct VpnTableForm {
    // formName is the widget's object name when it has none yet; with
    // treeFirst the table is made before the filter bar.
    void setupUi(QWidget* widget, const char* formName, QSize size, bool treeFirst);

    QGridLayout* gridLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageWork = nullptr;
    QGridLayout* gridLayout1 = nullptr;
    FilterWidget* filterWidget = nullptr;
    TreeView* treeView = nullptr;
    QWidget* pageMsg = nullptr;
    QLabel* imgMessage = nullptr;
    QLabel* labMessage = nullptr;
};
