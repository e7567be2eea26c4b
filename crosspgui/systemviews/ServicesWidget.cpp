/*
 * Builds a stack of two pages, the service list and a message, and feeds the list through a chain
 * of ServicesModel, ServicesSortModel and TreeView. setClientId points the model at an appliance
 * and picks the page by the read rights on it. Around a refresh, rememberRowCount has to run
 * before the data changes and servicesChanged after it, because the second hands the count kept by
 * the first to the proxy.
 */
#include "crosspgui/systemviews/ServicesWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ServicesModel.h"
#include "crosspgui/kinds/system/ServicesSortModel.h"
#include "crosspgui/common/FormParts.h"
#include "crosspgui/data/ViewRights.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>

using FormParts::gridOf;
using FormParts::named;

ServicesWidget::ServicesWidget()
{
    // Comes first: it creates the tree, the filter and the pages that the rest of the constructor
    // works on.
    setupForm();
    tree->addFilterActions();
    tree->addMenuSeparator();
    tree->addCopyToClipboardAction();
    tree->setSortingEnabled(true);
    proxy = new ServicesSortModel(this);
    tree->setModel(proxy);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    model = new ServicesModel(this);
    proxy->setSourceModel(model);
    columnsMenu = new TreeViewColumnsMenu(tree, QStringLiteral("services_form"), QStringLiteral("treeView"),
                                          MonitorConfig::instance()->settings());
    filter->setProxyModel(proxy);
}

void ServicesWidget::setupForm()
{
    setObjectName(QStringLiteral("ServicesForm"));
    resize(653, 511);
    auto* grid = gridOf(this, "gridLayout_2");
    grid->setContentsMargins(0, 0, 0, 0);
    pages = named(new QStackedWidget(this), "stackedWidgetServicesForm");
    grid->addWidget(pages, 0, 0);

    auto* pageServices = named(new QWidget, "pageServices");
    auto* services = gridOf(pageServices, "gridLayout");
    services->setContentsMargins(0, 0, 0, 0);
    filter = named(new FilterWidget(pageServices), "filterWidget");
    tree = named(new TreeView(pageServices), "treeView");
    tree->setItemsExpandable(false);
    tree->setRootIsDecorated(false);
    services->addWidget(filter, 0, 0);
    services->addWidget(tree, 1, 0);
    pages->addWidget(pageServices);
    pages->addWidget(FormParts::messagePage("pageNoServices", "gridLayout_3", labImgNoServices, "labImgNoServices",
                                            labNoServices, "labNoServices"));
    pages->setCurrentIndex(0);
}

void ServicesWidget::setClientId(const ClientId& newClient)
{
    if (newClient.isSameSource(client))
        return;
    // The refusal is set up first and taken back when the rights allow reading. Page 0 is the list
    // and page 1 the message, by the order in which setupForm adds them.
    labNoServices->setText(tr("Not enough level"));
    pages->setCurrentIndex(1);
    if (ViewRights::mayRead(newClient, ViewRights::LogRead, ViewRights::Log))
        pages->setCurrentIndex(0);
    client = newClient;
    model->setClientId(client);
    // Only the first appliance restores the columns and sorts by uptime; later ones keep the
    // layout and order the user has by then.
    if (firstClient) {
        columnsMenu->restoreColumns({});
        tree->sortByColumn(ServicesModel::Uptime, Qt::AscendingOrder);
        firstClient = false;
    }
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
}

void ServicesWidget::rememberRowCount()
{
    rowsBeforeChange = model->rowCount();
}

void ServicesWidget::servicesChanged(bool changed)
{
    // Without a change, or while the tree's painting is switched off, the proxy and the column
    // widths stay as they are.
    if (!changed || !tree->updatesEnabled())
        return;
    proxy->refreshAfterData(rowsBeforeChange);
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
}
