#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/PvmHostModel.h"
#include "crosspgui/kinds/pvm/PvmHostSoftware.h"

// The services and products of one host of one appliance, with the number
// of the host's vulnerabilities each counts.
class SoftwareByHostModel : public ClientListModel<SoftwareByHostModel, QList<PvmHostSoftware>, PvmHostModel>
{
    Q_OBJECT

public:
    enum Column { Version, Vulnerabilities, Family, Type, Port, InternetProtocol, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    const QList<PvmHostSoftware>* rows() const override;
    QVariant recordData(const QModelIndex& index, const PvmHostSoftware& software, int role) const override;
};
