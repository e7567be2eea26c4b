#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/MonGprs.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"

// Data kind 10: the interfaces of an appliance with their counter
// histories, then its 3G modem state, asked with "monitor interface" and
// "monitor gprs" every "Graph" period. Both answers are decoded in the
// decoder thread into working objects, which the user-interface thread
// publishes: a reader always sees a complete list.
class ClientInterfacesContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 10;

    explicit ClientInterfacesContainer(const ClientId& client);

    // The published interfaces and histories, which the models read.
    const MonInterfaces& interfaces() const { return displayedInterfaces; }
    // The number of interfaces the running publication shows.
    int incomingCount() const { return workingInterfaces.count(); }
    // The time of the histories' samples; the local time unless set (tests).
    void setClock(const std::function<QDateTime()>& clock) { displayedInterfaces.setClock(clock); }
    // The published modem state.
    const MonGprs& gprs() const { return displayedGprs; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    // The second step, also after a refused "monitor interface".
    void askGprs();
    // The modem state published: the refresh ends with new data.
    void publishGprs();

    enum Step { Interfaces = 1, Gprs = 2 };

    MonitorCmdMgr commandManager;
    MonInterfaces displayedInterfaces;
    MonInterfaces workingInterfaces;
    MonGprs displayedGprs;
    MonGprs workingGprs;
    Step step = Interfaces;
};
