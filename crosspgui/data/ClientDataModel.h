#pragma once

#include "crosspgui/common/GenericModel.h"
#include "crosspgui/data/ClientId.h"

class ClientDataContainer;

// Base of the per-appliance item models of the views: the appliance shown
// and its data container (null while it has none).
class ClientDataModel : public GenericModel
{
    Q_OBJECT

public:
    using GenericModel::GenericModel;

    const ClientId& clientId() const { return m_client; }
    ClientDataContainer* container() const { return m_container; }
    // Shows another appliance: looks its container up (never creates it),
    // calls clientChanged and resets the model.
    void setClientId(const ClientId& client);
    int commandVersion() const;

protected:
    virtual void clientChanged();

private:
    ClientId m_client;
    ClientDataContainer* m_container = nullptr;
};
