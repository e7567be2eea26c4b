#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include "crosspgui/kinds/pvm/HostsBySoftware.h"

#include <QString>

class ClientHostsBySoftwareContainer;

// The hosts of one appliance that run the software its owner selected, as
// last read; nothing until a software is selected, and after the appliance
// changed.
class HostsBySoftwareModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { Name, Address, Software, SoftwareType, OperatingSystem, Port, InternetProtocol, ColumnCount };

    using ClientDataModel::ClientDataModel;

    // The software of that SoftwareType; the same software changes nothing.
    void setSoftware(const QString& name, int type);
    const QString& softwareName() const { return m_name; }
    int softwareType() const { return m_type; }
    // The host of a row; null outside the table.
    const HostBySoftware* host(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;
    // A publication may replace any kept list: the table is reset each time.
    int incomingRowCount() const override { return -1; }

private:
    ClientHostsBySoftwareContainer* lists() const;
    // The hosts of the software shown; null when none was read.
    const HostsBySoftware* shownList() const;

    QString m_name;
    int m_type = 0;
};
