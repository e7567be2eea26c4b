/*
 * Refreshes the data of the crypto card, provided the appliance's properties announce one. The
 * answer is decoded into a working object and copied to the displayed one at the end. Failures are
 * sorted here because one of them just means that there is no card.
 */
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

// The appliance has no crypto card after all: not an error.
const char NoCardCode[] = "00104600";

} // namespace

ClientCryptoCardContainer::ClientCryptoCardContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientCryptoCardContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientCryptoCardContainer::isReady() const
{
    return true;
}

int ClientCryptoCardContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

void ClientCryptoCardContainer::refresh()
{
    commandManager.setConnId(connectionId());
    const ClientPropertiesContainer* properties = SystemViews::propertiesContainer(client());
    // Properties not available yet count as no card: the refresh ends at once, without error and
    // as unchanged, and the next period checks again.
    if (!properties || !properties->properties().cryptoCard) {
        endRefresh(0, false, QString());
        return;
    }
    sentQuery(commandManager.cryptoCardAll());
}

void ClientCryptoCardContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    // An answer that this refresh does not wait for must not end it or replace its data.
    if (!isAwaitedAnswer(answered))
        return;
    if (response.isOk()) {
        queueForDecoding(&working, response.text(), 0);
        return;
    }
    // A missing card ends like the case without a query, with code 0 and no change. Another
    // failure ends with code 1 and the error lines as one text. Either way the displayed card
    // stays.
    if (response.containsCode(QLatin1String(NoCardCode)))
        endRefresh(0, false, QString());
    else
        endRefresh(1, true, response.errorLines().join(QLatin1Char('\n')));
}

void ClientCryptoCardContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (object != &working || !isBusy())
        return;
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
