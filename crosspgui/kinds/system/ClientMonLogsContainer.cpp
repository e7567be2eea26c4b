#include "crosspgui/kinds/system/ClientMonLogsContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/kinds/system/ClientMonLogsContainerPrivate.h"

namespace {

// Answers that carry no new line but are no failure either.
const char* const ToleratedCodes[] = {"02200600", "00100200"};

bool tolerated(const TavrikResponse& response)
{
    for (const char* code : ToleratedCodes) {
        if (response.containsCode(QLatin1String(code)))
            return true;
    }
    return false;
}

} // namespace

ClientMonLogsContainer::ClientMonLogsContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
    , d(ClientMonLogsContainerPrivate::create(*this))
{
    connect(&d->commandManager, &CommandManager::commandResponse, this, &ClientMonLogsContainer::commandResponse,
            Qt::QueuedConnection);
}

ClientMonLogsContainer::~ClientMonLogsContainer() = default;

const MonLogs& ClientMonLogsContainer::monLogs() const
{
    return d->displayed;
}

void ClientMonLogsContainer::clearLogs()
{
    d->clearDisplayed();
}

void ClientMonLogsContainer::setLastRank(int category, int rank)
{
    d->displayed.setLastRank(category, rank);
}

void ClientMonLogsContainer::resetLastRefresh()
{
    ClientDataTemplate::resetLastRefresh();
    d->reset();
}

bool ClientMonLogsContainer::isReady() const
{
    return true;
}

int ClientMonLogsContainer::period() const
{
    return DataSourceDirectory::params().periods.monLog;
}

// The chain runs to its end even when the displayed list was emptied
// first: the kind stays busy, so no other refresh empties the working list
// while the decoder thread fills it.
void ClientMonLogsContainer::refresh()
{
    d->prepare(connectionId());
    d->start();
}

void ClientMonLogsContainer::commandResponse(const TavrikResponse& response, quint32 ticket)
{
    if (!isAwaitedAnswer(ticket))
        return;
    if (!response.isOk() && !tolerated(response)) {
        d->mergeAndEnd(d->step, response.errorLines().join(QLatin1Char('\n')));
        return;
    }
    d->handleResponse(response);
}

void ClientMonLogsContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != &d->working || id != decodingId() || !isBusy())
        return;
    d->decoded(id >> 16, id & 0xFFFF);
}
