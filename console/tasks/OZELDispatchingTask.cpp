/*
 * Brings one destination's ZEL settings in line with the dispatching job. The queue starts with
 * jConnect alone; JobDone extends it as answers arrive, first with settings and reading jobs,
 * then, once the port probes are read, with the jobs AddDifferenceJobs finds. Jobs are plain
 * numbers, so the object of an item job waits in PendingItems, and StartJob takes the items in the
 * order they were queued. That pairing holds only while item jobs enter the queue through
 * AddItemJob. The dispatching job is held by reference and must outlive the task.
 */
#include "console/tasks/OZELDispatchingTask.h"

#include "console/project/ODispatching.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/IZEL.h"

#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <array>
#include <unordered_map>

using namespace OZEL;

namespace {

// Indexed by the TJob value, so a new job needs its caption at its own number: jPluginSet is 14
// and finds "Setting plugin...". Entries 0 and 23 belong to no job.
constexpr std::array<const char*, 34> kCaptions = {
    "None...",
    "Connecting...",
    "Show parameters...",
    "Setting tcp parameters...",
    "Setting Misc parameters...",
    "Setting IP parameters...",
    "Initialize datatracking...",
    "Getting alarm configuration...",
    "Getting plugin configuration...",
    "Setting alarm...",
    "Getting Port probe configuration...",
    "Removing port probe...",
    "Modifying port probe...",
    "Adding port probe...",
    "Setting plugin...",
    "Rebooting",
    "Setting Connection parameters...",
    "Setting ICMP parameters...",
    "Setting Stateful parameters...",
    "Setting Users parameters...",
    "Setting NAT parameters...",
    "Setting Fragment parameters...",
    "Setting Host parameters...",
    "None...",
    "Activating configuration...",
    "Loading address lists...",
    "Loading address lists...",
    "Loading address lists...",
    "Loading address lists...",
    "Getting alarm configuration...",
    "Activating alarms...",
    "Setting alarm...",
    "Adding address list entry...",
    "Removing address list entry...",
};

std::string Tr(const char* text)
{
    return TranslateResourceString(text, "Tasks");
}

// The alarms of a list by number, the first of each number.
std::unordered_map<int32_t, TAlarmProperty*> ByNumber(const TAlarmList& alarms)
{
    std::unordered_map<int32_t, TAlarmProperty*> found;
    found.reserve(size_t(alarms.Count()));
    // emplace leaves an existing key alone, which is what keeps the first alarm of a repeated
    // number. The map holds the list's own pointers, so it must not outlive the list.
    for (int i = 0; i < alarms.Count(); ++i)
        found.emplace(alarms.GetItem(i)->ID, alarms.GetItem(i));
    return found;
}

// Tells the jobs that consume a pending item: 9, 11 to 14 and 31 to 33. An item job left out here
// would reach its case in StartJob with a null item.
bool IsDynamicJob(int32_t job)
{
    using T = TZELDispatchingTask;
    return job == T::jAlarmSet || (job >= T::jProbeRemove && job <= T::jPluginSet) || job == T::jClassifiedAlarmSet ||
           job == T::jAddressListAdd || job == T::jAddressListRemove;
}

} // namespace

TZELDispatchingTask::TZELDispatchingTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                                         TDispatching& job)
    : TTavrikConnectTask(manager, clientList, client, kAllRights, "ZEL Dispatch"), job_(job)
{
    // The callback to JobDone is what moves the task on: only jConnect is queued in this
    // constructor, and the rest follows once its answer is in.
    zelJobs_ = AddJobObject<TZELJobs>(CmdDomain::Zel, Config, [this](TCmdJobs*, int32_t done) { JobDone(done); });
    systemJobs_ = AddJobObject<TSystemJobs>(CmdDomain::System);
    AddJob(jConnect);
}

std::string TZELDispatchingTask::JobName(int32_t job) const
{
    return JobCaption(job);
}

std::string TZELDispatchingTask::JobCaption(int32_t job)
{
    // Numbers outside 1 to 33 get the caption of entry 0.
    return Tr(job > 0 && static_cast<size_t>(job) < kCaptions.size() ? kCaptions[size_t(job)] : kCaptions[0]);
}

void TZELDispatchingTask::BeforeJob(int32_t job)
{
    SetStatusText(JobCaption(job));
}

uint8_t TZELDispatchingTask::CommandVersion()
{
    return static_cast<uint8_t>(Session().GetCommandVersion());
}

int32_t TZELDispatchingTask::AlarmProfileNumber() const
{
    int32_t number = 0;
    // Profile 0 brings in the extra settings jobs and the address lists, and text that does not
    // parse takes the same path.
    return TryStrToInt(job_.AlarmProfile.Key, number) ? number : 0;
}

