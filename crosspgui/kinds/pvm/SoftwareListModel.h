#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/PvmSoftwareList.h"

class ClientPvmDataContainer;

// The operating systems, services and products that the vulnerability
// manager of one appliance knows, in the manager's order.
class SoftwareListModel : public ClientListModel<SoftwareListModel, PvmSoftwareList>
{
    Q_OBJECT

public:
    enum Column { Name, Family, SoftwareType, Instance, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const PvmSoftwareList* rows() const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
