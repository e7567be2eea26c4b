/*
 * Refreshes the list of daemons with two commands, the second sent once the first answer is
 * decoded. step tells which answer is awaited, and both are decoded into working, which is copied
 * to displayed after the second one.
 */
#include "crosspgui/kinds/system/ClientServicesContainer.h"

#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"

namespace {

constexpr int GroupedProxiesVersion = 9;

// Command set 8 gets a plain Services, 9 a ServicesV2. The constructor calls it with the same
// version for both lists, so that displayed and working are of one type.
std::unique_ptr<Services> servicesFor(int commandVersion)
{
    if (commandVersion >= GroupedProxiesVersion)
        return std::make_unique<ServicesV2>();
    return std::make_unique<Services>();
}

} // namespace

ClientServicesContainer::ClientServicesContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
    , displayed(servicesFor(ClientIdManager::instance()->commandVersion(client)))
    , working(servicesFor(ClientIdManager::instance()->commandVersion(client)))
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientServicesContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientServicesContainer::isReady() const
{
    return true;
}

int ClientServicesContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientServicesContainer::refresh()
{
    commandManager.setConnId(connectionId());
    step = ServicesStep;
    sentQuery(commandManager.monitorServices());
}

// A failed answer at either step ends the refresh with the displayed list
// as it was.
void ClientServicesContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered, FailedAnswer::Changed))
        return;
    // Has to come before the queueing: both answers go to the same object, and this tells it which
    // of the two it is about to decode.
    working->setNextAnswer(step == ServicesStep ? Services::ServicesAnswer : Services::AntivirusAnswer);
    queueForDecoding(working.get(), response.text());
}

void ClientServicesContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    if (object != working.get() || id != decodingId() || !isBusy())
        return;
    // Sending the second query only now keeps the two answers from being decoded into working at
    // the same time.
    if (step == ServicesStep) {
        step = AntivirusStep;
        sentQuery(commandManager.monitorAntivirus());
        return;
    }
    publish([this] {
        // The cast assigns just the list part. The displayed object itself stays in place, so a
        // pointer got from services() still points to it after the publication.
        static_cast<QList<Service>&>(*displayed) = *working;
        working->clear();
    });
    endRefresh(0, true, QString());
}
