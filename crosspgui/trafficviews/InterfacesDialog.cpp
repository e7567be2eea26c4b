/*
 * Hosts an InterfacesWidget as the main widget of an MDI child and forwards to it the client
 * selection, refresh requests and notices about three kinds of data. The notices work in pairs:
 * dataKindChanging() has the widget note its row counts, which it needs when dataKindChanged()
 * tells it to bring the view up to date.
 */
#include "crosspgui/trafficviews/InterfacesDialog.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"
#include "crosspgui/trafficviews/InterfacesWidget.h"

InterfacesDialog::InterfacesDialog()
    : CustomMDIChild(ViewType)
{
    widget = new InterfacesWidget(this);
    setTitle(tr("Interfaces"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    // The kinds listed here are those with a case in both switches below; a further kind would
    // reach only the default branches until it gets its own.
    for (int kind : {ClientInterfacesContainer::Kind, ClientIntfConnectionsContainer::IncomingKind,
                     ClientIntfConnectionsContainer::OutgoingKind})
        addDataKind(kind);
}

void InterfacesDialog::selectInterface(const QString& name)
{
    widget->selectInterface(name);
}

void InterfacesDialog::clientChanged()
{
    // The view shows one client, the first of the selection. With an empty selection the widget
    // keeps the client it had.
    const ClientSelection& selection = clientSelection();
    if (selection.count() > 0)
        widget->setClient(selection.at(0));
}

void InterfacesDialog::refreshData()
{
    widget->refreshData();
}

void InterfacesDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    switch (dataTemplate->kind()) {
    case ClientInterfacesContainer::Kind:
        widget->rememberInterfaceRows();
        break;
    case ClientIntfConnectionsContainer::IncomingKind:
        widget->rememberIncomingRows();
        break;
    case ClientIntfConnectionsContainer::OutgoingKind:
        widget->rememberOutgoingRows();
        break;
    default:
        break;
    }
}

void InterfacesDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate,
                                       bool newData)
{
    switch (dataTemplate->kind()) {
    case ClientInterfacesContainer::Kind:
        widget->interfacesChanged(newData);
        break;
    case ClientIntfConnectionsContainer::IncomingKind:
        widget->updateIncoming(newData);
        break;
    case ClientIntfConnectionsContainer::OutgoingKind:
        widget->updateOutgoing(newData);
        break;
    default:
        break;
    }
}
