/*
 * Translates between a TQosConfig and the appliance's command lines, in both directions. Load
 * empties the configuration and chains the readers, and the usage reader comes last because it
 * sends one command per queue already listed. WriteConfig takes the opposite way: it sends the
 * changed parts, then activates them or cancels after a failure. The Notify methods use the same
 * line builders, but queue the line with an identifier and leave the answer to a handler.
 */
#include "firewall/modules/Qos/src/OQosCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/ISlots.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <stdexcept>

namespace {

std::string QuotedBandwidth(TQosBandwidth value)
{
    return "\"" + QosBandwidthToText(value) + "\"";
}

// A sorted list of slot numbers as texts, without duplicates ("10" before "2").
void AddNumber(std::vector<std::string>& numbers, const std::string& number)
{
    if (std::none_of(numbers.begin(), numbers.end(), [&](const std::string& n) { return SameText(n, number); }))
        numbers.push_back(number);
}

// The slot lists of a queue inherit this text order: slots 2, 10 and 1 end up as 1, 10, 2.
void SortNumbers(std::vector<std::string>& numbers)
{
    std::sort(numbers.begin(), numbers.end(),
              [](const std::string& a, const std::string& b) { return LowerCaseStr(a) < LowerCaseStr(b); });
}

} // namespace

bool TZelCmdQos::Load(TQosConfig& config, TQosLoadMode mode)
{
    config.Clear();
    // The minimal mode reads the queues alone; the drop policies, the bandwidth and the slots stay
    // as Clear left them.
    if (mode == cmMinimal)
        return ReadQIdList(config);
    // The order counts: ReadUsage walks the queues that ReadQIdList has added. A failing step ends
    // the chain and leaves the configuration partly filled.
    return ReadDropPolicies(config) && ReadGeneral(config) && ReadQIdList(config) &&
           ReadUsage(config, mode == cmFull);
}

bool TZelCmdQos::ReadDropPolicies(TQosConfig& config)
{
    // Emptied before the command goes out, so that a failed command leaves no names from an
    // earlier read.
    config.DropPolicyNames.Clear();
    if (!SendCommand("CONFIG OBJECT QOS DROP"))
        return false;
    config.DropPolicyNames = GetSections().ReadSectionValues("Drop");
    return true;
}

bool TZelCmdQos::ReadGeneral(TQosConfig& config)
{
    if (!SendCommand("CONFIG OBJECT QOS SHOW"))
        return false;
    TSections& answer = GetSections();
    config.SetMaxQIds(answer.ReadInteger("Qos", "max_qids", -1));
    config.SetDrop(answer.ReadInteger("Qos", "drop", -1));
    // Read as 64 bits because the reference can go up to 4294967295, beyond a signed 32-bit
    // integer.
    config.SetBandwidth(static_cast<uint32_t>(answer.ReadInt64("Qos", "bandwidth", 0)));
    return true;
}

bool TZelCmdQos::ReadQIdList(TQosConfig& config)
{
    if (!SendCommand("CONFIG OBJECT QOS QID LIST"))
        return false;
    DecodeQIdList(config, GetSections());
    return true;
}

void TZelCmdQos::DecodeQIdList(TQosConfig& config, TSections& answer)
{
    // From version 7 on, the answer holds one section per queue; before that, a single section
    // "Qids" holds one line per queue.
    if (Session()->GetCommandVersion() >= 7) {
        // One pass over the answer: each queue reads its own section only.
        std::string name;
        // Lines ahead of the first header belong to no queue and are dropped. A header line is
        // stored as the first line of its own section.
        std::vector<std::pair<std::string, TSections>> queues;
        for (int i = 0; i < answer.Count(); ++i) {
            if (answer.IsSectionHeader(answer[i], name))
                queues.emplace_back(name, TSections());
            if (!queues.empty())
                queues.back().second.Add(answer[i]);
        }
        for (auto& [section, lines] : queues)
            config.AddQId(section, qtNone)->ValuesFromSection(section, lines);
        return;
    }
    // The older form names the queue by the key of its line and gives its fields as a value list.
    // The comment is fetched separately from the answer.
    TZelParser parser;
    for (const std::string& pair : answer.ReadSectionPairs("Qids")) {
        std::string name;
        TSections::LineKey(pair, name);
        TQosId* queue = config.AddQId(name, qtNone);
        parser.SetTextStr(pair);
        TStringList fields;
        parser.ReadValueList(name, fields);
        queue->FromStrings(fields);
        queue->SetStrProp(qpComment, answer.ReadComment("Qids", name));
    }
}

