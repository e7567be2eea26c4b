#include "console/tasks/OGetInfosTask.h"

#include "console/tasks/OCockpitJobs.h"
#include "console/tasks/OHAJobs.h"
#include "console/tasks/OSuperviseConfigurationJobs.h"
#include "console/tasks/OSystemJobs.h"

#include "console/project/OProject.h"

#include "commonlib/TranslationLookup.h"

#include <iterator>
#include "commonlib/ZelDateTime.h"

#include <array>

namespace {

const std::array<const char*, 12> kJobTexts = {"None...",
                                               "Get infos...",
                                               "Get HA state...",
                                               "Get HA peer informations...",
                                               "Get HA peer properties...",
                                               "Get system properties...",
                                               "Get system clone infos...",
                                               "Get system date...",
                                               "Get system time zone...",
                                               "Get status...",
                                               "Get monitoring configuration state",
                                               "Reseting monitoring configuration state"};

constexpr int kLastCommandVersionWithHAJobs = 7;

} // namespace

std::string SupervisionPasswordOf(const TProject& project, const TClient& client)
{
    if (!client.SuperviseGenerationPassword.empty())
        return client.SuperviseGenerationPassword;
    if (project.SuperviceConfigPasswordType != 0)
        return project.SuperviceConfigPassword;
    return {};
}

// ---- TGetInfosManager

TGetInfosManager::TGetInfosManager(TTCPClientList* clientList, int32_t maxRunning, TProject* project)
    : TTavrikConnectManager(clientList, maxRunning), project_(project)
{
}

// ---- TGetInfosTask

TGetInfosTask::TGetInfosTask(TGetInfosManager* manager, TTCPClientList* clientList, TClient* client, uint8_t what,
                             bool resetSupervision)
    : TTavrikConnectTask(manager, clientList, client, resetSupervision ? kAllRights : kReadOnlyRights)
    , what_(what)
    , resetSupervision_(resetSupervision)
{
    snapshot_.Assign(client->Attributs());
    system_ = AddJobObject<TSystemJobs>(CmdDomain::System);
    ha_ = AddJobObject<THAJobs>(CmdDomain::HA);
    cockpit_ = AddJobObject<TCockpitJobs>(CmdDomain::Cockpit);
    supervision_ = AddJobObject<TSuperviseConfigurationJobs>(CmdDomain::SuperviseConfiguration);

    using namespace GetInfosJob;
    if (what_ & GetInfosWhat::Information) {
        AddJob(SystemProperties);
        AddJob(Infos);
        if (SupervisionOn() && resetSupervision_)
            AddJob(SupervisionReset);
        for (int32_t job : {HAState, HAPeerInfos, HAPeerProperties, SystemCloneInfos, SystemTimeZone, SystemDate})
            AddJob(job);
        if (SupervisionOn())
            AddJob(SupervisionCheck);
    }
    if (what_ & GetInfosWhat::Status)
        AddJob(Status);
}

TGetInfosTask::~TGetInfosTask() = default;

std::string TGetInfosTask::JobText(int32_t job)
{
    if (job < 0 || job >= static_cast<int32_t>(kJobTexts.size()))
        return {};
    return TranslateResourceString(kJobTexts[static_cast<size_t>(job)], "Tasks");
}

TProject* TGetInfosTask::Project() const
{
    return static_cast<TGetInfosManager*>(Manager())->Project();
}

bool TGetInfosTask::SupervisionOn() const
{
    return Project() && Project()->SuperviceConfigState;
}

bool TGetInfosTask::NeedsHAJobs() const
{
    return Client()->GetCommandVersion() <= kLastCommandVersionWithHAJobs && (Client()->GetHAState() & hsAvailable);
}

bool TGetInfosTask::NeedsSystemJobs() const
{
    return Client()->GetFirmwareVersion().CompareToStr("5.0.2") < 0;
}

void TGetInfosTask::BeforeJob(int32_t job)
{
    SetStatusText(JobText(job));
}

void TGetInfosTask::StateChanged(TTaskState state)
{
    TTavrikConnectTask::StateChanged(state);
    if (state == TaskState::Finished)
        Manager()->Notify([client = Client()] { client->LastGetInfosDate = Now(); });
}

bool TGetInfosTask::Skip()
{
    SetState(TaskState::WaitForJob);
    return true;
}

std::string TGetInfosTask::JobName(int32_t job) const
{
    static const char* const names[] = {
        "", "Information", "High availability state", "Peer information", "Peer properties", "System properties",
        "Partition information", "Date", "Time zone", "Status", "Configuration check",
        "Configuration monitoring reset",
    };
    return job > 0 && job < int32_t(std::size(names)) ? TranslateResourceString(names[job], "Tasks") : std::string();
}

bool TGetInfosTask::StartJob(int32_t job)
{
    using namespace GetInfosJob;
    switch (job) {
    case Infos: return cockpit_->GetInfos();
    case HAState: return NeedsHAJobs() ? ha_->GetState() : Skip();
    case HAPeerInfos: return NeedsHAJobs() ? ha_->GetPeerInfos() : Skip();
    case HAPeerProperties: return NeedsHAJobs() ? ha_->GetPeerProperties() : Skip();
    case SystemProperties: return system_->GetProperties();
    case SystemCloneInfos: return NeedsSystemJobs() ? system_->GetCloneInfos() : Skip();
    case SystemDate: return NeedsSystemJobs() ? system_->GetDate() : Skip();
    case SystemTimeZone: return NeedsSystemJobs() ? system_->GetTimeZone() : Skip();
    case Status: return cockpit_->GetStatus();
    case SupervisionCheck:
        return supervision_->Check(Project() ? SupervisionPasswordOf(*Project(), *Client()) : std::string());
    case SupervisionReset: return supervision_->Reset();
    default: return Skip();
    }
}

bool TGetInfosTask::DataChanged()
{
    if (!Client()->Attributs().Differs(snapshot_))
        return false;
    if (Project())
        Project()->SetModified(true);
    return true;
}
