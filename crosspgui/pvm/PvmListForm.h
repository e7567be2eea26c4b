#pragma once

class FilterWidget;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QWidget;
class TreeView;

// The widgets of the vulnerability manager's view, built in code, each named
// as the view's code and its saved settings know it.
struct PvmListForm {
    // Tabs of the lists, by index.
    enum Tab { VulnTab = 0, SoftwareTab = 1, InfoTab = 2 };
    // The pages of stackedWidget.
    enum Page { MessagePage = 0, DataPage = 1 };

    // One help frame: the address line, the loading bar, the button that
    // opens the page in the desktop's browser, and the page.
    struct Help {
        QFrame* frame = nullptr;
        QLabel* labUrl = nullptr;
        QProgressBar* pbLoading = nullptr;
        QPushButton* pbOpenBrowser = nullptr;
        QTextBrowser* view = nullptr;
    };

    void setupUi(QWidget* widget);
    void retranslateUi();

    QStackedWidget* stackedWidget = nullptr;
    QWidget* pageNoVeyrac = nullptr;
    QLabel* imgMessage = nullptr;
    QLabel* labMessage = nullptr;
    QWidget* pageVeyrac = nullptr;
    QTabWidget* twPvmData = nullptr;
    QGroupBox* gbLastQuarter = nullptr;
    QLabel* labLastQuarterVuln = nullptr;
    QLabel* labLastQuarterInfo = nullptr;
    QLabel* labLastQuarterHost = nullptr;

    QSplitter* splitterVuln = nullptr;
    QSplitter* splitterVulnHelp = nullptr;
    FilterWidget* filterWidgetVulns = nullptr;
    TreeView* vulnTreeView = nullptr;
    QLabel* labVulnCount = nullptr;
    QGroupBox* gbHostsByVuln = nullptr;
    FilterWidget* filterWidgetHostsByVuln = nullptr;
    TreeView* hostsByVulnTreeView = nullptr;
    QLabel* labHostbyVulnCount = nullptr;
    Help vulnHelp;

    QSplitter* splitterSoftware = nullptr;
    FilterWidget* filterWidgetSoftwares = nullptr;
    TreeView* softwareTreeView = nullptr;
    QLabel* labSoftwareCount = nullptr;
    QGroupBox* gbHostsBySoftware = nullptr;
    FilterWidget* filterWidgetHostsBySoftware = nullptr;
    TreeView* hostsBySoftwareTreeView = nullptr;
    QLabel* labHostbySoftwareCount = nullptr;

    QSplitter* splitterTabInfo = nullptr;
    QSplitter* splitterInfo = nullptr;
    FilterWidget* filterWidgetInfos = nullptr;
    TreeView* infoTreeView = nullptr;
    QLabel* labInfoCount = nullptr;
    QGroupBox* gbHostsByInfo = nullptr;
    FilterWidget* filterWidgetHostsByInfo = nullptr;
    TreeView* hostsByInfoTreeView = nullptr;
    QLabel* labHostbyInfoCount = nullptr;
    Help infoHelp;
};