bool TZelCmdQos::ListFilterSlots(TSlotConfig& slotList, uint8_t scope)
{
    return ISlots::SlotList(Session(), &slotList, 1, scope);
}

bool TZelCmdQos::ReadUsage(TQosConfig& config, bool resolve)
{
    // Both slot lists must be there before the queues are checked, since the lookups below search
    // them. Scope 0 fills the local list, scope 1 the global one.
    if (resolve && (!ListFilterSlots(*config.LocalSlots(), 0) || !ListFilterSlots(*config.GlobalSlots(), 1)))
        return false;
    TZelParser parser;
    for (int i = 0; i < config.Count(); ++i) {
        TQosId* queue = config.GetItem(i);
        if (!SendBuiltCommand(
                [&] { return "CONFIG OBJECT QOS QID CHECK" + QuotedCommandArgument("name", queue->Name); }))
            return false;
        std::vector<std::string> local, global;
        for (const std::string& line : GetSections().ReadSectionLines("Configuration")) {
            parser.SetTextStr(line);
            // A line that names no module counts as a local filter slot. One without a slot number
            // gets "-1", for which no placeholder is made below.
            const std::string module = parser.ReadString("module", "filter");
            const std::string slot = parser.ReadString("slot", "-1");
            if (SameText(module, "filter"))
                AddNumber(local, slot);
            else if (SameText(module, "globalfilter"))
                AddNumber(global, slot);
        }
        SortNumbers(local);
        SortNumbers(global);
        // Turns the sorted numbers into pointers to slots of the configuration. Without resolve,
        // the first queue that uses slot 3 creates an unnamed slot 3, and a later queue finds that
        // same slot again. With resolve, a number the lists don't hold is left out.
        const auto fill = [&](const std::vector<std::string>& numbers, TSlotConfig& slotList, std::vector<TSlot*>& used) {
            used.clear();
            for (const std::string& text : numbers) {
                int64_t number;
                if (!TryStrToInt64(text, number))
                    number = -1;
                TSlot* slot = slotList.FindSlot(static_cast<int32_t>(number));
                if (!slot && !resolve && number != -1)
                    slot = slotList.AddSlot("", static_cast<int32_t>(number));
                if (slot)
                    used.push_back(slot);
            }
        };
        fill(local, *config.LocalSlots(), queue->LocalFilterSlots);
        fill(global, *config.GlobalSlots(), queue->GlobalFilterSlots);
        queue->Changed();
    }
    return true;
}

// New and changed queues share this line, and only the update flag tells them apart. The type
// decides the middle part: a qtPriq queue of priority 3 carries pri=3 and no bandwidths.
std::string TZelCmdQos::AddLine(const TQosId& queue, bool update)
{
    std::string line = "CONFIG OBJECT QOS QID ADD" + QuotedCommandArgument("qid", queue.Name) + " type=\"" +
                       QueueTypeCommandWord(queue.QueueType) + "\" update=" + (update ? "1" : "0");
    switch (queue.QueueType) {
    case qtPriq:
        line += " pri=" + std::to_string(queue.PriqPri);
        break;
    case qtCbq:
        line += " min=" + QuotedBandwidth(queue.CbqMin) + " max=" + QuotedBandwidth(queue.CbqMax) +
                " min_rev=" + QuotedBandwidth(queue.CbqMinRev) + " max_rev=" + QuotedBandwidth(queue.CbqMaxRev);
        break;
    // Four zeros go out whatever the bandwidth fields of the queue hold.
    case qtMonitoring:
        line += " min=0 max=0 min_rev=0 max_rev=0";
        break;
    // A queue still of type qtNone ends here, before a line is sent.
    default:
        throw std::logic_error("QID_Append - unrecognized queue type !");
    }
    return line + " color=\"" + ColorToHexRGB(queue.Color) + "\"" + QuotedCommandArgument("comment", queue.Comment);
}

std::string TZelCmdQos::RemoveLine(const TQosId& queue, bool force)
{
    return "CONFIG OBJECT QOS QID REMOVE" + QuotedCommandArgument("qid", queue.Name) + " force=" + (force ? "1" : "0");
}

