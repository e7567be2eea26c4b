/*
 * Shows the log lines of one appliance in a filtered, sorted table, or a page with the reason why
 * not. The view code given to the constructor picks the VPN or the system model and proxy, which
 * are then used through their base classes. Choosing an appliance feeds the model, and then
 * updatePage() tests the right and the log disk. A data change needs rememberRowCount() before it
 * and dataChanged() after it.
 */
#include "crosspgui/systemviews/LogWidget.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ViewCodes.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/systemviews/SystemLogModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/systemviews/VpnLogModel.h"
#include "crosspgui/common/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>

using FormParts::gridOf;
using FormParts::named;

namespace {

// The log right from this command-set version on, and before it.
constexpr int LogReadFromVersion = 8;
constexpr quint32 LogReadRight = 4194304;
constexpr quint32 BaseRight = 4;

// These numbers must match the order of the VPN model's columns, or showSpi() filters the wrong
// one.
constexpr int InSpiColumn = 9;
constexpr int OutSpiColumn = 10;

} // namespace

LogWidget::LogWidget(qint32 viewType)
    : kind(viewType)
{
    setupForm();
    tree->addFilterActions();
    tree->addMenuSeparator();
    tree->addCopyToClipboardAction();
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSortingEnabled(true);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    const bool vpn = kind == ViewCodes::VpnLog;
    if (vpn) {
        proxy = new VpnLogSortModel(this);
        model = new VpnLogModel(this);
    } else {
        proxy = new SystemLogSortModel(this);
        model = new SystemLogModel(this);
    }
    proxy->setSourceModel(model);
    tree->setModel(proxy);
    // The two views use different keys here, so that their column settings are told apart.
    columnsMenu = new TreeViewColumnsMenu(tree, QStringLiteral("log_form"),
                                          vpn ? QStringLiteral("vpn") : QStringLiteral("system"),
                                          MonitorConfig::instance()->settings());
    filter->setProxyModel(proxy);
}

void LogWidget::setupForm()
{
    setObjectName(QStringLiteral("LogForm"));
    resize(400, 300);
    auto* grid = gridOf(this, "gridLayout", 6);
    grid->setContentsMargins(4, 4, 4, 4);
    pages = named(new QStackedWidget(this), "stackedWidget");
    grid->addWidget(pages, 0, 0);

    auto* pageLogs = named(new QWidget, "pageLogs");
    auto* logs = gridOf(pageLogs, "gridLayout1", 0);
    logs->setContentsMargins(0, 0, 0, 0);
    filter = named(new FilterWidget(pageLogs), "filterWidget");
    tree = named(new TreeView(pageLogs), "treeView");
    tree->setRootIsDecorated(false);
    logs->addWidget(filter, 0, 0);
    logs->addWidget(tree, 1, 0);
    pages->addWidget(pageLogs);

    auto* pageNoLogs = named(new QWidget, "pageNoLogs");
    auto* none = gridOf(pageNoLogs, "gridLayout2", 0);
    none->setContentsMargins(0, 0, 0, 0);
    auto* row = named(new QHBoxLayout, "hboxLayout");
    auto* image = named(new QLabel(pageNoLogs), "labelNoLogImage");
    image->setPixmap(QPixmap(QStringLiteral(":/Resources/12x12/warning.png")));
    noLogs = named(new QLabel(tr("Logs are not supported on this firewall model")), "labelNoLogs");
    row->addWidget(image);
    row->addWidget(noLogs);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    none->addLayout(row, 0, 0);
    none->addItem(new QSpacerItem(361, 221, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    pages->addWidget(pageNoLogs);
    // The order of adding gives the table index 0 and the message index 1, which updatePage()
    // uses.
    pages->setCurrentIndex(0);
}

void LogWidget::setClientId(const ClientId& newClient)
{
    if (newClient.isSameSource(client))
        return;
    client = newClient;
    model->setClientId(client);
    // Done for the first appliance only, which leaves the user's later column and sort choices
    // alone. Descending order on column 0 puts the newest lines on top.
    if (firstClient) {
        columnsMenu->restoreColumns(kind == ViewCodes::VpnLog ? vpnLogDefaultHiddenColumns() : QStringList());
        tree->sortByColumn(0, Qt::DescendingOrder);
        firstClient = false;
    }
    updatePage();
}

void LogWidget::updatePage()
{
    // Starts from refusal: if the right is missing, this text and page stay. With the right but no
    // active log disk, only the text changes at the end.
    noLogs->setText(tr("Not enough level"));
    pages->setCurrentIndex(1);
    const ClientIdManager* clients = ClientIdManager::instance();
    // Version 7 is tested for BaseRight, version 8 for LogReadRight.
    const quint32 right = clients->commandVersion(client) >= LogReadFromVersion ? LogReadRight : BaseRight;
    if (!clients->hasLevel(client, right))
        return;
    const ClientLogSpaceContainer* logSpace = SystemViews::logSpaceContainer(client);
    if (logSpace && logSpace->diskInfo().state()) {
        pages->setCurrentIndex(0);
        // Rows may have arrived while the table was hidden, so the widths are fitted when it comes
        // to the front.
        columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
        return;
    }
    noLogs->setText(tr("Logs are not supported on this firewall model"));
}

void LogWidget::rememberRowCount()
{
    // Takes the source model's count, since the proxy's depends on the filters.
    rowsBeforeChange = model->rowCount();
}

void LogWidget::dataChanged(bool changed)
{
    if (!changed || !tree->updatesEnabled())
        return;
    proxy->refreshAfterData(rowsBeforeChange);
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
}

void LogWidget::showInSpi(quint32 spi)
{
    showSpi(spi, InSpiColumn);
}

void LogWidget::showOutSpi(quint32 spi)
{
    showSpi(spi, OutSpiColumn);
}

void LogWidget::showSpi(quint32 spi, int column)
{
    // The criterion is text, so the number goes through formatHex() first; the comparison fits
    // only if the column writes its SPIs the same way.
    if (spi == 0)
        proxy->clearFilters();
    else
        proxy->setColumnCriteria(column, formatHex(qint64(spi)), FilterValue::Equals, true, true);
}
