/*
 * Runs the interfaces view of one client: a sorted table of interfaces, counters, charts and two
 * lists of connections. setClient() hands the client to the models and selects the first row; each
 * change of the current row goes through interfaceFocusChanged(), which copies the record into
 * currentInterface and updates counters, charts and panes from it. New data arrives in two steps,
 * a remember call that notes the row count and then an update call that uses it. The percentage
 * and connection charts follow the ticked rows, the throughput chart the current row.
 */
#include "crosspgui/trafficviews/InterfacesWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"
#include "crosspgui/trafficviews/ConnectionPane.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/IfStatsChart.h"
#include "crosspgui/kinds/traffic/IfStatsModel.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/trafficviews/InterfacesSortModel.h"
#include "crosspgui/trafficviews/IntfIncomingConnectionsModel.h"
#include "crosspgui/trafficviews/IntfOutgoingConnectionsModel.h"
#include "crosspgui/common/FormParts.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QAction>
#include <QChartView>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The charts' window: the last hour up to now (the histories hold less).
constexpr int WindowSeconds = 3600;

// The row tells incoming from outgoing: it is one of the two connection rows of TrafficViews. The
// result can be null, and callers check for that.
ClientIntfConnectionsContainer* intfConnections(const ClientId& client, int row, bool create)
{
    return templateOf<ClientIntfConnectionsContainer>(client, row, create);
}

// Gives the tab a layout without margins and returns the same tab, so that calls can be chained.
// setupCharts() casts the layout back to QVBoxLayout, so the type made here matters.
QWidget* chartTab(QWidget* tab)
{
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    return tab;
}

} // namespace

InterfacesWidget::InterfacesWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ui.tabWidgetStats->setCurrentIndex(InterfacesForm::BandwidthTab);
    // An appliance has a handful of interfaces: the charts take the height.
    ui.splitter->setStretchFactor(1, 1);
    ui.splitter->setSizes({140, 600});

    TreeView* tree = ui.treeView;
    tree->setSortingEnabled(true);
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(false);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    m_sortModel = new InterfacesSortModel(this);
    model = new InterfacesModel(this);
    m_sortModel->setSourceModel(model);
    connect(model, &QAbstractItemModel::dataChanged, this, &InterfacesWidget::treeDataChanged);
    tree->setModel(m_sortModel);
    treeColumnsMenu = new TreeViewColumnsMenu(tree, QStringLiteral("interfaces_form"), QStringLiteral("treeView"),
                                              MonitorConfig::instance()->settings());
    // Has to follow setModel(), which gives the tree a new selection model; a connection made
    // earlier would stay with the old one.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &InterfacesWidget::interfaceFocusChanged);
    ui.filterWidget->setProxyModel(m_sortModel);

    tree->addFilterActions();
    tree->addMenuSeparator();
    actionDisplayHosts = FormParts::named(new QAction(this), "actionDisplayHosts");
    tree->addMenuAction(actionDisplayHosts);
    connect(actionDisplayHosts, &QAction::triggered, this, &InterfacesWidget::displayHosts);
    connect(tree, &TreeView::beforeContextMenuPopup, this, &InterfacesWidget::on_treeView_beforeContextMenuPopup);
    connect(ui.toolButtonFrame, &QToolButton::clicked, this, &InterfacesWidget::on_toolButtonFrame_clicked);

    setupCharts();
    setupConnectionPanes();
    actionDisplayHosts->setText(tr("Display hosts associated to this interface", "Interface context menu"));
    updateIncomingTitle();
    updateOutgoingTitle();
}

