/*
 * Refreshes the log disks with two commands, the list first and then the state, both decoded into
 * the one decoder object. step is the answer awaited and travels with the text as the decoding id,
 * by which objectDecoded() tells whether to ask for the state or to publish.
 */
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

namespace {

constexpr int LogDisksFromVersion = 9;

} // namespace

ClientSystemDiskContainer::ClientSystemDiskContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientSystemDiskContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientSystemDiskContainer::isReady() const
{
    return true;
}

int ClientSystemDiskContainer::period() const
{
    return DataSourceDirectory::params().periods.log;
}

void ClientSystemDiskContainer::refresh()
{
    // Command set 8 ends here with no command sent, 9 goes on.
    if (ClientIdManager::instance()->commandVersion(client()) < LogDisksFromVersion) {
        endRefresh(0, false, QString());
        return;
    }
    commandManager.setConnId(connectionId());
    // A refresh that failed after its first answer leaves disks in the decoder; they must not mix
    // with those of the new list.
    decoder.disks().clear();
    step = MonSystemDisk::ListAnswer;
    sentQuery(commandManager.logDiskList());
}

void ClientSystemDiskContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    queueForDecoding(&decoder, response.text(), step);
}

void ClientSystemDiskContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != &decoder || id != decodingId() || !isBusy())
        return;
    if (id == MonSystemDisk::ListAnswer) {
        step = MonSystemDisk::StateAnswer;
        sentQuery(commandManager.logDiskState());
        return;
    }
    publish([this] {
        // The move spares a copy of the list; the clear() after it is needed because a moved-from
        // container has no guaranteed content.
        displayed = std::move(decoder.disks());
        decoder.disks().clear();
    });
    endRefresh(0, true, QString());
}
