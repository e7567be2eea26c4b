#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QString>

class ClientPvmHostContainer;
class PvmHost;

// Base of the tables of one host of one appliance, as the vulnerability
// manager last described the host: nothing until a host is set, nothing
// after the appliance changed until a host is set again.
class PvmHostModel : public ClientDataModel
{
    Q_OBJECT

public:
    using ClientDataModel::ClientDataModel;

    // Shows another host; the same host changes nothing.
    void setHostId(const QString& hostId);
    const QString& hostId() const { return m_hostId; }
    // The host shown; an empty host (not valid) when none is known.
    const PvmHost& host() const;

protected:
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;
    // A publication may replace or drop any host: the table is reset each
    // time (a host's lists are short).
    int incomingRowCount() const override { return -1; }

private:
    ClientPvmHostContainer* hosts() const;

    QString m_hostId;
};
