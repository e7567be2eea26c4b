/*
 * Wraps UsersWidget in an MDI window and passes on to it the client selection and the events of
 * two data kinds, users and sessions. Before an update the widget notes its row count; after one
 * that brought new data it refreshes its view with that count.
 */
#include "crosspgui/trafficviews/UsersDialog.h"

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/trafficviews/UsersWidget.h"

UsersDialog::UsersDialog()
    : CustomMDIChild(ViewType)
{
    // Built first: the chooser's entries may announce a selection at once.
    widget = new UsersWidget(this);
    setTitle(tr("Users"));
    setAllClientsEntry(true);
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientUsersContainer::Kind);
    addDataKind(ClientSessionsContainer::Kind);
}

void UsersDialog::clientChanged()
{
    widget->setClientId(clientSelection());
}

void UsersDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    // Users and sessions are requested separately for each selected appliance, so a container that
    // lacks one of the two templates still refreshes the other.
    for (int i = 0; i < selection.count(); ++i) {
        const ClientDataContainer* container = ClientDataManager::instance()->container(selection.at(i), true);
        if (ClientDataTemplate* users = container->templateAt(TrafficViews::UsersRow))
            users->forceRefreshInfos(true);
        if (ClientDataTemplate* sessions = container->sessions())
            sessions->forceRefreshInfos(true);
    }
}

void UsersDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate* dataTemplate)
{
    if (dataTemplate->kind() == ClientSessionsContainer::Kind)
        widget->recordSessionsRowCount();
    else if (dataTemplate->kind() == ClientUsersContainer::Kind)
        widget->recordUsersRowCount();
}

void UsersDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate, bool newData)
{
    // Without new data the views stay as they are, and the row count noted beforehand goes unused.
    if (!newData)
        return;
    if (dataTemplate->kind() == ClientSessionsContainer::Kind)
        widget->sessionsChanged();
    else if (dataTemplate->kind() == ClientUsersContainer::Kind)
        widget->usersChanged();
}
