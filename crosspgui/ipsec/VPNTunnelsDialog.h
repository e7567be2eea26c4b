#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class VPNTunnelsWidget;

// The VPN tunnels view (code 12) of one appliance.
class VPNTunnelsDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 12;

    VPNTunnelsDialog();

    VPNTunnelsWidget* tunnelsWidget() const { return widget; }
    void filterByReqid(qint32 reqid, bool outgoing);
    // Fetches the SAs and the policies of the appliance again at once.
    void refreshData() override;

protected:
    void clientChanged() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    VPNTunnelsWidget* widget;
};
