#include "console/tasks/OSlotJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/IUrl.h"

#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelUtils.h"

TSlotJobs::TSlotJobs(TTavrikConnectTask* task, TAnswerHandler callback, uint8_t kind, bool global)
    : TCmdJobs(task, std::move(callback)), Kind(kind), Global(global)
{
}

bool TSlotJobs::Upload(int32_t number, const std::string& name, const std::string& comment, TStringList& text)
{
    try {
        QuoteCommandValue(name);
        QuoteCommandValue(comment);
    } catch (const ECommandValueError& e) {
        Task()->Abort(Format(TranslateResourceString("Slot \"%s\": %s", "Tasks"), {name, std::string(e.what())}));
        return false;
    }
    return Sent(ISlots::SlotUpload(&Task()->Session(), Kind, number, name, comment, &text, Callback(), 0,
                                   Global ? 1 : 0),
                "SlotUpload");
}

bool TSlotJobs::Activate(int32_t number)
{
    return Sent(ISlots::SlotActivate(&Task()->Session(), Kind, number, Callback(), Global ? 1 : 0), "SlotActivate");
}

void TSlotJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                                const std::string& answer, TResponseCategory category)
{
    Dispatch(
        "TSlotJobs", category,
        [&] {
            const int32_t number = GetCmdNumber(id);
            if (number != 0 && number != 1) {
                NotImplemented(command);
                return;
            }
            Ready();
        },
        [&] { Task()->HandleCommandError(answer); });
}

TUrlJobs::TUrlJobs(TTavrikConnectTask* task, TAnswerHandler callback, TUrlGroupConfig& groups,
                   TUrlGroupConfig& groupsV5, TJobDoneEvent onJobDone)
    : TCmdJobs(task, std::move(callback), std::move(onJobDone)), groups_(groups), groupsV5_(groupsV5)
{
}

bool TUrlJobs::OlderForm()
{
    return Task()->Session().GetCommandVersion() == 1;
}

// The URL module takes the older groups under a type of its own: the same class here.
static TUrlGroupConfigV5* AsOlder(TUrlGroupConfig& groups)
{
    return reinterpret_cast<TUrlGroupConfigV5*>(&groups);
}

bool TUrlJobs::Download()
{
    TFirewallSession* session = &Task()->Session();
    return OlderForm() ? Sent(IUrl::DownloadUrlGroupConfigCallBackV5(session, Callback()),
                              "DownloadUrlGroupConfigCallBackV5")
                       : Sent(IUrl::DownloadUrlGroupConfigCallBack(session, Callback()), "DownloadUrlGroupConfigCallBack");
}

bool TUrlJobs::Upload()
{
    TFirewallSession* session = &Task()->Session();
    return OlderForm() ? Sent(IUrl::UploadUrlGroupConfigCallBackV5(session, AsOlder(groupsV5_), Callback()),
                              "UploadUrlGroupConfigCallBackV5")
                       : Sent(IUrl::UploadUrlGroupConfigCallBack(session, &groups_, Callback()),
                              "UploadUrlGroupConfigCallBack");
}

bool TUrlJobs::Activate()
{
    return Sent(IUrl::ActivateUrlGroupConfigCallBack(&Task()->Session(), Callback()), "ActivateUrlGroupConfigCallBack");
}

void TUrlJobs::CommandCallback(TTcpClientItem*, void*, int32_t id, const std::string& command,
                               const std::string& answer, TResponseCategory category)
{
    Dispatch(
        "TUrlJobs", category,
        [&] {
            const int32_t number = GetCmdNumber(id);
            if (number == kDownload) {
                TSections sections;
                sections.SetTextStr(answer);
                if (OlderForm())
                    IUrl::DecodeUrlGroupConfigV5(AsOlder(groupsV5_), &sections);
                else
                    IUrl::DecodeUrlGroupConfig(&groups_, &sections);
            } else if (number != kUpload && number != kActivate) {
                NotImplemented(command);
                return;
            }
            Ready();
        },
        [&] { Task()->HandleCommandError(answer); });
}
