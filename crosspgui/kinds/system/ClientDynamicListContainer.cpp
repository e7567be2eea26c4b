/*
 * Refreshes the black and white lists in two steps, each with its own working list. The decoding
 * of the black list triggers the query for the white one, and the decoding of the white one
 * publishes both. Publishing moves the shared pointers instead of copying the lists, so a view
 * that holds an old list can go on reading it.
 */
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

ClientDynamicListContainer::ClientDynamicListContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    // The lists are built for the appliance's command version, which is read again whenever new
    // working lists are made.
    const int version = ClientIdManager::instance()->commandVersion(client);
    displayedBlack = std::make_shared<DynamicList>(version);
    displayedWhite = std::make_shared<DynamicList>(version);
    workingBlack = std::make_shared<DynamicList>(version);
    workingWhite = std::make_shared<DynamicList>(version);
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientDynamicListContainer::commandResponse,
            Qt::QueuedConnection);
}

std::shared_ptr<const DynamicList> ClientDynamicListContainer::incoming(int listType) const
{
    // Returns the working lists, so it gives the new data just until the publication moves them to
    // the displayed ones; afterwards it gives the fresh replacements. A type other than 0 means
    // the white list.
    return listType == 0 ? workingBlack : workingWhite;
}

bool ClientDynamicListContainer::isReady() const
{
    return true;
}

int ClientDynamicListContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientDynamicListContainer::refresh()
{
    commandManager.setConnId(connectionId());
    step = BlackStep;
    sentQuery(commandManager.blackListShow());
}

void ClientDynamicListContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered, FailedAnswer::Changed))
        return;
    // The step still names the command being answered; it changes after the decoding, not on
    // arrival.
    DynamicList* working = step == BlackStep ? workingBlack.get() : workingWhite.get();
    queueForDecoding(working, response.text(), step);
}

void ClientDynamicListContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Both the id and, below, the object must match the current step, so a late result of another
    // decoding cannot advance the chain.
    if (id != decodingId() || !isBusy())
        return;
    if (id == BlackStep && object == workingBlack.get()) {
        step = WhiteStep;
        sentQuery(commandManager.whiteListShow());
        return;
    }
    if (id != WhiteStep || object != workingWhite.get())
        return;
    // Moving leaves the working pointers null, and the next answer is decoded through them, so
    // they need new lists here.
    publish([this] {
        displayedBlack = std::move(workingBlack);
        displayedWhite = std::move(workingWhite);
        const int version = ClientIdManager::instance()->commandVersion(client());
        workingBlack = std::make_shared<DynamicList>(version);
        workingWhite = std::make_shared<DynamicList>(version);
    });
    step = Idle;
    endRefresh(0, true, QString());
}
