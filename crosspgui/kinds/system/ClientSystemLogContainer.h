#pragma once

#include "crosspgui/kinds/system/MonSystemLog.h"
#include "crosspgui/kinds/system/RankedLogContainer.h"

// Data kind 23: the system log of an appliance.
class ClientSystemLogContainer : public RankedLogContainer<MonSystemLogs>
{
    Q_OBJECT

public:
    static constexpr int Kind = 23;

    explicit ClientSystemLogContainer(const ClientId& client);

    const MonSystemLogs& systemLogs() const { return lines(); }
};
