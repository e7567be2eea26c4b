/*
 * Declares the table model for one host's information events, which takes its host from
 * PvmHostModel and supplies only the columns and the rows.
 */
#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/PvmHostInfoList.h"
#include "crosspgui/kinds/pvm/PvmHostModel.h"

// The information events of one host of one appliance.
class InfoByHostModel : public ClientListModel<InfoByHostModel, PvmHostInfoList, PvmHostModel>
{
    Q_OBJECT

public:
    // ColumnCount must stay last: it sizes the column table, here 8 for Name at 0 to Id at 7.
    enum Column { Name, Family, SoftwareType, Detail, Detected, Port, InternetProtocol, Id, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    const PvmHostInfoList* rows() const override;
};
