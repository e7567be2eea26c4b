/*
 * Refreshes the list of antivirus engines with a single command: the answer is decoded into a
 * working list, which is copied to the displayed list when it is complete. Until then, readers of
 * engines() see the previous list.
 */
#include "crosspgui/kinds/system/ClientAntivirusContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientAntivirusContainer::ClientAntivirusContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientAntivirusContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientAntivirusContainer::isReady() const
{
    return true;
}

int ClientAntivirusContainer::period() const
{
    return DataSourceDirectory::params().periods.config;
}

void ClientAntivirusContainer::refresh()
{
    commandManager.setConnId(connectionId());
    sentQuery(commandManager.monitorAntivirus());
}

void ClientAntivirusContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    queueForDecoding(&working, response.text(), 0);
}

void ClientAntivirusContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    // A result that arrives after the refresh has ended is dropped.
    if (object != &working || !isBusy())
        return;
    // Clearing the working list after the copy leaves the displayed engines intact, since a QList
    // detaches from its shared data when changed.
    publish([this] {
        displayed = working;
        working.clear();
    });
    endRefresh(0, true, QString());
}
