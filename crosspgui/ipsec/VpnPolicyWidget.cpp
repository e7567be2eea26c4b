/*
 * Shows the IPsec policies of one appliance and leads from a policy to the tunnels that use it.
 * The reqid links the two views: here it is searched at the end of the Level text, there in the
 * reqid column of the policy's direction. The base class handles the table, the change of
 * appliance and the message page, and asks rightsMessage which of the two to show.
 */
#include "crosspgui/ipsec/VpnPolicyWidget.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/ipsec/VPNTunnelsDialog.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"
#include "crosspgui/ipsec/VpnPolicySortModel.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/data/ViewRights.h"

#include <QAction>
#include <QEvent>

namespace {

// Up to this command-set version the appliance reports no policy.
constexpr int NoPolicyUpToVersion = 2;

const char MenuContext[] = "VPN policy context menu";

} // namespace

VpnPolicyWidget::VpnPolicyWidget()
    : VpnTableWidget("VpnPolicyForm", QSize(515, 358), true)
{
    proxy = new VpnPolicySortModel(this);
    model = new VpnPolicyModel(this);
    // The actions below act on the current row, which exists only once the table has its model.
    attach(model, proxy, "vpn_policy_form", VpnPolicyModel::defaultHiddenPolicyColumns());
    connect(form().treeView, &TreeView::beforeContextMenuPopup, this,
            &VpnPolicyWidget::on_treeView_beforeContextMenuPopup);
    TreeView* tree = form().treeView;
    tree->addFilterActions();
    tree->addMenuSeparator();
    actionViewTunnels = new QAction(tr("View tunnels...", MenuContext), this);
    actionViewTunnels->setObjectName(QStringLiteral("actionViewTunnels"));
    connect(actionViewTunnels, &QAction::triggered, this, &VpnPolicyWidget::viewTunnelsPolicy);
    tree->addMenuAction(actionViewTunnels);
}

void VpnPolicyWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        actionViewTunnels->setText(tr("View tunnels...", MenuContext));
    VpnTableWidget::changeEvent(event);
}

QString VpnPolicyWidget::rightsMessage(const ClientId& shown) const
{
    // The version is tested before the rights, so an appliance at version 2 gets the firmware
    // message whatever the user's rights are, while version 3 goes on to the rights test.
    if (ClientIdManager::instance()->commandVersion(shown) <= NoPolicyUpToVersion)
        return tr("Your firewall firmware do not support VPN policy.");
    if (!ViewRights::mayRead(shown, ViewRights::VpnRead, ViewRights::Vpn))
        return tr("You do not have the right to display VPN policy.");
    return QString();
}

void VpnPolicyWidget::filterByReqid(qint32 reqid)
{
    // Only the level of a "unique" policy ends with its reqid, as "unique:10":
    // the whole number after the colon, so reqid 1 keeps neither 10 nor 21.
    filterOnReqid(reqid, VpnPolicyModel::Level, QLatin1Char(':') + QString::number(reqid), FilterValue::EndsWith);
}

void VpnPolicyWidget::on_treeView_beforeContextMenuPopup(QPoint)
{
    // Without a current row there is no policy whose reqid could be looked up.
    actionViewTunnels->setEnabled(form().treeView->currentIndex().isValid());
}

void VpnPolicyWidget::viewTunnelsPolicy()
{
    const int row = currentSourceRow();
    const ClientSPDContainer* spd = row < 0 ? nullptr : IpsecViews::spdContainer(clientId(), true);
    // The row comes from the model and the list from the container, so the index is checked before
    // it is used.
    if (!spd || row >= spd->spdList().size())
        return;
    const MonVPNSPD& policy = spd->spdList().at(row);
    // The direction selects the column to filter: an outgoing policy with reqid 10 keeps the
    // tunnels whose Out Reqid is 10, any other policy those whose In Reqid is 10. Both values are
    // passed by copy, so opening the view does not depend on the list entry.
    openTunnelsView(policy.reqid, policy.isOutgoing());
}

void VpnPolicyWidget::openTunnelsView(qint32 reqid, bool outgoing)
{
    const ClientSelection selection(clientId());
    ViewOpener* opener = ViewOpener::shell();
    auto* view = opener ? qobject_cast<VPNTunnelsDialog*>(opener->openView(VPNTunnelsDialog::ViewType, selection)) : nullptr;
    if (!view)
        return;
    view->setClientId(selection);
    // Set after the appliance; a policy with reqid 0 opens the view without filters.
    view->filterByReqid(reqid, outgoing);
}
