/*
 * Runs the hosts view: a list of hosts whose current row decides what the connection, activity and
 * vulnerability panes show. Each tree has a source model and a sorting proxy, so a view index must
 * be mapped to the source before a record is read. setClient() moves all models to another client
 * and selects its first host; currentHostChanged() then hands that host to the panes. New data
 * comes in two steps: dataKindChanging() notes the row counts, dataKindChanged() passes them to
 * the proxies. Details from the vulnerability manager may arrive later, and hostChanged marks that
 * wait.
 */
#include "crosspgui/trafficviews/HostsWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/InfoByHostModel.h"
#include "crosspgui/kinds/pvm/InfoByHostSortModel.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostSortModel.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/common/HelpPane.h"
#include "crosspgui/kinds/system/MonLogsByHostModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/common/UnavailableWidget.h"
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/trafficviews/DhcpLeaseModel.h"
#include "crosspgui/trafficviews/DhcpLeaseSortModel.h"
#include "crosspgui/trafficviews/HostConnectionsModel.h"
#include "crosspgui/kinds/traffic/HostQuarantine.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/trafficviews/MonLogsByHostSortModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Indexed by HostsForm::HostTab, so the order must match that enum. The third entry, "Events", is
// the title of InformationsTab.
const char* const paneTitles[] = {
    QT_TRANSLATE_NOOP("HostsWidget", "Vulnerabilities"), QT_TRANSLATE_NOOP("HostsWidget", "Softwares"),
    QT_TRANSLATE_NOOP("HostsWidget", "Events"), QT_TRANSLATE_NOOP("HostsWidget", "Connections"),
    QT_TRANSLATE_NOOP("HostsWidget", "Activity"),
};

} // namespace

