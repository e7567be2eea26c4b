#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/Antivirus.h"

// Data kind 30: the antivirus engines of an appliance, asked with "monitor
// antivirus" every "Config" period once the services kind has been fed.
class ClientAntivirusContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 30;

    explicit ClientAntivirusContainer(const ClientId& client);

    const AntivirusList& engines() const { return displayed; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    AntivirusList displayed;
    AntivirusList working;
};
