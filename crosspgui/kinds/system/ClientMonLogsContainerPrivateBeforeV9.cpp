/*
 * Fetches the alarms by rank first and then, if the appliance keeps logs, downloads one category
 * after another by date window. handleResponse() queues the answers for decoding, and decoded()
 * starts the next download or ends the refresh. Categories are single bits, so shifting left by
 * one moves to the next.
 */
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivateBeforeV9.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <algorithm>

namespace {

constexpr int FirstDownload = LogConnection;
// Downloads go from connection up to this one.
constexpr int LastDownload = LogFilter;

FwInfo fwInfoOf(const ClientId& client)
{
    const ClientFwContainer* fw = SystemViews::fwContainer(client);
    return fw ? fw->fwInfo() : FwInfo();
}

} // namespace

bool ClientMonLogsContainerPrivateBeforeV9::prepare(int connectionId)
{
    ClientMonLogsContainerPrivate::prepare(connectionId);
    // While nothing is displayed, each refresh sets every window back to one second before the
    // firewall time.
    if (displayed.isEmpty() && logsAvailable()) {
        const QDateTime since = fwInfoOf(client).firewallTime().addSecs(-1);
        for (int category = LogConnection; category <= LogXvpn; category <<= 1)
            nextStart.insert(category, since);
    }
    return true;
}

void ClientMonLogsContainerPrivateBeforeV9::start()
{
    currentCategory = LogOldAlarm;
    const int rank = displayed.lastRank(LogOldAlarm);
    // A rank of -1 means unset, so the appliance's last id is needed before alarms can be asked
    // for.
    if (rank == -1)
        send(AlarmLastIdStep, commandManager.alarmGetLastId());
    else
        send(AlarmStep, commandManager.alarmGet(rank));
}

void ClientMonLogsContainerPrivateBeforeV9::handleResponse(const TavrikResponse& response)
{
    switch (step) {
    case AlarmLastIdStep: {
        IniFile answer;
        answer.loadFromString(response.text(), false);
        const int lastId = answer.getInt(QStringLiteral("Result"), QStringLiteral("Rank"), -1);
        // With a limit of 100, last id 250 gives rank 150 and last id 40 gives 0. A missing Rank
        // also gives 0, which keeps the result from being the unset mark -1.
        const int rank = std::max(0, lastId - maxDisplayed());
        displayed.setLastRank(LogOldAlarm, rank);
        send(AlarmStep, commandManager.alarmGet(rank));
        break;
    }
    case AlarmStep:
        queueAnswer(response, displayed.lastRank(LogOldAlarm));
        break;
    case DownloadStep:
        // The window moves on only once its lines arrived.
        nextStart.insert(currentCategory, pendingStart);
        // No rank floor: the date window already bounds these lines.
        queueAnswer(response, -1);
        break;
    default:
        break;
    }
}

void ClientMonLogsContainerPrivateBeforeV9::decoded(int decodedStep, int category)
{
    if (decodedStep == AlarmStep) {
        if (logsAvailable())
            download(FirstDownload);
        else
            mergeAndEnd(0, QString());
    } else if (decodedStep == DownloadStep) {
        if (category >= LastDownload)
            mergeAndEnd(0, QString());
        else
            download(category << 1);
    }
}

void ClientMonLogsContainerPrivateBeforeV9::download(int category)
{
    currentCategory = category;
    const QDateTime now = fwInfoOf(client).currentFirewallTime();
    // A window ending at 12:00:00 makes the next one start at 12:00:01, so successive windows
    // share no second. The value waits in pendingStart until the answer arrives, so a failed
    // download leaves the old start in place.
    pendingStart = now.addSecs(1);
    send(DownloadStep, commandManager.logDownload(logCategoryName(category), nextStart.value(category), now));
}
