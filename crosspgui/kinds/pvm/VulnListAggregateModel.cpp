/*
 * Binds a new list model to the client before handing it to the aggregate as a source.
 */
#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"

#include "crosspgui/kinds/pvm/VulnListModel.h"

void VulnListAggregateModel::addClient(const ClientId& client)
{
    auto* model = new VulnListModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
