/*
 * Sends the QoS commands of a task and handles their answers. Each method passes the shared
 * callback to an IQos export, and CommandCallback decodes the answer if the list job is running,
 * then reports the job ready. TQosDifference holds the decoded target and hands out the differing
 * queues one by one to SendNext.
 */
#include "console/tasks/OQOSJobs.h"

#include "console/tasks/OTavrikConnectTask.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"

// The configuration is kept by reference and written when the list answer arrives, so it must
// outlive this object.
TQOSJobs::TQOSJobs(TTavrikConnectTask* task, TAnswerHandler callback, TQosConfig& config, TJobDoneEvent onJobDone,
                   int32_t listJob)
    : TCmdJobs(task, std::move(callback), std::move(onJobDone)), config_(config), listJob_(listJob)
{
}

bool TQOSJobs::Activate()
{
    return Sent(IQos::Cmd_QosActivate(&Task()->Session(), Callback()), "Cmd_QosActivate");
}

bool TQOSJobs::ListItems()
{
    return Sent(IQos::Cmd_QidList(&Task()->Session(), Callback()), "Cmd_QidList");
}

bool TQOSJobs::SetSettings(TQosConfig& settings)
{
    return Sent(IQos::Cmd_QosSet(&Task()->Session(), &settings, Callback()), "Cmd_QosSet");
}

bool TQOSJobs::NameFits(const TQosId& item)
{
    try {
        // The quoted text is thrown away: the call is made only for the exception it raises on a
        // value that cannot be quoted.
        QuoteCommandValue(item.Name);
        QuoteCommandValue(item.Comment);
        return true;
    } catch (const ECommandValueError& e) {
        Task()->Abort(Format(TranslateResourceString("QoS item \"%s\": %s", "Tasks"),
                             {TTavrikConnectTask::ShownText(item.Name), std::string(e.what())}));
        return false;
    }
}

bool TQOSJobs::RemoveItem(TQosId& item)
{
    // A name that does not fit stops the && before the command is built, so nothing is sent.
    return NameFits(item) && Sent(IQos::Cmd_QidRemove(&Task()->Session(), &item, true, Callback()), "Cmd_QidRemove");
}

bool TQOSJobs::AddItem(TQosId& item)
{
    return NameFits(item) && Sent(IQos::Cmd_QidAdd(&Task()->Session(), &item, false, Callback()), "Cmd_QidAdd");
}

bool TQOSJobs::UpdateItem(TQosId& item)
{
    // Same export as AddItem; only the flag, true here, tells an update from an addition.
    return NameFits(item) && Sent(IQos::Cmd_QidAdd(&Task()->Session(), &item, true, Callback()), "Cmd_QidAdd");
}

bool TQOSJobs::SendNext(TQosDifference& difference, TQosListKind kind)
{
    TQosId* item = difference.Next(kind);
    if (!item) {
        // Without a command no answer will come to move the task on, so it is done here, and true
        // tells the caller that this is no failure.
        Task()->SetState(TaskState::WaitForJob);
        return true;
    }
    return kind == TQosListKind::qlDelete   ? RemoveItem(*item)
           : kind == TQosListKind::qlAppend ? AddItem(*item)
                                            : UpdateItem(*item);
}

void TQOSJobs::CommandCallback(TTcpClientItem*, void*, int32_t, const std::string&, const std::string& answer,
                               TResponseCategory category)
{
    Dispatch(
        "TQOSJobs", category,
        [&] {
            if (Task()->CurrentJobId() == listJob_) {
                TStringList lines;
                lines.SetTextStr(answer);
                // Decoded before Ready, since the dispatching task computes its difference from
                // this configuration once the list job is done.
                IQos::DecodeQIdList(&lines, &config_, &Task()->Session());
            }
            Ready();
        },
        [&] { Task()->HandleCommandError(answer); }, "%s.CommandCallback error:  Message \"%s\"; Classname \"%s\"");
}

void TQosDifference::Compute(const TQosConfig& source)
{
    diff_.Compute(source, Target);
    index_ = 0;
}

// One index serves all three lists, so each list must be walked to its end before the next: two
// items give 0, 1 and leave the index at 0. The modulo keeps it in range if it was left from a
// longer list. The item stays owned by the difference.
TQosId* TQosDifference::Next(TQosListKind kind)
{
    const std::vector<TQosId*>& items = diff_.GetList(kind);
    if (items.empty())
        return nullptr;
    TQosId* item = items[index_ % items.size()];
    index_ = index_ + 1 >= items.size() ? 0 : index_ + 1;
    return item;
}
