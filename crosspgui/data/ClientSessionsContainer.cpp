#include "crosspgui/data/ClientSessionsContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientSessionsContainer::ClientSessionsContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
    , manager(connectionId())
{
    connect(&manager, &CommandManager::commandResponse, this, &ClientSessionsContainer::commandResponse);
    if (const auto source = DataSourceDirectory::sourceOf(connectionId()))
        sessions.name = source->name;
}

bool ClientSessionsContainer::isReady() const
{
    return true;
}

int ClientSessionsContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientSessionsContainer::refresh()
{
    manager.setConnId(connectionId());
    sentQuery(manager.list());
}

void ClientSessionsContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    if (DataSourceDirectory::sourceOf(manager.connId())) {
        AdminSessionList incoming;
        incoming.parse(response.text());
        publish([this, &incoming] { sessions.sessions = std::move(incoming.sessions); });
    }
    endRefresh(0, true, QString());
}

void ClientSessionsContainer::objectDecoded(ThreadDecoderObject*, int)
{
}
