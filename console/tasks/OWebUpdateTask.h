#pragma once

// The firmware update of one appliance: the update file chosen for it in
// the project (a proved file of the update folder, or the administrator's
// own file) is uploaded and activated; in a running high-availability pair
// of older firmware the passive peer takes the update first and the token
// is given back afterwards.

#include "console/tasks/OTavrikConnectTask.h"
#include "console/tasks/OUpdateJobs.h"

#include "console/project/OProject.h"

namespace WebUpdateJob {
constexpr int32_t Upload = 1, Activate = 2, PassiveFirst = 3, TokenBack = 4;
}

// The client's firmware, branch, branding (-1 when unknown), model and
// product model, which decide the update files that suit it.
TFirmwareTarget FirmwareTargetOf(const TClient& client);
// The first resource of the list for the client's branch, branding and
// resource model at that version; null when none (also for an unknown branding).
const TResourceItem* FindClientResource(const TResourceList& list, const TClient& client, const TVersion& version);

class TWebUpdateTask : public TTavrikConnectTask {
public:
    // The project gives the firmware items, the downloaded files and the update folder.
    TWebUpdateTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                   const TProject& project);

    // The status text of each step: its name.
    void BeforeJob(int32_t job) override;
    // The name of a step (empty for another job).
    static std::string StepName(int32_t job);
    // The file the appliance is to take; empty (the task aborted) when there is none.
    TPath FirmwareFile();

protected:
    bool StartJob(int32_t job) override;
    std::string ClassName() const override { return "TWebUpdateTask"; }
    const char* Caption() const override { return "Firmware update"; }
    std::string JobName(int32_t job) const override;

private:
    // Decided once before the first job: the activation clears the record it is read from.
    bool UsesPassivePeer() const;
    // The job ends at once.
    bool Skip();

    const TProject& project_;
    TUpdateJobs* update_;
    TUpdateJobs* ha_;
    bool passivePeer_ = false;
};
