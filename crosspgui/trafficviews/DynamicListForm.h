#pragma once

class FilterWidget;
class QAction;
class QGroupBox;
class QLabel;
class QSplitter;
class QStackedWidget;
class QWidget;
class TreeView;

// The widgets of the dynamic address lists view, built in code with the
// names the view's code and its saved settings know.
struct DynamicListForm {
    void setupUi(QWidget* widget);
    void retranslateUi();

    QAction* actionBlackListRemove = nullptr;
    QAction* actionBlackListRemoveAll = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageWork = nullptr;
    QSplitter* splitter = nullptr;
    QGroupBox* gbBlackList = nullptr;
    FilterWidget* fwBlackList = nullptr;
    TreeView* tvBlackList = nullptr;
    QGroupBox* gbWhitelist = nullptr;
    FilterWidget* fwWhiteList = nullptr;
    TreeView* tvWhiteList = nullptr;
    QWidget* pageMsg = nullptr;
    QLabel* labImg = nullptr;
    QLabel* labMsg = nullptr;
};
