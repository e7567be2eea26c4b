#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/AdminSession.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/FwSessionCmdMgr.h"

// Data kind 1: the administrator sessions of an appliance, polled every
// "System" period; parsed at once, the answer being small.
class ClientSessionsContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 1;

    explicit ClientSessionsContainer(const ClientId& client);

    const AdminSessionList& sessionList() const { return sessions; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    FwSessionCmdMgr manager;
    AdminSessionList sessions;
};
