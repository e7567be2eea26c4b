#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class VpnPolicyWidget;

// The VPN policy view (code 18) of one appliance.
class VpnPolicyDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 18;

    VpnPolicyDialog();

    VpnPolicyWidget* policyWidget() const { return widget; }
    void filterByReqid(qint32 reqid);
    // Fetches the policies of the appliance again at once.
    void refreshData() override;

protected:
    void clientChanged() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    VpnPolicyWidget* widget;
};
