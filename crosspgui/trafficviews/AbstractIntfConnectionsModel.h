#pragma once

#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/kinds/traffic/MonInterface.h"

class ClientIntfConnectionsContainer;

// The connections through the interface selected in the interfaces view,
// in the direction of the subclass.
class AbstractIntfConnectionsModel : public AbstractConnectionsModel
{
    Q_OBJECT

public:
    using AbstractConnectionsModel::AbstractConnectionsModel;

    // Resets the model when the interface's name differs from the one shown.
    void setInterface(const MonInterface& itf);

protected:
    std::shared_ptr<const MonConnections> fetchConnections() const override;
    // The row of the direction's container.
    virtual int containerRow() const = 0;
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;

private:
    ClientIntfConnectionsContainer* connectionsContainer() const;

    MonInterface m_interface{QString()};
};
