/*
 * Builds the widget tree of the QoS view as a stack of two pages. The work page has a vertical
 * splitter with the filtered queue table above and the chart and connections tabs below; the other
 * page shows a message. Texts are set apart from the building, so they can be renewed when the
 * language changes.
 */
#include "crosspgui/trafficviews/QoSForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

using FormParts::gridOf;
using FormParts::named;

void QoSForm::setupUi(QWidget* widget)
{
    widget->resize(667, 516);
    auto* top = gridOf(widget, "gridLayout", 0);
    top->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(widget), "stackedWidget");
    top->addWidget(stackedWidget, 0, 0);

    // Created without a parent: adding the page to the stack below hands over ownership. The two
    // tab pages work the same way.
    pageWork = named(new QWidget, "pageWork");
    auto* work = gridOf(pageWork, "gridLayout_2", 0);
    work->setContentsMargins(0, 0, 0, 0);
    splitter = named(new QSplitter(Qt::Vertical, pageWork), "splitter");
    work->addWidget(splitter, 0, 0);
    auto* upper = named(new QWidget(splitter), "layoutWidget");
    auto* upperBox = new QVBoxLayout(upper);
    upperBox->setSpacing(0);
    upperBox->setContentsMargins(0, 0, 0, 0);
    filterWidget = named(new FilterWidget(upper), "filterWidget");
    treeView = named(new TreeView(upper), "treeView");
    treeView->setItemsExpandable(false);
    upperBox->addWidget(filterWidget);
    upperBox->addWidget(treeView);
    splitter->addWidget(upper);

    tabs = named(new QTabWidget(splitter), "tabs");
    tabChart = named(new QWidget, "tabChart");
    auto* chartGrid = gridOf(tabChart, "gridLayout_3");
    widgetGraph = named(new QWidget(tabChart), "widgetGraph");
    chartGrid->addWidget(widgetGraph, 0, 0);
    tabConn = named(new QWidget, "tabConn");
    auto* connGrid = gridOf(tabConn, "gridLayout_4");
    fwConn = named(new FilterWidget(tabConn), "fwConn");
    tvConnections = named(new TreeView(tabConn), "tvConnections");
    connGrid->addWidget(fwConn, 0, 0);
    connGrid->addWidget(tvConnections, 1, 0);
    // The order must match the Tab enum, since titles are set by index: the chart is 0, the
    // connections are 1. The titles stay empty until retranslateUi runs.
    tabs->addTab(tabChart, QString());
    tabs->addTab(tabConn, QString());
    splitter->addWidget(tabs);
    stackedWidget->addWidget(pageWork);

    pageMsg = FormParts::messagePage("pageMsg", "gridLayout_5", labImg, "labImg", labMsg, "labMsg");
    stackedWidget->addWidget(pageMsg);
    // Has to come after both addTab calls, because it addresses the tabs by index.
    retranslateUi();
}

void QoSForm::retranslateUi()
{
    tabs->setTabText(ChartTab, QCoreApplication::translate("QoSForm", "Chart"));
    tabs->setTabText(ConnectionsTab, QCoreApplication::translate("QoSForm", "Connections"));
}
