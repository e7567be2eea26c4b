#pragma once

#include "crosspgui/common/CustomAggregateModel.h"
#include "crosspgui/data/ClientSelection.h"

class ClientDataModel;
class GenericSortModel;

// An aggregate whose sources are the own models of the appliances of a
// client selection: a derived model creates each appliance's model (a child
// of the aggregate, bound to the appliance) and adds it with the
// appliance's display text.
class GroupAggregateModel : public CustomAggregateModel
{
    Q_OBJECT

public:
    explicit GroupAggregateModel(QObject* parent = nullptr);

    const ClientSelection& clientSelection() const { return m_selection; }
    // Replaces every source by the models of the selection's appliances, in
    // its order; the selection shown changes nothing.
    void setClientId(const ClientSelection& selection);

protected:
    virtual void addClient(const ClientId& client) = 0;

private:
    ClientSelection m_selection = ClientSelection::none();
};

// Over a sort proxy whose source is a GroupAggregateModel: the row inside
// the appliance's own model (-1 for a row the proxy does not have or
// another source), that model, and the selection of its appliance (an empty
// one when there is no model).
int aggregateSourceRow(const GenericSortModel* proxy, int proxyRow);
ClientDataModel* aggregateRowModel(const GenericSortModel* proxy, const QModelIndex& proxyIndex);
ClientSelection aggregateRowClientId(const GenericSortModel* proxy, const QModelIndex& proxyIndex);
// setClientId on the proxy's aggregate; nothing for another source.
void setAggregateClientId(GenericSortModel* proxy, const ClientSelection& selection);
