/*
 * Runs the QoS view: picking a client fills the queue table, and picking a queue there drives both
 * the throughput chart and the connections pane. Table selection arrives in qidFocusChanged, which
 * stores the queue, names it to the two chart models and has bindConnections request its
 * connections. New data arrives through the remember and refresh pairs, where the remember call
 * must come first. The members m_client and queue are the shared state that the connections
 * callback, the tab title and the refreshes read.
 */
#include "crosspgui/trafficviews/QoSWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/trafficviews/ConnectionPane.h"
#include "crosspgui/common/FormParts.h"
#include "crosspgui/data/HistoryChart.h"
#include "crosspgui/trafficviews/QoSModel.h"
#include "crosspgui/trafficviews/QoSSortModel.h"
#include "crosspgui/trafficviews/QoSStatsModel.h"
#include "crosspgui/trafficviews/QosConnectionsModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The chart's window: the last hour up to now (the histories hold less).
constexpr int WindowSeconds = 3600;

// The result can be null, so callers check it before use.
ClientQosConnectionsContainer* qosConnections(const ClientId& client, bool create)
{
    return templateOf<ClientQosConnectionsContainer>(client, TrafficViews::QosConnectionsRow, create);
}

} // namespace

QoSWidget::QoSWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ui.tabs->setCurrentWidget(ui.tabChart);

    TreeView* tree = ui.treeView;
    tree->setSortingEnabled(true);
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(false);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    model = new QoSModel(this);
    m_sortModel = new QoSSortModel(this);
    m_sortModel->setSourceModel(model);
    tree->setModel(m_sortModel);
    // Must follow setModel, which gives the tree a new selection model; a connection made earlier
    // would be tied to the old one.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &QoSWidget::qidFocusChanged);
    ui.filterWidget->setProxyModel(m_sortModel);
    queueColumns = new TreeViewColumnsMenu(tree, QStringLiteral("qos_form"), QStringLiteral("treeView"),
                                           MonitorConfig::instance()->settings());

    buildChart();

    connectionsModel = new QosConnectionsModel(this);
    // The callback reads m_client and queue when it is called, not when it is created, so the pane
    // follows later selections without being rebuilt. It returns null when there is no container.
    pane = new ConnectionPane(ui.tvConnections, ui.fwConn, connectionsModel, QStringLiteral("qos_form"),
                              QStringLiteral("m_tvConnsColumnsMenu"), "QoSWidget",
                              "Interface connections context menu",
                              [this]() -> std::shared_ptr<const MonConnections> {
                                  const ClientQosConnectionsContainer* connections = qosConnections(m_client, true);
                                  return connections ? connections->connectionsOf(queue) : nullptr;
                              },
                              this);
    updateConnectionsTabTitle();
}

// Creates one stats model per direction and puts both into a single chart. Outgoing creates the
// chart and incoming is added to it as a second series.
void QoSWidget::buildChart()
{
    auto* box = new QVBoxLayout(ui.widgetGraph);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(FormParts::throughputLegend("QoSWidget"));
    for (int direction : {QoSStatsModel::Outgoing, QoSStatsModel::Incoming}) {
        auto* stats = new QoSStatsModel(this);
        stats->setMode(direction);
        statsModels.insert(direction, stats);
    }
    m_chart = HistoryChart::create(statsModels.value(QoSStatsModel::Outgoing),
                                   {BitAxis::customizedLabel, tr("Time elapsed"), tr("Number of bits"), false}, true);
    HistoryChart::addModel(m_chart, statsModels.value(QoSStatsModel::Incoming));
    m_chart->setObjectName(QStringLiteral("qoschart_%1").arg(0));
    box->addWidget(m_chart, 1);
}

void QoSWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi();
        pane->retranslate();
        // The form's retranslation resets the tab to its plain title, so the title with count and
        // queue name has to be set again afterwards.
        updateConnectionsTabTitle();
    }
    QWidget::changeEvent(event);
}

