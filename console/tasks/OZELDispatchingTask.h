#pragma once

// The task that copies the deployment job's intrusion-prevention settings to
// one destination: it reads the destination's settings, alarms, plugins, port
// probes and (for profile 0) address lists, sends only what differs, and
// activates; a different data-tracking setting also makes it initialise the
// data tracking again and reboot the appliance last.

#include "console/tasks/OSystemJobs.h"
#include "console/tasks/OTavrikConnectTask.h"
#include "console/tasks/OZELJobs.h"

#include "firewall/modules/src/rules/OZEL.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TDispatching;

class TZELDispatchingTask : public TTavrikConnectTask {
public:
    TZELDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                        TDispatching& job);

    enum TJob : int32_t {
        jConnect = 1, jShow = 2, jTcp = 3, jMisc = 4, jIp = 5, jInitialize = 6, jAlarmShow = 7, jPluginShow = 8,
        jAlarmSet = 9, jProbeShow = 10, jProbeRemove = 11, jProbeModify = 12, jProbeAdd = 13, jPluginSet = 14,
        jReboot = 15, jConnection = 16, jIcmp = 17, jStateful = 18, jUsers = 19, jNat = 20, jFragment = 21,
        jHost = 22, jActivate = 24, jAddressListShow1 = 25, jAddressListShow4 = 28, jClassifiedAlarmShow = 29,
        jAlarmActivate = 30, jClassifiedAlarmSet = 31, jAddressListAdd = 32, jAddressListRemove = 33,
    };
    static std::string JobCaption(int32_t job);
    void BeforeJob(int32_t job) override;

    // The item of a job added while the task runs.
    struct TPendingItem {
        OZEL::TAlarmProperty* Alarm = nullptr;
        OZEL::TPortProbeProperty* Probe = nullptr;
        OZEL::TPluginProperty* Plugin = nullptr;
        OZEL::TAddressListProperty* Entry = nullptr;
        OZEL::TAddressListKind ListKind = 0;
    };

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TZELDispatchingTask"; }
    const char* Caption() const override { return "ZEL dispatching"; }
    std::string JobName(int32_t job) const override;

private:
    void JobDone(int32_t job);
    // The jobs of what differs, right after the probe reading.
    void AddDifferenceJobs();
    // Inserted right after the last one inserted (the current job at first).
    void AddItemJob(int32_t job, const TPendingItem& item);
    // The next pending item; none when every one was used.
    const TPendingItem* NextItem();
    // The profile number; 0 when its text is no number.
    int32_t AlarmProfileNumber() const;
    uint8_t CommandVersion();
    // Aborts with "<what>: <reason>" when a value of the item cannot go into a command line.
    bool ValuesFit(const TPendingItem& item);

    TDispatching& job_;
    OZEL::TZELConfig Config;   // the destination's settings as read
    TZELJobs* zelJobs_;
    TSystemJobs* systemJobs_;
    std::vector<TPendingItem> PendingItems;
    size_t ItemIndex = 0;
    int insertAt_ = 0;
    bool RebootPending = false;
    // The destination's alarms: of the protocols, and of each classification
    // of the source's, in the order of the job's lists.
    OZEL::TAlarmList destinationAlarms_;
    std::vector<std::unique_ptr<OZEL::TAlarmList>> destinationClassifiedAlarms_;
    size_t classificationRead_ = 0;
    std::array<OZEL::TAddressList, 4> DestinationAddressLists;
};
