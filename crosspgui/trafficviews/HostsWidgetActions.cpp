// The hosts view's context menus, the commands they send and its copies to
// the clipboard.

#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "commonlib/PacketCapture.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/PacketAnalyser.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/kinds/pvm/InfoByHostModel.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostModel.h"
#include "crosspgui/kinds/pvm/VulnByHostSortModel.h"
#include "crosspgui/kinds/pvm/InfoByHostSortModel.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/MonLogsByHostModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/trafficviews/DhcpLeaseModel.h"
#include "crosspgui/trafficviews/DhcpLeaseSortModel.h"
#include "crosspgui/kinds/traffic/HostQuarantine.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/trafficviews/HostsWidget.h"
#include "crosspgui/trafficviews/MonLogsByHostSortModel.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace {

// The new action belongs to owner and is deleted with it. It has no text yet: retranslateMenus
// supplies that.
QAction* namedAction(QObject* owner, const char* name)
{
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Joins the error lines of a failed command with blanks into one line, so that each failure takes
// a single row in the box of flushSelectedHosts. An answer without error lines counts as no
// answer, and the user still gets a reason to read.
QString answerError(const TavrikResponse& response)
{
    const QString lines = response.errorLines().join(QLatin1Char(' '));
    return lines.isEmpty() ? HostsWidget::tr("no answer from the appliance") : lines;
}

} // namespace

// Creates the actions, names them, connects them and then fills the menu of each tree. It is meant
// to run once: a second call would connect the beforeContextMenuPopup handlers again and leave the
// first set of actions behind under the same owner.
void HostsWidget::buildMenus()
{
    actionFlushHostZelData = namedAction(this, "actionFlushHostZelData");
    actionFlushHostPvmData = namedAction(this, "actionFlushHostPvmData");
    menuQuarantine = HostQuarantine::durationsMenu(this);
    // The submenu is handled through its menu action, so one setEnabled on actionQuarantine opens
    // or closes all the durations together.
    actionQuarantine = menuQuarantine->menuAction();
    actionForceHostOs = namedAction(this, "actionForceHostOs");
    actionViewHostsBySoftware = namedAction(this, "actionViewHostsBySoftware");
    actionViewSoftwareVulns = namedAction(this, "actionViewSoftwareVulns");
    actionForceHostSoftwareServer = namedAction(this, "actionForceHostSoftwareServer");
    actionViewVuln = namedAction(this, "actionViewVuln");
    actionViewHostsByInfo = namedAction(this, "m_actionViewHostsByInfo");
    actionViewPacket = namedAction(this, "actionViewPacket");
    actionShowDhcpHost = namedAction(this, "m_actionShowDhcpHost");
    // Has to follow the last creation above, for it dereferences the action pointers, which are
    // null until then.
    retranslateMenus();
    connect(actionFlushHostZelData, &QAction::triggered, this, &HostsWidget::flushHostZelData);
    connect(actionFlushHostPvmData, &QAction::triggered, this, &HostsWidget::flushHostPvmData);
    // Connected on the menu, not on its entries: QMenu::triggered passes the entry chosen, and
    // sendHostToQuarantine reads the duration from that entry's data.
    connect(menuQuarantine, &QMenu::triggered, this, &HostsWidget::sendHostToQuarantine);
    connect(actionForceHostOs, &QAction::triggered, this, &HostsWidget::forceHostOs);
    connect(actionViewHostsBySoftware, &QAction::triggered, this, &HostsWidget::viewHostsBySoftware);
    connect(actionViewSoftwareVulns, &QAction::triggered, this, &HostsWidget::viewSoftwareVulns);
    connect(actionForceHostSoftwareServer, &QAction::triggered, this, &HostsWidget::forceHostSoftwareServer);
    connect(actionViewVuln, &QAction::triggered, this, &HostsWidget::viewVuln);
    connect(actionViewHostsByInfo, &QAction::triggered, this, &HostsWidget::viewHostsByInfo);
    connect(actionViewPacket, &QAction::triggered, this, &HostsWidget::viewMonLogPacket);
    connect(actionShowDhcpHost, &QAction::triggered, this, &HostsWidget::showDhcpHost);

    // Gives the trees one menu order: filter actions, a separator, the tree's own actions, the
    // closing separators, then the copy action. For the logs, with one action and 2 closing
    // separators, that is filters, separator, "View packet...", two separators, copy. The
    // connections have no action of their own and pass 0, so the separator after the filters is
    // the only one added.
    const auto menuOf = [](TreeView* tree, std::initializer_list<QAction*> own, int closingSeparators) {
        tree->addFilterActions();
        tree->addMenuSeparator();
        for (QAction* action : own)
            tree->addMenuAction(action);
        for (int i = 0; i < closingSeparators; ++i)
            tree->addMenuSeparator();
        tree->addCopyToClipboardAction();
    };
    menuOf(ui.treeViewHosts, {actionFlushHostZelData, actionFlushHostPvmData, actionQuarantine, actionForceHostOs}, 1);
    menuOf(ui.treeViewConnections, {}, 0);
    menuOf(ui.treeViewMonLogs, {actionViewPacket}, 2);
    menuOf(ui.treeViewDhcpHosts, {actionShowDhcpHost}, 1);
    menuOf(ui.treeViewSoftwares, {actionViewHostsBySoftware, actionViewSoftwareVulns, actionForceHostSoftwareServer}, 1);
    menuOf(ui.treeViewVulns, {actionViewVuln}, 1);
    menuOf(ui.treeViewInfos, {actionViewHostsByInfo}, 1);
    // These handlers run before a menu shows. They set which actions are enabled, and those of the
    // software, vulnerability, event and log trees also store the row's data in members that the
    // triggered slots read afterwards.
    connect(ui.treeViewHosts, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewHosts_beforeContextMenuPopup);
    connect(ui.treeViewSoftwares, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewSoftwares_beforeContextMenuPopup);
    connect(ui.treeViewVulns, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewVulns_beforeContextMenuPopup);
    connect(ui.treeViewInfos, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewInfos_beforeContextMenuPopup);
    connect(ui.treeViewMonLogs, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewMonLogs_beforeContextMenuPopup);
    connect(ui.treeViewDhcpHosts, &TreeView::beforeContextMenuPopup, this,
            &HostsWidget::on_treeViewDhcpHosts_beforeContextMenuPopup);
}

