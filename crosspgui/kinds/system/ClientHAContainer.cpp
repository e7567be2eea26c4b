/*
 * Fetches an appliance's high-availability state as a chain of commands, each sent once the answer
 * before it has been dealt with. refresh() chooses the chain by command-set version and resets the
 * working record; commandResponse() judges each awaited answer and mostly queues it for decoding;
 * objectDecoded() then sends the next command or calls finish(). The working record fills up
 * across the whole chain and is copied to the displayed one only in finish(), so readers do not
 * meet a half-filled record. step and stepV2 tell which command the next answer belongs to.
 */
#include "crosspgui/kinds/system/ClientHAContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

// "ha state": HA is not activated on the appliance.
const char NotActivatedCode[] = "01700200";
// "ha peerproperty": the appliance must be restarted first.
const char RebootNeededCode[] = "01800b00";
// Up to this command-set version the older chain and record.
constexpr int OlderUpToVersion = 7;

} // namespace

ClientHAContainer::ClientHAContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientHAContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientHAContainer::isReady() const
{
    return true;
}

int ClientHAContainer::period() const
{
    return DataSourceDirectory::params().periods.system;
}

bool ClientHAContainer::isV2() const
{
    // Looked up again at each call: version 7 gives false, version 8 gives true.
    return ClientIdManager::instance()->commandVersion(client()) > OlderUpToVersion;
}

void ClientHAContainer::send(quint32 ticket)
{
    sentQuery(ticket);
}

void ClientHAContainer::refresh()
{
    commandManager.setConnId(connectionId());
    const ClientPropertiesContainer* properties = SystemViews::propertiesContainer(client());
    // Without known properties, or without HA in them, no command is sent: the refresh ends with
    // code 0 as unchanged, and the displayed records stay as they are.
    if (!properties || !properties->properties().highAvail) {
        endRefresh(0, false, QString());
        return;
    }
    if (isV2()) {
        // Every answer of the chain is decoded into this one object, so it must start blank or
        // values of the previous refresh would linger.
        decodedHaV2 = HAV2();
        stepV2 = HAV2::ConfigShow;
        send(commandManager.configHaShow());
    } else {
        decodedHa = HA();
        step = StateStep;
        send(commandManager.haState());
    }
}

void ClientHAContainer::failed(const TavrikResponse& response)
{
    endRefresh(1, false, response.errorLines().join(QLatin1Char('\n')));
}

void ClientHAContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!isAwaitedAnswer(answered))
        return;
    // Branches off before the general success check, because some unsuccessful answers of the
    // older chain are results in their own right.
    if (!isV2()) {
        olderAnswer(response);
        return;
    }
    if (!response.isOk()) {
        failed(response);
        return;
    }
    queueForDecoding(&decodedHaV2, response.text(), stepV2);
}

void ClientHAContainer::olderAnswer(const TavrikResponse& response)
{
    switch (step) {
    case StateStep: {
        IniFile answer;
        answer.loadFromString(response.text(), false);
        decodedHa.running = answer.getBool(QStringLiteral("Result"), QStringLiteral("State"), false);
        // Not activated is a valid result, so it is tested before isOk(). The record is published
        // at once, with initialized set here because the chain stops short of "config ha show".
        if (!decodedHa.running && response.containsCode(QLatin1String(NotActivatedCode))) {
            decodedHa.activated = false;
            decodedHa.global.initialized = true;
            finish();
        } else if (!response.isOk()) {
            failed(response);
        } else {
            decodedHa.activated = true;
            step = ConfigStep;
            send(commandManager.configHaShow());
        }
        return;
    }
    case PeerPropertyStep:
        // The code is looked for before isOk(): a pending restart publishes the record as it
        // stands and leaves out both "ha info" queries.
        decodedHa.global.rebootNeeded = response.containsCode(QLatin1String(RebootNeededCode));
        if (decodedHa.global.rebootNeeded)
            finish();
        else if (!response.isOk())
            failed(response);
        else
            queueForDecoding(&decodedHa, response.text(), HA::PeerProperty);
        return;
    case InfoPeerStep:
        // A failed answer only means that there is no peer information; the rest of the record is
        // still published, with present false.
        decodedHa.peerInfo.present = response.isOk();
        if (decodedHa.peerInfo.present)
            queueForDecoding(&decodedHa, response.text(), HA::InfoPeer);
        else
            finish();
        return;
    // Shared by ConfigStep and InfoStep, which differ only in the decoding id that objectDecoded()
    // gets back.
    default:
        if (!response.isOk())
            failed(response);
        else
            queueForDecoding(&decodedHa, response.text(), step == ConfigStep ? HA::ConfigShow : HA::Info);
        return;
    }
}

void ClientHAContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Decoding may complete after the refresh has ended; going on would then send commands for a
    // chain that is over.
    if (!isBusy())
        return;
    if (object == &decodedHaV2 && isV2()) {
        // An uninitialized configuration falls through to the last branch and is published without
        // further queries, as is the record after CheckSync.
        if (id == HAV2::ConfigShow && decodedHaV2.settings.initialized) {
            stepV2 = HAV2::Info;
            send(commandManager.haInfo(false));
        } else if (id == HAV2::Info) {
            stepV2 = HAV2::CheckSync;
            send(commandManager.haCheckSync());
        } else {
            finish();
        }
        return;
    }
    if (object != &decodedHa || isV2())
        return;
    switch (id) {
    case HA::ConfigShow:
        if (!decodedHa.global.initialized) {
            finish();
            return;
        }
        step = PeerPropertyStep;
        send(commandManager.haPeerProperty());
        return;
    case HA::PeerProperty:
        step = InfoStep;
        send(commandManager.haInfo(false));
        return;
    case HA::Info:
        step = InfoPeerStep;
        send(commandManager.haInfo(true));
        return;
    default:
        finish();
        return;
    }
}

void ClientHAContainer::finish()
{
    // The peers are read from the displayed record, so publish() has to come first. The older
    // record names one peer, so the appliance's own serial number is added, or an empty string
    // when its properties are unknown.
    QStringList peers;
    if (isV2()) {
        publish([this] { displayedHaV2 = decodedHaV2; });
        peers = displayedHaV2.property.memberNames();
    } else {
        publish([this] { displayedHa = decodedHa; });
        const ClientPropertiesContainer* properties = SystemViews::propertiesContainer(client());
        peers << (properties ? properties->properties().serialNumber : QString()) << displayedHa.peerProperty.systemId;
    }
    ClientIdManager::instance()->addHaPeers(client(), peers);
    endRefresh(0, true, QString());
}
