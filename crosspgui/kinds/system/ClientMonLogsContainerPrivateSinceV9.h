#pragma once

#include "crosspgui/kinds/system/ClientMonLogsContainerPrivate.h"

// Command sets from 8: each log category from alarm to SSL VPN by rank
// ("monitor log <category> <rank>"), the categories without rank first
// asked for their last id. A restart of the appliance's log daemon (its
// uptime went down) starts the list and the ranks afresh.
class ClientMonLogsContainerPrivateSinceV9 : public ClientMonLogsContainerPrivate
{
public:
    using ClientMonLogsContainerPrivate::ClientMonLogsContainerPrivate;

    void reset() override;
    bool prepare(int connectionId) override;
    void start() override;
    void handleResponse(const TavrikResponse& response) override;
    void decoded(int step, int category) override;

private:
    void askNextLastId();
    void fetch(int category);

    int logDaemonUptime = 0;
};
