#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/PvmDataFamilies.h"
#include "crosspgui/kinds/pvm/PvmForceList.h"
#include "crosspgui/kinds/system/ZelAlarmClassificationHash.h"
#include "crosspgui/kinds/system/FwInfo.h"

// Data kind 0: what the other kinds of an appliance need first, asked once
// per connection: its time zone ("system timezone get"), its alarm
// classifications and, from command set 6, the vulnerability manager's
// families and forced operating systems and services. Each table is decoded
// into a working copy; the displayed tables become copies of the working
// ones when the chain ends, however it ends.
class ClientFwContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 0;

    explicit ClientFwContainer(const ClientId& client);

    // The appliance's clock; the statistics and properties kinds update it
    // too: copy it, change the copy and store it back.
    const FwInfo& fwInfo() const { return info; }
    void setFwInfo(const FwInfo& value) { info = value; }

    const ZelAlarmClassificationHash& classifications() const { return displayedClassifications; }
    const PvmDataFamilies& families() const { return displayedFamilies; }
    const PvmForceList& forcedSystems() const { return displayedSystems; }
    const PvmForceList& forcedServices() const { return displayedServices; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step { TimeZoneStep = 1, ClassificationStep, FamilyStep, ForcedSystemsStep, ForcedServicesStep };

    void readTimeZone(const TavrikResponse& response);
    ThreadDecoderObject* workingObject();
    void send(Step next);
    void finishRefresh(int code, const QString& message);

    MonitorCmdMgr commandManager;
    FwInfo info;
    Step step = TimeZoneStep;
    ZelAlarmClassificationHash displayedClassifications;
    ZelAlarmClassificationHash workingClassifications;
    PvmDataFamilies displayedFamilies;
    PvmDataFamilies workingFamilies;
    PvmForceList displayedSystems;
    PvmForceList workingSystems;
    PvmForceList displayedServices;
    PvmForceList workingServices;
};
