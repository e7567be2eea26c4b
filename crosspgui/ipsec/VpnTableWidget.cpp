/*
 * Holds the table, filter bar and column menu common to the tunnel and policy views. A derived
 * constructor calls attach once, before setClientId or the data calls, since these use the model,
 * proxy and column menu without a test. For a refresh, rememberRowCount runs before the rows
 * change and dataChanged after.
 */
#include "crosspgui/ipsec/VpnTableWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/data/MonitorConfig.h"

#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>

VpnTableWidget::VpnTableWidget(const char* formName, QSize size, bool treeFirst)
{
    ui.setupUi(this, formName, size, treeFirst);
    ui.treeView->setSortingEnabled(true);
    ui.treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.treeView->header()->setSectionResizeMode(QHeaderView::Interactive);
    ui.treeView->header()->setStretchLastSection(false);
}

void VpnTableWidget::attach(ClientDataModel* source, GenericSortModel* sorted, const char* widgetKey,
                            const QStringList& hiddenByDefault)
{
    model = source;
    proxy = sorted;
    proxy->setSourceModel(model);
    ui.treeView->setModel(proxy);
    // Created after setModel, when the header already has its columns.
    columnsMenu = new TreeViewColumnsMenu(ui.treeView, QString::fromLatin1(widgetKey), QStringLiteral("treeView"),
                                          MonitorConfig::instance()->settings());
    hiddenColumns = hiddenByDefault;
    ui.filterWidget->setProxyModel(proxy);
}

void VpnTableWidget::setClientId(const ClientId& newClient)
{
    // Selecting the same appliance again thus keeps the current row.
    if (newClient.isSameSource(client))
        return;
    client = newClient;
    showMessage(rightsMessage(client));
    model->setClientId(client);
    // The saved layout is read once, after the first appliance is set. Later changes of appliance
    // leave the columns as the user has them.
    if (firstClient) {
        columnsMenu->restoreColumns(hiddenColumns);
        firstClient = false;
    }
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
    // Makes the first row current, so the menu commands have a row to work on; an empty table gets
    // none.
    if (proxy->rowCount() > 0)
        ui.treeView->setCurrentIndexWithoutScroll(proxy->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void VpnTableWidget::showMessage(const QString& text)
{
    ui.imgMessage->setVisible(!text.isEmpty());
    ui.labMessage->setVisible(!text.isEmpty());
    ui.labMessage->setText(text);
    ui.stackedWidget->setCurrentWidget(text.isEmpty() ? ui.pageWork : ui.pageMsg);
}

void VpnTableWidget::rememberRowCount()
{
    rowCountBeforeRefresh = model->rowCount();
}

void VpnTableWidget::dataChanged(bool changed)
{
    // Nothing to do when the data stayed the same or the table's updates are switched off.
    if (!changed || !ui.treeView->updatesEnabled())
        return;
    proxy->refreshAfterData(rowCountBeforeRefresh);
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
}

void VpnTableWidget::filterOnReqid(qint32 reqid, int column, const QString& text, int filterOperator)
{
    // For example reqid 0 clears the filters of all columns, while reqid 10 sets a criterion on
    // the given column only.
    if (reqid <= 0)
        proxy->clearFilters();
    else
        proxy->setColumnCriteria(column, text, filterOperator, true, true);
}

int VpnTableWidget::currentSourceRow() const
{
    const QModelIndex current = ui.treeView->currentIndex();
    // Sorting and filtering give the view its own row numbers: the row shown first may be row 5 of
    // the model, and 5 is what the containers' lists need.
    const QModelIndex source = current.isValid() ? proxy->mapToSource(current) : QModelIndex();
    return source.isValid() ? source.row() : -1;
}
