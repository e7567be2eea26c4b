#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/CryptoCard.h"

// Data kind 24: the cryptographic card of an appliance, asked with "monitor
// cryptocard all" every "System" period when the appliance's properties
// announce one (an appliance without a card is asked nothing).
class ClientCryptoCardContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 24;

    explicit ClientCryptoCardContainer(const ClientId& client);

    const CryptoCard& card() const { return displayed; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    CryptoCard displayed;
    CryptoCard working;
};
