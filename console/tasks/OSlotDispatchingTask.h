#pragma once

// The tasks that write the deployment job's rule slot into one destination:
// for older firmware the source's object files first, when asked; with a
// filter slot the destination's QoS items made equal to the source's; with a
// URL slot the source's URL groups merged into the destination's; then the
// slot uploaded into the chosen slot number and, when asked, activated.

#include "console/tasks/OObjectJobs.h"
#include "console/tasks/OQOSJobs.h"
#include "console/tasks/OSlotJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "commonlib/StringList.h"

class TDispatching;

class TSlotDispatchingTask : public TTavrikConnectTask {
public:
    // kind: 0 address translation, 1 filter, 3 URL filter; global: the global filter slots.
    TSlotDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client, uint8_t kind,
                         bool global, TDispatching& job);

    enum TJob : int32_t {
        jLoadObjects = 0, jLoadHostGroups, jLoadNetworkGroups, jLoadServiceGroups, jCopyObjects, jSaveObjects,
        jActivateObjects, jSaveHostGroups, jActivateHostGroups, jSaveNetworkGroups, jActivateNetworkGroups,
        jSaveServiceGroups, jActivateServiceGroups, jDownloadSlot, jEncodeSlot, jUploadSlot, jActivateSlot,
        jDownloadUrlGroups, jUploadUrlGroups, jListQos, jQosSettings, jRemoveQos, jAddQos, jUpdateQos, jActivateQos,
        jActivateUrlGroups,
    };
    static std::string JobCaption(int32_t job);
    void BeforeJob(int32_t job) override;
    const TStringList& SlotText() const { return slotText_; }

protected:
    // The jobs of every kind, after those the kind puts first.
    void AddCommonJobs();
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TSlotDispatchingTask"; }
    std::string JobName(int32_t job) const override;
    // The slot as the destination's command version writes it.
    virtual void EncodeSlot(TStringList& text, TCommandVersion version) const = 0;
    // Runs a job of the kind's own; false: not one of them.
    virtual bool StartKindJob(int32_t job, bool& sent);

    TDispatching& job_;

private:
    // After the QoS list: one job per queue to remove, update and add, right after it.
    void QosJobDone(int32_t job);

    TSlotJobs* slotJobs_;
    TObjectJobs* objectJobs_;
    TQOSJobs* qosJobs_;
    TQosDifference qos_;
    TStringList slotText_;
};

class TFilteringDispatchingTask : public TSlotDispatchingTask {
public:
    TFilteringDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client, bool global,
                              TDispatching& job);

protected:
    const char* Caption() const override { return global_ ? "Global filtering dispatching" : "Filtering dispatching"; }
    void EncodeSlot(TStringList& text, TCommandVersion version) const override;

private:
    const bool global_;
};

class TTranslationDispatchingTask : public TSlotDispatchingTask {
public:
    TTranslationDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                                TDispatching& job);

protected:
    const char* Caption() const override { return "NAT dispatching"; }
    void EncodeSlot(TStringList& text, TCommandVersion version) const override;
};

class TUrlDispatchingTask : public TSlotDispatchingTask {
public:
    TUrlDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                        TDispatching& job);

protected:
    void EncodeSlot(TStringList& text, TCommandVersion version) const override;
    bool StartKindJob(int32_t job, bool& sent) override;
    std::string ClassName() const override { return "TUrlDispatchingTask"; }
    const char* Caption() const override { return "URL dispatching"; }

private:
    // After the download: the source's groups merged into the destination's.
    void UrlJobDone(int32_t job);

    TUrlGroupConfig targetUrlGroups_, targetUrlGroupsV5_;
    TUrlJobs* urlJobs_;
};
