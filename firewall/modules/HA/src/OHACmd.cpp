/*
 * Turns high-availability requests into command lines and the "Result" sections of their answers
 * into plain values. Requests take one of two paths: Send waits, or queues the line for a handler,
 * while Read always waits and puts the answer into sections owned by the caller. Synchronize and
 * ReadProperties use Read because they must look at answers themselves. The static decoders need
 * no command object, so the exports also apply them to answers that arrived earlier.
 */
#include "firewall/modules/HA/src/OHACmd.h"

#include "firewall/modules/src/OFirewallSession.h"

namespace {

// All three arguments must have the same type T, or deduction fails; that is why narrower fields
// such as Priority and ArpPeriod need a cast at the call.
template <class T>
void Both(T& value, T& old, T read)
{
    value = read;
    old = read;
}

} // namespace

bool THACmd::Send(const std::string& line, int32_t number, TModuleCallback callback)
{
    // With a handler, true says nothing yet about the appliance's answer, which reaches the
    // handler later under this identifier.
    if (callback)
        return SendCommandAsync(line, GetCmdId(number), *callback, 1);
    return SendCommand(line);
}

bool THACmd::Read(const std::string& line, TSections& answer)
{
    TStringList lines;
    if (!SendCommandToList(line, &lines, 1, 0, 1))
        return false;
    answer.LoadFromStrings(lines);
    return true;
}

bool THACmd::Halt()
{
    return SendCommand("HA HALT");
}

// The two forms have separate identifiers, 12 for the peer and 13 for this appliance, so a handler
// can tell their answers apart.
bool THACmd::Info(uint8_t peer, TModuleCallback callback)
{
    return peer ? Send("HA INFO PEER", cmdInfoPeer, callback) : Send("HA INFO", cmdInfo, callback);
}

bool THACmd::State(TModuleCallback callback)
{
    return Send("CONFIG HA STATE", cmdState, callback);
}

bool THACmd::PeerProperty(TModuleCallback callback)
{
    return Send("HA PEERPROPERTY", cmdPeerProperty, callback);
}

bool THACmd::Sync(TModuleCallback callback)
{
    return Send("HA SYNC", cmdSync, callback);
}

// Every nonzero flag sends state=1. Both forms share one identifier, so the tag alone does not
// tell a handler which was sent.
bool THACmd::PassiveUpdate(uint8_t flag, TModuleCallback callback)
{
    return Send(flag ? "CONFIG HA PASSIVEUPDATE state=1" : "CONFIG HA PASSIVEUPDATE state=0", cmdPassiveUpdate,
        callback);
}

bool THACmd::Synchronize()
{
    TSections info;
    if (!Read("HA INFO", info))
        return false;
    // An empty serial means no peer: the result is true and "HA SYNC" is not sent. A failed "HA
    // INFO" has already returned false, so the two cases stay distinct.
    return DecodePeerSerial(info).empty() || Sync(nullptr);
}

bool THACmd::Running()
{
    TSections show;
    return Read("CONFIG HA SHOW", show) && show.ReadBool("Result", "State", false);
}

bool THACmd::ReadProperties(THAProperties& properties)
{
    TSections show, state, watchdog;
    // All three answers are read before the first field is written, which keeps properties
    // unchanged on failure. The first failure also stops the remaining commands.
    if (!Read("CONFIG HA SHOW", show) || !Read("CONFIG HA STATE", state) || !Read("SYSTEM WATCHDOG", watchdog))
        return false;
    THAProperties& p = properties;
    auto flag = [&](const char* key) { return show.ReadBool("Result", key, false); };
    auto number = [&](const char* key) { return show.ReadInteger("Result", key, 0); };
    auto text = [&](const char* key) { return show.ReadString("Result", key, ""); };
    // State comes from "CONFIG HA STATE", where every nonzero number counts as on; Running takes
    // its own from "CONFIG HA SHOW".
    Both(p.State, p.StateOld, state.ReadInteger("Result", "State", 0) != 0);
    Both(p.Sync, p.SyncOld, flag("Sync"));
    p.SyncAllowed = flag("SyncAllowed");
    p.SwapAllowed = flag("SwapAllowed");
    Both(p.Initialized, p.InitializedOld, flag("Initialized"));
    Both(p.Priority, p.PriorityOld, static_cast<uint8_t>(number("Priority")));
    p.PassiveUpdateAllowed = flag("PassiveUpdateAllowed");
    Both(p.PassiveUpdate, p.PassiveUpdateOld, flag("PassiveUpdate"));
    Both(p.HeartbeatPeriod, p.HeartbeatPeriodOld, number("HeartbeatPeriod"));
    Both(p.HeartbeatLimit, p.HeartbeatLimitOld, number("HeartbeatLimit"));
    Both(p.HeartbeatFailoverPeriod, p.HeartbeatFailoverPeriodOld, number("HeartbeatFailoverPeriod"));
    Both(p.Interface1, p.Interface1Old, text("Interface1"));
    Both(p.MasterAddress1, p.MasterAddress1Old, text("MasterAddress1"));
    Both(p.SlaveAddress1, p.SlaveAddress1Old, text("SlaveAddress1"));
    Both(p.Interface2, p.Interface2Old, text("Interface2"));
    Both(p.MasterAddress2, p.MasterAddress2Old, text("MasterAddress2"));
    Both(p.SlaveAddress2, p.SlaveAddress2Old, text("SlaveAddress2"));
    Both(p.ArpSend, p.ArpSendOld, flag("ArpSend"));
    // Read directly because a missing ArpPeriod becomes 10, where the number helper would give 0.
    Both(p.ArpPeriod, p.ArpPeriodOld, static_cast<uint16_t>(show.ReadInteger("Result", "ArpPeriod", 10)));
    Both(p.WatchdogTimeout, p.WatchdogTimeoutOld, watchdog.ReadInteger("Result", "Timeout", 0));
    return true;
}

THAInformation THACmd::DecodeInfo(TSections& answer)
{
    return { answer.ReadString("Result", "Serial", ""), answer.ReadString("Result", "Firmware", ""),
        answer.ReadString("Result", "OtherPartitionFirmware", ""), answer.ReadBool("Result", "HA", false),
        static_cast<uint8_t>(answer.ReadInteger("Result", "Role", 0)) };
}

THAInformation THACmd::DecodePeerVersions(TSections& answer)
{
    const THAPeer peer = DecodePeer(answer);
    return { peer.Serial, peer.Version, peer.OtherPartitionVersion };
}

THAPeer THACmd::DecodePeer(TSections& answer)
{
    return { answer.ReadString("Result", "Serial", ""), answer.ReadString("Result", "Version", ""),
        answer.ReadString("Result", "OtherPartitionVersion", "") };
}

int32_t THACmd::DecodeState(TSections& answer)
{
    return answer.ReadInteger("Result", "State", 0);
}

std::string THACmd::DecodePeerSerial(TSections& answer)
{
    return answer.ReadString("Result", "Peer", "");
}
