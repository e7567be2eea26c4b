/*
 * Asks an appliance for its update modules and, depending on their states, for its DNS servers.
 * Each answer passes through commandResponse() to the decoder and returns in objectDecoded(),
 * which either sends the second query or finishes. Both answers are gathered in working lists that
 * replace the displayed ones in a single change.
 */
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientLivefeedContainer::ClientLivefeedContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientLivefeedContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientLivefeedContainer::isReady() const
{
    return true;
}

int ClientLivefeedContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientLivefeedContainer::refresh()
{
    commandManager.setConnId(connectionId());
    step = ModulesStep;
    sentQuery(commandManager.monitorAutoupdate());
}

// A failed step ends the refresh as changed, both lists kept.
void ClientLivefeedContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered, FailedAnswer::Changed))
        return;
    if (step == ModulesStep)
        queueForDecoding(&workingModules, response.text(), ModulesStep);
    else
        queueForDecoding(&workingDns, response.text(), DnsStep);
}

void ClientLivefeedContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (!isBusy())
        return;
    if (object == &workingModules && id == ModulesStep) {
        // With 3 modules of which 2 failed, 2 != 3 ends the refresh here. An empty list gives 0 ==
        // 0 and goes on to the DNS query.
        if (workingModules.countInState(Livefeed::Failed) != workingModules.size()) {
            finishRefresh();
            return;
        }
        step = DnsStep;
        sentQuery(commandManager.dnsServerList());
    } else if (object == &workingDns && id == DnsStep) {
        finishRefresh();
    }
}

void ClientLivefeedContainer::finishRefresh()
{
    publish([this] {
        displayedModules = workingModules;
        // Emptied for the next refresh. When the DNS query was skipped, workingDns is still empty,
        // and that clears the displayed servers.
        workingModules.clear();
        displayedDns = workingDns;
        workingDns.clear();
    });
    endRefresh(0, true, QString());
}
