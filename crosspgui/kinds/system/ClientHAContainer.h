#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/HA.h"
#include "crosspgui/kinds/system/HAV2.h"

// Data kind 19: the high-availability state of an appliance whose
// properties announce it, every "System" period: up to command set 7 the
// chain "ha state", "config ha show", "ha peerproperty", "ha info", "ha info
// peer" into an HA record; from 8 on "config ha show", "ha info", "ha
// checksync" into an HAV2 record. A complete record is published at the end
// and the appliance's HA peers are registered; a failed step ends the
// refresh and keeps the record shown.
class ClientHAContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 19;

    explicit ClientHAContainer(const ClientId& client);

    const HA& ha() const { return displayedHa; }
    const HAV2& haV2() const { return displayedHaV2; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { StateStep = 0, ConfigStep = 1, PeerPropertyStep = 2, InfoStep = 3, InfoPeerStep = 4 };

    bool isV2() const;
    void olderAnswer(const TavrikResponse& response);
    void send(quint32 ticket);
    void failed(const TavrikResponse& response);
    void finish();

    MonitorCmdMgr commandManager;
    HA displayedHa;
    HA decodedHa;
    int step = StateStep;
    HAV2 displayedHaV2;
    HAV2 decodedHaV2;
    int stepV2 = HAV2::ConfigShow;
};
