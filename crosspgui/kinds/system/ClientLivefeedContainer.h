#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/Livefeed.h"

// Data kind 14: the update modules of an appliance, asked with "monitor
// autoupdate" every "System" period once the services kind has been fed;
// when every module failed (or none is listed) its DNS servers too, with
// "config dns server list". Both lists are replaced together at the end.
class ClientLivefeedContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 14;

    explicit ClientLivefeedContainer(const ClientId& client);

    const LivefeedList& modules() const { return displayedModules; }
    // Empty after every refresh in which some module did not fail.
    const DnsList& dnsServers() const { return displayedDns; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { ModulesStep = 1, DnsStep = 2 };

    void finishRefresh();

    MonitorCmdMgr commandManager;
    LivefeedList displayedModules;
    DnsList displayedDns;
    LivefeedList workingModules;
    DnsList workingDns;
    Step step = ModulesStep;
};
