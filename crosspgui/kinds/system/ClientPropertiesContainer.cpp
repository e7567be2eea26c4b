/*
 * Runs one refresh as a chain of commands in which each step waits for the one before. send()
 * records the step and sends its command, commandResponse() hands the answer to the object that
 * workingObject() names for that step, and objectDecoded() chooses the next step. The name is the
 * exception: readIdent() reads it straight from the answer and moves the chain on itself. The
 * answers gather in working, and finishRefresh() copies them to displayed in one publication, so
 * readers do not see a half-filled set.
 */
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

// The slot lists exist from this command set on.
constexpr int SlotListsAfter = 7;

} // namespace

ClientPropertiesContainer::ClientPropertiesContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    // The queued connection runs the slot from the event loop, not inside the signal, so the
    // argument types must be known to Qt's meta-type system.
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientPropertiesContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientPropertiesContainer::isReady() const
{
    return true;
}

int ClientPropertiesContainer::period() const
{
    return DataSourceDirectory::params().periods.config;
}

void ClientPropertiesContainer::refresh()
{
    // The constructor does not set the connection, so it has to be set here before the first
    // command of the chain.
    commandManager.setConnId(connectionId());
    send(PolicyStep);
}

void ClientPropertiesContainer::send(Step next)
{
    // Set before the query goes out: the answer carries no step of its own here, and
    // commandResponse() and workingObject() both go by this member.
    step = next;
    switch (next) {
    case PolicyStep:
        sentQuery(commandManager.monitorPolicy());
        break;
    case PropertyStep:
        sentQuery(commandManager.systemProperty());
        break;
    case IdentStep:
        sentQuery(commandManager.systemIdent());
        break;
    case CloneStep:
        sentQuery(commandManager.systemClone());
        break;
    case SecurityInspectionStep:
        sentQuery(commandManager.securityInspectionConfigList());
        break;
    case MailFilteringStep:
        sentQuery(commandManager.mailFilteringList());
        break;
    case SslFilteringStep:
        sentQuery(commandManager.sslFilteringList());
        break;
    case UrlFilteringStep:
        sentQuery(commandManager.urlFilteringList());
        break;
    }
}

// Gives the part of working that the current step fills. The slot lists are indexed by SlotKind,
// whose order differs from the order of the steps: the mail step comes right after security
// inspection but fills lists[2], while lists[1] is filled last, by the URL step.
ThreadDecoderObject* ClientPropertiesContainer::workingObject()
{
    switch (step) {
    case PolicyStep:
        return &working.policies;
    case PropertyStep:
        return &working.properties;
    case CloneStep:
        return &working.clone;
    case SecurityInspectionStep:
        return &working.lists[SecurityInspectionSlots];
    case MailFilteringStep:
        return &working.lists[MailFilteringSlots];
    case SslFilteringStep:
        return &working.lists[SslFilteringSlots];
    case UrlFilteringStep:
        return &working.lists[UrlFilteringSlots];
    case IdentStep:
        break;
    }
    // The name step has no object to decode into; commandResponse() turns to readIdent() before it
    // would ask for one.
    return nullptr;
}

// The body of a failed answer is no data: decoded, it would clear the option
// flags (and with them the high-availability, RAID and crypto-card kinds).
void ClientPropertiesContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!takeAnswer(response, answered))
        return;
    if (step == IdentStep) {
        readIdent(response);
        return;
    }
    // The step also serves as the decoding id, which objectDecoded() compares with the id it is
    // given.
    queueForDecoding(workingObject(), response.text(), step);
}

// Needs the property step to have been decoded, since it reads working.properties.clone and stores
// the name in the same object.
void ClientPropertiesContainer::readIdent(const TavrikResponse& response)
{
    IniFile answer;
    answer.loadFromString(response.text(), false);
    working.properties.name = answer.getString(QStringLiteral("Result"), QStringLiteral("Name"), QString());
    if (working.properties.name.isEmpty())
        working.properties.name = tr("<Unnamed>");
    if (working.properties.clone != 0)
        send(CloneStep);
    else
        finishRefresh();
}

void ClientPropertiesContainer::afterClone()
{
    // The comparison is strict: command set 7 ends the chain here, 8 goes on to the slot lists.
    if (ClientIdManager::instance()->commandVersion(client()) > SlotListsAfter)
        send(SecurityInspectionStep);
    else
        finishRefresh();
}

void ClientPropertiesContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Drops a notification that comes after the refresh ended, for another object or under another
    // decoding id; without this test it would push the chain one step too far.
    if (!isBusy() || object != workingObject() || id != decodingId())
        return;
    switch (step) {
    case PolicyStep:
        send(PropertyStep);
        break;
    case PropertyStep:
        send(IdentStep);
        break;
    case CloneStep:
        afterClone();
        break;
    case SecurityInspectionStep:
        send(MailFilteringStep);
        break;
    case MailFilteringStep:
        send(SslFilteringStep);
        break;
    case SslFilteringStep:
        send(UrlFilteringStep);
        break;
    case UrlFilteringStep:
    case IdentStep:
        finishRefresh();
        break;
    }
}

// The appliance's record also learns the model number of the displayed model.
void ClientPropertiesContainer::finishRefresh()
{
    // A copy and not a move, so working still holds its values when the next refresh starts.
    publish([this] { displayed = working; });
    if (ClientFwContainer* fw = SystemViews::fwContainer(client())) {
        // The record is read, changed in one field and written back, which leaves its other values
        // as they were.
        FwInfo info = fw->fwInfo();
        info.setModelIndex(firewallModelIndex(displayed.properties.model));
        fw->setFwInfo(info);
    }
    endRefresh(0, true, QString());
}
