/*
 * Sends the query of a periodic kind and queues its answer for decoding into the derived kind's
 * list.
 */
#include "crosspgui/kinds/ipsec/IpsecListContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

#include <utility>

IpsecListContainer::IpsecListContainer(const ClientId& client, int kind, Query query, ThreadDecoderObject* working)
    : ClientDataTemplate(client, kind, Periodic)
    , query(std::move(query))
    , working(working)
{
    commandManager.setConnId(connectionId());
    // Queued, so commandResponse cannot run before refresh has passed the query's number to
    // sentQuery.
    connect(&commandManager, &CommandManager::commandResponse, this, &IpsecListContainer::commandResponse,
            Qt::QueuedConnection);
}

bool IpsecListContainer::isReady() const
{
    return true;
}

int IpsecListContainer::period() const
{
    return DataSourceDirectory::params().periods.activity;
}

void IpsecListContainer::refresh()
{
    // Set anew for each query, as the connection may have changed.
    commandManager.setConnId(connectionId());
    sentQuery(query(commandManager));
}

void IpsecListContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    queueForDecoding(working, response.text());
}
