#include "console/tasks/OSuperviseConfigurationJobs.h"

#include "console/tasks/OSuperviseConfigurationCmd.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OResultList.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelUtils.h"

namespace {

constexpr int kFirstSupervisedVersion = 5;
constexpr double kUnknown = -1.0, kUnmodified = 0.0;

} // namespace

bool TSuperviseConfigurationJobs::Supervised() const
{
    return Task()->Client()->GetCommandVersion() >= kFirstSupervisedVersion;
}

bool TSuperviseConfigurationJobs::Send(const std::function<bool()>& send, std::string_view what)
{
    try {
        return Sent(send(), what);
    } catch (const ECommandValueError& e) {
        Task()->Abort(e.what());
        return false;
    }
}

bool TSuperviseConfigurationJobs::Check(const std::string& password)
{
    if (!Supervised()) {
        TClient& client = *Task()->Client();
        client.SuperviseFirewallCheckDate = kUnmodified;
        client.ModifiedFiles.Clear();
        Ready();
        return true;
    }
    return Send([&] { return TSuperviseConfigurationCmd(&Task()->Session()).Check(password, *Callback()); },
                "CONFIG STATUS CHECK");
}

bool TSuperviseConfigurationJobs::Validate(const std::string& password)
{
    if (!Supervised()) {
        Ready();
        return true;
    }
    return Send([&] { return TSuperviseConfigurationCmd(&Task()->Session()).Validate(password, *Callback()); },
                "CONFIG STATUS VALIDATE");
}

bool TSuperviseConfigurationJobs::Reset()
{
    if (!Supervised()) {
        Ready();
        return true;
    }
    return Send([&] { return TSuperviseConfigurationCmd(&Task()->Session()).Remove(*Callback()); },
                "CONFIG STATUS REMOVE");
}

void TSuperviseConfigurationJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                                  const std::string& answer, TResponseCategory category)
{
    const uint16_t number = GetCmdNumber(id);
    Dispatch(
        "OSuperviseConfigurationJobs", category,
        [&] {
            switch (number) {
            case 0: Checked(category); break;
            case 1: Reset(kUnmodified); break;
            case 2: Reset(kUnknown); break;
            default: NotImplemented(command); break;
            }
        },
        [&] {
            Task()->Client()->SuperviseFirewallCheckDate = kUnknown;
            if (number == 0) {
                Task()->SetStatusText(GlobalTranslationContainer().GetMessage(2257));
                Ready();
            } else {
                Task()->HandleCommandError(answer);
            }
        },
        "%s.CommandCallback error: Message %s; Classname %s.");
}

void TSuperviseConfigurationJobs::Checked(TResponseCategory category)
{
    TClient& client = *Task()->Client();
    TSuperviseConfigurationCmd(&Task()->Session()).ReadFiles(client.ModifiedFiles);
    if (IsWarningCategory(category))
        client.SuperviseFirewallCheckDate = kUnknown;
    else if (client.ModifiedFiles.Empty())
        client.SuperviseFirewallCheckDate = kUnmodified;
    else if (client.SuperviseFirewallCheckDate <= 0)
        client.SuperviseFirewallCheckDate = NowGMT();
    Ready();
}

// Every success category counts: a validation or removal the appliance
// carried out is never reported as a failure.
void TSuperviseConfigurationJobs::Reset(double checkDate)
{
    TClient& client = *Task()->Client();
    client.SuperviseFirewallCheckDate = checkDate;
    client.ModifiedFiles.Clear();
    Ready();
}
