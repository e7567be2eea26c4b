/*
 * Fetches an appliance's connection list on demand and keeps recent lists by selection. refresh
 * sends the command, commandResponse queues the answer for decoding, and objectDecoded stores the
 * list and ends the refresh; cached hands it out by key.
 */
#include "crosspgui/kinds/traffic/ClientConnectionsContainer.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

#include <QStringList>

#include <algorithm>

ClientConnectionsContainer::ClientConnectionsContainer(const ClientId& client, int kind)
    : ClientDataTemplate(client, kind, OnDemand)
{
    commandManager.setConnId(connectionId());
    // Queued, so an answer is handled from the event loop, after refresh has passed the ticket to
    // sentQuery.
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientConnectionsContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientConnectionsContainer::isReady() const
{
    return DataSourceDirectory::params().memoryLimits.maxDisplayedMonConn > 0;
}

int ClientConnectionsContainer::period() const
{
    return 0;
}

void ClientConnectionsContainer::reset()
{
    publish([this] { entries.clear(); });
    ClientDataTemplate::reset();
}

bool ClientConnectionsContainer::selectionChanged()
{
    return forceRefreshInfos(true);
}

void ClientConnectionsContainer::refresh()
{
    commandManager.setConnId(connectionId());
    // Noted at sending, because the selection may change before the answer comes; the list is
    // stored under the key it was asked for.
    asked = selectionKey();
    const std::optional<quint32> ticket =
        sendCommand(commandManager, ClientIdManager::instance()->commandVersion(client()));
    if (!ticket) {
        endRefresh(0, false, QString());
        return;
    }
    sentQuery(*ticket);
}

void ClientConnectionsContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    // A new object for each answer, since lists already stored may still be shared with readers.
    pending = std::make_shared<MonConnections>();
    queueForDecoding(pending.get(), response.text());
}

void ClientConnectionsContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Drops results that come after the refresh ended or belong to an earlier decoding.
    if (!isBusy() || !pending || object != pending.get() || id != decodingId())
        return;
    pending->clearText();
    store(asked, std::move(pending));
    endRefresh(0, true, QString());
}

void ClientConnectionsContainer::store(const Key& key, std::shared_ptr<const MonConnections> list)
{
    if (key.primary.isEmpty())
        return;
    publish([&] {
        // One list is kept per primary key: storing A with secondary y removes A with x. cached
        // therefore compares both parts and returns null for A with x.
        entries.removeIf([&](const Entry& entry) { return entry.key.primary == key.primary; });
        entries.prepend(Entry{key, std::move(list)});
        // New lists go in front, so the one stored longest ago falls out first; reading a list
        // does not renew its place.
        while (entries.size() > CachedLists)
            entries.removeLast();
    });
}

std::shared_ptr<const MonConnections> ClientConnectionsContainer::cached(const Key& key) const
{
    if (key.primary.isEmpty())
        return nullptr;
    const auto found = std::find_if(entries.cbegin(), entries.cend(), [&](const Entry& entry) {
        return entry.key.primary == key.primary && entry.key.secondary == key.secondary;
    });
    return found == entries.cend() ? nullptr : found->list;
}
