#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonHosts.h"

// Data kind 4: the hosts an appliance has seen, every "Activity" period:
// "monitor host", then "monitor pvm host" merged into the same working list,
// which then replaces the displayed one. A failed "monitor host" leaves the
// hosts the vulnerability manager knows; a failed "monitor pvm host" still
// shows the hosts of the first answer.
class ClientHostsContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 4;

    explicit ClientHostsContainer(const ClientId& client);

    const MonHosts& hosts() const { return displayed; }
    // The number of hosts the running publication shows.
    int incomingCount() const { return incomingSize; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    void askVulnerabilities();
    void publishHosts();

    MonHosts displayed;
    MonHosts decodedHosts;
    MonitorCmdMgr commandManager;
    int step = MonHosts::HostAnswer;
    int incomingSize = 0;
};
