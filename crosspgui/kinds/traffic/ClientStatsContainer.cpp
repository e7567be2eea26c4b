/*
 * Polls the statistics and uses each accepted answer twice. commandResponse() first passes the
 * appliance's date to its record, then queues the same text for decoding; objectDecoded() copies
 * the decoded statistics to displayed and ends the refresh.
 */
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

ClientStatsContainer::ClientStatsContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientStatsContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientStatsContainer::isReady() const
{
    return true;
}

int ClientStatsContainer::period() const
{
    return DataSourceDirectory::params().periods.graph;
}

void ClientStatsContainer::refresh()
{
    commandManager.setConnId(connectionId());
    sentQuery(commandManager.monitorStat());
}

void ClientStatsContainer::commandResponse(const TavrikResponse& response, quint32 ticket)
{
    if (!takeAnswer(response, ticket))
        return;
    if (ClientFwContainer* fw = SystemViews::fwContainer(client())) {
        // A copy is changed and handed back through setFwInfo(). Without an appliance record the
        // date is dropped, and the statistics are still decoded.
        FwInfo info = fw->fwInfo();
        info.setFirewallTime(applianceDate(response.text()), QString());
        fw->setFwInfo(info);
    }
    queueForDecoding(&working, response.text(), 0);
}

QDateTime ClientStatsContainer::applianceDate(const QString& answer)
{
    IniFile ini;
    ini.loadFromString(answer, false);
    const QDateTime date = ini.getDateTime(QStringLiteral("Result"), QStringLiteral("date"), QDateTime());
    if (!date.isNull())
        return date;
    // Fallback for an answer without a readable "date": with "x\n2024-03-05T10:20:30\r" the second
    // line is trimmed and read as an ISO date. Fewer than two lines give a null date.
    const QStringList lines = answer.split(QLatin1Char('\n'));
    return lines.size() < 2 ? QDateTime() : QDateTime::fromString(lines.at(1).trimmed(), Qt::ISODate);
}

void ClientStatsContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (object != &working || !isBusy())
        return;
    // working is copied and not cleared, because its histories and its clock must last until the
    // next answer.
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
