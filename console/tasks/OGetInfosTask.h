#pragma once

// The collection of what an appliance reports about itself: one task per
// appliance runs the information jobs (system properties, the console's
// information command, the high-availability and partition details older
// appliances need asked separately, the supervision state) and the live
// status, and tells afterwards whether the appliance record changed.

#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include <string>

class TCockpitJobs;
class THAJobs;
class TProject;
class TSuperviseConfigurationJobs;
class TSystemJobs;

namespace GetInfosJob {
constexpr int32_t None = 0, Infos = 1, HAState = 2, HAPeerInfos = 3, HAPeerProperties = 4, SystemProperties = 5,
                  SystemCloneInfos = 6, SystemDate = 7, SystemTimeZone = 8, Status = 9, SupervisionCheck = 10,
                  SupervisionReset = 11;
}

// What a collection asks for (bits).
namespace GetInfosWhat {
constexpr uint8_t Information = 1, Status = 2, Both = 3;
}

// The password of a supervision command for a client: its own when it has
// one, else the project's when the project gives one to every appliance,
// else none.
std::string SupervisionPasswordOf(const TProject& project, const TClient& client);

class TGetInfosManager : public TTavrikConnectManager {
public:
    // project (may be null) gives the supervision settings and is marked
    // modified when collected data changed.
    TGetInfosManager(TTCPClientList* clientList, int32_t maxRunning, TProject* project);
    TProject* Project() const { return project_; }

private:
    TProject* project_;
};

class TGetInfosTask : public TTavrikConnectTask {
public:
    TGetInfosTask(TGetInfosManager* manager, TTCPClientList* clientList, TClient* client, uint8_t what,
                  bool resetSupervision);
    ~TGetInfosTask() override;

    void BeforeJob(int32_t job) override;
    // On 5 the client's LastGetInfosDate becomes now (in the main thread).
    void StateChanged(TTaskState state) override;

    // The client's attributes differ from those it had when the task was
    // made ("GMTDate" does not count); the project is then marked modified.
    bool DataChanged();

    // The status text shown while a job runs.
    static std::string JobText(int32_t job);

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TGetInfosTask"; }
    const char* Caption() const override { return "Information collection"; }
    std::string JobName(int32_t job) const override;

private:
    TProject* Project() const;
    bool SupervisionOn() const;
    // The high-availability jobs: only appliances up to command version 7
    // with high availability available need them.
    bool NeedsHAJobs() const;
    // Partitions, date and time zone come with the information answer from firmware 5.0.2.
    bool NeedsSystemJobs() const;
    bool Skip();

    TAttributList snapshot_;
    uint8_t what_;
    bool resetSupervision_;
    TCockpitJobs* cockpit_;
    TSuperviseConfigurationJobs* supervision_;
    THAJobs* ha_;
    TSystemJobs* system_;
};