// Sets texts only, so it can run again after buildMenus whenever the language changes. Context and
// source text together form the key of a translation and are matched exactly, case included: "host
// context menu" and "Host context menu" are two contexts. Changing a letter in either part shows
// the untranslated text until the translation files follow.
void HostsWidget::retranslateMenus()
{
    actionFlushHostZelData->setText(QCoreApplication::translate("host context menu", "Remove host from ZEL..."));
    actionFlushHostPvmData->setText(QCoreApplication::translate("host context menu", "Remove host from VEYRAC..."));
    menuQuarantine->setTitle(QCoreApplication::translate("host context menu", "Send to quarantine"));
    HostQuarantine::retranslateDurations(menuQuarantine);
    actionForceHostOs->setText(QCoreApplication::translate("Host context menu", "Modify host OS..."));
    actionViewHostsBySoftware->setText(
        QCoreApplication::translate("Infos context menu", "View hosts with the same software..."));
    actionViewSoftwareVulns->setText(QCoreApplication::translate("Infos context menu", "View software vulnerablities..."));
    actionForceHostSoftwareServer->setText(
        QCoreApplication::translate("Service context menu", "Modify host server software..."));
    actionViewVuln->setText(QCoreApplication::translate("Vulns context menu", "View hosts with the same vulnerability..."));
    actionViewHostsByInfo->setText(QCoreApplication::translate("Infos context menu", "View hosts with the same event..."));
    actionViewPacket->setText(QCoreApplication::translate("Alarms context menu", "View packet..."));
    actionShowDhcpHost->setText(QCoreApplication::translate("dhcp lease context menu", "Show this host..."));
}

void HostsWidget::on_treeViewHosts_beforeContextMenuPopup(QPoint position)
{
    if (!ui.treeViewHosts->indexAt(position).isValid())
        return;
    const ClientIdManager* clients = ClientIdManager::instance();
    // Exactly one selected row is required. With none or with two, single is false, write and pvm
    // follow it, and all four host actions are disabled.
    const bool single = ui.treeViewHosts->selectionModel()->selectedRows(0).size() == 1;
    const bool write = single && clients->hasMonWriteLevel(m_client);
    // The limit is exclusive: command version 5 leaves both vulnerability manager actions
    // disabled, version 6 allows them if the write level and PvmRight are there too. The flush of
    // connections and the quarantine do not depend on the version, only on the write level and
    // their own right.
    const bool pvm = write && clients->commandVersion(m_client) > PvmAfterVersion && clients->hasLevel(m_client, PvmRight);
    actionFlushHostZelData->setEnabled(write && clients->hasLevel(m_client, LogRight));
    actionFlushHostPvmData->setEnabled(pvm);
    actionForceHostOs->setEnabled(pvm);
    actionQuarantine->setEnabled(write && clients->hasLevel(m_client, FilterRight));
}

