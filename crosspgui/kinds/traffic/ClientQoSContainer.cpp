/*
 * Polls the QoS queues with a single command per refresh. The decoder fills working, and
 * objectDecoded() merges it into displayed, which carries the histories, before it ends the
 * refresh.
 */
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientQoSContainer::ClientQoSContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientQoSContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientQoSContainer::isReady() const
{
    return true;
}

int ClientQoSContainer::period() const
{
    return DataSourceDirectory::params().periods.graph;
}

void ClientQoSContainer::refresh()
{
    commandManager.setConnId(connectionId());
    sentQuery(commandManager.monitorQos());
}

// A refused answer keeps the published queues and histories.
void ClientQoSContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    queueForDecoding(&working, response.text());
}

void ClientQoSContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (!isBusy() || object != &working || id != decodingId())
        return;
    // An assignment would replace the histories and the clock of displayed with those of working,
    // which setClock() never reaches. working is not cleared here, as incomingCount() reads it
    // during the publication.
    publish([this] { displayed.takeDecoded(working); });
    endRefresh(0, true, QString());
}
