/*
 * Gives each appliance its own UsersModel, bound to the client before it becomes a source.
 */
#include "crosspgui/trafficviews/UsersAggregateModel.h"

#include "crosspgui/kinds/traffic/UsersModel.h"

void UsersAggregateModel::addClient(const ClientId& client)
{
    auto* model = new UsersModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
