#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonQoS.h"

// Data kind 11: the QoS queues of an appliance with their counter
// histories, asked with "monitor qos" every "Graph" period. The answer is
// decoded into a working list, which the user-interface thread publishes:
// a reader always sees a complete list.
class ClientQoSContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 11;

    explicit ClientQoSContainer(const ClientId& client);

    // The published queues and histories, which the models read.
    const MonQoS& qos() const { return displayed; }
    // The time of the histories' samples; the local time unless set (tests).
    void setClock(const std::function<QDateTime()>& clock) { displayed.setClock(clock); }
    // The number of queues the running publication shows.
    int incomingCount() const { return working.count(); }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    MonQoS displayed;
    MonQoS working;
};
