/*
 * Refreshes the antispam states with two commands in a row. Each answer is queued for decoding
 * into the same working object, and the end of the first decoding sends the second command. After
 * the second, the working object is copied to the displayed one and the refresh ends.
 */
#include "crosspgui/kinds/system/ClientAntispamContainer.h"

#include "crosspgui/data/DataSourceDirectory.h"

ClientAntispamContainer::ClientAntispamContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientAntispamContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientAntispamContainer::isReady() const
{
    return true;
}

int ClientAntispamContainer::period() const
{
    return DataSourceDirectory::params().periods.config;
}

void ClientAntispamContainer::refresh()
{
    // Set again at each refresh, so that the commands carry the current connection id.
    commandManager.setConnId(connectionId());
    step = Antispam::VadeRetroAnswer;
    send();
}

void ClientAntispamContainer::send()
{
    sentQuery(step == Antispam::VadeRetroAnswer ? commandManager.antispamVrShow()
                                                : commandManager.antispamDnsblShow());
}

// A failed step ends the refresh as changed (the views look again) with the
// displayed states kept; the second command is not sent after a failed first.
void ClientAntispamContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered, FailedAnswer::Changed))
        return;
    // The step travels as the decoding id: it selects the state that decode() sets and comes back
    // to objectDecoded().
    queueForDecoding(&working, response.text(), step);
}

void ClientAntispamContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Ignores other objects, and a decoding that ends when no refresh is running any more.
    if (object != &working || !isBusy())
        return;
    // The first state stays in the working object, unpublished, until the second is decoded.
    if (id == Antispam::VadeRetroAnswer) {
        step = Antispam::DnsblAnswer;
        send();
        return;
    }
    publish([this] { displayed = working; });
    endRefresh(0, true, QString());
}