// The tree's current index belongs to the proxy, which sorts and filters, so it is mapped to the
// source before its row is used in the model. The result is a copy and stays usable when the model
// changes. Callers recognise "none" by an empty softwareName.
PvmHostSoftware HostsWidget::currentSoftware() const
{
    const QModelIndex current = ui.treeViewSoftwares->currentIndex();
    const PvmHostSoftware* software
        = current.isValid() ? softwaresModel->record(softwaresProxy->mapToSource(current).row()) : nullptr;
    return software ? *software : PvmHostSoftware();
}

void HostsWidget::on_treeViewSoftwares_beforeContextMenuPopup(QPoint)
{
    const PvmHostSoftware software = currentSoftware();
    const bool found = !software.softwareName.isEmpty();
    const ClientIdManager* clients = ClientIdManager::instance();
    // Also an exclusive limit: version 6 disables the three software actions, version 7 is the
    // first to allow them.
    const bool named = found && clients->commandVersion(m_client) > SoftwareAfterVersion;
    // The name as the host's vulnerabilities and the vulnerability view show it.
    const bool service = software.kind == PvmHostSoftware::Service;
    // Two names are kept because two slots search differently: viewSoftwareVulns filters the
    // vulnerabilities pane by selectedSoftwareName, viewHostsBySoftware passes selectedSoftwareKey
    // to the opener. With no current row, both come from an empty record and the actions are
    // disabled.
    selectedSoftwareName = service ? software.displayService : software.displayDetectedName;
    selectedSoftwareKey = software.displaySoftwareName;
    actionViewHostsBySoftware->setEnabled(named);
    actionViewSoftwareVulns->setEnabled(named);
    // Changing the server software is a write, so it needs the write level and PvmRight on top of
    // the version, and applies to a service only. The two viewing actions need neither.
    actionForceHostSoftwareServer->setEnabled(named && service && clients->hasMonWriteLevel(m_client)
                                              && clients->hasLevel(m_client, PvmRight));
}

void HostsWidget::on_treeViewVulns_beforeContextMenuPopup(QPoint)
{
    const QModelIndex current = ui.treeViewVulns->currentIndex();
    const PvmHostVuln* vuln = current.isValid() ? vulnsModel->record(vulnsProxy->mapToSource(current).row()) : nullptr;
    // selectedItemId is shared with the events pane: the menu opened last decides whether it holds
    // a vulnerability or an event. The value -1 means no row, and the action is then disabled.
    selectedItemId = vuln ? vuln->id : -1;
    actionViewVuln->setEnabled(vuln != nullptr);
}

void HostsWidget::on_treeViewInfos_beforeContextMenuPopup(QPoint)
{
    const QModelIndex current = ui.treeViewInfos->currentIndex();
    const PvmHostInfo* info = current.isValid() ? infosModel->record(infosProxy->mapToSource(current).row()) : nullptr;
    // Overwrites the id the vulnerabilities menu may have left. viewHostsByInfo reads it when the
    // action is triggered.
    selectedItemId = info ? info->id : -1;
    actionViewHostsByInfo->setEnabled(info != nullptr);
}

void HostsWidget::on_treeViewMonLogs_beforeContextMenuPopup(QPoint)
{
    const QModelIndex current = ui.treeViewMonLogs->currentIndex();
    // Keeps a copy of the entry, so viewMonLogPacket opens the packet of the row the menu was
    // opened on even if the list changes meanwhile. Unlike the record() calls of the other panes,
    // logAt takes the whole source index, not just its row.
    selectedLogEntry = current.isValid() ? logsByHost->logAt(logsProxy->mapToSource(current)) : MonLog();
    // An entry without packet bytes has nothing to open, so the action is disabled for it.
    actionViewPacket->setEnabled(current.isValid() && selectedLogEntry.packetLength() > 0);
}

