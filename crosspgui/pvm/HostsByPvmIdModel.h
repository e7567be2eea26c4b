#pragma once

#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/kinds/pvm/HostsByPvmId.h"

class ClientHostsByPvmIdContainer;

// The hosts of one appliance affected by the vulnerability (or the
// information event) its owner selected, as last read; nothing until one is
// selected, and after the appliance changed.
class HostsByPvmIdModel : public ClientDataModel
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
    // The host of a row; null outside the table.
    const HostByPvmId* host(int row) const;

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
    ClientHostsByPvmIdContainer* lists() const;
    // The hosts of the finding shown; null when none were read.
    const HostsByPvmId* shownList() const;

    int m_listKind;
    int m_pvmId = -1;
};
