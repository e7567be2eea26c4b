#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/Services.h"

#include <memory>

// Data kind 13: the daemons of an appliance, asked with "monitor services"
// then "monitor antivirus" every "System" period. Both answers are decoded
// in the decoder thread into a working list; the displayed list is replaced
// only when both were decoded. Appliances of command set 9 and later get
// their running proxies grouped (ServicesV2); the version is taken once,
// when the container is built.
class ClientServicesContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 13;

    explicit ClientServicesContainer(const ClientId& client);

    // The displayed list, which the views and the log kinds read.
    const Services* services() const { return displayed.get(); }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { ServicesStep = 0, AntivirusStep = 1 };

    MonitorCmdMgr commandManager;
    std::unique_ptr<Services> displayed;
    std::unique_ptr<Services> working;
    Step step = ServicesStep;
};
