#include "console/tasks/OZELJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/bind/IZEL.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelUtils.h"

namespace {

// The module's command numbers whose answers carry what the task reads.
constexpr uint16_t kShow = 0, kPluginShow = 10, kAlarmShow = 12, kProbeShow = 14, kAddressListShow = 21,
                   kLastCommand = 24;

} // namespace

TZELJobs::TZELJobs(TTavrikConnectTask* task, TAnswerHandler callback, OZEL::TZELConfig& config,
                   TJobDoneEvent onJobDone)
    : TCmdJobs(task, std::move(callback), std::move(onJobDone)), Config(config)
{
}

bool TZELJobs::Send(std::string_view what, const std::function<bool(TFirewallSession*, TModuleCallback)>& send,
                    int answers)
{
    pendingAnswers_ = answers;
    return Sent(send(&Task()->Session(), Callback()), what);
}

void TZELJobs::Decode(uint16_t number, const std::string& command, const std::string& answer)
{
    TFirewallSession& session = Task()->Session();
    TStringList lines;
    lines.SetTextStr(answer);
    switch (number) {
    case kShow: {
        TSections sections;
        sections.SetTextStr(answer);
        if (session.GetCommandVersion() == 1)
            IZEL::ZELDecodeShowV5(&sections, &Config);
        else
            IZEL::ZELDecodeShow(&sections, &Config);
        break;
    }
    case kPluginShow: IZEL::ZELDecodePluginShow(&session, &lines, &Config); break;
    case kAlarmShow: IZEL::ZELDecodeAlarmShow(&lines, &Config, AlarmClassification); break;
    case kProbeShow: IZEL::ZELDecodePortProbeShow(&lines, &Config); break;
    case kAddressListShow:
        // Without the session: its object base would be read here, in the
        // answer's callback, where no further command can be answered. The
        // entries are compared and sent by their names only.
        IZEL::ZELDecodeAddressList(nullptr, &lines, &Config, AddressListKind);
        break;
    default:
        if (number > kLastCommand) {
            NotImplemented(command);
            return;
        }
        break;
    }
    if (--pendingAnswers_ <= 0)
        Ready();
}

void TZELJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                               const std::string& answer, TResponseCategory category)
{
    Dispatch(
        "TZELJobs", category, [&] { Decode(static_cast<uint16_t>(GetCmdNumber(id)), command, answer); },
        [&] { Task()->HandleCommandError(answer); }, "%s.CommandCallback error: Message \"%s\"; Classname \"%s\".");
}
