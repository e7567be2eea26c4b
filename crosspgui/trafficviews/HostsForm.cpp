/*
 * Builds the widget tree of the hosts view and stores a pointer to each part in the form. The
 * outer stack holds the normal page and a message page. The normal page has one tab for the hosts,
 * with the panes of the selected host and the help frame below them, and one tab for the leases.
 * Small helpers build the repeated parts: a filter above a tree, and a stack that swaps such a
 * page for a message. The order in which tabs and pages are added gives them the indexes that
 * HostsWidget uses.
 */
#include "crosspgui/trafficviews/HostsForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/UnavailableWidget.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

using FormParts::gridOf;
using FormParts::named;

// A page of a filter bar above its tree.
QWidget* treePage(const char* name, FilterWidget*& filter, const char* filterName, TreeView*& tree,
                  const char* treeName)
{
    // The page starts without a parent; the tab widget, stack or grid it is added to takes
    // ownership, so the caller must add it somewhere.
    auto* page = named(new QWidget, name);
    auto* grid = gridOf(page, "gridLayout");
    // filter and tree are references to the form's own fields, which are set here as a side
    // effect.
    filter = named(new FilterWidget(page), filterName);
    tree = named(new TreeView(page), treeName);
    grid->addWidget(filter, 0, 0);
    grid->addWidget(tree, 1, 0);
    return page;
}

// A pane of the vulnerability manager: its tree, or a message in its place.
QStackedWidget* pvmStack(const char* stackName, const char* gridName, const char* msgName, FilterWidget*& filter,
                         const char* filterName, TreeView*& tree, const char* treeName, UnavailableWidget*& message)
{
    auto* stack = named(new QStackedWidget, stackName);
    // The tree page gets index 0 and the message page index 1. HostsWidget switches between them
    // by these numbers, so the order must stay.
    stack->addWidget(treePage(gridName, filter, filterName, tree, treeName));
    auto* messagePage = named(new QWidget, msgName);
    auto* layout = new QVBoxLayout(messagePage);
    message = new UnavailableWidget(messagePage);
    layout->addWidget(message);
    stack->addWidget(messagePage);
    return stack;
}

QWidget* tabWith(QWidget* content, const char* name)
{
    auto* tab = named(new QWidget, name);
    auto* grid = gridOf(tab, "gridLayout");
    // The content brings its own margins; those of this grid would add a second border around it.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(content, 0, 0);
    return tab;
}

QString text(const char* source)
{
    // The context must be the one the translations are filed under, since these functions are
    // outside any class with a tr() of its own.
    return QCoreApplication::translate("HostsForm", source);
}

} // namespace

