#pragma once

#include "crosspgui/kinds/system/MonVpnLog.h"
#include "crosspgui/kinds/system/RankedLogContainer.h"

// Data kind 22: the VPN log of an appliance.
class ClientVpnLogContainer : public RankedLogContainer<MonVpnLogs>
{
    Q_OBJECT

public:
    static constexpr int Kind = 22;

    explicit ClientVpnLogContainer(const ClientId& client);

    const MonVpnLogs& vpnLogs() const { return lines(); }
};
