/*
 * Adds one software table per appliance to the aggregate.
 */
#include "crosspgui/kinds/pvm/SoftwareListAggregateModel.h"

#include "crosspgui/kinds/pvm/SoftwareListModel.h"

void SoftwareListAggregateModel::addClient(const ClientId& client)
{
    // As parent, the aggregate deletes the model when it is destroyed.
    auto* model = new SoftwareListModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
