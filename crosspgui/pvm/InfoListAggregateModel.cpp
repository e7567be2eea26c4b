#include "crosspgui/pvm/InfoListAggregateModel.h"

#include "crosspgui/pvm/InfoListModel.h"

void InfoListAggregateModel::addClient(const ClientId& client)
{
    auto* model = new InfoListModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
