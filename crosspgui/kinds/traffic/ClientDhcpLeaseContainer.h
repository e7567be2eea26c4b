#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/DhcpLeaseList.h"

// Data kind 33: the leases of the appliance's DHCP server, every "Activity"
// period, asked with "MONITOR DHCP" from command set 9 on (older appliances
// are never asked and keep an empty list). A failed answer keeps the list.
class ClientDhcpLeaseContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 33;
    static constexpr int FromVersion = 9;

    explicit ClientDhcpLeaseContainer(const ClientId& client);

    // The displayed leases; a caller that keeps them past a publication
    // keeps a copy.
    const QList<DhcpLeaseItem>& leases() const { return displayed; }
    // The number of leases the running publication shows.
    int incomingCount() const { return incomingSize; }

    bool isReady() const override;
    int period() const override;
    // Also forgets the displayed leases.
    void resetLastRefresh() override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    DhcpLeaseList displayed;
    DhcpLeaseList working;
    int incomingSize = 0;
};