HostsWidget::HostsWidget(HostsDialog* dialog)
    : QWidget(dialog)
{
    ui.setupUi(this);
    ui.tabWidgetHost->setCurrentIndex(HostsForm::VulnerabilitiesTab);

    // Parents are given to the models and proxies, so they are deleted with this widget.
    hostsModel = new HostsModel(this);
    hostsProxy = new HostsSortModel(this);
    hostsProxy->setSourceModel(hostsModel);
    connectionsModel = new HostConnectionsModel(this);
    connectionsProxy = new ConnectionsSortModel(this);
    connectionsProxy->setSourceModel(connectionsModel);
    logsModel = new MonLogsModel(this);
    // The logs pass through two steps: logsByHost keeps to the chosen host, and logsProxy sorts
    // and filters what it leaves.
    logsByHost = new MonLogsByHostModel(this);
    logsByHost->setSourceModel(logsModel);
    logsProxy = new MonLogsByHostSortModel(this);
    logsProxy->setSourceModel(logsByHost);
    dhcpModel = new DhcpLeaseModel(this);
    dhcpProxy = new DhcpLeaseSortModel(this);
    dhcpProxy->setSourceModel(dhcpModel);
    vulnsModel = new VulnByHostModel(this);
    vulnsProxy = new VulnByHostSortModel(this);
    vulnsProxy->setSourceModel(vulnsModel);
    infosModel = new InfoByHostModel(this);
    infosProxy = new InfoByHostSortModel(this);
    infosProxy->setSourceModel(infosModel);
    softwaresModel = new SoftwareByHostModel(this);
    softwaresProxy = new GenericSortModel(this);
    softwaresProxy->setSourceModel(softwaresModel);

    buildMenus();
    // setUpTree() also creates the columns menu and stores it in the last argument, so these calls
    // must come before any use of the columns members.
    setUpTree(ui.treeViewHosts, ui.hostsFilterWidget, hostsProxy, "treeViewHosts", hostsColumns);
    setUpTree(ui.treeViewConnections, ui.filterWidgetConnections, connectionsProxy, "treeViewConnections",
              connectionsColumns);
    setUpTree(ui.treeViewMonLogs, ui.filterWidgetMonLogs, logsProxy, "treeViewMonLogs", logsColumns);
    // The settings name here is "treeViewDhcpLease", although the widget is called
    // treeViewDhcpHosts. Changing it would make the columns menu work under another name in the
    // settings.
    setUpTree(ui.treeViewDhcpHosts, ui.dhcpHostsFilterWidget, dhcpProxy, "treeViewDhcpLease", dhcpColumns);
    setUpTree(ui.treeViewVulns, ui.filterWidgetVulns, vulnsProxy, "treeViewVulns", vulnsColumns);
    setUpTree(ui.treeViewInfos, ui.filterWidgetInfos, infosProxy, "treeViewInfos", infosColumns);
    setUpTree(ui.treeViewSoftwares, ui.filterWidgetSoftwares, softwaresProxy, "treeViewSoftwares", softwaresColumns);
    // Connections are shown as a tree whose top level is expanded, so its branch marks are needed;
    // the other lists are flat.
    ui.treeViewConnections->setRootIsDecorated(true);
    for (TreeView* tree : {ui.treeViewHosts, ui.treeViewMonLogs, ui.treeViewDhcpHosts, ui.treeViewVulns,
                           ui.treeViewInfos, ui.treeViewSoftwares})
        tree->setRootIsDecorated(false);
    // The selection models exist in their final form only after setUpTree() has given each tree
    // its proxy.
    connect(ui.treeViewHosts->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HostsWidget::currentHostChanged);
    connect(ui.treeViewVulns->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HostsWidget::currentVulnChanged);
    connect(ui.treeViewInfos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HostsWidget::currentInfoChanged);

    // The splitter shares its height in proportion to these sizes, within the minimum heights of
    // the panes; the lower pane of 1 ends up at its minimum.
    ui.hostSplitter->setSizes({150, 1});
    ui.helpSplitter->setSizes({275, 10});
    ui.fraHelpBrowser->hide();
    help = new HelpPane(ui.labUrl, ui.pbLoading, ui.pbOpenInBrowser, ui.wvHelp, this);
    ui.tabWidgetHostListDhcp->setCurrentIndex(HostsForm::HostListTab);

    quarantine = new HostQuarantine(this, QCoreApplication::translate("host context menu", "Send to quarantine"));
    // The titles start without counts, as no client is set and there is nothing to count.
    for (int tab = HostsForm::VulnerabilitiesTab; tab <= HostsForm::ActivityTab; ++tab)
        ui.tabWidgetHost->setTabText(tab, tr(paneTitles[tab]));
}

void HostsWidget::setUpTree(TreeView* tree, FilterWidget* filter, GenericSortModel* proxy, const char* settingsName,
                            TreeViewColumnsMenu*& columns)
{
    // Qt then measures one row and uses its height for the rest, which keeps long lists fast but
    // requires rows of equal height.
    tree->setUniformRowHeights(true);
    tree->installEventFilter(this);
    tree->setSortingEnabled(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Each column keeps the width it was given; otherwise the last one would grow to fill the
    // view.
    tree->header()->setStretchLastSection(false);
    // The tree and its filter must share one proxy: the filter changes what the proxy accepts and
    // the tree shows the result.
    tree->setModel(proxy);
    filter->setProxyModel(proxy);
    columns = new TreeViewColumnsMenu(tree, QStringLiteral("hosts_form"), QString::fromLatin1(settingsName),
                                      MonitorConfig::instance()->settings());
}

void HostsWidget::changeEvent(QEvent* event)
{
    // The pane methods are called for their titles, which are translated anew together with the
    // row counts. Passing false to updatePvmPanes() says that no new data came.
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi();
        retranslateMenus();
        updateConnectionsPane();
        updateActivityPane();
        updatePvmPanes(false);
        updateVulnerabilityTabs();
    }
    QWidget::changeEvent(event);
}

