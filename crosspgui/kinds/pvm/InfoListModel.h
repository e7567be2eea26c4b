#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/PvmInfoList.h"

class ClientPvmDataContainer;

// The information events that the vulnerability manager of one appliance
// reports, in the manager's order.
class InfoListModel : public ClientListModel<InfoListModel, PvmInfoList>
{
    Q_OBJECT

public:
    enum Column { Name, Family, AffectedHosts, Id, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const PvmInfoList* rows() const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
