/*
 * Asks for the RAID state only if the properties kind of the same appliance reports RAID, and
 * decodes the answer directly in the slot, without the decoder thread.
 */
#include "crosspgui/kinds/system/ClientRaidContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

ClientRaidContainer::ClientRaidContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientRaidContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientRaidContainer::isReady() const
{
    return true;
}

int ClientRaidContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientRaidContainer::refresh()
{
    commandManager.setConnId(connectionId());
    const ClientPropertiesContainer* properties = SystemViews::propertiesContainer(client());
    // With no properties container, or without the RAID flag, the refresh ends before any command
    // is sent and rootItem keeps what it held.
    if (!properties || !properties->properties().raid) {
        endRefresh(0, false, QString());
        return;
    }
    sentQuery(commandManager.monitorRaid());
}

void ClientRaidContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    publish([&] { rootItem.decodeText(response.text()); });
    // Called by hand, because no decoder thread reports the end of this decoding; the id 0 has no
    // meaning, as the method ignores it.
    objectDecoded(&rootItem, 0);
}

void ClientRaidContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (object == &rootItem && isBusy())
        endRefresh(0, true, QString());
}
