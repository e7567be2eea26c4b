/*
 * Gives each added appliance its own alarm model, labelled with the appliance's text.
 */
#include "crosspgui/systemviews/MonLogsAggregateModel.h"

#include "crosspgui/systemviews/MonLogsModel.h"

void MonLogsAggregateModel::addClient(const ClientId& client)
{
    auto* model = new MonLogsModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
