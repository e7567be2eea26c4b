/*
 * Polls the authenticated users: one command per refresh, decoded into working and copied to
 * displayed in a publication that also ends the refresh.
 */
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientUsersContainer::ClientUsersContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientUsersContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientUsersContainer::isReady() const
{
    return true;
}

int ClientUsersContainer::period() const
{
    return DataSourceDirectory::params().periods.activity;
}

void ClientUsersContainer::refresh()
{
    commandManager.setConnId(connectionId());
    sentQuery(commandManager.monitorUser());
}

void ClientUsersContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    // An answer that is not accepted is never queued, so working and displayed keep their users.
    if (!takeAnswer(response, answered))
        return;
    queueForDecoding(&working, response.text());
}

void ClientUsersContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (object != &working || !isBusy())
        return;
    // working keeps its content after the copy; incoming() relies on this to return the published
    // users between publications.
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