// Makes one statistics model per kind and keeps them in statsModels, so that client, time window
// and interfaces can be set on all of them in one loop.
void InterfacesWidget::setupCharts()
{
    for (int kind : {IfStatsModel::BandwidthPercent, IfStatsModel::Connections, IfStatsModel::ThroughputOut,
                     IfStatsModel::ThroughputIn})
        statsModels.insert(kind, new IfStatsModel(kind, this));
    chartTab(ui.tabBandwidth)->layout()->addWidget(IfStatsChart::make(statsModels.value(IfStatsModel::BandwidthPercent), nullptr, true));
    chartTab(ui.tabConnections)->layout()->addWidget(IfStatsChart::make(statsModels.value(IfStatsModel::Connections), nullptr, true));
    auto* throughput = static_cast<QVBoxLayout*>(chartTab(ui.tabThroughput)->layout());
    throughput->addLayout(FormParts::throughputLegend("InterfacesWidget"));
    throughputChart = IfStatsChart::make(statsModels.value(IfStatsModel::ThroughputOut), nullptr, true);
    // This call is given the chart made just above, so both directions of the throughput are drawn
    // in a single view.
    IfStatsChart::make(statsModels.value(IfStatsModel::ThroughputIn), throughputChart, true);
    throughput->addWidget(throughputChart, 1);
}

// Finds the chart by searching the tab's children, so no table of charts has to be kept. The
// result is null for an index without a tab and for a tab without a chart.
QChartView* InterfacesWidget::chartOfTab(int tab) const
{
    QWidget* page = ui.tabWidgetStats->widget(tab);
    return page ? page->findChild<QChartView*>() : nullptr;
}

void InterfacesWidget::setupConnectionPanes()
{
    incomingModel = new IntfIncomingConnectionsModel(this);
    outgoingModel = new IntfOutgoingConnectionsModel(this);
    // Makes the function through which a pane fetches its connections. Only this and the row are
    // captured: client and interface are read at the time of each call, so the pane follows a
    // change of either without being given a new function. Without a container it returns null.
    const auto listOf = [this](int row) {
        return [this, row]() -> std::shared_ptr<const MonConnections> {
            const ClientIntfConnectionsContainer* container = intfConnections(m_client, row, true);
            return container ? container->connectionsOf(currentInterface) : nullptr;
        };
    };
    incoming = new ConnectionPane(ui.tvIncomingConnections, ui.fwIncomingConn, incomingModel,
                                  QStringLiteral("interfaces_form"), QStringLiteral("tvIncomingConnections"),
                                  "InterfacesWidget", "Interface connections context menu",
                                  listOf(TrafficViews::IncomingConnectionsRow), this);
    outgoing = new ConnectionPane(ui.tvOutgoingConnections, ui.fwOutgoingConn, outgoingModel,
                                  QStringLiteral("interfaces_form"), QStringLiteral("tvOutgoingConnections"),
                                  "InterfacesWidget", "Interface connections context menu",
                                  listOf(TrafficViews::OutgoingConnectionsRow), this);
}

// On a change of language the form's texts are reset first, which strips names and numbers from
// the tab titles. The title updates and showInterfaceStats() must therefore come after it to put
// them back.
void InterfacesWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi();
        actionDisplayHosts->setText(tr("Display hosts associated to this interface", "Interface context menu"));
        incoming->retranslate();
        outgoing->retranslate();
        updateIncomingTitle();
        updateOutgoingTitle();
        showInterfaceStats(currentInterface);
    }
    QWidget::changeEvent(event);
}