void HostsWidget::on_treeViewDhcpHosts_beforeContextMenuPopup(QPoint position)
{
    if (!ui.treeViewDhcpHosts->indexAt(position).isValid())
        return;
    // showDhcpHost leads to one host, so the action needs exactly one selected lease.
    actionShowDhcpHost->setEnabled(ui.treeViewDhcpHosts->selectionModel()->selectedRows(0).size() == 1);
}

// The rows read the published lists, which change only between two
// refreshes: the current row's record is the right one even while a kind of
// the view is being refreshed.
MonHost HostsWidget::currentHost() const
{
    const QModelIndex current = ui.treeViewHosts->currentIndex();
    if (!current.isValid())
        return MonHost();
    const MonHost* host = hostsModel->record(hostsProxy->mapToSource(current).row());
    // A row without a record gives an empty host, just as no current row does. The commands below
    // test for an empty address and then do nothing.
    return host ? *host : MonHost();
}

DhcpLeaseItem HostsWidget::currentLease() const
{
    const QModelIndex current = ui.treeViewDhcpHosts->currentIndex();
    // The container can be null, and both conditions must hold before the row is looked up in its
    // leases.
    const ClientDhcpLeaseContainer* container = dhcpModel->leaseContainer();
    if (!current.isValid() || !container)
        return DhcpLeaseItem();
    return container->leases().value(dhcpProxy->mapToSource(current).row());
}

void HostsWidget::flushHostZelData()
{
    flushSelectedHosts(Flush::State);
}

void HostsWidget::flushHostPvmData()
{
    flushSelectedHosts(Flush::Pvm);
}

// The addresses are taken before the first command: the answers are awaited
// with the event loop running, while the list may change and the window or
// the appliance may go. Every refusal is reported, in one box.
void HostsWidget::flushSelectedHosts(Flush flush)
{
    const QList<int> rows = ui.treeViewHosts->selectedSourceRows();
    if (rows.isEmpty())
        return;
    const bool state = flush == Flush::State;
    // The row count goes to tr as its number argument, which lets a translation choose between
    // singular and plural forms.
    const QString text = state ? tr("Do you want to reset host(s) connections?", nullptr, int(rows.size()))
                               : tr("Do you want to reset host(s) VEYRAC data?", nullptr, int(rows.size()));
    const QString title = state ? QStringLiteral("Remove host from ZEL") : QStringLiteral("Remove host data from VEYRAC");
    if (!MessageDialogs::question(this, text, title))
        return;
    QStringList addresses;
    for (int row : rows) {
        if (const MonHost* host = hostsModel->record(row))
            addresses.append(host->address());
    }
    // Becomes null when the widget is destroyed. The command manager, the addresses and the
    // failures are locals, so they outlive the widget until this function returns.
    const QPointer<HostsWidget> alive(this);
    MonitorCmdMgr commands;
    // The connection is chosen once, before the loop. If another appliance is shown while an
    // answer is awaited, the remaining commands still go to the one the user confirmed.
    commands.setConnId(ClientIdManager::instance()->connectionId(m_client));
    QStringList failures;
    bool anyDone = false;
    for (const QString& address : std::as_const(addresses)) {
        // A text that is not an address is never sent. It is noted as a failure and the loop goes
        // on with the next host.
        if (MonitorCmdMgr::addressValue(address).isEmpty()) {
            failures.append(tr("%1: not an address").arg(address));
            continue;
        }
        const TavrikResponse response = state ? commands.flushState(address) : commands.flushPvmHost(address);
        // This test has to come straight after the command, before anything touches the widget
        // again. If the widget has gone, the remaining hosts are not flushed and no box is shown.
        if (!alive)
            return;
        if (response.isOk())
            anyDone = true;
        else
            failures.append(tr("%1: %2").arg(address, answerError(response)));
    }
    if (!failures.isEmpty())
        MessageDialogs::information(this, tr("The appliance refused:\n%1").arg(failures.join(QLatin1Char('\n'))), title);
    // One success is enough to refresh: with three hosts and one refusal, the box lists one line
    // and the view is still reloaded. If all are refused nothing has changed and no refresh is
    // made. The pointer is tested again because the widget may go while the box is open.
    if (anyDone && alive)
        refreshData();
}

// Acts on the current row, not on the list of selected rows. The duration is the integer stored in
// the chosen menu entry.
void HostsWidget::sendHostToQuarantine(QAction* action)
{
    const MonHost host = currentHost();
    if (!host.address().isEmpty())
        quarantine->send(m_client, host.address(), action->data().toInt());
}

