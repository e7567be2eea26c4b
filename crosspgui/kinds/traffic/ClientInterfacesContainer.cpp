/*
 * Refreshes the interfaces and then the modem state, in two steps tracked by step. Each answer has
 * its own working object and its own publication, so the new interfaces show before the modem has
 * been asked. The refresh ends only in publishGprs(), which both outcomes of the second command
 * reach.
 */
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientInterfacesContainer::ClientInterfacesContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientInterfacesContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientInterfacesContainer::isReady() const
{
    return true;
}

int ClientInterfacesContainer::period() const
{
    return DataSourceDirectory::params().periods.graph;
}

void ClientInterfacesContainer::refresh()
{
    commandManager.setConnId(connectionId());
    // Set before sending, since commandResponse() chooses by it what the answer is decoded into.
    step = Interfaces;
    sentQuery(commandManager.monitorInterface());
}

void ClientInterfacesContainer::askGprs()
{
    step = Gprs;
    sentQuery(commandManager.monitorGprs());
}

// A refused "monitor interface" keeps the published interfaces; a refused
// "monitor gprs" clears the modem state. Either way the refresh goes on.
void ClientInterfacesContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!isAwaitedAnswer(answered))
        return;
    if (step == Interfaces) {
        if (response.isOk())
            queueForDecoding(&workingInterfaces, response.text());
        else
            askGprs();
        return;
    }
    if (response.isOk()) {
        queueForDecoding(&workingGprs, response.text());
        return;
    }
    // Without this, publishGprs() would show the modem state of an earlier refresh again.
    workingGprs.clear();
    publishGprs();
}

void ClientInterfacesContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (!isBusy())
        return;
    // The id is not looked at: the object and the current step together identify the decoding.
    if (object == &workingInterfaces && step == Interfaces) {
        // Not a plain assignment: displayedInterfaces holds the histories and the clock given to
        // setClock(), which workingInterfaces never receives.
        publish([this] { displayedInterfaces.takeDecoded(workingInterfaces); });
        askGprs();
    } else if (object == &workingGprs && step == Gprs) {
        publishGprs();
    }
}

void ClientInterfacesContainer::publishGprs()
{
    publish([this] { displayedGprs = workingGprs; });
    endRefresh(0, true, QString());
}
