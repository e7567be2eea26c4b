/*
 * Holds what both fetch chains share: the displayed and working lists, the step and category in
 * flight, and the closing merge. The container calls prepare() and then start(); answers go
 * through queueAnswer() to the decoder thread and come back to the subclass's decoded(), which
 * continues the chain or calls mergeAndEnd().
 */
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivate.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivateBeforeV9.h"
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivateSinceV9.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

constexpr int NewerCommandsAfter = 7;

// The categories whose kept space tells whether the appliance keeps the
// logs an alarm view reads, in the order they are looked up.
const char* const KeptCategories[] = {"alarm", "connection", "plugin", "web", "ssl",
                                      "ftp",   "pop3",       "smtp",   "filter", "auth"};

} // namespace

std::unique_ptr<ClientMonLogsContainerPrivate> ClientMonLogsContainerPrivate::create(ClientMonLogsContainer& owner)
{
    // Despite the class names the border lies at 7: version 8 already gets the SinceV9 chain.
    if (ClientIdManager::instance()->commandVersion(owner.client()) > NewerCommandsAfter)
        return std::make_unique<ClientMonLogsContainerPrivateSinceV9>(owner);
    return std::make_unique<ClientMonLogsContainerPrivateBeforeV9>(owner);
}

ClientMonLogsContainerPrivate::ClientMonLogsContainerPrivate(ClientMonLogsContainer& container)
    : client(container.client())
    , owner(container)
{
}

ClientMonLogsContainerPrivate::~ClientMonLogsContainerPrivate() = default;

void ClientMonLogsContainerPrivate::reset()
{
    clearDisplayed();
}

void ClientMonLogsContainerPrivate::clearDisplayed()
{
    publish([this] { displayed.clear(); });
}

void ClientMonLogsContainerPrivate::publish(const std::function<void()>& change)
{
    owner.publish(change);
}

bool ClientMonLogsContainerPrivate::prepare(int connectionId)
{
    commandManager.setConnId(connectionId);
    working.clear();
    working.setSortCategory(LogSsl);
    emptied = false;
    return true;
}

int ClientMonLogsContainerPrivate::maxDisplayed()
{
    return DataSourceDirectory::params().memoryLimits.maxDisplayedMonLog;
}

bool ClientMonLogsContainerPrivate::logsAvailable() const
{
    const ClientLogSpaceContainer* logSpace = SystemViews::logSpaceContainer(client);
    if (!logSpace || !logSpace->diskInfo().logsAvailable())
        return false;
    for (const char* name : KeptCategories) {
        // value() yields default-constructed counters for a category that the appliance did not
        // list, so no separate lookup is needed.
        if (logSpace->categories().value(QLatin1String(name)).maxSize() > 0)
            return true;
    }
    return false;
}

void ClientMonLogsContainerPrivate::send(int nextStep, quint32 ticket)
{
    // The command was already issued when the ticket argument was evaluated. Setting step
    // afterwards still works because the response signal is connected as queued, so its slot runs
    // later from the event loop.
    step = nextStep;
    owner.sentQuery(ticket);
}

void ClientMonLogsContainerPrivate::queueAnswer(const TavrikResponse& response, int rankFloor)
{
    working.setRankFloor(rankFloor);
    // Step 5 with category 0x20 becomes 0x50020; the container splits it again with >> 16 and &
    // 0xFFFF, so a category has to fit in 16 bits.
    owner.queueForDecoding(&working, response.text(), (step << 16) | currentCategory);
}

// Also called for a failed answer, so entries decoded in earlier steps are still shown although
// the code reports the failure.
void ClientMonLogsContainerPrivate::mergeAndEnd(int code, const QString& message)
{
    bool merged = false;
    if (!working.isEmpty()) {
        publish([this] {
            displayed.takeAllFrom(working);
            displayed.trimToDisplayLimit();
        });
        merged = true;
    }
    owner.endRefresh(code, merged || emptied, message);
}