void HostsWidget::setPageOnLevel()
{
    // The message page is chosen first and replaced when the user may read logs, so without that
    // right the hosts stay hidden.
    ui.labNoLevel->setText(tr("Not enough level"));
    ui.stackedWidgetHostForm->setCurrentWidget(ui.pageNoHostForm);
    if (ViewRights::mayRead(m_client, ViewRights::LogRead, ViewRights::Log))
        ui.stackedWidgetHostForm->setCurrentWidget(ui.pageHostForm);
}

void HostsWidget::setClient(const ClientId& client)
{
    // The same source keeps the selected host and the contents of the panes.
    if (client.isSameSource(m_client))
        return;
    // Otherwise the interfaces of the previous client would go on triggering repaints here.
    disconnect(interfacesConnection);
    // Set before the next two calls, which read the rights and the version of m_client.
    m_client = client;
    setPageOnLevel();
    updateVulnerabilityTabs();
    hostsModel->setClientId(client);
    connectionsModel->setClientId(client);
    logsModel->setClientId(client);
    dhcpModel->setClientId(client);
    vulnsModel->setClientId(client);
    infosModel->setClientId(client);
    softwaresModel->setClientId(client);
    // Column layouts and sort orders are set for the first client and kept for the later ones, so
    // changes the user made in between survive a change of client.
    if (firstClient) {
        for (TreeViewColumnsMenu* columns : {vulnsColumns, infosColumns, softwaresColumns})
            columns->restoreColumns({});
        // Sorting follows the restored columns, so the trees start in these orders whatever the
        // restored layout holds.
        ui.treeViewVulns->sortByColumn(VulnByHostModel::Severity, Qt::DescendingOrder);
        ui.treeViewInfos->sortByColumn(0, Qt::AscendingOrder);
        ui.treeViewSoftwares->sortByColumn(0, Qt::AscendingOrder);
        hostsColumns->restoreColumns({});
        connectionsColumns->restoreColumns(AbstractConnectionsModel::connectionDefaultHiddenColumns());
        logsColumns->restoreColumns(MonLogsModel::defaultHiddenColumns());
        dhcpColumns->restoreColumns({});
        ui.treeViewHosts->sortByColumn(HostsModel::Name, Qt::AscendingOrder);
        ui.treeViewConnections->sortByColumn(6, Qt::DescendingOrder);
        ui.treeViewMonLogs->sortByColumn(0, Qt::DescendingOrder);
        ui.treeViewDhcpHosts->sortByColumn(DhcpLeaseModel::Address, Qt::AscendingOrder);
        firstClient = false;
    }
    currentHostAddress.clear();
    currentPvmHostId.clear();
    // A wait for details of the previous client's host ends here, so the next update does not
    // treat that host as new.
    hostChanged = false;
    logsByHost->setHost(QString());
    updateConnectionsPane();
    updateActivityPane();
    updatePvmPanes(false);
    // The connection is kept in a member so that the next change of client can cut it.
    if (ClientDataTemplate* interfaces = templateOf<ClientDataTemplate>(client, TrafficViews::InterfacesRow, true))
        interfacesConnection
            = connect(interfaces, &ClientDataTemplate::dataChanged, this, &HostsWidget::interfacesDataChanged);
    // Row 0 of the proxy is the first host in the current sort order, not the first in the source.
    // Making it current leads to currentHostChanged(), which fills the panes; with no hosts they
    // stay without a selection.
    if (hostsProxy->rowCount() > 0)
        ui.treeViewHosts->setCurrentIndexWithoutScroll(
            hostsProxy->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fitFilledTrees();
}

void HostsWidget::updateVulnerabilityTabs()
{
    // The comparison is strict: a client exactly at PvmAfterVersion does not have these panes.
    const bool available = ClientIdManager::instance()->commandVersion(m_client) > PvmAfterVersion;
    for (int tab : {HostsForm::SoftwaresTab, HostsForm::VulnerabilitiesTab, HostsForm::InformationsTab})
        ui.tabWidgetHost->setTabEnabled(tab, available);
    // The host columns fed by the same feature come and go with the tabs.
    for (int column : {HostsModel::Softwares, HostsModel::Informations, HostsModel::Vulnerabilities,
                       HostsModel::LastEvent})
        ui.treeViewHosts->setColumnHidden(column, !available);
    if (!available) {
        // The three tabs being disabled have the indexes 0 to 2. If one of them is open, the view
        // moves to the connections, index 3; an open activity tab, index 4, stays.
        if (ui.tabWidgetHost->currentIndex() <= HostsForm::InformationsTab)
            ui.tabWidgetHost->setCurrentIndex(HostsForm::ConnectionsTab);
        return;
    }
    // The panes say why the appliance cannot show its data (no right yet,
    // or not all of them fetched) in place of their trees.
    const QString reason = PvmViews::statusMessage(m_client);
    for (UnavailableWidget* message : {ui.vulnMessage, ui.softMessage, ui.infoMessage})
        message->setMessage(reason);
    // An empty reason shows page 0 with the tree, any other text page 1 with the message.
    for (QStackedWidget* stack : {ui.stackedWidgetVuln, ui.stackedWidgetSoft, ui.stackedWidgetInfo})
        stack->setCurrentIndex(reason.isEmpty() ? 0 : 1);
}

void HostsWidget::interfacesDataChanged(bool changed)
{
    if (!changed)
        return;
    // Turning updates back on makes Qt repaint the tree. The model is not reset, so the selection
    // and the scroll position remain.
    ui.treeViewHosts->setUpdatesEnabled(false);
    ui.treeViewHosts->setUpdatesEnabled(true);
}

void HostsWidget::currentHostChanged(const QModelIndex& current, const QModelIndex&)
{
    // With no current row, as after the list was emptied, the panes keep the last host.
    if (!current.isValid())
        return;
    const MonHost* host = hostsModel->record(hostsProxy->mapToSource(current).row());
    // The comparison ignores case, so "fe80::a" and "FE80::A" count as one host. Selecting the
    // same host again starts no new requests.
    if (!host || host->address().toUpper() == currentHostAddress.toUpper())
        return;
    currentHostAddress = host->address();
    currentPvmHostId = host->pvmHostId();
    // The container is told which host to serve; the model below is then reset to that host and
    // reads its rows from there.
    if (auto* connections =
            templateOf<ClientHostConnectionsContainer>(m_client, TrafficViews::HostConnectionsRow, false))
        connections->setHost(currentHostAddress);
    connectionsModel->setHost(currentHostAddress);
    // Follows setHost(), because the model's reset closes the expanded rows and changes the count
    // in the title.
    updateConnectionsPane();
    refreshVulnerabilityPanes();
    logsByHost->setHost(currentHostAddress);
    updateActivityPane();
}

void HostsWidget::refreshVulnerabilityPanes()
{
    // Set before the request, so that the next updatePvmPanes() moves the models to this host,
    // whether it is called below or when the answer arrives.
    hostChanged = true;
    ClientPvmHostContainer* details = PvmViews::pvmHostContainer(m_client);
    // A host the manager does not watch has nothing to ask.
    if (currentPvmHostId.isEmpty() || !details || !details->setHostId(currentPvmHostId))
        updatePvmPanes(true);
}

// A new host is shown once the manager answered about it, even when that
// answer failed: the panes never keep the rows of the host selected before.
void HostsWidget::updatePvmPanes(bool changed)
{
    // A new host takes precedence over changed data: the models are set to it as a whole, so the
    // row counts noted earlier do not apply.
    if (hostChanged) {
        // The list type is spelled out because the three models have different classes, from which
        // a plain braced list could not deduce a common pointer type.
        for (PvmHostModel* model : std::initializer_list<PvmHostModel*>{vulnsModel, infosModel, softwaresModel})
            model->setHostId(currentPvmHostId);
        // Cleared once the host is shown, so later data for the same host takes the refresh
        // branch.
        hostChanged = false;
    } else if (changed) {
        // The counts were noted by dataKindChanging() just before the data was replaced.
        vulnsProxy->refreshAfterData(vulnsRowsBefore);
        infosProxy->refreshAfterData(infosRowsBefore);
        softwaresProxy->refreshAfterData(softwaresRowsBefore);
    }
    // Titles and column widths depend on the row counts, so they follow the changes to the models.
    updateTabText(HostsForm::VulnerabilitiesTab, ui.treeViewVulns);
    updateTabText(HostsForm::SoftwaresTab, ui.treeViewSoftwares);
    updateTabText(HostsForm::InformationsTab, ui.treeViewInfos);
    vulnsColumns->fitColumnsOnFirstRows(vulnsProxy->rowCount());
    infosColumns->fitColumnsOnFirstRows(infosProxy->rowCount());
    softwaresColumns->fitColumnsOnFirstRows(softwaresProxy->rowCount());
}

void HostsWidget::currentVulnChanged(const QModelIndex& current, const QModelIndex&)
{
    // The view's index belongs to the proxy. Sorted or filtered, its row 0 may be row 7 of the
    // source, hence the mapping before record().
    const PvmHostVuln* vuln = current.isValid() ? vulnsModel->record(vulnsProxy->mapToSource(current).row()) : nullptr;
    // Help is shown for a vulnerability of a known host; without a current one, the help pane
    // keeps its contents.
    if (vuln && !currentHost().address().isEmpty())
        showHelp(vuln->id);
}

void HostsWidget::currentInfoChanged(const QModelIndex& current, const QModelIndex&)
{
    // Works like currentVulnChanged(): map to the source, then look up the help by the record's
    // id.
    const PvmHostInfo* info = current.isValid() ? infosModel->record(infosProxy->mapToSource(current).row()) : nullptr;
    if (info && !currentHost().address().isEmpty())
        showHelp(info->id);
}

// Counts the top-level rows of the tree's proxy, so rows hidden by the filter are left out. With
// 12 rows the title reads "Vulnerabilities (12)", with none just "Vulnerabilities".
void HostsWidget::updateTabText(int tab, TreeView* tree)
{
    const int rows = tree->model() ? tree->model()->rowCount() : 0;
    const QString title = tr(paneTitles[tab]);
    ui.tabWidgetHost->setTabText(tab, rows != 0 ? title + QStringLiteral(" (%1)").arg(rows) : title);
}

void HostsWidget::updateConnectionsPane()
{
    // Depth 0 opens the top-level rows and leaves deeper ones closed. New or reset rows start
    // closed, so this is repeated after each change.
    ui.treeViewConnections->expandToDepth(0);
    updateTabText(HostsForm::ConnectionsTab, ui.treeViewConnections);
}

void HostsWidget::updateActivityPane()
{
    updateTabText(HostsForm::ActivityTab, ui.treeViewMonLogs);
}

// The trees of the vulnerability manager are fitted in updatePvmPanes(), where their rows change.
void HostsWidget::fitFilledTrees()
{
    // The first time a tree has rows, its columns take the width of their
    // titles and contents (unless the user's layout was restored).
    hostsColumns->fitColumnsOnFirstRows(hostsProxy->rowCount());
    connectionsColumns->fitColumnsOnFirstRows(connectionsProxy->rowCount());
    dhcpColumns->fitColumnsOnFirstRows(dhcpProxy->rowCount());
}

// Must run while the models still hold the old rows. Each count is kept in a member until
// dataKindChanged() is called for the same kind.
void HostsWidget::dataKindChanging(int kind)
{
    switch (kind) {
    case ClientHostsContainer::Kind:
        hostsRowsBefore = hostsModel->rowCount();
        break;
    case ClientHostConnectionsContainer::Kind:
        connectionsRowsBefore = connectionsProxy->rowCount();
        break;
    case ClientMonLogsContainer::Kind:
        logsRowsBefore = logsByHost->rowCount();
        break;
    case ClientDhcpLeaseContainer::Kind:
        dhcpRowsBefore = dhcpModel->rowCount();
        break;
    case ClientPvmHostContainer::Kind:
        vulnsRowsBefore = vulnsModel->rowCount();
        infosRowsBefore = infosModel->rowCount();
        softwaresRowsBefore = softwaresModel->rowCount();
        break;
    default:
        break;
    }
}

void HostsWidget::dataKindChanged(int kind, bool changed)
{
    // These kinds can change what the client offers, so the tabs are checked again even when no
    // new data is reported.
    if (kind == HostsDialog::ReferenceKind || kind == HostsDialog::UpdateModulesKind) {
        updateVulnerabilityTabs();
        return;
    }
    // Handled before the test of changed: a failed answer also has to end the wait for a new host,
    // or the panes would keep the rows of the previous one.
    if (kind == ClientPvmHostContainer::Kind) {
        updatePvmPanes(changed);
        return;
    }
    if (!changed)
        return;
    switch (kind) {
    case ClientHostsContainer::Kind:
        hostsProxy->refreshAfterData(hostsRowsBefore);
        break;
    case ClientHostConnectionsContainer::Kind:
        connectionsProxy->refreshAfterData(connectionsRowsBefore);
        // Needed after the refresh, as rows that just arrived are closed and not yet counted in
        // the title.
        updateConnectionsPane();
        break;
    case ClientMonLogsContainer::Kind:
        // If the host already had log rows, its filter is run again over the new data; if it had
        // none, sorting the outer proxy again is enough.
        if (logsRowsBefore != 0)
            logsByHost->invalidate();
        else
            logsProxy->refreshSort();
        updateActivityPane();
        break;
    case ClientDhcpLeaseContainer::Kind:
        dhcpProxy->refreshAfterData(dhcpRowsBefore);
        break;
    default:
        break;
    }
    // Reached for kinds that brought changed data, since these may be the first rows a tree
    // receives.
    fitFilledTrees();
}

// Asks again for the hosts, the leases and the details of the selected host. The panes are updated
// right away from what is at hand, and the answers come in through the data-kind notices.
void HostsWidget::refreshData()
{
    if (ClientDataTemplate* hosts = templateOf<ClientDataTemplate>(m_client, TrafficViews::HostsRow, true))
        hosts->forceRefreshInfos(true);
    // Without a selected host there is no address to ask connections for.
    if (!currentHostAddress.isEmpty()) {
        if (auto* connections =
            templateOf<ClientHostConnectionsContainer>(m_client, TrafficViews::HostConnectionsRow, false))
            connections->setHost(currentHostAddress);
    }
    updateConnectionsPane();
    // Treats the current host as newly selected, so its details are set again in the three models
    // instead of being merged with the old rows.
    if (!currentHostAddress.isEmpty())
        refreshVulnerabilityPanes();
    logsByHost->setHost(currentHostAddress);
    updateActivityPane();
    ClientDataTemplate* leases = templateOf<ClientDataTemplate>(m_client, TrafficViews::DhcpLeaseRow, true);
    // Without a lease container, or when its refresh returns false, the lease list is at least
    // sorted and filtered again here.
    if (!leases || !leases->forceRefreshInfos(true))
        dhcpProxy->refreshAfterData(dhcpRowsBefore);
}

void HostsWidget::showHelp(int id)
{
    // The id serves twice: as text for the help pane and as the key to the page's address.
    help->show(QString::number(id), KnowledgeBaseLinks::instance()->vulnerabilityUrl(id));
}
