#pragma once

class FilterWidget;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTextBrowser;
class QWidget;
class TreeView;

// The widgets of the alarms and activity view, built in code, each named as
// the view's code and its saved settings know it.
struct AlarmsForm {
    void setupUi(QWidget* widget);
    void retranslateUi();

    QStackedWidget* stackWidgetLog = nullptr;
    QWidget* pageLog = nullptr;
    QPushButton* pbPreFilter = nullptr;
    FilterWidget* filterWidget = nullptr;
    QSplitter* splitter = nullptr;
    TreeView* treeView = nullptr;
    QFrame* fraBrowser = nullptr;
    QLabel* labUrl = nullptr;
    QProgressBar* pbLoading = nullptr;
    QPushButton* pbOpenInBrowser = nullptr;
    QTextBrowser* wvHelp = nullptr;
    QWidget* pageNoLog = nullptr;
    QLabel* labelImgNoLog = nullptr;
    QLabel* labelNoLog = nullptr;
};
