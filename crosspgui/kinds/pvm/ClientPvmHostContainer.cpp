/*
 * Reads the vulnerability manager's data on one host at a time and keeps the results by host id.
 * setHostId forces a refresh even for a kept host; the answer is decoded into working and copied
 * to the cache only once decoding is done. Until then host() goes on giving the earlier reading.
 */
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/traffic/MonHosts.h"

#include <QSet>

namespace {

// The appliance knows no host of that id.
const char* const UnknownHostCode = "03800500";

} // namespace

ClientPvmHostContainer::ClientPvmHostContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, OnDemand)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientPvmHostContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientPvmHostContainer::setHostId(const QString& hostId)
{
    askedId = hostId;
    return forceRefreshInfos(true);
}

const PvmHost& ClientPvmHostContainer::host(const QString& hostId) const
{
    // One shared empty host lets the method return a reference even when nothing is kept for the
    // id.
    static const PvmHost unknown;
    const PvmHost* found = cache.find(hostId);
    return found ? *found : unknown;
}

void ClientPvmHostContainer::pruneHosts(const MonHosts& hosts)
{
    QSet<QString> known;
    for (const MonHost& h : hosts)
        known.insert(h.pvmHostId());
    // A host is dropped when no entry of the list gives its id, so an empty list empties the
    // cache.
    publish([&] { cache.removeIf([&](const QString& id) { return !known.contains(id); }); });
}

void ClientPvmHostContainer::refresh()
{
    if (askedId.isEmpty()) {
        endRefresh(0, false, QString());
        return;
    }
    commandManager.setConnId(connectionId());
    // askedId may change while the query runs, so the id that was sent is kept to file the answer
    // under the right host.
    decodingHostId = askedId;
    sentQuery(commandManager.pvmHostData(askedId));
}

void ClientPvmHostContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    // Refusals must pass this check too, since one of them is a valid result: the host is unknown.
    if (!isAwaitedAnswer(answered))
        return;
    if (response.isOk()) {
        working = PvmHost();
        // The version has to be set after the reset, which puts it back to -1, and before
        // queueing, because decode chooses the software rows by it.
        working.commandVersion = ClientIdManager::instance()->commandVersion(client());
        queueForDecoding(&working, response.text());
        return;
    }
    if (response.containsCode(QLatin1String(UnknownHostCode))) {
        // An unknown host ends the refresh as a success with a change, so its old data does not
        // linger.
        publish([this] { cache.remove(decodingHostId); });
        working = PvmHost();
        endRefresh(0, true, QString());
        return;
    }
    endRefresh(1, false, response.errorLines().join(QLatin1Char('\n')));
}

void ClientPvmHostContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != &working || id != decodingId() || !isBusy())
        return;
    // Cleared before the copy, so that the kept host does not carry the answer's text along.
    working.clearText();
    publish([this] {
        cache.obtain(decodingHostId) = working;
        cache.trim(DataSourceDirectory::params().memoryLimits.maxCachedPvmLists, askedId);
    });
    endRefresh(0, true, QString());
}