// Switches the view to another client. A client with the same source as the present one is
// ignored, so selection, sorting and charts stay as they are.
void InterfacesWidget::setClient(const ClientId& client)
{
    if (client.isSameSource(m_client))
        return;
    // The message page is the starting point and gives way to the table only if the log may be
    // read. The models below get the client in either case.
    ui.labNoLevel->setText(tr("Not enough level"));
    ui.stackedWidgetInterface->setCurrentWidget(ui.pageNoInterface);
    if (ViewRights::mayRead(client, ViewRights::LogRead, ViewRights::Log))
        ui.stackedWidgetInterface->setCurrentWidget(ui.pageInterface);

    // Must be set before a row is selected further down, because interfaceFocusChanged() looks up
    // the containers by m_client.
    m_client = client;
    model->setClientId(client);
    incomingModel->setClientId(client);
    outgoingModel->setClientId(client);
    // The saved columns and the default sorting by name are applied for the first client only.
    // Later switches keep whatever the user has changed since.
    if (firstClient) {
        treeColumnsMenu->restoreColumns({});
        ui.treeView->sortByColumn(InterfacesModel::Name, Qt::AscendingOrder);
        incoming->restoreLayout();
        outgoing->restoreLayout();
        firstClient = false;
    }
    // Drops the previous client's interface. If the new client has no rows, nothing gets selected
    // and this empty record remains.
    currentInterface = MonInterface();
    treeColumnsMenu->fitColumnsOnFirstRows(m_sortModel->rowCount());
    if (m_sortModel->rowCount() > 0)
        ui.treeView->setCurrentIndexWithoutScroll(m_sortModel->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Selecting the row above may already have passed an interface to these models while they
    // still had the old client, so updateStatsSelection() hands the interfaces out again once the
    // client is set.
    for (IfStatsModel* stats : std::as_const(statsModels))
        stats->setClientId(client);
    setPeriodToNow();
    updateStatsSelection();
    relayoutThroughput();
}

// The time is read once, so that all charts cover exactly the same hour: at 15:00 each shows 14:00
// to 15:00.
void InterfacesWidget::setPeriodToNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (IfStatsModel* stats : std::as_const(statsModels))
        stats->setTimeWindow(now.addSecs(-WindowSeconds), now);
}

// Sends the chart a resize event whose old and new size are equal, which makes it run its resize
// handling although its size has not changed. sendEvent() delivers at once and does not take
// ownership, so the event can live on the stack.
void InterfacesWidget::relayoutThroughput()
{
    QResizeEvent event(throughputChart->size(), throughputChart->size());
    QCoreApplication::sendEvent(throughputChart, &event);
}

// The index belongs to the sorted and filtered table and has to be mapped to the model's own row
// first. Callers must expect null.
const MonInterface* InterfacesWidget::interfaceOfProxyRow(const QModelIndex& index) const
{
    return model->record(m_sortModel->mapToSource(index).row());
}