// Stops at the first refused line; the queues before it have already been sent. An empty list
// succeeds.
bool TZelCmdQos::QIdAppend(const std::vector<TQosId*>& queues, bool update)
{
    for (const TQosId* queue : queues)
        if (!SendBuiltCommand([&] { return AddLine(*queue, update); }))
            return false;
    return true;
}

bool TZelCmdQos::QIdDelete(const std::vector<TQosId*>& queues)
{
    // Goes from the last queue to the first. A queue that filter slots still use is removed with
    // force=1.
    for (auto it = queues.rbegin(); it != queues.rend(); ++it)
        if (!SendBuiltCommand([&] { return RemoveLine(**it, (*it)->IsUsed()); }))
            return false;
    return true;
}

bool TZelCmdQos::UpdateQIdList(TQosConfig& config)
{
    // Deletes go first, so a new queue that takes the name of a deleted one is added after the old
    // one's REMOVE.
    return QIdDelete(config.DiffList(TQosListKind::qlDelete)) &&
           QIdAppend(config.DiffList(TQosListKind::qlUpdate), true) &&
           QIdAppend(config.DiffList(TQosListKind::qlAppend), false);
}

bool TZelCmdQos::WriteConfig(TQosConfig& config)
{
    if (!config.IsModified(false))
        throw std::logic_error("WriteConfig - nothing changed");
    // Each step runs only while the earlier ones succeeded. If the drop policy is refused, the
    // queue changes are not sent.
    bool written = true;
    if (config.HasFlag(TQosConfig::kBandwidthChanged))
        written = SendCommand("CONFIG OBJECT QOS SET bandwidth=\"" + std::to_string(config.Bandwidth) + "\"");
    if (written && config.HasFlag(TQosConfig::kDropChanged))
        written = SendCommand("CONFIG OBJECT QOS SET drop=\"" + std::to_string(config.DropPolicy) + "\"");
    if (written && config.HasFlag(TQosConfig::kEntriesChanged))
        written = UpdateQIdList(config);
    // Called ahead of the && below, because the cancel has to go out exactly when written is
    // false. The method then returns false even if the cancel succeeds.
    const bool activated = Activate(!written);
    return written && activated;
}

bool TZelCmdQos::Activate(bool cancel)
{
    if (Session()->GetCommandVersion() < 4)
        return true;
    return SendCommand(ActivateLine(cancel));
}

std::string TZelCmdQos::ActivateLine(bool cancel)
{
    return std::string("CONFIG OBJECT QOS ACTIVATE ") + (cancel ? "cancel" : "");
}

// The line is built before this method returns, so the callers' lambdas may capture by reference.
// A value that cannot be quoted raises ECommandValueError, which becomes a refused command; other
// exceptions, such as the logic_error of AddLine, pass through.
bool TZelCmdQos::SendQueued(const std::function<std::string()>& make, int32_t index, const TAnswerHandler& onAnswer)
{
    std::string line;
    try {
        line = make();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendCommandAsync(line, GetCmdId(index & 0x7F), onAnswer, 1);
}

bool TZelCmdQos::ActivateNotify(const TAnswerHandler& onAnswer)
{
    return SendQueued([] { return std::string("CONFIG OBJECT QOS ACTIVATE"); }, kActivateIndex, onAnswer);
}

bool TZelCmdQos::SetGeneralNotify(const TQosConfig& config, const TAnswerHandler& onAnswer)
{
    return SendQueued(
        [&] {
            // Both settings travel in one line, changed or not, unlike in WriteConfig, which sends
            // one line per changed setting.
            return "CONFIG OBJECT QOS SET bandwidth=" + std::to_string(config.Bandwidth) +
                   " drop=" + std::to_string(static_cast<uint32_t>(config.DropPolicy));
        },
        kSetIndex, onAnswer);
}

bool TZelCmdQos::ListNotify(const TAnswerHandler& onAnswer)
{
    return SendQueued([] { return std::string("CONFIG OBJECT QOS QID LIST"); }, kListIndex, onAnswer);
}

bool TZelCmdQos::AddNotify(const TQosId& queue, bool update, const TAnswerHandler& onAnswer)
{
    return SendQueued([&] { return AddLine(queue, update); }, kAddIndex, onAnswer);
}

bool TZelCmdQos::RemoveNotify(const TQosId& queue, bool force, const TAnswerHandler& onAnswer)
{
    return SendQueued([&] { return RemoveLine(queue, force); }, kRemoveIndex, onAnswer);
}
