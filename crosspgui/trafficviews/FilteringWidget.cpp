/*
 * Shows the rules of one client in a tree and, below, the connections of the selected rule.
 * Selecting a row stores its group and rule id, hands them to the connection container and marks
 * the connection list for reloading; the list is then filled by refreshConnections(), either at
 * once or when the data change is reported. The remember methods take row counts before new data
 * arrives, and the refresh methods use them afterwards. A client that cannot show rules gets a
 * message page instead of the tree.
 */
#include "crosspgui/trafficviews/FilteringWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/trafficviews/ConnectionPane.h"
#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/trafficviews/FilteringSortModel.h"
#include "crosspgui/kinds/traffic/MonFiltering.h"
#include "crosspgui/trafficviews/RuleConnectionsModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>

namespace {

ClientRuleConnectionsContainer* ruleConnections(const ClientId& client, bool create)
{
    return templateOf<ClientRuleConnectionsContainer>(client, TrafficViews::RuleConnectionsRow, create);
}

// The groups shown expanded: global and local filtering, global and local NAT.
constexpr int expandedGroups[] = {1, 2, 4, 5};

} // namespace

FilteringWidget::FilteringWidget(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    ui.treeView->setRootIsDecorated(true);
    model = new FilteringModel(this);
    m_sortModel = new FilteringSortModel(this);
    m_sortModel->setSourceModel(model);
    ui.treeView->setModel(m_sortModel);
    ui.filterWidget->setProxyModel(m_sortModel);
    ui.filterWidget->hideCount();
    // Connected after setModel(), because a view gets a new selection model with each model it is
    // given; an earlier connection would listen to the old one.
    connect(ui.treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FilteringWidget::currentRuleChanged);

    connectionsModel = new RuleConnectionsModel(this);
    // The function handed to the pane reads m_client, group and ruleId at the time it is called,
    // so it follows the current selection without being set again. It gives null when there is no
    // connection container.
    pane = new ConnectionPane(ui.treeViewConnections, ui.filterWidgetConnections, connectionsModel,
                              QStringLiteral("filtering_form"), QStringLiteral("treeViewConnections"),
                              "FilteringWidget", "Rule connections context menu",
                              [this]() -> std::shared_ptr<const MonConnections> {
                                  const ClientRuleConnectionsContainer* connections = ruleConnections(m_client, true);
                                  return connections ? connections->connectionsOf(group, ruleId) : nullptr;
                              },
                              this);
}

void FilteringWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        pane->retranslate();
    QWidget::changeEvent(event);
}

void FilteringWidget::setClientId(const ClientId& client)
{
    // Setting the same source again keeps the selection, the expanded groups and the message as
    // they are.
    if (client.isSameSource(m_client))
        return;
    m_client = client;
    // The version is tested before the right, so a client below version 2 gets the firmware
    // message whatever the user's rights are. An empty text brings the work page back after a
    // client that had a message.
    if (ClientIdManager::instance()->commandVersion(client) < FilteringFromVersion)
        showMessage(tr("Your firewall firmware do not support Filtering policy."));
    else if (!ViewRights::mayRead(client, ViewRights::FilterRead, ViewRights::Filter))
        showMessage(tr("You do not have the right to display Secutiy policy."));
    else
        showMessage(QString());
    model->setClientId(client);
    connectionsModel->setClientId(client);
    expandGroups();
    // The saved layout is restored for the first client alone; later clients keep the columns as
    // the user has them by then.
    if (firstClient) {
        pane->restoreLayout();
        firstClient = false;
    }
    // No rule is selected on the new client. This comes after the models have moved on, so a group
    // or rule id of the previous client cannot remain.
    group = -1;
    ruleId.clear();
}

void FilteringWidget::showMessage(const QString& text)
{
    // An empty text means there is nothing to report: icon and label are hidden and the work page
    // is shown.
    ui.labMsg->setVisible(!text.isEmpty());
    ui.labImg->setVisible(!text.isEmpty());
    ui.labMsg->setText(text);
    ui.stackedWidget->setCurrentWidget(text.isEmpty() ? ui.pageWork : ui.pageMsg);
}

void FilteringWidget::expandGroups()
{
    for (int number : expandedGroups) {
        // Group indexes belong to the source model and the tree shows the proxy, so each one is
        // mapped first; a group that has no row there is skipped.
        const QModelIndex index = m_sortModel->mapFromSource(model->groupIndex(number));
        if (index.isValid())
            ui.treeView->expand(index);
    }
}

void FilteringWidget::rememberRuleRows()
{
    // To be called before the rules are replaced: refreshRules() passes this count to the proxy,
    // which needs the old number of rows.
    savedRuleRows = model->rowCount();
}

void FilteringWidget::rememberConnectionRows()
{
    pane->rememberRows();
}

void FilteringWidget::refreshRules(bool changed)
{
    if (!ui.treeView->updatesEnabled() || !changed)
        return;
    m_sortModel->refreshAfterData(savedRuleRows);
    // The first data to arrive expands the groups; later refreshes do not do so again, so a group
    // the user closed is not reopened from here.
    if (!groupsExpandedOnce) {
        groupsExpandedOnce = true;
        expandGroups();
    }
}

void FilteringWidget::currentRuleChanged(const QModelIndex& current, const QModelIndex&)
{
    const QModelIndex source = m_sortModel->mapToSource(current);
    const MonFiltering* rules = model->filtering();
    // Without a valid row or without rules the last selection stays in force, and its connections
    // remain listed.
    if (!current.isValid() || !source.isValid() || !rules)
        return;
    // A group row selects no single rule: it gives group -1 and an empty rule id.
    const bool isRule = source.internalId() != FilteringModel::GroupId;
    const int index = isRule ? int(source.internalId()) : -1;
    group = isRule ? rules->groupOfIndex(index) : -1;
    ruleId = isRule ? MonFiltering::ruleIdOf(rules->ruleText(index)) : QString();
    // Must be set before bindConnections(), which may call refreshConnections() directly; that
    // method reads the flag to choose between loading a rule and sorting again.
    reloadConnections = true;
    bindConnections();
}

void FilteringWidget::bindConnections()
{
    ClientRuleConnectionsContainer* connections = ruleConnections(m_client, false);
    // When there is no container, or setRule() returns false, the list is refreshed here instead
    // of waiting for a data change.
    if (!connections || !connections->setRule(group, ruleId))
        refreshConnections(true);
}

void FilteringWidget::refreshConnections(bool changed)
{
    if (!changed)
        return;
    // After a new selection the model is given the rule. When the same rule merely got new data,
    // sorting the pane again is enough.
    if (reloadConnections)
        connectionsModel->setRule(group, ruleId);
    else
        pane->resort();
    // Done after the model was filled or sorted, so that the top-level rows now present are the
    // ones expanded.
    pane->expandTopLevel();
    reloadConnections = false;
}

void FilteringWidget::refreshData()
{
    if (ClientDataTemplate* rules = templateOf<ClientDataTemplate>(m_client, TrafficViews::FilteringRow, true))
        rules->forceRefreshInfos(true);
    // The selected rule is bound again, so its connections are refreshed along with the rules. The
    // reload flag is not set here, since the selection has not changed.
    if (ClientDataManager::instance()->container(m_client, false))
        bindConnections();
}