// Switches the view to another client; the same source again changes nothing, so the selected
// queue is kept.
void QoSWidget::setClientId(const ClientId& client)
{
    if (client.isSameSource(m_client))
        return;
    // Set before showMessage and the models, since showMessage checks the rights of m_client. The
    // queue is cleared so that no name from the previous client remains in the title.
    m_client = client;
    queue = MonQid();
    showMessage(ClientIdManager::instance()->commandVersion(client) < QoSFromVersion
                    ? tr("Your firewall firmware do not support Quality of Service.")
                    : QString());
    model->setClientId(client);
    connectionsModel->setClientId(client);
    // Saved columns, the default sort by QID and the pane's layout are applied for the first
    // client only; later clients keep what the user has arranged since.
    if (firstClient) {
        queueColumns->restoreColumns({});
        ui.treeView->sortByColumn(QoSModel::Qid, Qt::AscendingOrder);
        pane->restoreLayout();
        firstClient = false;
    }
    queueColumns->fitColumnsOnFirstRows(m_sortModel->rowCount());
    // Making the first row current reaches qidFocusChanged through the selection model, which
    // loads the chart and connections of that queue.
    if (m_sortModel->rowCount() > 0)
        ui.treeView->setCurrentIndexWithoutScroll(m_sortModel->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (QoSStatsModel* stats : std::as_const(statsModels))
        stats->setClientId(client);
    setTimeRangeToNow();
    updateConnectionsTabTitle();
}

// Starts from the message page and leaves it only when the text is empty and the client's log may
// be read. A given text is shown whatever the rights are; with an empty text and no right, the
// level message stays.
void QoSWidget::showMessage(const QString& text)
{
    ui.stackedWidget->setCurrentWidget(ui.pageMsg);
    if (!text.isEmpty()) {
        ui.labMsg->setText(text);
        return;
    }
    ui.labMsg->setText(tr("Not enough level"));
    if (ViewRights::mayRead(m_client, ViewRights::LogRead, ViewRights::Log))
        ui.stackedWidget->setCurrentWidget(ui.pageWork);
}

void QoSWidget::setTimeRangeToNow()
{
    // One time is taken for both models so that their series share the same window: at 12:00:00 it
    // runs from 11:00:00 to 12:00:00.
    const QDateTime now = QDateTime::currentDateTime();
    for (QoSStatsModel* stats : std::as_const(statsModels))
        stats->setTimeWindow(now.addSecs(-WindowSeconds), now);
}

// An invalid index, as when the table becomes empty, leaves the last queue and its connections in
// place.
void QoSWidget::qidFocusChanged(const QModelIndex& current, const QModelIndex&)
{
    if (!current.isValid())
        return;
    ClientDataManager::instance()->container(m_client, true);
    // The view's index belongs to the sort proxy, so its row is mapped back before the model is
    // asked; a sorted or filtered table would otherwise give the wrong queue.
    const MonQid* selected = model->record(m_sortModel->mapToSource(current).row());
    if (!selected)
        return;
    for (QoSStatsModel* stats : std::as_const(statsModels))
        stats->setQueueName(selected->name);
    // Flag and queue are both set before bindConnections, which may run refreshConnections at once
    // and read them.
    reloadConnections = true;
    queue = *selected;
    bindConnections();
}

// Asks the container for the connections of the current queue. If there is no container or setQid
// returns false, the pane is refreshed here; otherwise that is left to the dialog's data change
// hook.
void QoSWidget::bindConnections()
{
    ClientQosConnectionsContainer* connections = qosConnections(m_client, false);
    if (!connections || !connections->setQid(queue))
        refreshConnections(true);
}

// Keeps the row count from before the change, which refreshQueues later hands to the sort model.
void QoSWidget::rememberQueueRows()
{
    savedQueueRows = model->rowCount();
}

void QoSWidget::rememberConnectionRows()
{
    pane->rememberRows();
}

void QoSWidget::refreshQueues(bool changed)
{
    // Nothing is done while the tree has its updates switched off, nor when the data did not
    // change; the chart window then stays where it was too.
    if (!ui.treeView->updatesEnabled() || !changed)
        return;
    m_sortModel->refreshAfterData(savedQueueRows);
    queueColumns->fitColumnsOnFirstRows(m_sortModel->rowCount());
    // Moves the chart along with the new data, so the window again ends at the present.
    setTimeRangeToNow();
}

void QoSWidget::refreshConnections(bool changed)
{
    if (!changed)
        return;
    if (reloadConnections)
        connectionsModel->setQid(queue);
    else
        pane->resort();
    pane->expandTopLevel();
    // Comes after the model has been updated, because the title contains its row count.
    updateConnectionsTabTitle();
    reloadConnections = true;
}

// With 12 top-level rows and a queue named "web" the title reads "Connections (12/web)"; with no
// queue selected it is the plain word.
void QoSWidget::updateConnectionsTabTitle()
{
    ui.tabs->setTabText(QoSForm::ConnectionsTab,
                        queue.name.isEmpty()
                            ? tr("Connections")
                            : tr("Connections (%1/%2)").arg(connectionsModel->rowCount()).arg(queue.name));
}

// Forces a new request for the queues, then binds the connections again for the queue already
// selected. The second lookup passes false, and without a container the connections are left
// alone.
void QoSWidget::refreshData()
{
    if (ClientDataTemplate* qos = templateOf<ClientDataTemplate>(m_client, TrafficViews::QoSRow, true))
        qos->forceRefreshInfos(true);
    if (ClientDataManager::instance()->container(m_client, false))
        bindConnections();
}
