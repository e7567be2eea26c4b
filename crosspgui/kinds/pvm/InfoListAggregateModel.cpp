/*
 * Gives each added appliance its own InfoListModel, bound to the appliance before it becomes a
 * source.
 */
#include "crosspgui/kinds/pvm/InfoListAggregateModel.h"

#include "crosspgui/kinds/pvm/InfoListModel.h"

void InfoListAggregateModel::addClient(const ClientId& client)
{
    // The aggregate is the parent and so deletes the model with itself.
    auto* model = new InfoListModel(this);
    model->setClientId(client);
    addSource(model, client.toString());
}