// The editors wait for the user in a loop of their own, while the view may go.
void HostsWidget::forceHostOs()
{
    const MonHost host = currentHost();
    if (host.address().isEmpty())
        return;
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    const QPointer<HostsWidget> alive(this);
    // The null last argument asks for the operating system rather than a software. The order of
    // the operands matters: forceName runs first, and only then does alive tell whether this
    // widget can still be refreshed.
    if (opener->forceName(this, m_client, host, nullptr) && alive)
        refreshData();
}

void HostsWidget::forceHostSoftwareServer()
{
    const MonHost host = currentHost();
    const PvmHostSoftware software = currentSoftware();
    // Checked here again although the menu already disables the action for other kinds: the slot
    // is public and reads the current rows at the time of the call, not those the menu saw.
    if (host.address().isEmpty() || software.softwareName.isEmpty() || software.kind != PvmHostSoftware::Service)
        return;
    ViewOpener* opener = ViewOpener::shell();
    if (!opener)
        return;
    const QPointer<HostsWidget> alive(this);
    // The address of the local copy is passed, so it stays valid while the editor waits, whatever
    // happens to the models.
    if (opener->forceName(this, m_client, host, &software) && alive)
        refreshData();
}

void HostsWidget::viewVuln()
{
    // Uses the id stored when the menu opened, not the current row. Without a shell opener the
    // action does nothing.
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showVulnerability(m_client, selectedItemId);
}

void HostsWidget::viewHostsByInfo()
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showInformation(m_client, selectedItemId);
}

void HostsWidget::viewHostsBySoftware()
{
    if (ViewOpener* opener = ViewOpener::shell())
        opener->showSoftware(m_client, selectedSoftwareKey);
}

// Stays within this view: brings the vulnerabilities tab forward and restricts its list to rows
// whose software name equals the one stored by the software menu.
void HostsWidget::viewSoftwareVulns()
{
    ui.tabWidgetHost->setCurrentIndex(HostsForm::VulnerabilitiesTab);
    vulnsProxy->setColumnCriteria(VulnByHostModel::SoftwareName, selectedSoftwareName, FilterValue::Equals, true, true);
}

void HostsWidget::viewMonLogPacket()
{
    const MonLog entry = selectedLogEntry;
    // The header is passed on only when packetHeader reports that it filled it. Otherwise the
    // analyser gets null along with the dump, not an unfilled record.
    PacketRecord header;
    const bool carriesPacket = entry.packetHeader(header);
    openPacketInAnalyser(this, entry.packetDump(), carriesPacket ? &header : nullptr);
}

void HostsWidget::showDhcpHost()
{
    const DhcpLeaseItem lease = currentLease();
    if (lease.isValid())
        showHost(lease.address().toString());
}

