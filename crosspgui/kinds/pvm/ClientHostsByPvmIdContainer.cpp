/*
 * Fetches the host list of one pvm id on demand and keeps the answers in a cache. setPvmId records
 * the wanted id and asks for a refresh unless that id is cached; refresh sends the query, and
 * commandResponse stores the answer.
 */
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientHostsByPvmIdContainer::ClientHostsByPvmIdContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, OnDemand)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientHostsByPvmIdContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientHostsByPvmIdContainer::setPvmId(int pvmId)
{
    askedId = pvmId;
    if (cache.contains(pvmId))
        return true;
    return forceRefreshInfos(true);
}

void ClientHostsByPvmIdContainer::refresh()
{
    // An id of -1 means there is nothing to ask for, so the refresh ends at once without a query.
    if (askedId == -1) {
        endRefresh(0, false, QString());
        return;
    }
    commandManager.setConnId(connectionId());
    // askedId can change while the query is under way. If 12 was sent and 15 is picked meanwhile,
    // the answer is still filed under 12.
    sentId = askedId;
    sentQuery(commandManager.pvmHostByPvmId(askedId));
}

void ClientHostsByPvmIdContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    publish([&] {
        cache.obtain(sentId).decode(response.text(), true);
        cache.trim(DataSourceDirectory::params().memoryLimits.maxCachedPvmLists, askedId);
    });
    endRefresh(0, true, QString());
}