// Compares the displayed name exactly and takes the first match. Only rows that pass the filter
// are searched; if none matches, the current row stays.
void InterfacesWidget::selectInterface(const QString& name)
{
    for (int row = 0; row < m_sortModel->rowCount(); ++row) {
        const QModelIndex index = m_sortModel->index(row, InterfacesModel::Name);
        if (index.data().toString() == name) {
            ui.treeView->setCurrentIndexWithoutScroll(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

// Takes over the new current row. The record is copied, so currentInterface stays usable when the
// model later replaces its rows. An invalid index, as when the table becomes empty, leaves
// everything as it was.
void InterfacesWidget::interfaceFocusChanged(const QModelIndex& current, const QModelIndex&)
{
    if (!current.isValid())
        return;
    ClientDataManager::instance()->container(m_client, true);
    const MonInterface* itf = interfaceOfProxyRow(current);
    currentInterface = itf ? *itf : MonInterface();
    updateIncomingTitle();
    updateOutgoingTitle();
    showInterfaceCounters(currentInterface);
    showInterfaceStats(currentInterface);
    // From here on updatePane() passes the interface to the pane's model instead of only sorting
    // again. It has to be set before bindPane(), which may call updatePane() directly.
    panesBound = true;
    bindPane(incoming, TrafficViews::IncomingConnectionsRow);
    bindPane(outgoing, TrafficViews::OutgoingConnectionsRow);
}

// Tells the connections container which interface is wanted. If there is no container, or
// setInterface() returns false, the pane is updated right here; otherwise it is left alone until
// updateIncoming() or updateOutgoing() reports the data.
void InterfacesWidget::bindPane(ConnectionPane* pane, int row)
{
    ClientIntfConnectionsContainer* container = intfConnections(m_client, row, false);
    if (!container || !container->setInterface(currentInterface))
        updatePane(pane, true);
}

// Forces a refresh of the interfaces, then binds both panes to the current interface again. The
// panes are left out when the client has no container.
void InterfacesWidget::refreshData()
{
    if (ClientDataTemplate* interfaces = templateOf<ClientDataTemplate>(m_client, TrafficViews::InterfacesRow, true))
        interfaces->forceRefreshInfos(true);
    if (!ClientDataManager::instance()->container(m_client, false))
        return;
    bindPane(incoming, TrafficViews::IncomingConnectionsRow);
    bindPane(outgoing, TrafficViews::OutgoingConnectionsRow);
}

// Notes the row count before the data changes; interfacesChanged() passes it on to the sort model.
void InterfacesWidget::rememberInterfaceRows()
{
    savedInterfaceRows = model->rowCount();
}

// Brings table, charts and counters up to date after new data. Nothing happens if the data is
// unchanged or the tree has its updates switched off.
void InterfacesWidget::interfacesChanged(bool changed)
{
    if (!ui.treeView->updatesEnabled() || !changed)
        return;
    m_sortModel->refreshAfterData(savedInterfaceRows);
    treeColumnsMenu->fitColumnsOnFirstRows(m_sortModel->rowCount());
    setPeriodToNow();
    updateStatsSelection();
    const QModelIndex current = ui.treeView->currentIndex();
    if (!current.isValid())
        return;
    // The record is read again, since the values may be new although the row is still current. The
    // copy serves counters and charts only; currentInterface, which the panes use, is left as it
    // is.
    const MonInterface* itf = interfaceOfProxyRow(current);
    const MonInterface refreshed = itf ? *itf : MonInterface();
    showInterfaceCounters(refreshed);
    showInterfaceStats(refreshed);
}

// Tells each chart which interfaces to draw. With eth0 and eth1 ticked and the current row on
// eth2, the percentage and connection charts get eth0 and eth1, while the throughput chart gets
// eth2 alone. Ticks are read from the source model, so a ticked row counts even when the filter
// hides it.
void InterfacesWidget::updateStatsSelection()
{
    QStringList ticked;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, InterfacesModel::Stats).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            ticked.append(model->record(row)->systemName);
    }
    QStringList current;
    if (const QModelIndex index = ui.treeView->currentIndex(); index.isValid()) {
        if (const MonInterface* itf = interfaceOfProxyRow(index))
            current.append(itf->systemName);
    }
    for (IfStatsModel* stats : std::as_const(statsModels))
        stats->setInterfaces(IfStatsModel::isThroughputKind(stats->kind()) ? current : ticked);
}

// Highlights the interface in the charts and makes it the only one of the throughput chart, whose
// tab title then reads "Throughput (eth0)", for example. An empty name brings back the plain
// title.
void InterfacesWidget::showInterfaceStats(const MonInterface& itf)
{
    const QStringList shown{itf.systemName};
    for (IfStatsModel* stats : std::as_const(statsModels)) {
        stats->setHighlighted(shown);
        if (IfStatsModel::isThroughputKind(stats->kind()))
            stats->setInterfaces(shown);
    }
    ui.tabWidgetStats->setTabText(InterfacesForm::ThroughputTab,
                                  itf.name.isEmpty() ? QCoreApplication::translate("InterfacesForm", "Throughput")
                                                     : tr("Throughput (%1)").arg(itf.name));
    relayoutThroughput();
}

// Fills the counter boxes and greys them out when the interface is not up. The two kinds of arrays
// are indexed differently: packets starts with accepted, blocked and fragmented, so TCP is
// packets[3] but bytesIn[1] and bytesOut[1]. UDP and ICMP follow in that order in both.
void InterfacesWidget::showInterfaceCounters(const MonInterface& itf)
{
    for (QGroupBox* box : {ui.groupBoxTCP, ui.groupBoxUDP, ui.groupBoxICMP, ui.groupBoxPackets})
        box->setEnabled(itf.isUp());
    const MonInterface::VariableData& v = itf.values;
    const std::pair<QLabel*, quint64> numbers[] = {
        {ui.labelTCPPackets, v.packets[3]},      {ui.labelUDPPackets, v.packets[4]},
        {ui.labelICMPPackets, v.packets[5]},     {ui.labelTCPConnections, v.tcpConnCount},
        {ui.labelUDPConnections, v.udpConnCount}, {ui.labelPacketsAccepted, v.packets[0]},
        {ui.labelPacketsBlocked, v.packets[1]},  {ui.labelPacketsFragmented, v.packets[2]},
    };
    for (const auto& [label, value] : numbers)
        label->setText(QString::number(value));
    const std::pair<QLabel*, quint64> bytes[] = {
        {ui.labelTCPBytesIn, v.bytesIn[1]},   {ui.labelUDPBytesIn, v.bytesIn[2]},   {ui.labelICMPBytesIn, v.bytesIn[3]},
        {ui.labelTCPBytesOut, v.bytesOut[1]}, {ui.labelUDPBytesOut, v.bytesOut[2]}, {ui.labelICMPBytesOut, v.bytesOut[3]},
    };
    for (const auto& [label, value] : bytes)
        label->setText(formatBytes(value));
}

// Asks isHidden() rather than isVisible(), so the answer depends on the frame's own state and not
// on whether its parents are on screen.
void InterfacesWidget::on_toolButtonFrame_clicked()
{
    ui.bottomFrame->setVisible(ui.bottomFrame->isHidden());
    ui.toolButtonFrame->setArrowType(ui.bottomFrame->isHidden() ? Qt::DownArrow : Qt::UpArrow);
}

// Copies the interface as the menu opens. displayHosts() works on this copy, so new data arriving
// while the menu is open cannot change which interface it uses.
void InterfacesWidget::on_treeView_beforeContextMenuPopup(QPoint)
{
    const QModelIndex current = ui.treeView->currentIndex();
    if (!current.isValid())
        return;
    if (const MonInterface* itf = interfaceOfProxyRow(current))
        contextInterface = *itf;
}

void InterfacesWidget::statsIfStateChanged(int)
{
    updateStatsSelection();
}

// The ticks of the Stats column are part of the model's data, so the charts' interfaces are
// collected again after each change.
void InterfacesWidget::treeDataChanged()
{
    updateStatsSelection();
}

void InterfacesWidget::displayHosts()
{
    displayInterfaceHosts(contextInterface.name, m_client);
}

// With 12 rows and the interface eth0 the title reads "Incoming connections (12/eth0)". The count
// comes from the model, so this has to be called after the model has changed.
void InterfacesWidget::updateIncomingTitle()
{
    ui.tabWidgetStats->setTabText(InterfacesForm::InConnectionsTab,
                                  currentInterface.name.isEmpty()
                                      ? tr("Incoming connections")
                                      : tr("Incoming connections (%1/%2)")
                                            .arg(incomingModel->rowCount())
                                            .arg(currentInterface.name));
}

void InterfacesWidget::updateOutgoingTitle()
{
    ui.tabWidgetStats->setTabText(InterfacesForm::OutConnectionsTab,
                                  currentInterface.name.isEmpty()
                                      ? tr("Outgoing connections")
                                      : tr("Outgoing connections (%1/%2)")
                                            .arg(outgoingModel->rowCount())
                                            .arg(currentInterface.name));
}

void InterfacesWidget::rememberIncomingRows()
{
    incoming->rememberRows();
}

void InterfacesWidget::rememberOutgoingRows()
{
    outgoing->rememberRows();
}

// Shared by both panes. Once an interface has been focused, the model is given currentInterface;
// before that the pane is only sorted again. The cast relies on both panes having been built with
// models derived from AbstractIntfConnectionsModel. The title comes last because it shows the new
// row count.
void InterfacesWidget::updatePane(ConnectionPane* pane, bool changed)
{
    if (!changed)
        return;
    if (panesBound)
        static_cast<AbstractIntfConnectionsModel*>(pane->model())->setInterface(currentInterface);
    else
        pane->resort();
    pane->expandTopLevel();
    if (pane == incoming)
        updateIncomingTitle();
    else
        updateOutgoingTitle();
}

void InterfacesWidget::updateIncoming(bool changed)
{
    updatePane(incoming, changed);
}

void InterfacesWidget::updateOutgoing(bool changed)
{
    updatePane(outgoing, changed);
}
