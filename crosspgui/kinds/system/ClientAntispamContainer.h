#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/Antivirus.h"

// Data kind 29: the states of an appliance's antispam engines, asked with
// "config antispam vr show" then "config antispam dnsbl show" every
// "Config" period once the services kind has been fed. The displayed states
// change only when both answers were decoded.
class ClientAntispamContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 29;

    explicit ClientAntispamContainer(const ClientId& client);

    const Antispam& states() const { return displayed; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    void send();

    MonitorCmdMgr commandManager;
    Antispam displayed;
    Antispam working;
    int step = Antispam::VadeRetroAnswer;
};
