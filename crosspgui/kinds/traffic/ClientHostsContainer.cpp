/*
 * Builds the host list from two commands sent one after the other. refresh() asks for the hosts
 * and askVulnerabilities() for those of the vulnerability manager; both answers are decoded into
 * decodedHosts, and publishHosts() then replaces displayed. The member step records which answer
 * is awaited, so it is set before each command is sent.
 */
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

ClientHostsContainer::ClientHostsContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientHostsContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientHostsContainer::isReady() const
{
    return true;
}

int ClientHostsContainer::period() const
{
    return DataSourceDirectory::params().periods.activity;
}

void ClientHostsContainer::refresh()
{
    commandManager.setConnId(connectionId());
    step = MonHosts::HostAnswer;
    sentQuery(commandManager.monitorHost());
}

void ClientHostsContainer::askVulnerabilities()
{
    step = MonHosts::PvmAnswer;
    sentQuery(commandManager.pvmHost());
}

void ClientHostsContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!isAwaitedAnswer(answered))
        return;
    if (response.isOk()) {
        // step doubles as the decoding id, which lets objectDecoded() tell the first answer from
        // the second.
        queueForDecoding(&decodedHosts, response.text(), step);
        return;
    }
    if (step == MonHosts::HostAnswer) {
        askVulnerabilities();
        return;
    }
    // The refresh still counts as bringing new data, as the list is published; the error lines go
    // along with it.
    publishHosts();
    endRefresh(2, true, response.errorLines().join(QLatin1Char('\n')));
}

void ClientHostsContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != &decodedHosts || id != decodingId() || !isBusy())
        return;
    if (id == MonHosts::HostAnswer) {
        askVulnerabilities();
        return;
    }
    // Published first, because the pruning below compares against displayed.
    publishHosts();
    // The vulnerability manager's details of hosts it no longer knows go.
    if (ClientPvmHostContainer* details = PvmViews::pvmHostContainer(client()))
        details->pruneHosts(displayed);
    endRefresh(0, true, QString());
}

void ClientHostsContainer::publishHosts()
{
    // Counted before the publication, which empties decodedHosts for the next refresh.
    incomingSize = int(decodedHosts.size());
    publish([this] {
        displayed = decodedHosts;
        decodedHosts.clear();
    });
}
