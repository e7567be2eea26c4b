#pragma once

class FilterWidget;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QWidget;
class TreeView;

// The widgets of the QoS view, built in code with the names the view's
// code and its saved settings know.
struct QoSForm {
    enum Tab { ChartTab = 0, ConnectionsTab = 1 };

    void setupUi(QWidget* widget);
    void retranslateUi();

    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageWork = nullptr;
    QSplitter* splitter = nullptr;
    FilterWidget* filterWidget = nullptr;
    TreeView* treeView = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* tabChart = nullptr;
    QWidget* widgetGraph = nullptr;
    QWidget* tabConn = nullptr;
    FilterWidget* fwConn = nullptr;
    TreeView* tvConnections = nullptr;
    QWidget* pageMsg = nullptr;
    QLabel* labImg = nullptr;
    QLabel* labMsg = nullptr;
};