const TZELDispatchingTask::TPendingItem* TZELDispatchingTask::NextItem()
{
    // Each call uses up an item, so a second call for the same job would take the item meant for
    // the next one. The pointer is good only until PendingItems is cleared or grows.
    return ItemIndex < PendingItems.size() ? &PendingItems[ItemIndex++] : nullptr;
}

// Runs the values through the field helpers just to see whether ECommandValueError is thrown;
// their results are dropped. The label is built before the checks so that the handler can name the
// item, as in "Alarm 12: " followed by the reason.
bool TZELDispatchingTask::ValuesFit(const TPendingItem& item)
{
    std::string what;
    try {
        // AddDifferenceJobs sets one object pointer per item, so the first one found tells the
        // kind.
        if (item.Entry) {
            what = Format(Tr("Address list entry \"%s\""), {ShownText(item.Entry->Name1)});
            QuoteCommandField("Name1", item.Entry->Name1);
            QuoteCommandField("Name2", item.Entry->Name2);
        } else if (item.Plugin) {
            what = Format(Tr("Plugin \"%s\""), {ShownText(item.Plugin->Name)});
            CheckedCommandField("Plugin", item.Plugin->Name);
            for (int i = 0; i < item.Plugin->Params.Count(); ++i) {
                const TPluginParamItem* param = item.Plugin->Params.GetItem(i);
                CheckedCommandField("Parameter", param->Name);
                if (param->Kind != ParamBoolean)   // a switch goes out as 1 or 0
                    QuoteCommandField(param->Name, param->Value);
            }
        } else if (item.Probe) {
            what = Format(Tr("Port probe %d/%s"), {item.Probe->Port, ShownText(item.Probe->Proto)});
            CheckedCommandField("Proto", item.Probe->Proto);
            QuoteCommandField("Msg", item.Probe->Msg);
        } else if (item.Alarm) {
            what = Format(Tr("Alarm %d"), {item.Alarm->ID});
            if (item.Alarm->Classification != 0)   // the protocol alarms go out as "protocol"
                QuoteCommandField("Category", item.Alarm->Category);
        }
        return true;
    } catch (const ECommandValueError& e) {
        Abort(what + ": " + e.what());
        return false;
    }
}

