/*
 * Declares the set of widget pointers that make up the hosts view, together with the tab numbers
 * used to address its panes. setupUi() creates the widgets and fills the pointers; the view's code
 * then works on them directly.
 */
#pragma once

class FilterWidget;
class QFrame;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QWidget;
class TreeView;
class UnavailableWidget;

// The widgets of the hosts view, built in code, each named as the view's
// code and its saved settings know it.
struct HostsForm {
    // Tabs of the host's panes, by index.
    enum HostTab { VulnerabilitiesTab = 0, SoftwaresTab = 1, InformationsTab = 2, ConnectionsTab = 3, ActivityTab = 4 };
    // Tabs of the list, by index.
    enum ListTab { HostListTab = 0, DhcpLeaseTab = 1 };

    // Must run before any pointer below is used. The given widget becomes the owner of the whole
    // tree.
    void setupUi(QWidget* widget);
    // Writes through the pointers without testing them, so it needs setupUi() first.
    void retranslateUi();

    // These pointers do not own anything: Qt's parent chain deletes the widgets, and a copy of the
    // form refers to the same ones.
    QStackedWidget* stackedWidgetHostForm = nullptr;
    QWidget* pageHostForm = nullptr;
    QTabWidget* tabWidgetHostListDhcp = nullptr;
    QWidget* tabHostList = nullptr;
    QSplitter* helpSplitter = nullptr;
    QSplitter* hostSplitter = nullptr;
    FilterWidget* hostsFilterWidget = nullptr;
    TreeView* treeViewHosts = nullptr;
    QTabWidget* tabWidgetHost = nullptr;
    // Page 0 holds the tree and page 1 the message, as in the two stacks that follow.
    QStackedWidget* stackedWidgetVuln = nullptr;
    FilterWidget* filterWidgetVulns = nullptr;
    TreeView* treeViewVulns = nullptr;
    UnavailableWidget* vulnMessage = nullptr;
    QStackedWidget* stackedWidgetSoft = nullptr;
    FilterWidget* filterWidgetSoftwares = nullptr;
    TreeView* treeViewSoftwares = nullptr;
    UnavailableWidget* softMessage = nullptr;
    QStackedWidget* stackedWidgetInfo = nullptr;
    FilterWidget* filterWidgetInfos = nullptr;
    TreeView* treeViewInfos = nullptr;
    UnavailableWidget* infoMessage = nullptr;
    FilterWidget* filterWidgetConnections = nullptr;
    TreeView* treeViewConnections = nullptr;
    FilterWidget* filterWidgetMonLogs = nullptr;
    TreeView* treeViewMonLogs = nullptr;
    // Shown and hidden as a whole by the dialog's help button.
    QFrame* fraHelpBrowser = nullptr;
    QLabel* labUrl = nullptr;
    QProgressBar* pbLoading = nullptr;
    QPushButton* pbOpenInBrowser = nullptr;
    QTextBrowser* wvHelp = nullptr;
    QWidget* tabDhcpLease = nullptr;
    FilterWidget* dhcpHostsFilterWidget = nullptr;
    TreeView* treeViewDhcpHosts = nullptr;
    QWidget* pageNoHostForm = nullptr;
    QLabel* labImgNoLevel = nullptr;
    QLabel* labNoLevel = nullptr;
};
