/*
 * Fetches an appliance's filter data in steps: refresh() sends the query and keeps its number,
 * commandResponse() takes the matching answer and queues its text for decoding into working, and
 * objectDecoded() publishes the result as displayed.
 */
#include "crosspgui/trafficviews/ClientFilteringContainer.h"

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
    commandManager.setConnId(connectionId());
    orderId = sentQuery(commandManager.monitorFilter());
}

void ClientFilteringContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    // Late answers to an earlier query carry another number and are dropped; 0 means that no query
    // is awaited.
    if (answered != orderId || orderId == 0 || !isBusy())
        return;
    orderId = 0;
    if (response.isOk())
        queueForDecoding(&working, response.text());
    else
        endRefresh(1, true, response.errorLines().join(QLatin1Char('\n')));
}

void ClientFilteringContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (!isBusy() || object != &working || id != decodingId())
        return;
    // displayed is replaced only after decoding, so a failed query leaves the previous contents.
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
