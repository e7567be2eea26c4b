/*
 * Hosts a FilteringWidget in an MDI child window and sorts the data hooks to it by kind. Two kinds
 * are registered, the filtering rules and the connections of a rule. For each, the widget
 * remembers its rows before the data changes and refreshes that part afterwards.
 */
#include "crosspgui/trafficviews/FilteringDialog.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/trafficviews/FilteringWidget.h"

FilteringDialog::FilteringDialog()
    : CustomMDIChild(ViewType)
{
    widget = new FilteringWidget(this);
    setTitle(tr("Filtering"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    // Each kind registered here needs a branch in both data hooks below; one without a branch
    // would be ignored.
    addDataKind(ClientFilteringContainer::Kind);
    addDataKind(ClientRuleConnectionsContainer::Kind);
}

void FilteringDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // An empty selection keeps the previous appliance.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void FilteringDialog::refreshData()
{
    widget->refreshData();
}

void FilteringDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    if (dataTemplate->kind() == ClientFilteringContainer::Kind)
        widget->rememberRuleRows();
    else if (dataTemplate->kind() == ClientRuleConnectionsContainer::Kind)
        widget->rememberConnectionRows();
}

void FilteringDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate,
                                      bool newData)
{
    // newData is passed on, not tested here, so the widget is called even when nothing new came.
    if (dataTemplate->kind() == ClientFilteringContainer::Kind)
        widget->refreshRules(newData);
    else if (dataTemplate->kind() == ClientRuleConnectionsContainer::Kind)
        widget->refreshConnections(newData);
}
