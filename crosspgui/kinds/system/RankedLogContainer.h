#pragma once

#include "crosspgui/common/IniFile.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <algorithm>

// A ranked log of an appliance (VPN or system) every "Log" period. Up to
// command set 7 each refresh replaces the list by the last MaxLogLineNumber
// lines ("log downlimit"), asked only while the appliance keeps logs on
// disk; from 8 the lines after the last rank held are appended ("monitor log
// <name> <rank>", the first rank from "lastid"), up to the display limit. A
// restart of the log daemon (its uptime went down) starts the list and the
// rank afresh, within the same refresh: the kind stays busy until the chain
// ends, so nothing empties the list while the decoder fills it.
template <typename List>
class RankedLogContainer : public ClientDataTemplate
{
public:
    using DownLimit = quint32 (MonitorCmdMgr::*)(int);

    RankedLogContainer(const ClientId& client, int kind, const QString& logName, DownLimit downLimit)
        : ClientDataTemplate(client, kind, Periodic)
        , logName(logName)
        , downLimit(downLimit)
        , ranked(ClientIdManager::instance()->commandVersion(client) > 7)
        , displayed(ranked ? 8 : 7)
        , decoded(ranked ? 8 : 7)
    {
        commandManager.setConnId(connectionId());
        connect(&commandManager, &CommandManager::commandResponse, this, &RankedLogContainer::commandResponse,
                Qt::QueuedConnection);
    }

    const List& lines() const { return displayed; }

    bool isReady() const override { return true; }
    int period() const override { return DataSourceDirectory::params().periods.log; }

    void commandResponse(const TavrikResponse& response, quint32 ticket)
    {
        if (!takeAnswer(response, ticket, emptied ? FailedAnswer::Changed : FailedAnswer::Unchanged))
            return;
        if (step == LastIdStep) {
            IniFile answer;
            answer.loadFromString(response.text(), false);
            const int rank = answer.getInt(QStringLiteral("Result"), QStringLiteral("Rank"), -1);
            displayed.lastRank = std::max(0, rank - maxDisplayed());
            askLines();
            return;
        }
        decoded.setRankFloor(ranked ? displayed.lastRank : -1);
        queueForDecoding(&decoded, response.text(), 0);
    }

    void objectDecoded(ThreadDecoderObject* object, int) override
    {
        if (object != &decoded || !isBusy())
            return;
        if (!ranked) {
            publish([this] {
                displayed.clear();
                moveLogLines(displayed, decoded);
            });
            endRefresh(0, true, QString());
            return;
        }
        const bool changed = !decoded.isEmpty();
        publish([this, changed] {
            if (changed) {
                displayed.lastRank = decoded.lastRank;
                moveLogLines(displayed, decoded);
            }
            displayed.trimToDisplayLimit();
        });
        decoded.lastRank = -1;
        endRefresh(0, changed || emptied, QString());
    }

protected:
    void refresh() override
    {
        commandManager.setConnId(connectionId());
        emptied = false;
        if (!ranked) {
            const ClientLogSpaceContainer* logSpace = SystemViews::logSpaceContainer(client());
            if (!logSpace || !logSpace->diskInfo().logsAvailable()) {
                endRefresh(0, false, QString());
                return;
            }
            step = LinesStep;
            sentQuery((commandManager.*downLimit)(DataSourceDirectory::params().memoryLimits.maxLogLineNumber));
            return;
        }
        const ClientServicesContainer* services = SystemViews::servicesContainer(client());
        const int uptime = services ? services->services()->logServiceUptime() : 0;
        if (uptime < logDaemonUptime) {
            // The ranks of the old daemon mean nothing to the new one.
            publish([this] {
                displayed.clear();
                displayed.lastRank = -1;
            });
            emptied = true;
        }
        logDaemonUptime = uptime;
        if (displayed.lastRank != -1) {
            askLines();
            return;
        }
        step = LastIdStep;
        sentQuery(commandManager.logLastId(logName));
    }

private:
    enum Step { LastIdStep = 1, LinesStep = 2 };

    void askLines()
    {
        step = LinesStep;
        sentQuery(commandManager.logGet(logName, displayed.lastRank));
    }
    static int maxDisplayed() { return DataSourceDirectory::params().memoryLimits.maxDisplayedMonLog; }

    const QString logName;
    const DownLimit downLimit;
    // From command set 8: the lines come by rank.
    const bool ranked;
    MonitorCmdMgr commandManager;
    List displayed;
    List decoded;
    Step step = LastIdStep;
    // The log daemon's uptime at the previous refresh.
    int logDaemonUptime = 0;
    // The displayed list was emptied during this refresh.
    bool emptied = false;
};
