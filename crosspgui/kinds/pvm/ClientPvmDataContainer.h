#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/PvmInfoList.h"
#include "crosspgui/kinds/pvm/PvmSoftwareList.h"
#include "crosspgui/kinds/pvm/PvmStats.h"
#include "crosspgui/kinds/pvm/VulnList.h"

// Data kind 25: the vulnerability manager of an appliance, every "Activity"
// period once the appliance kind has been fed. One refresh asks in turn
// whether the manager runs, its statistics, vulnerabilities and information
// events, and from command set 7 the services, products and operating
// systems it knows; what it shows changes only once every answer has come.
// A refused answer ends the refresh with the shown data kept; a manager
// that is off ends it at once, shown disabled.
class ClientPvmDataContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 25;

    explicit ClientPvmDataContainer(const ClientId& client);

    bool isServiceEnabled() const { return serviceEnabled; }
    const VulnList& vulnList() const { return displayedVulns; }
    const PvmInfoList& infoList() const { return displayedInfos; }
    const PvmStats& stats() const { return displayedStats; }
    const PvmSoftwareList& softwareList() const { return displayedSoftware; }
    // The sizes of the lists once the running publication is made.
    int incomingVulnCount() const { return incoming.vulns; }
    int incomingInfoCount() const { return incoming.infos; }
    int incomingSoftwareCount() const { return incoming.software; }

    bool isReady() const override { return true; }
    int period() const override;
    // A new connection: also empties the shown lists (their counters, the
    // statistics and the manager's state stay until the next answers).
    void resetLastRefresh() override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { StateStep = 1, StatStep, VulnStep, InfoStep, ServiceStep, ProductStep, OsStep };

    void send(Step next);
    void stateAnswered(const TavrikResponse& response);
    ThreadDecoderObject* workingObject();
    void publishAll();

    MonitorCmdMgr commandManager;
    bool serviceEnabled = false;
    VulnList displayedVulns;
    VulnList workingVulns;
    PvmInfoList displayedInfos;
    PvmInfoList workingInfos;
    PvmStats displayedStats;
    PvmStats workingStats;
    PvmSoftwareList displayedSoftware;
    PvmSoftwareList workingSoftware;
    struct {
        int vulns = 0;
        int infos = 0;
        int software = 0;
    } incoming;
    Step step = StateStep;
};
