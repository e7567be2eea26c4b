/*
 * Hosts the HostsWidget in a view window and offers functions that open this window on a given
 * host or interface. The window passes its client, its refresh requests and the data-kind notices
 * on to the widget, which does the work. The opening functions first look the host up in the
 * client's host table and open the view when it is listed there; otherwise the user gets a
 * message.
 */
#include "crosspgui/trafficviews/HostsDialog.h"

#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/trafficviews/HostsForm.h"
#include "crosspgui/trafficviews/HostsWidget.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/common/HelpPane.h"

#include <QFrame>
#include <QIcon>
#include <QPushButton>

HostsDialog::HostsDialog()
    : CustomMDIChild(ViewType)
{
    // Created before the help button, whose callback reaches the help frame through this widget.
    widget = new HostsWidget(this);
    setTitle(tr("Hosts"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    helpButton = HelpPane::toggleButton(this, [this](bool shown) { widget->form().fraHelpBrowser->setVisible(shown); });
    addTopBarWidget(helpButton);
    // The kinds this window is told about. Each notice reaches HostsWidget twice, before and after
    // the change, so a kind handled there has to be listed here as well.
    for (int kind : {ClientHostsContainer::Kind, ClientHostConnectionsContainer::Kind, PvmHostKind, ClientMonLogsContainer::Kind,
                     UpdateModulesKind, ReferenceKind, ClientDhcpLeaseContainer::Kind})
        addDataKind(kind);
}

void HostsDialog::showHost(const QString& text)
{
    widget->showHost(text);
}

void HostsDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // The view shows a single client, the first one selected. An empty selection leaves the
    // present client in place.
    if (selection.count() > 0)
        widget->setClient(selection.at(0));
}

void HostsDialog::refreshData()
{
    widget->refreshData();
}

void HostsDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    widget->dataKindChanging(dataTemplate->kind());
}

void HostsDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate, bool newData)
{
    widget->dataKindChanged(dataTemplate->kind(), newData);
}

namespace {

HostsDialog* openOn(const ClientId& client)
{
    // Gives null when no shell is registered or when the opened view is not a HostsDialog, so
    // callers test the result.
    ViewOpener* opener = ViewOpener::shell();
    return opener ? qobject_cast<HostsDialog*>(opener->openView(HostsDialog::ViewType, ClientSelection(client)))
                  : nullptr;
}

// found: whether the appliance's host table holds the host.
void openOnHost(const QString& text, const ClientId& client, QWidget* parent, bool found)
{
    // The message takes the place of the view: for an unlisted host no window is opened.
    if (!found) {
        MessageDialogs::information(parent, HostsDialog::tr("%1 is not in host table.").arg(text),
                                    HostsDialog::tr("Host not found"));
        return;
    }
    if (auto* view = openOn(client))
        view->showHost(text);
}

const MonHosts* hostsOf(const ClientId& client)
{
    const ClientDataContainer* container = ClientDataManager::instance()->container(client, true);
    const auto* hosts = templateOf<const ClientHostsContainer>(container, TrafficViews::HostsRow);
    // The pointer leads into the container's own table. Callers use it for one lookup and do not
    // keep it.
    return hosts ? &hosts->hosts() : nullptr;
}

} // namespace

void viewHost(const QString& text, const ClientId& client, QWidget* parent)
{
    if (isValidAddress(text, false)) {
        viewHostByAddress(text, client, parent);
        return;
    }
    const MonHosts* hosts = hostsOf(client);
    // A client without a host table is treated like one whose table lacks the name.
    openOnHost(text, client, parent, hosts && hosts->indexOfName(text) >= 0);
}

void viewHostByAddress(const QString& address, const ClientId& client, QWidget* parent)
{
    const MonHosts* hosts = hostsOf(client);
    openOnHost(address, client, parent, hosts && hosts->indexOfAddress(address) >= 0);
}

void displayInterfaceHosts(const QString& interfaceName, const ClientId& client)
{
    // There is no lookup beforehand: the view opens whether or not hosts are known behind the
    // interface.
    if (auto* view = openOn(client))
        view->hostsWidget()->showInterfaceHosts(interfaceName);
}
