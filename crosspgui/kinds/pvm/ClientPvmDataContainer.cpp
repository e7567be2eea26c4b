/*
 * Runs the refresh of the vulnerability manager's data as a chain of queries, one step at a time.
 * Each answer is decoded into a working object, and objectDecoded then sends the next step, so
 * step must match the query under way. The displayed objects are replaced together in publishAll,
 * which keeps a broken chain from showing a mix of old and new lists. The state step stands apart:
 * its answer is read directly and decides whether the chain goes on.
 */
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

ClientPvmDataContainer::ClientPvmDataContainer(const ClientId& client)
    : ClientDataTemplate(client, Kind, Periodic)
{
    commandManager.setConnId(connectionId());
    connect(&commandManager, &CommandManager::commandResponse, this, &ClientPvmDataContainer::commandResponse,
            Qt::QueuedConnection);
}

int ClientPvmDataContainer::period() const
{
    return DataSourceDirectory::params().periods.activity;
}

void ClientPvmDataContainer::resetLastRefresh()
{
    ClientDataTemplate::resetLastRefresh();
    // The announced sizes drop to zero before the publication starts, since models read them for
    // the rows to come.
    incoming = {};
    publish([this] {
        // The qualified call empties only the list part of VulnList, so its counters stay.
        displayedVulns.QList<Vuln>::clear();
        displayedInfos.clear();
        displayedSoftware.clear();
    });
}

void ClientPvmDataContainer::refresh()
{
    commandManager.setConnId(connectionId());
    // A refresh cut short by a refused answer can leave entries here, and an older command set
    // publishes this list without ever filling it.
    workingSoftware.clear();
    send(StateStep);
}

void ClientPvmDataContainer::send(Step next)
{
    step = next;
    switch (next) {
    case StateStep:
        sentQuery(commandManager.pvmState());
        break;
    case StatStep:
        sentQuery(commandManager.pvmStat());
        break;
    case VulnStep:
        sentQuery(commandManager.pvmVuln());
        break;
    case InfoStep:
        sentQuery(commandManager.pvmInfo());
        break;
    case ServiceStep:
        sentQuery(commandManager.pvmService());
        break;
    case ProductStep:
        sentQuery(commandManager.pvmProduct());
        break;
    case OsStep:
        sentQuery(commandManager.pvmOs());
        break;
    }
}

void ClientPvmDataContainer::commandResponse(const TavrikResponse& response, quint32 answered)
{
    // The state step only checks that the answer is the awaited one, because stateAnswered must
    // also see a refusal in order to show the manager as disabled.
    if (step == StateStep) {
        if (isAwaitedAnswer(answered))
            stateAnswered(response);
        return;
    }
    if (takeAnswer(response, answered))
        queueForDecoding(workingObject(), response.text(), step);
}

// A manager that is off, or whose state cannot be read, is shown disabled
// with its last lists; nothing more is asked.
void ClientPvmDataContainer::stateAnswered(const TavrikResponse& response)
{
    bool enabled = false;
    if (response.isOk()) {
        IniFile answer;
        answer.loadFromString(response.text(), false);
        // An answer without the value counts as a manager that is off.
        enabled = answer.getBool(QStringLiteral("Result"), QStringLiteral("State"), false);
    }
    if (enabled) {
        serviceEnabled = true;
        send(StatStep);
        return;
    }
    // Taken before the flag is cleared: the first refresh that finds the manager off reports a
    // change, the next one does not.
    const bool changed = serviceEnabled;
    publish([this] { serviceEnabled = false; });
    if (response.isOk())
        endRefresh(0, changed, QString());
    else
        endRefresh(1, changed, response.errorLines().join(QLatin1Char('\n')));
}

ThreadDecoderObject* ClientPvmDataContainer::workingObject()
{
    switch (step) {
    case StatStep:
        return &workingStats;
    case VulnStep:
        return &workingVulns;
    case InfoStep:
        return &workingInfos;
    // The service, product and operating system steps share one object.
    default:
        return &workingSoftware;
    }
}

void ClientPvmDataContainer::objectDecoded(ThreadDecoderObject* object, int id)
{
    // Drops a result that no longer belongs to the running step: the refresh has ended, another
    // decoding has been queued, or the object is that of a different step.
    if (!isBusy() || id != decodingId() || object != workingObject())
        return;
    switch (step) {
    case StatStep:
        send(VulnStep);
        break;
    case VulnStep:
        send(InfoStep);
        break;
    case InfoStep:
        // With command set 6 the chain ends here and the software list is published empty; with 7
        // it goes on to the services.
        if (ClientIdManager::instance()->commandVersion(client()) < SoftwareNamedSince)
            publishAll();
        else
            send(ServiceStep);
        break;
    case ServiceStep:
        send(ProductStep);
        break;
    case ProductStep:
        send(OsStep);
        break;
    default:
        publishAll();
        break;
    }
}

void ClientPvmDataContainer::publishAll()
{
    // Set before publish so that models can ask for the new sizes while the old lists are still
    // displayed. With 5 vulnerabilities, 2 events and no software this holds 5, 2 and 0.
    incoming = {int(workingVulns.size()), int(workingInfos.size()), int(workingSoftware.size())};
    publish([this] {
        displayedVulns = workingVulns;
        displayedInfos = workingInfos;
        displayedStats = workingStats;
        displayedSoftware = workingSoftware;
    });
    workingVulns.QList<Vuln>::clear();
    workingInfos.clear();
    workingSoftware.clear();
    endRefresh(0, true, QString());
}
