/*
 * Shows the IPsec tunnels of one appliance in a table and runs the commands of its context menu.
 * The commands on one tunnel go through currentTunnel, which turns the current row into an entry
 * of the SA container's published list. Flushes wait for the appliance's answer, after which the
 * owning dialog fetches the data again. The policy and log commands take the reqid or SPI of one
 * direction and hand it to another view. A tunnel pointer leads into a list that new data
 * replaces, so it must not be kept while the event loop runs.
 */
#include "crosspgui/ipsec/VPNTunnelsWidget.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"
#include "crosspgui/ipsec/VPNTunnelItemDelegate.h"
#include "crosspgui/ipsec/VPNTunnelsDialog.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsSortModel.h"
#include "crosspgui/ipsec/VpnPolicyDialog.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/data/ViewRights.h"

#include <QAction>
#include <QEvent>
#include <QPointer>

namespace {

// Second argument of tr, the disambiguation: it lets these menu texts be translated apart from the
// same words used elsewhere.
const char MenuContext[] = "VPN Tunnels context menu";

} // namespace

VPNTunnelsWidget::VPNTunnelsWidget(VPNTunnelsDialog* owner)
    : VpnTableWidget("VPNTunnelsForm", QSize(588, 312), false)
    , dialog(owner)
{
    // Both get the widget as parent, so Qt deletes them with it.
    proxy = new VPNTunnelsSortModel(this);
    model = new VPNTunnelsModel(this);
    form().treeView->setItemDelegate(new VPNTunnelItemDelegate(this));
    attach(model, proxy, "vpn_tunnels_form", VPNTunnelsModel::defaultHiddenTunnelColumns());
    // Has to follow attach: setting the model on the view gives it a new selection model, and a
    // connection made earlier would not reach that one.
    connect(form().treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &VPNTunnelsWidget::currentVPNChanged);
    connect(form().treeView, &TreeView::beforeContextMenuPopup, this,
            &VPNTunnelsWidget::on_treeView_beforeContextMenuPopup);
    createContextMenu();
}

void VPNTunnelsWidget::createContextMenu()
{
    TreeView* tree = form().treeView;
    tree->addFilterActions();
    tree->addMenuSeparator();
    // Makes an action without text, connects it and appends it to the menu, so the order of the
    // calls below is the order of the entries. The texts come from retranslate.
    const auto add = [this, tree](const char* name, void (VPNTunnelsWidget::*slot)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        tree->addMenuAction(action);
        return action;
    };
    actionViewOutSpiLog = add("actionViewOutSpiLog", &VPNTunnelsWidget::viewOutSPIVpnLog);
    actionViewInSpiLog = add("actionViewInSpiLog", &VPNTunnelsWidget::viewInSPIVpnLog);
    tree->addMenuSeparator();
    actionViewOutPolicy = add("actionViewOutPolicy", &VPNTunnelsWidget::viewOutPolicy);
    actionViewInPolicy = add("actionViewInPolicy", &VPNTunnelsWidget::viewInPolicy);
    tree->addMenuSeparator();
    actionFlushTunnel = add("actionFlushTunnel", &VPNTunnelsWidget::flushTunnel);
    tree->addMenuSeparator();
    actionFlushAll = add("actionFlushAll", &VPNTunnelsWidget::flushAll);
    // Comes last because retranslate uses all six action pointers, which have no value until the
    // calls above have run.
    retranslate();
}

void VPNTunnelsWidget::retranslate()
{
    actionViewOutSpiLog->setText(tr("View out spi log...", MenuContext));
    actionViewInSpiLog->setText(tr("View in spi log...", MenuContext));
    actionViewOutPolicy->setText(tr("View out policy...", MenuContext));
    actionViewInPolicy->setText(tr("View in policy...", MenuContext));
    actionFlushTunnel->setText(tr("Flush this tunnel", MenuContext));
    actionFlushAll->setText(tr("Flush all", MenuContext));
}

void VPNTunnelsWidget::changeEvent(QEvent* event)
{
    // The texts were set once in the language of that moment, so they are set again here. The
    // event still goes on to the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    VpnTableWidget::changeEvent(event);
}

QString VPNTunnelsWidget::rightsMessage(const ClientId& shown) const
{
    // An empty text makes the base class show the table, any other text replaces the table by the
    // message page.
    if (ViewRights::mayRead(shown, ViewRights::VpnRead, ViewRights::Vpn))
        return QString();
    return tr("You do not have the right to display VPN tunnels.");
}

void VPNTunnelsWidget::filterByReqid(qint32 reqid, bool outgoing)
{
    // The whole cell has to equal the number, so reqid 10 does not keep a tunnel with reqid 100.
    filterOnReqid(reqid, outgoing ? VPNTunnelsModel::OutReqid : VPNTunnelsModel::InReqid, QString::number(reqid),
        FilterValue::Equals);
}

void VPNTunnelsWidget::on_treeView_beforeContextMenuPopup(QPoint)
{
    const bool current = form().treeView->currentIndex().isValid();
    // Flushing changes the appliance, so it needs the monitor write level besides a current row;
    // looking at a policy needs the row only. With an empty table "Flush all" is therefore
    // disabled too.
    const bool mayWrite = ClientIdManager::instance()->hasMonWriteLevel(clientId());
    actionViewOutPolicy->setEnabled(current);
    actionViewInPolicy->setEnabled(current);
    actionFlushTunnel->setEnabled(current && mayWrite);
    actionFlushAll->setEnabled(current && mayWrite);
}

