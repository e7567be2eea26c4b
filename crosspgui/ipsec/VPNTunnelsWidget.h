#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/ipsec/VpnTableWidget.h"

class QAction;
class VPNTunnel;
class VPNTunnelsDialog;
class VPNTunnelsModel;
class VPNTunnelsSortModel;

// The content of the VPN tunnels view: the tunnels of one appliance, their
// flush on the appliance, and the way to the policies and VPN log lines of
// a tunnel's SAs.
class VPNTunnelsWidget : public VpnTableWidget
{
    Q_OBJECT

public:
    explicit VPNTunnelsWidget(VPNTunnelsDialog* dialog);

    // A reqid above 0 keeps the tunnels whose Out Reqid (outgoing) or In
    // Reqid equals it; else every filter goes.
    void filterByReqid(qint32 reqid, bool outgoing);

    VPNTunnelsModel* tunnelsModel() const { return model; }

public slots:
    void on_treeView_beforeContextMenuPopup(QPoint position);
    void currentVPNChanged(const QModelIndex& current, const QModelIndex& previous);
    // Both after a confirmation; a refusal shows the appliance's text.
    void flushTunnel();
    void flushAll();
    void viewOutPolicy();
    void viewInPolicy();
    void viewOutSPIVpnLog();
    void viewInSPIVpnLog();

protected:
    QString rightsMessage(const ClientId& shown) const override;
    void changeEvent(QEvent* event) override;

private:
    void createContextMenu();
    void retranslate();
    // The tunnel of the current row, null without one.
    const VPNTunnel* currentTunnel() const;
    void openPolicyView(qint32 reqid);
    void showSpiLog(quint32 spi, bool outgoing);
    // Sends the flushes in order until one fails; true when one was
    // answered and the window is still there.
    bool sendFlushes(const QList<quint32>& spis);
    // A failed answer is shown: false then. answered is set once an answer came.
    bool flushAnswered(const TavrikResponse& response, bool& answered);

    VPNTunnelsModel* model;
    VPNTunnelsSortModel* proxy;
    VPNTunnelsDialog* dialog;
    QAction* actionFlushTunnel;
    QAction* actionFlushAll;
    QAction* actionViewOutPolicy;
    QAction* actionViewInPolicy;
    QAction* actionViewOutSpiLog;
    QAction* actionViewInSpiLog;
};
