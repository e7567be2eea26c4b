/*
 * Runs a chain of queries once per connection, with the current step deciding which command is
 * sent, how its answer is handled and which table it fills. The time zone is read directly from
 * its answer; the later answers are queued for decoding, and objectDecoded() moves on to the next
 * step. The chain is short or long depending on the appliance's command version. Every end passes
 * through finishRefresh(), which publishes the four tables together.
 */
#include "crosspgui/kinds/system/ClientFwContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/ClientIdManager.h"

namespace {

// The vulnerability manager's tables exist from this command set on.
constexpr int VulnerabilityManagerAfter = 5;

// Passed to pvmForceList() to choose which of the two forced lists is asked for.
enum ForceListType { OperatingSystems = 0, Services = 1 };

} // namespace

ClientFwContainer::ClientFwContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, OncePerConnection)
{
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientFwContainer::commandResponse,
            Qt::QueuedConnection);
}

bool ClientFwContainer::isReady() const
{
    return true;
}

int ClientFwContainer::period() const
{
    // No repetition: the refresh belongs to the connection, not to a timer.
    return 0;
}

void ClientFwContainer::refresh()
{
    commandManager.setConnId(connectionId());
    send(TimeZoneStep);
}

void ClientFwContainer::send(Step next)
{
    // Set before the query goes out, because the answer and its decoding are interpreted by this
    // step.
    step = next;
    switch (next) {
    case TimeZoneStep:
        sentQuery(commandManager.timezoneGet());
        break;
    case ClassificationStep:
        sentQuery(commandManager.alarmClassification());
        break;
    case FamilyStep:
        sentQuery(commandManager.pvmDataFamily());
        break;
    case ForcedSystemsStep:
        sentQuery(commandManager.pvmForceList(OperatingSystems));
        break;
    case ForcedServicesStep:
        sentQuery(commandManager.pvmForceList(Services));
        break;
    }
}

// The time zone and the classifications must be answered; the vulnerability
// manager's tables are decoded whatever the answer (a refused one gives
// empty tables).
void ClientFwContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    if (!isAwaitedAnswer(answered))
        return;
    if ((step == TimeZoneStep || step == ClassificationStep) && !response.isOk()) {
        // The step serves as the error code: 1 for the time zone, 2 for the classifications.
        finishRefresh(step, response.errorLines().join(QLatin1Char('\n')));
        return;
    }
    // The time zone has no working object, so it skips the decoding queue and the next query
    // leaves at once.
    if (step == TimeZoneStep) {
        readTimeZone(response);
        send(ClassificationStep);
        return;
    }
    queueForDecoding(workingObject(), response.text(), step);
}

void ClientFwContainer::readTimeZone(const TavrikResponse& response)
{
    IniFile answer;
    answer.loadFromString(response.text(), false);
    const QString result = QStringLiteral("Result");
    // Works on a copy so that the other values in the clock data survive. A key missing from the
    // answer gives an empty text. The result is stored at once, so a later failure of the
    // classifications does not undo it.
    FwInfo changed = info;
    changed.setTimeZone(answer.getString(result, QStringLiteral("timezone"), QString()));
    changed.setTimeZoneAbbreviation(answer.getString(result, QStringLiteral("abbr"), QString()));
    changed.setUtcOffset(answer.getString(result, QStringLiteral("offset"), QString()));
    info = changed;
}

ThreadDecoderObject* ClientFwContainer::workingObject()
{
    // The one place that ties a step to its table; it is used both to queue an answer and to
    // recognise the decoded object. Null for the time zone, which has nothing to decode.
    switch (step) {
    case ClassificationStep:
        return &workingClassifications;
    case FamilyStep:
        return &workingFamilies;
    case ForcedSystemsStep:
        return &workingSystems;
    case ForcedServicesStep:
        return &workingServices;
    case TimeZoneStep:
        break;
    }
    return nullptr;
}

void ClientFwContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Checks that the result belongs to the current step and decoding, as a stale one would skip a
    // query.
    if (!isBusy() || object != workingObject() || id != decodingId())
        return;
    switch (step) {
    case ClassificationStep:
        // Command version 5 ends here with the classifications alone; version 6 goes on to the
        // families and both forced lists.
        if (ClientIdManager::instance()->commandVersion(client()) > VulnerabilityManagerAfter)
            send(FamilyStep);
        else
            finishRefresh(0, QString());
        break;
    case FamilyStep:
        send(ForcedSystemsStep);
        break;
    case ForcedSystemsStep:
        send(ForcedServicesStep);
        break;
    case ForcedServicesStep:
    case TimeZoneStep:
        finishRefresh(0, QString());
        break;
    }
}

// Also called on failure, so the displayed tables then take whatever the working ones hold: after
// a failed time zone query, that is the state left by the previous run, or empty defaults on the
// first.
void ClientFwContainer::finishRefresh(int code, const QString& message)
{
    publish([this] {
        displayedClassifications = workingClassifications;
        displayedFamilies = workingFamilies;
        displayedSystems = workingSystems;
        displayedServices = workingServices;
    });
    endRefresh(code, true, message);
}
