/*
 * Fetches the filter rules in force in one round trip per refresh. The answer is decoded into
 * working, and objectDecoded() copies it into displayed within a publication, then ends the
 * refresh.
 */
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

#include <QStringList>

ClientFilteringContainer::ClientFilteringContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientFilteringContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientFilteringContainer::isReady() const
{
    return true;
}

int ClientFilteringContainer::period() const
{
    return DataSourceDirectory::params().periods.config;
}

void ClientFilteringContainer::refresh()
{
    // Read again for each query, so that it goes out on the current connection and not on the one
    // known at construction.
    commandManager.setConnId(connectionId());
    sentQuery(commandManager.monitorFilter());
}

void ClientFilteringContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (takeAnswer(response, answered, FailedAnswer::Changed))
        queueForDecoding(&working, response.text());
}

void ClientFilteringContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Drops a decoding that ends after the refresh is over or that carries an older decoding id.
    if (!isBusy() || object != &working || id != decodingId())
        return;
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
