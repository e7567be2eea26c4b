/*
 * Polls the DHCP leases of one appliance and shows them in two stages. refresh() sends the query,
 * commandResponse() hands the lease section of the answer to the decoder, which fills working, and
 * objectDecoded() publishes that list and ends the refresh. displayed changes only inside
 * publish().
 */
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

ClientDhcpLeaseContainer::ClientDhcpLeaseContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientDhcpLeaseContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientDhcpLeaseContainer::isReady() const
{
    return true;
}

int ClientDhcpLeaseContainer::period() const
{
    return DataSourceDirectory::params().periods.activity;
}

void ClientDhcpLeaseContainer::resetLastRefresh()
{
    ClientDataTemplate::resetLastRefresh();
    if (displayed.isEmpty())
        return;
    // Set before publish(), because incomingCount() gives the size of the publication while it
    // runs.
    incomingSize = 0;
    publish([this] { displayed.clear(); });
}

void ClientDhcpLeaseContainer::refresh()
{
    // Command set 8 ends the refresh here without new data; 9 goes on to the query.
    if (ClientIdManager::instance()->commandVersion(client()) < FromVersion) {
        endRefresh(0, false, QString());
        return;
    }
    commandManager.setConnId(connectionId());
    // Leases of a decoding that was never published must not mix with the next answer.
    working.clear();
    sentQuery(commandManager.monitorDhcp());
}

void ClientDhcpLeaseContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    IniFile answer;
    answer.loadFromString(response.text(), false);
    queueForDecoding(&working, answer.sectionText(QStringLiteral("DHCP_Lease")));
}

void ClientDhcpLeaseContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != &working || id != decodingId() || !isBusy())
        return;
    incomingSize = int(working.size());
    publish([this] {
        // The cast assigns the QList part alone; working is emptied only after the copy, and its
        // size was read before.
        static_cast<QList<DhcpLeaseItem>&>(displayed) = working;
        working.clear();
    });
    endRefresh(0, true, QString());
}
