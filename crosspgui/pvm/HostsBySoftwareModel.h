#pragma once

#include "crosspgui/data/ClientListModel.h"

#include "crosspgui/kinds/pvm/HostsBySoftware.h"

#include <QString>

class ClientHostsBySoftwareContainer;

// The hosts of one appliance that run the software its owner selected, as
// last read; nothing until a software is selected, and after the appliance
// changed.
class HostsBySoftwareModel : public ClientListModel<HostsBySoftwareModel, HostsBySoftware>
{
    Q_OBJECT

public:
    enum Column { Name, Address, Software, SoftwareType, OperatingSystem, Port, InternetProtocol, ColumnCount };

    using ClientListModel::ClientListModel;

    // The software of that SoftwareType; the same software changes nothing.
    void setSoftware(const QString& name, int type);
    const QString& softwareName() const { return m_name; }
    int softwareType() const { return m_type; }

    static std::span<const ColumnEntry> columns();

protected:
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;
    // A publication may replace any kept list: the table is reset each time.
    int incomingRowCount() const override { return -1; }
    const HostsBySoftware* rows() const override;

private:
    ClientHostsBySoftwareContainer* lists() const;
    // The hosts of the software shown; null when none was read.
    const HostsBySoftware* shownList() const;

    QString m_name;
    int m_type = 0;
};