void VPNTunnelsWidget::currentVPNChanged(const QModelIndex&, const QModelIndex&)
{
}

const VPNTunnel* VPNTunnelsWidget::currentTunnel() const
{
    // The source row is used directly as an index into tunnels(), so the model must list the
    // tunnels in the container's order. The size test covers a row that the published list no
    // longer has.
    const int row = currentSourceRow();
    const ClientSAContainer* sa = row < 0 ? nullptr : IpsecViews::saContainer(clientId(), true);
    return sa && row < sa->tunnels().size() ? &sa->tunnels().at(row) : nullptr;
}

bool VPNTunnelsWidget::sendFlushes(const QList<quint32>& spis)
{
    // The answers are awaited with the event loop running: the window may
    // be gone when they come.
    const QPointer<VPNTunnelsWidget> alive(this);
    MonitorCmdMgr commandManager;
    commandManager.setConnId(ClientIdManager::instance()->connectionId(clientId()));
    bool answered = false;
    // One command for each SPI. If the first of two is refused, the second is not sent, but
    // answered is already true and the caller refreshes; if the first gets no answer at all, there
    // is no refresh.
    for (quint32 spi : spis) {
        const TavrikResponse response = commandManager.flushSa(spi);
        // alive is tested first because flushAnswered uses this object, which may have been
        // deleted during the wait.
        if (!alive || !flushAnswered(response, answered))
            break;
    }
    // alive is tested again since the error message of flushAnswered may also have outlasted the
    // window. The caller touches its members only after true.
    return answered && alive;
}

bool VPNTunnelsWidget::flushAnswered(const TavrikResponse& response, bool& answered)
{
    // Only ever goes from false to true, so over several flushes one answer is enough. A refusal
    // counts as an answer as well.
    answered = answered || response.hasAnswer();
    if (response.isOk())
        return true;
    // The appliance's own lines are preferred; without any, the general text is shown, so the
    // message is never blank.
    const QString said = response.errorLines().join(QLatin1Char('\n'));
    MessageDialogs::error(this, said.isEmpty() ? tr("The appliance did not answer.") : said, tr("Flush failed"));
    return false;
}

void VPNTunnelsWidget::flushTunnel()
{
    const VPNTunnel* t = currentTunnel();
    if (!t)
        return;
    // The SPIs are copied before the question is asked: while it is open a refresh may replace the
    // tunnel list and leave t dangling.
    QList<quint32> spis;
    // An SPI of 0 stands for no SA to flush. A tunnel with the SPIs 4096 and 0 gives a list of one
    // entry, and one with two zeros ends below without a question.
    for (quint32 spi : {t->firstSa.spi, t->secondSa.spi}) {
        if (spi != 0)
            spis.append(spi);
    }
    if (spis.isEmpty() || !MessageDialogs::question(this, tr("Do you want to flush this tunnel?")))
        return;
    if (sendFlushes(spis))
        dialog->refreshData();
}

void VPNTunnelsWidget::flushAll()
{
    if (!MessageDialogs::question(this, tr("Do you want to flush all the tunnels?")))
        return;
    const QPointer<VPNTunnelsWidget> alive(this);
    MonitorCmdMgr commandManager;
    commandManager.setConnId(ClientIdManager::instance()->connectionId(clientId()));
    const TavrikResponse response = commandManager.flushSaAll();
    bool answered = false;
    // The window may have gone while the answer was awaited, and flushAnswered needs it as parent
    // of its message.
    if (!alive)
        return;
    flushAnswered(response, answered);
    if (answered)
        dialog->refreshData();
}

void VPNTunnelsWidget::viewOutPolicy()
{
    // The two directions of a tunnel can have different reqids, so the outgoing SA is asked here
    // and the incoming one in viewInPolicy.
    if (const VPNTunnel* t = currentTunnel())
        openPolicyView(t->outgoingSa().reqid);
}

void VPNTunnelsWidget::viewInPolicy()
{
    if (const VPNTunnel* t = currentTunnel())
        openPolicyView(t->incomingSa().reqid);
}

void VPNTunnelsWidget::openPolicyView(qint32 reqid)
{
    const ClientSelection selection(clientId());
    ViewOpener* opener = ViewOpener::shell();
    // Null without a shell, when no view was opened, or when the view is of another type; nothing
    // is filtered then.
    auto* view = opener ? qobject_cast<VpnPolicyDialog*>(opener->openView(VpnPolicyDialog::ViewType, selection)) : nullptr;
    if (!view)
        return;
    view->setClientId(selection);
    // The filter is set after the appliance. A reqid of 0 or less removes the filters of the
    // policy view, which then lists every policy.
    view->filterByReqid(reqid);
}

void VPNTunnelsWidget::viewOutSPIVpnLog()
{
    if (const VPNTunnel* t = currentTunnel())
        showSpiLog(t->outgoingSa().spi, true);
}

void VPNTunnelsWidget::viewInSPIVpnLog()
{
    if (const VPNTunnel* t = currentTunnel())
        showSpiLog(t->incomingSa().spi, false);
}

void VPNTunnelsWidget::showSpiLog(quint32 spi, bool outgoing)
{
    // Without a shell the command does nothing.
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showVpnLogSpi(clientId(), spi, outgoing);
}