void HostsForm::setupUi(QWidget* widget)
{
    gridOf(widget, "gridLayout_2", 0);
    stackedWidgetHostForm = named(new QStackedWidget(widget), "stackedWidgetHostForm");
    // layout() returns a plain QLayout, and the cast gives access to the row and column form of
    // addWidget(). It relies on gridOf() having installed a grid just before.
    static_cast<QGridLayout*>(widget->layout())->addWidget(stackedWidgetHostForm, 0, 0);

    pageHostForm = named(new QWidget, "pageHostForm");
    gridOf(pageHostForm, "gridLayout_3", 0);
    tabWidgetHostListDhcp = named(new QTabWidget(pageHostForm), "tabWidgetHostListDhcp");
    static_cast<QGridLayout*>(pageHostForm->layout())->addWidget(tabWidgetHostListDhcp, 0, 0);

    tabHostList = named(new QWidget, "tabHostList");
    auto* hostListGrid = gridOf(tabHostList, "gridLayout");
    helpSplitter = named(new QSplitter(Qt::Vertical, tabHostList), "helpSplitter");
    // The user can drag the divider but cannot shrink a pane to nothing. The same holds for
    // hostSplitter.
    helpSplitter->setChildrenCollapsible(false);
    hostListGrid->addWidget(helpSplitter, 0, 0);

    hostSplitter = named(new QSplitter(Qt::Vertical), "hostSplitter");
    hostSplitter->setChildrenCollapsible(false);
    auto* layoutWidget = named(new QWidget, "layoutWidget");
    auto* hostLayout = gridOf(layoutWidget, "hostLayout", 6);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostsFilterWidget = named(new FilterWidget(layoutWidget), "hostsFilterWidget");
    treeViewHosts = named(new TreeView(layoutWidget), "treeViewHosts");
    hostLayout->addWidget(hostsFilterWidget, 0, 0);
    hostLayout->addWidget(treeViewHosts, 1, 0);
    hostSplitter->addWidget(layoutWidget);

    tabWidgetHost = named(new QTabWidget, "tabWidgetHost");
    // This height also decides the first layout: HostsWidget gives the lower pane a size of 1 in
    // the splitter, and the minimum raises it to 150.
    tabWidgetHost->setMinimumHeight(150);
    stackedWidgetVuln = pvmStack("stackedWidgetVuln", "pageVulnGrid", "pageVulnMsg", filterWidgetVulns,
                                 "filterWidgetVulns", treeViewVulns, "treeViewVulns", vulnMessage);
    stackedWidgetSoft = pvmStack("stackedWidgetSoft", "pageSoftGrid", "pageSoftMsg", filterWidgetSoftwares,
                                 "filterWidgetSoftwares", treeViewSoftwares, "treeViewSoftwares", softMessage);
    stackedWidgetInfo = pvmStack("stackedWidgetInfo", "pageInfoGrid", "pageInfoMsg", filterWidgetInfos,
                                 "filterWidgetInfos", treeViewInfos, "treeViewInfos", infoMessage);
    // The tabs must be added in the order of HostTab, as HostsWidget addresses them by those
    // values. Their titles stay empty here because HostsWidget writes them, with row counts.
    tabWidgetHost->addTab(tabWith(stackedWidgetVuln, "vulnerabilitiesTab"), QString());
    tabWidgetHost->addTab(tabWith(stackedWidgetSoft, "softwaresTab"), QString());
    tabWidgetHost->addTab(tabWith(stackedWidgetInfo, "tabInformations"), QString());
    QWidget* connectionsPage = treePage("connectionsTab", filterWidgetConnections, "filterWidgetConnections",
                                        treeViewConnections, "treeViewConnections");
    // This page is a tab of its own, without the wrapper of tabWith(), so its margins and spacing
    // are set directly.
    connectionsPage->layout()->setContentsMargins(9, 9, 9, 9);
    connectionsPage->layout()->setSpacing(6);
    tabWidgetHost->addTab(connectionsPage, QString());
    tabWidgetHost->addTab(
        treePage("tabActivity", filterWidgetMonLogs, "filterWidgetMonLogs", treeViewMonLogs, "treeViewMonLogs"),
        QString());
    // The log rows form a flat list, so the user gets no way to expand them.
    treeViewMonLogs->setItemsExpandable(false);
    hostSplitter->addWidget(tabWidgetHost);
    // The host panes go in first and the help frame second, the order in which HostsWidget gives
    // the splitter its two sizes.
    helpSplitter->addWidget(hostSplitter);

    // The helper returns a set of pointers. They are copied into the form, and the frame goes to
    // the splitter, which becomes its parent.
    const FormParts::HelpFrame help = FormParts::helpFrame("gridLayout_6");
    fraHelpBrowser = help.frame;
    labUrl = help.labUrl;
    pbLoading = help.pbLoading;
    pbOpenInBrowser = help.pbOpenInBrowser;
    wvHelp = help.wvHelp;
    helpSplitter->addWidget(fraHelpBrowser);
    // Added before the lease tab, in keeping with ListTab, where the host list is 0 and the leases
    // are 1.
    tabWidgetHostListDhcp->addTab(tabHostList, QString());

    tabDhcpLease = treePage("tabDhcpLease", dhcpHostsFilterWidget, "dhcpHostsFilterWidget", treeViewDhcpHosts,
                            "treeViewDhcpHosts");
    // treePage() names its grid "gridLayout"; this page's grid gets a name of its own.
    tabDhcpLease->layout()->setObjectName(QStringLiteral("gridLayout_5"));
    tabWidgetHostListDhcp->addTab(tabDhcpLease, QString());
    // Being the first page added, this one is what the stack shows until HostsWidget chooses by
    // the user's rights.
    stackedWidgetHostForm->addWidget(pageHostForm);

    pageNoHostForm = FormParts::messagePage("pageNoHostForm", "gridLayout_4", labImgNoLevel, "labImgNoLevel", labNoLevel,
                                            "labNoLevel");
    stackedWidgetHostForm->addWidget(pageNoHostForm);
    // Comes last, because it writes to tabs, a label and a button that must exist by then.
    retranslateUi();
}

// Covers the fixed texts. The titles of the host's panes contain row counts and are renewed by
// HostsWidget when the language changes.
void HostsForm::retranslateUi()
{
    tabWidgetHostListDhcp->setTabText(HostListTab, text("Host list"));
    tabWidgetHostListDhcp->setTabText(DhcpLeaseTab, text("Dhcp lease"));
    labUrl->setText(text("Help url"));
    pbOpenInBrowser->setText(text("Open in a browser"));
}
