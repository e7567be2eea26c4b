/*
 * Adds each client's software list as one source, owned by the aggregate as parent.
 */
#include "crosspgui/pvm/SoftwareListAggregateModel.h"

#include "crosspgui/pvm/SoftwareListModel.h"

void SoftwareListAggregateModel::addClient(const ClientId& client)
{
    auto* model = new SoftwareListModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
