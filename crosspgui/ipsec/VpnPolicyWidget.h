#pragma once

#include "crosspgui/ipsec/VpnTableWidget.h"

class QAction;
class VpnPolicyModel;
class VpnPolicySortModel;

// The content of the VPN policy view: the policies of one appliance and the
// way to the tunnels that use one.
class VpnPolicyWidget : public VpnTableWidget
{
    Q_OBJECT

public:
    VpnPolicyWidget();

    // A reqid above 0 keeps the policies whose Level text contains it;
    // else every filter goes.
    void filterByReqid(qint32 reqid);

    VpnPolicyModel* policyModel() const { return model; }

public slots:
    void on_treeView_beforeContextMenuPopup(QPoint position);
    void viewTunnelsPolicy();

protected:
    QString rightsMessage(const ClientId& shown) const override;
    void changeEvent(QEvent* event) override;

private:
    void openTunnelsView(qint32 reqid, bool outgoing);

    VpnPolicyModel* model;
    VpnPolicySortModel* proxy;
    QAction* actionViewTunnels;
};
