/*
 * Fetches, one query at a time, the hosts that run an operating system, product or service.
 * setSoftware marks one type as asked and starts a refresh unless its list is kept; refresh turns
 * the mark into a query and notes its type and name; commandResponse files the answer under them.
 * The connection is queued, so an answer is handled from the event loop and not inside the call
 * that sent the query.
 */
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

ClientHostsBySoftwareContainer::ClientHostsBySoftwareContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, OnDemand)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this,
            &ClientHostsBySoftwareContainer::commandResponse, Qt::QueuedConnection);
}

bool ClientHostsBySoftwareContainer::setSoftware(const QString& name, int type)
{
    if (!isType(type))
        return false;
    // Asking for one type withdraws a request still waiting for another, so at most one type is
    // marked.
    for (int t = 0; t < int(requests.size()); ++t)
        requests[t].asked = t == type;
    requests[type].name = name;
    // The mark stays set for a kept list, so the next refresh that runs reads that list again.
    if (requests[type].cache.contains(name))
        return true;
    return forceRefreshInfos(true);
}

const HostsBySoftware* ClientHostsBySoftwareContainer::hosts(const QString& name, int type) const
{
    return isType(type) ? requests[type].cache.find(name) : nullptr;
}

quint32 ClientHostsBySoftwareContainer::send(int type, const QString& name)
{
    switch (type) {
    case OsSoftware:
        return commandManager.pvmHostByOs(name);
    case ClientSoftware:
        return commandManager.pvmHostByProduct(name);
    default:
        return commandManager.pvmHostByService(name);
    }
}

// The operating system first, then the product, then the service: the
// first type asked is sent (and no longer asked).
void ClientHostsBySoftwareContainer::refresh()
{
    sentType = -1;
    for (int type : {int(OsSoftware), int(ClientSoftware), int(ServerSoftware)}) {
        if (requests[type].asked) {
            requests[type].asked = false;
            sentType = type;
            break;
        }
    }
    // With no type marked, or an empty name, the refresh still has to be ended, here without a
    // change.
    if (sentType < 0 || requests[sentType].name.isEmpty()) {
        endRefresh(0, false, QString());
        return;
    }
    commandManager.setConnId(connectionId());
    // The name is copied because setSoftware may replace the request's name before the answer
    // comes.
    sentName = requests[sentType].name;
    sentQuery(send(sentType, sentName));
}

void ClientHostsBySoftwareContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    Request& request = requests[sentType];
    publish([&] {
        // The list goes under the name that was sent, while trim spares the name asked last; the
        // two differ when another name was asked in between.
        request.cache.obtain(sentName).decode(response.text(), true);
        request.cache.trim(DataSourceDirectory::params().memoryLimits.maxCachedPvmLists, request.name);
    });
    endRefresh(0, true, QString());
}
