#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonUsers.h"

// Data kind 12: the users authenticated on an appliance, asked with
// "monitor user" every "Activity" period and decoded in the decoder thread.
class ClientUsersContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 12;

    explicit ClientUsersContainer(const ClientId& client);

    // The published users, which the models read.
    const MonUsers& users() const { return displayed; }
    // The users the running publication brings (between publishing() and
    // published(); the published users otherwise).
    const MonUsers& incoming() const { return working; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    MonUsers displayed;
    MonUsers working;
};
