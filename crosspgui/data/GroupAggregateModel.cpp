#include "crosspgui/data/GroupAggregateModel.h"

#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/ClientDataModel.h"

GroupAggregateModel::GroupAggregateModel(QObject* parent)
    : CustomAggregateModel(parent)
{
}

void GroupAggregateModel::setClientId(const ClientSelection& selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    clearSources();
    for (int i = 0; i < selection.count(); ++i)
        addClient(selection.at(i));
}

namespace {

const GroupAggregateModel* aggregateOf(const GenericSortModel* proxy)
{
    return proxy ? qobject_cast<const GroupAggregateModel*>(proxy->sourceModel()) : nullptr;
}

} // namespace

int aggregateSourceRow(const GenericSortModel* proxy, int proxyRow)
{
    const GroupAggregateModel* aggregate = aggregateOf(proxy);
    if (!aggregate || proxy->columnCount() == 0 || proxyRow < 0 || proxyRow >= proxy->rowCount())
        return -1;
    return aggregate->sourceRow(proxy->mapToSource(proxy->index(proxyRow, 0)).row());
}

ClientDataModel* aggregateRowModel(const GenericSortModel* proxy, const QModelIndex& proxyIndex)
{
    const GroupAggregateModel* aggregate = aggregateOf(proxy);
    if (!aggregate || !proxyIndex.isValid())
        return nullptr;
    return qobject_cast<ClientDataModel*>(aggregate->sourceModelForRow(proxy->mapToSource(proxyIndex).row()));
}

ClientSelection aggregateRowClientId(const GenericSortModel* proxy, const QModelIndex& proxyIndex)
{
    const ClientDataModel* model = aggregateRowModel(proxy, proxyIndex);
    return model ? ClientSelection(model->clientId()) : ClientSelection::none();
}

void setAggregateClientId(GenericSortModel* proxy, const ClientSelection& selection)
{
    if (auto* aggregate = proxy ? qobject_cast<GroupAggregateModel*>(proxy->sourceModel()) : nullptr)
        aggregate->setClientId(selection);
}
