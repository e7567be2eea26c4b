/*
 * Passes session models, and only those, to the source handling of the aggregate base class.
 */
#include "crosspgui/data/SessionListAggregateModel.h"

#include "crosspgui/data/SessionListModel.h"

void SessionListAggregateModel::addSessionListModel(SessionListModel* model, const QString& name)
{
    addSource(model, name);
}

void SessionListAggregateModel::removeSessionListModel(SessionListModel* model)
{
    removeSource(model);
}
