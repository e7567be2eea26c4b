/*
 * Connects the QoS widget to the client selection and to the two data kinds it shows, queues and
 * connections. Before a kind changes, the widget is told to remember its row count; afterwards it
 * refreshes that part, so the two hooks work as a pair.
 */
#include "crosspgui/trafficviews/QoSDialog.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/trafficviews/QoSWidget.h"

QoSDialog::QoSDialog()
    : CustomMDIChild(ViewType)
{
    widget = new QoSWidget(this);
    setTitle(tr("Quality of Service"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientQoSContainer::Kind);
    addDataKind(ClientQosConnectionsContainer::Kind);
}

void QoSDialog::clientChanged()
{
    // Just the first selected client is shown; an empty selection leaves the widget on its
    // previous client.
    const ClientSelection& selection = clientSelection();
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void QoSDialog::refreshData()
{
    widget->refreshData();
}

void QoSDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    if (dataTemplate->kind() == ClientQoSContainer::Kind)
        widget->rememberQueueRows();
    else if (dataTemplate->kind() == ClientQosConnectionsContainer::Kind)
        widget->rememberConnectionRows();
}

// newData is passed on unchanged; the widget's refresh methods return early when it is false.
void QoSDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate, bool newData)
{
    if (dataTemplate->kind() == ClientQoSContainer::Kind)
        widget->refreshQueues(newData);
    else if (dataTemplate->kind() == ClientQosConnectionsContainer::Kind)
        widget->refreshConnections(newData);
}