bool TZELDispatchingTask::StartJob(int32_t job)
{
    // Tested for each job and before an item is taken, so a mismatch leaves ItemIndex where it
    // was.
    if (!VersionsMatch(job_.SourceCommandVersion))
        return false;
    const TPendingItem* item = nullptr;
    if (IsDynamicJob(job)) {
        item = NextItem();
        if (!item) {
            // With no item left the job ends without a command, and the task goes on to the next
            // one.
            SetState(TaskState::WaitForJob);
            return true;
        }
        // Comes before the switch, so an item with an unusable value stops here and no command is
        // built from it.
        if (!ValuesFit(*item))
            return false;
    }
    TZELConfig* source = &job_.ZelConfig;
    TProfile* alarmProfile = &job_.AlarmProfile;
    TProfile* configProfile = &job_.ConfigProfile;
    TZELJobs& z = *zelJobs_;
    switch (job) {
    case jConnect:
        return z.Send("ZELShowCallBack", [](auto* s, auto cb) { return IZEL::ZELShowCallBack(s, nullptr, cb); });
    case jShow: {
        // The same command as jConnect, this time with the alarm profile; command version 1 gets a
        // null profile here as well.
        TProfile* profile = CommandVersion() == 1 ? nullptr : alarmProfile;
        return z.Send("ZELShowCallBack", [&](auto* s, auto cb) { return IZEL::ZELShowCallBack(s, profile, cb); });
    }
    case jTcp: return z.Send("ZELTcpCallBack", [&](auto* s, auto cb) { return IZEL::ZELTcpCallBack(s, source, cb); });
    case jMisc:
        return z.Send("ZELMiscCallBack", [&](auto* s, auto cb) { return IZEL::ZELMiscCallBack(s, source, cb); });
    case jIp: return z.Send("ZELIPCallBack", [&](auto* s, auto cb) { return IZEL::ZELIPCallBack(s, source, cb); });
    case jInitialize:
        return z.Send("ZELInitializeCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELInitializeCallBack(s, source, cb); });
    case jAlarmShow:
        // Set before the send to the classification the command asks for; 0 stands for the
        // protocol alarms.
        z.AlarmClassification = 0;
        return z.Send("ZELAlarmShowCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELAlarmShowCallBack(s, &Config, 0, alarmProfile, cb); });
    case jClassifiedAlarmShow: {
        // The job's lists stand beside the source's classifications.
        const TClassificationList& classifications = job_.ZelConfig.Classifications;
        // classificationRead_ counts the lists already stored, so the first of these identical
        // jobs asks for the classification at index 0, the second for index 1. Past the end the
        // pointer is null, and the lambda below returns false without calling IZEL.
        const TClassificationProperty* classification =
            int(classificationRead_) < classifications.Count() ? classifications.GetItem(int(classificationRead_))
                                                                : nullptr;
        z.AlarmClassification = classification ? classification->Number : 0;
        return z.Send("ZELAlarmShowCallBack", [&](auto* s, auto cb) {
            return classification &&
                   IZEL::ZELAlarmShowCallBack(s, &Config, classification->Number, alarmProfile, cb);
        });
    }
    case jPluginShow:
        return z.Send("ZELPluginShowCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELPluginShowCallBack(s, configProfile, cb); });
    case jAlarmSet:
    case jClassifiedAlarmSet:
        return z.Send("ZELAlarmSetCallBack", [&](auto* s, auto cb) {
            return IZEL::ZELAlarmSetCallBack(source, s, item->Alarm, alarmProfile, cb);
        });
    case jProbeShow:
        return z.Send("ZELPortProbeShowCallBack",
                      [](auto* s, auto cb) { return IZEL::ZELPortProbeShowCallBack(s, cb); });
    case jProbeRemove:
        return z.Send("ZELPortProbeRemoveCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELPortProbeRemoveCallBack(s, item->Probe, cb); });
    case jProbeModify:
        return z.Send("ZELPortProbeModifyCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELPortProbeModifyCallBack(s, item->Probe, cb); });
    case jProbeAdd:
        return z.Send("ZELPortProbeAddCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELPortProbeAddCallBack(s, item->Probe, cb); });
    case jPluginSet:
        // The SIP analyser is set once per transport.
        return z.Send(
            "ZELPluginSetCallBack",
            [&](auto* s, auto cb) { return IZEL::ZELPluginSetCallBack(s, item->Plugin, source, configProfile, cb); },
            SameText(item->Plugin->Name, "SIP") ? 2 : 1);
    case jReboot: return systemJobs_->Reboot();
    case jConnection:
        return z.Send("ZELConnectionCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELConnectionCallBack(s, source, configProfile, cb); });
    case jIcmp:
        return z.Send("ZELIcmpCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELIcmpCallBack(s, source, configProfile, cb); });
    case jStateful:
        return z.Send("ZELStatefulCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELStatefulCallBack(s, source, cb); });
    case jUsers:
        return z.Send("ZELUserCallBack", [&](auto* s, auto cb) { return IZEL::ZELUserCallBack(s, source, cb); });
    case jNat: return z.Send("ZELNatCallBack", [&](auto* s, auto cb) { return IZEL::ZELNatCallBack(s, source, cb); });
    case jFragment:
        return z.Send("ZELFragmentCallBack",
                      [&](auto* s, auto cb) { return IZEL::ZELFragmentCallBack(s, source, cb); });
    case jHost:
        return z.Send("ZELHostCallBack", [&](auto* s, auto cb) { return IZEL::ZELHostCallBack(s, source, cb); });
    case jActivate:
        return z.Send("ZELActivateCallBack", [](auto* s, auto cb) { return IZEL::ZELActivateCallBack(s, cb); });
    case jAlarmActivate:
        return z.Send("ZELAlarmActivateCallBack",
                      [](auto* s, auto cb) { return IZEL::ZELAlarmActivateCallBack(s, cb); });
    case jAddressListAdd:
        return z.Send("ZELAddressListAdd",
                      [&](auto* s, auto cb) { return IZEL::ZELAddressListAdd(s, item->Entry, item->ListKind, cb); });
    case jAddressListRemove:
        return z.Send("ZELAddressListRemove",
                      [&](auto* s, auto cb) { return IZEL::ZELAddressListRemove(s, item->Entry, item->ListKind, cb); });
    default:
        if (job >= jAddressListShow1 && job <= jAddressListShow4) {
            // Jobs 25 to 28 map to kinds 1 to 4: job 27 gives 27 - 25 + 1 = 3.
            const auto kind = static_cast<TAddressListKind>(job - jAddressListShow1 + 1);
            z.AddressListKind = kind;
            return z.Send("ZELAddressListShowCallBack",
                          [&](auto* s, auto cb) { return IZEL::ZELAddressListShowCallBack(s, &Config, kind, cb); });
        }
        // A number without a case, such as 23, goes through Send under that number with a lambda
        // that returns false.
        return z.Send(std::to_string(job), [](auto*, auto) { return false; });
    }
}

void TZELDispatchingTask::JobDone(int32_t job)
{
    // An answer that arrives after an abort must not queue further jobs.
    if (GetState() == TaskState::Aborted)
        return;
    const bool v1 = CommandVersion() == 1;
    const bool profile0 = AlarmProfileNumber() == 0;
    switch (job) {
    case jConnect:
        RebootPending = false;
        // Version 1 gets no jActivate in this list; AddDifferenceJobs appends it after the
        // comparison unless a reboot is pending.
        if (v1) {
            for (int32_t next : {jShow, jTcp, jMisc, jIp, jInitialize, jAlarmShow, jPluginShow, jProbeShow})
                AddJob(next);
            return;
        }
        // The settings jobs are queued whatever the destination holds; the comparison in
        // AddDifferenceJobs covers alarms, port probes, plugins and address lists.
        for (int32_t next : {jShow, jConnection, jIcmp})
            AddJob(next);
        if (profile0)
            for (int32_t next : {jStateful, jUsers, jNat, jHost, jInitialize, jFragment})
                AddJob(next);
        AddJob(jAlarmShow);
        // One reading for each source list. The answers are stored in the same order, so an index
        // means the same classification on both sides.
        for (size_t i = 0; i < job_.AlarmsByClassification.size(); ++i)
            AddJob(jClassifiedAlarmShow);
        AddJob(jPluginShow);
        if (profile0)
            for (int32_t next = jAddressListShow1; next <= jAddressListShow4; ++next)
                AddJob(next);
        // Must stay the last reading job, because its answer starts the comparison, which needs
        // the alarms, plugins and address lists already read. jActivate stands behind it, so the
        // item jobs inserted right after the probe reading still run before the activation.
        AddJob(jProbeShow);
        AddJob(jActivate);
        return;
    case jShow:
        if (Config.DataTracking == job_.ZelConfig.DataTracking)
            return;
        if (CurrentJobIndex() < JobCount() - 1) {
            // The initialisation goes right behind the current job, the reboot to the very end.
            // With jShow at index 1, jInitialize lands at 2, and the item jobs inserted later
            // still come ahead of the reboot.
            InsertJob(jInitialize, CurrentJobIndex() + 1);
            if (!v1)
                AddJob(jActivate);
            AddJob(jReboot);
            // Keeps AddDifferenceJobs, which runs later, from appending activation jobs that would
            // land behind the reboot.
            RebootPending = true;
        } else {
            AddJob(jInitialize);
            if (!v1)
                AddJob(jActivate);
        }
        return;
    // Config.Alarms serves the protocol reading and each classified one in turn, so its content is
    // taken out before the next reading starts.
    case jAlarmShow: AssignAlarmList(destinationAlarms_, Config.Alarms); return;
    case jClassifiedAlarmShow: {
        auto alarms = std::make_unique<TAlarmList>();
        AssignAlarmList(*alarms, Config.Alarms);
        destinationClassifiedAlarms_.push_back(std::move(alarms));
        ++classificationRead_;
        return;
    }
    case jProbeShow: AddDifferenceJobs(); return;
    default:
        // The four readings share Config.AddressList in the same way; job 27 fills index 2, the
        // list of kind 3.
        if (job >= jAddressListShow1 && job <= jAddressListShow4)
            AssignAddressList(DestinationAddressLists[size_t(job - jAddressListShow1)], Config.AddressList);
        return;
    }
}

// Keeps the queue and PendingItems in step: the first item job inserted meets the first item
// pushed, and so on. With the probe reading at index 12, the first job goes to 13 and the second
// to 14, so they run in the order added and ahead of what was already queued behind the reading.
void TZELDispatchingTask::AddItemJob(int32_t job, const TPendingItem& item)
{
    InsertJob(job, insertAt_++);
    PendingItems.push_back(item);
}

// Queues one job for each difference between what was read and the source. The items keep raw
// pointers: removals point at the destination's own objects in Config and DestinationAddressLists,
// the other jobs at the source's objects in the dispatching job. Those lists must stay unchanged
// until the item jobs have run.
void TZELDispatchingTask::AddDifferenceJobs()
{
    // Items and index start over together; an index left from an earlier list would pair jobs with
    // the wrong items.
    PendingItems.clear();
    ItemIndex = 0;
    insertAt_ = CurrentJobIndex() + 1;
    const uint8_t version = CommandVersion();

    // Alarms on both sides whose settings differ, in the destination's order.
    bool alarmDiffers = false;
    // An alarm missing on either side is passed over. With numbers 1 and 2 at the destination and
    // 2 and 3 in the source, only 2 is compared, and if it differs the source's alarm is the one
    // handed on.
    const auto differing = [](const TAlarmList& destination, const TAlarmList& source, const auto& each) {
        const auto sourceByNumber = ByNumber(source);
        for (int i = 0; i < destination.Count(); ++i) {
            const TAlarmProperty* mine = destination.GetItem(i);
            const auto found = sourceByNumber.find(mine->ID);
            if (found != sourceByNumber.end() && !found->second->Equals(*mine))
                each(found->second);
        }
    };
    differing(destinationAlarms_, job_.ZelConfig.Alarms, [&](TAlarmProperty* alarm) {
        alarmDiffers = true;
        AddItemJob(jAlarmSet, {.Alarm = alarm});
    });
    // The second bound covers the case that fewer classified lists were stored than the source
    // has.
    if (version > 1)
        for (size_t i = 0; i < job_.AlarmsByClassification.size() && i < destinationClassifiedAlarms_.size(); ++i)
            differing(*destinationClassifiedAlarms_[i], *job_.AlarmsByClassification[i],
                      [&](TAlarmProperty* alarm) { AddItemJob(jClassifiedAlarmSet, {.Alarm = alarm}); });
    // Appended, not inserted, so it runs after the alarm jobs above and before the jActivate added
    // at the end. Differences in classified alarms do not set alarmDiffers.
    if (alarmDiffers && version == 1 && !RebootPending)
        AddJob(jAlarmActivate);

    // Port probes by port and protocol.
    const TPortProbeList& sourceProbes = job_.ZelConfig.PortProbes;
    // Three passes queue removals, then changes, then additions. With 21/tcp and 80/tcp at the
    // destination, and 25/tcp and a differing 80/tcp in the source, the jobs are: remove 21,
    // modify 80, add 25.
    for (int i = 0; i < Config.PortProbes.Count(); ++i) {
        TPortProbeProperty* probe = Config.PortProbes.GetItem(i);
        if (!sourceProbes.Find(probe->Port, probe->Proto))
            AddItemJob(jProbeRemove, {.Probe = probe});
    }
    for (int i = 0; i < sourceProbes.Count(); ++i) {
        TPortProbeProperty* probe = sourceProbes.GetItem(i);
        const TPortProbeProperty* mine = Config.PortProbes.Find(probe->Port, probe->Proto);
        if (mine && !mine->Equals(*probe))
            AddItemJob(jProbeModify, {.Probe = probe});
    }
    for (int i = 0; i < sourceProbes.Count(); ++i) {
        TPortProbeProperty* probe = sourceProbes.GetItem(i);
        if (!Config.PortProbes.Find(probe->Port, probe->Proto))
            AddItemJob(jProbeAdd, {.Probe = probe});
    }

    // Analysers the destination lacks or holds otherwise.
    for (int i = 0; i < job_.Plugins.Count(); ++i) {
        TPluginProperty* plugin = job_.Plugins.GetItem(i);
        if (PluginChanged(*plugin, job_.Plugins, Config.Plugins.Find(plugin->Name), Config.Plugins, version == 1))
            AddItemJob(jPluginSet, {.Plugin = plugin});
    }

    // The address lists of profile 0: the destination's entries the source
    // lacks removed, then the source's the destination lacks added.
    if (AlarmProfileNumber() == 0)
        for (TAddressListKind kind = 1; kind <= 4; ++kind) {
            // Kinds count from 1 and the arrays from 0, so kind 4 is at index 3 on both sides.
            TAddressList& mine = DestinationAddressLists[kind - 1u];
            TAddressList& theirs = job_.SourceAddressLists[kind - 1u];
            // Entries are looked up by Name1 and Name2 together and have no modify job, so a
            // changed entry is removed here and added again by the next loop.
            for (int i = 0; i < mine.Count(); ++i)
                if (theirs.IndexOfEntry(mine.GetItem(i)->Name1, mine.GetItem(i)->Name2) < 0)
                    AddItemJob(jAddressListRemove, {.Entry = mine.GetItem(i), .ListKind = kind});
            for (int i = 0; i < theirs.Count(); ++i)
                if (mine.IndexOfEntry(theirs.GetItem(i)->Name1, theirs.GetItem(i)->Name2) < 0)
                    AddItemJob(jAddressListAdd, {.Entry = theirs.GetItem(i), .ListKind = kind});
        }

    // Later versions already have the jActivate that jConnect queued behind the probe reading.
    // With a reboot pending, the reboot stays the last job.
    if (!RebootPending && version == 1)
        AddJob(jActivate);
}
