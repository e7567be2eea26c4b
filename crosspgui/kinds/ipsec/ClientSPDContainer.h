#pragma once

#include "crosspgui/kinds/ipsec/IpsecListContainer.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"

// Data kind 18: the IPsec security policies of an appliance, asked with
// "monitor getspd" every "Activity" period; a new list pairs the tunnels of
// kind 17 again.
class ClientSPDContainer : public IpsecListContainer
{
    Q_OBJECT

public:
    static constexpr int Kind = 18;

    explicit ClientSPDContainer(const ClientId& client);

    const MonVPNSPDs& spdList() const { return displayed; }
    // The policies the running publication brings (the published ones otherwise).
    const MonVPNSPDs& incoming() const { return working; }

public slots:
    void objectDecoded(ThreadDecoderObject* object, int id) override;

private:
    MonVPNSPDs displayed;
    MonVPNSPDs working;
};
