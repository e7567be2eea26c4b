/*
 * Adds one alarm and log table per appliance, labelled with its client id.
 */
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"

#include "crosspgui/kinds/system/MonLogsModel.h"

void MonLogsAggregateModel::addClient(const ClientId& client)
{
    auto* model = new MonLogsModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
