/*
 * Fetches each log category by rank, after first working out a starting rank for those that have
 * none. askNextLastId() and handleResponse() alternate until all ranks are set; then fetch() and
 * decoded() walk the categories from FirstFetch to LastFetch, and the merge ends the refresh.
 */
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivateSinceV9.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <algorithm>

namespace {

constexpr int FirstFetch = LogAlarm;
constexpr int LastFetch = LogXvpn;

} // namespace

void ClientMonLogsContainerPrivateSinceV9::reset()
{
    ClientMonLogsContainerPrivate::reset();
    // With 0 stored, the next prepare() does not mistake the current uptime for a restart.
    logDaemonUptime = 0;
}

bool ClientMonLogsContainerPrivateSinceV9::prepare(int connectionId)
{
    ClientMonLogsContainerPrivate::prepare(connectionId);
    const ClientServicesContainer* services = SystemViews::servicesContainer(client);
    const int uptime = services ? services->services()->logServiceUptime() : 0;
    // Uptime only grows while the daemon runs, so 20 after a stored 500 means that it was
    // restarted.
    if (uptime < logDaemonUptime) {
        // The ranks of the old daemon mean nothing to the new one.
        publish([this] {
            displayed.clear();
            displayed.clearRanks();
        });
        // Lets mergeAndEnd() report a change even if no new entry arrives. The chain still runs,
        // and the cleared ranks make start() ask for the last ids again.
        emptied = true;
        logDaemonUptime = 0;
        return false;
    }
    logDaemonUptime = uptime;
    return true;
}

void ClientMonLogsContainerPrivateSinceV9::start()
{
    if (displayed.hasUnsetRank())
        askNextLastId();
    else
        fetch(FirstFetch);
}

void ClientMonLogsContainerPrivateSinceV9::askNextLastId()
{
    currentCategory = displayed.firstUnsetRankCategory();
    // Category 0 means that no rank is unset any more.
    if (currentCategory == 0)
        fetch(FirstFetch);
    else
        send(LogLastIdStep, commandManager.logLastId(logCategoryName(currentCategory)));
}

void ClientMonLogsContainerPrivateSinceV9::handleResponse(const TavrikResponse& response)
{
    if (step == LogLastIdStep) {
        IniFile answer;
        answer.loadFromString(response.text(), false);
        const int lastId = answer.getInt(QStringLiteral("Result"), QStringLiteral("Rank"), -1);
        // Starts at most maxDisplayed() ranks back. The lower bound of 0 keeps a missing Rank from
        // leaving the category unset, which would have it asked again.
        displayed.setLastRank(currentCategory, std::max(0, lastId - maxDisplayed()));
        if (currentCategory < LastFetch)
            askNextLastId();
        else
            fetch(FirstFetch);
    } else if (step == LogStep) {
        queueAnswer(response, displayed.lastRank(currentCategory));
    }
}

void ClientMonLogsContainerPrivateSinceV9::fetch(int category)
{
    // Has to be set before the answer comes: handleResponse() takes the rank floor from it and
    // queueAnswer() packs it into the decoding id.
    currentCategory = category;
    send(LogStep, commandManager.logGet(logCategoryName(category), displayed.lastRank(category)));
}

void ClientMonLogsContainerPrivateSinceV9::decoded(int decodedStep, int category)
{
    if (decodedStep != LogStep)
        return;
    if (category < LastFetch)
        fetch(category << 1);
    else
        mergeAndEnd(0, QString());
}
