#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/HostsByPvmId.h"

class ClientHostsByPvmIdContainer;

// The hosts of one appliance affected by the vulnerability (or the
// information event) its owner selected, as last read; nothing until one is
// selected, and after the appliance changed.
class HostsByPvmIdModel : public ClientListModel<HostsByPvmIdModel, HostsByPvmId>
{
    Q_OBJECT

public:
    enum ListKind { Vulnerabilities = 0, Informations = 1 };
    enum Column {
        Affected, Name, Address, Software, SoftwareType, Target, OperatingSystem, Port, InternetProtocol, ColumnCount
    };

    explicit HostsByPvmIdModel(int listKind, QObject* parent = nullptr);

    // The finding shown (-1: none); the same finding changes nothing.
    void setPvmId(int pvmId);
    int pvmId() const { return m_pvmId; }

    static std::span<const ColumnEntry> columns();

protected:
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;
    // A publication may replace any kept list: the table is reset each time.
    int incomingRowCount() const override { return -1; }
    const HostsByPvmId* rows() const override;

private:
    ClientHostsByPvmIdContainer* lists() const;
    // The hosts of the finding shown; null when none were read.
    const HostsByPvmId* shownList() const;

    int m_listKind;
    int m_pvmId = -1;
};