// Brings the host list forward, then filters it instead of scrolling to the host. A text that
// passes as an address is compared with the Address column, any other with the Name column, and
// the match must be equal.
void HostsWidget::showHost(const QString& text)
{
    ui.tabWidgetHostListDhcp->setCurrentIndex(HostsForm::HostListTab);
    const int column = isValidAddress(text, false) ? HostsModel::Address : HostsModel::Name;
    hostsProxy->setColumnCriteria(column, text, FilterValue::Equals, true, true);
    // Comes after the filter, so row 0 of the proxy is the first match in the present sort order.
    // With no match the list is empty and there is no row to select.
    if (hostsProxy->rowCount() > 0)
        ui.treeViewHosts->setCurrentIndexWithoutScroll(
            hostsProxy->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Works like showHost but leaves the current tab alone. Several hosts may remain in the list, and
// the first becomes the current one.
void HostsWidget::showInterfaceHosts(const QString& name)
{
    hostsProxy->setColumnCriteria(HostsModel::Interface, name, FilterValue::Equals, true, true);
    if (hostsProxy->rowCount() > 0)
        ui.treeViewHosts->setCurrentIndexWithoutScroll(
            hostsProxy->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Gives each tree its own Ctrl+C. It sees only the objects on which this widget is installed as
// event filter, and whatever it does not handle goes on to QWidget.
bool HostsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Control: Ctrl+Shift+C is passed on.
    if (key->key() != Qt::Key_C || key->modifiers() != Qt::ControlModifier)
        return QWidget::eventFilter(watched, event);
    const std::pair<QObject*, void (HostsWidget::*)()> copies[] = {
        {ui.treeViewHosts, &HostsWidget::copyToClipboard},
        {ui.treeViewVulns, &HostsWidget::copyVulnsToClipboard},
        {ui.treeViewInfos, &HostsWidget::copyInfosToClipboard},
        {ui.treeViewSoftwares, &HostsWidget::copySoftwaresToClipboard},
        {ui.treeViewConnections, &HostsWidget::copyConnectionsToClipboard},
        {ui.treeViewMonLogs, &HostsWidget::copyMonLogsToClipboard},
        {ui.treeViewDhcpHosts, &HostsWidget::copyDhcpLeaseToClipboard},
    };
    for (const auto& [tree, copy] : copies) {
        if (tree == watched) {
            (this->*copy)();
            // Returning true keeps the key from the tree, which could otherwise run a copy of its
            // own over this one. That holds even when the copy found no row and left the clipboard
            // as it was.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString HostsWidget::section(const QString& title) const
{
    return QStringLiteral("\n\n*** ") + title + QStringLiteral(" ***\n\n");
}

// The copies of this view all end here, so each starts with the local date and time in brackets
// and a blank line. It replaces the clipboard's text.
void HostsWidget::setClipboardBody(const QString& body)
{
    QGuiApplication::clipboard()->setText(QLatin1Char('(') + QDateTime::currentDateTime().toString(Qt::TextDate)
                                          + QStringLiteral(")\n\n") + body);
}

// The selected host rows come first, so that the copy tells whose rows follow. With nothing
// selected in the pane, the heading ends the text.
QString HostsWidget::hostSelectionWith(TreeView* pane, const QString& title) const
{
    return ui.treeViewHosts->selectionText() + section(title) + pane->selectionText();
}

void HostsWidget::copyToClipboard()
{
    // Two or more selected hosts are copied as plain rows, because the panes describe the current
    // host only. With one selected, the copy becomes a report: the host, then its software,
    // vulnerabilities, events and connections.
    if (ui.treeViewHosts->selectedSourceRows().size() >= 2) {
        setClipboardBody(ui.treeViewHosts->selectionText());
        return;
    }
    // Without a current host the clipboard keeps its content.
    if (!ui.treeViewHosts->currentIndex().isValid())
        return;
    struct PaneText {
        TreeView* tree;
        QString title;
        QString empty;
    };
    // The order here is the order of the sections in the report. The activity pane is not among
    // them and is copied only from its own tree.
    const PaneText panes[] = {
        {ui.treeViewSoftwares, tr("Softwares"), tr("No detected softwares")},
        {ui.treeViewVulns, tr("Vulnerabilities"), tr("No detected vulnerabilities")},
        {ui.treeViewInfos, tr("Events"), tr("No detected events")},
        {ui.treeViewConnections, tr("Connections"), tr("No connections")},
    };
    QString body = ui.treeViewHosts->selectionText();
    for (const PaneText& pane : panes) {
        const QString rows = pane.tree->allRowsText();
        // Takes all the rows of a pane, whatever is selected in it. An empty pane still gets a
        // heading, which then carries the message itself: "*** No connections ***" in place of
        // "*** Connections ***" and rows.
        body += rows.isEmpty() ? section(pane.empty) : section(pane.title) + rows;
    }
    setClipboardBody(body);
}

void HostsWidget::copyVulnsToClipboard()
{
    setClipboardBody(hostSelectionWith(ui.treeViewVulns, tr("Vulnerabilities")));
}

void HostsWidget::copyInfosToClipboard()
{
    setClipboardBody(hostSelectionWith(ui.treeViewInfos, tr("Events")));
}

void HostsWidget::copySoftwaresToClipboard()
{
    setClipboardBody(hostSelectionWith(ui.treeViewSoftwares, tr("Softwares")));
}

void HostsWidget::copyConnectionsToClipboard()
{
    setClipboardBody(hostSelectionWith(ui.treeViewConnections, tr("Connections")));
}

void HostsWidget::copyMonLogsToClipboard()
{
    setClipboardBody(hostSelectionWith(ui.treeViewMonLogs, tr("Activity")));
}

// The leases lie on a tab of their own: the appliance they come from heads
// the copy.
void HostsWidget::copyDhcpLeaseToClipboard()
{
    setClipboardBody(m_client.toString() + section(tr("Dhcp lease")) + ui.treeViewDhcpHosts->selectionText());
}
