/*
 * Turns SNMP agent settings into configuration commands for an appliance and parses its answers
 * back into settings. Load queries the current state and keeps what it read as the reference;
 * Apply compares the edited settings with that reference and emits commands for the differences.
 * Apply runs SendChanges twice, first as a rehearsal in which Send and SendBuilt transmit nothing,
 * then for real, so a command that changes something has to go through one of those two. A
 * successful Load must come before Apply, and the flags it sets decide whether v3 traps and alarm
 * forwarding are touched.
 */
#include "firewall/modules/Snmp/src/OSnmpCmd.h"

#include "firewall/modules/src/network/OInterface.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

const char* ZeroOne(bool on)
{
    return on ? "1" : "0";
}

// The answer's lines that carry values (no section header, not blank).
std::vector<std::string> TrapLines(TSections& answer)
{
    std::vector<std::string> lines;
    std::string name;
    for (int i = 0; i < answer.Count(); ++i)
        if (const std::string line = Trim(answer[i]); !line.empty() && !answer.IsSectionHeader(line, name))
            lines.push_back(line);
    return lines;
}

// Serves the v2c list as well, because TTrapV2List is the same type as TTrapV1List. A key absent
// from a line gives an empty text or port 0; the trap is still added.
void ReadTrapsV1(TSections& answer, TZelParser& parser, TTrapV1List& traps)
{
    for (const std::string& line : TrapLines(answer)) {
        parser.SetTextStr(line);
        traps.Add({parser.ReadString("host", ""), parser.ReadString("community", ""), parser.ReadInteger("Port", 0)});
    }
}

void ReadTrapsV3(TSections& answer, TZelParser& parser, TTrapV3List& traps)
{
    for (const std::string& line : TrapLines(answer)) {
        parser.SetTextStr(line);
        TtrapV3Property trap;
        trap.Host = parser.ReadString("host", "");
        trap.Port = parser.ReadInteger("Port", 0);
        trap.AuthType = parser.ReadString("authtype", "");
        trap.AuthPass = parser.ReadString("AuthPass", "");
        trap.SecurityName = parser.ReadString("SecurityName", "");
        trap.EngineID = parser.ReadString("engineID", "");
        trap.SecurityLevel = parser.ReadString("SecurityLevel", "");
        trap.PrivType = parser.ReadString("PrivType", "");
        trap.PrivPass = parser.ReadString("PrivPass", "");
        traps.Add(trap);
    }
}

// Gives Load a definite algorithm when the appliance reports none. An absent authtype becomes
// "MD5", the window then ticks MD5 and hands "MD5" back, so the gap alone does not look like a
// change of the v3 user.
std::string OrDefault(const std::string& value, const char* fallback)
{
    return value.empty() ? fallback : value;
}

// Removals from the reference's last trap to its first, then additions and
// changes in the edited order; the reference follows the removals and the
// additions that succeed.
template <class Trap, class Remove, class Add, class Modify>
bool ApplyTraps(TTrapList<Trap>& reference, const TTrapList<Trap>& edited, Remove remove, Add add, Modify modify)
{
    // Going backwards keeps the indexes still to be visited valid after Delete shifts the later
    // traps down. With three traps, i takes 2, 1, 0; with an empty list the test fails at once,
    // before the unsigned index is used.
    for (size_t i = reference.Count(); i-- > 0;) {
        if (edited.Find(reference.Items(i)->Host))
            continue;
        if (!remove(reference.Items(i)->Host))
            return false;
        // Dropped only after the command succeeded, so a repeat after a later failure does not
        // remove the same trap twice.
        reference.Delete(i);
    }
    // With reference A, B, C and edited B (new port), D, the loop above has removed C and then A;
    // this one modifies B and adds D.
    for (size_t i = 0; i < edited.Count(); ++i) {
        const Trap& trap = *edited.Items(i);
        // The lookup sees traps added earlier in this loop, so a host listed twice in the edited
        // traps is added once, and its second entry is a modification if it differs or nothing if
        // it is equal. The pointer must not be used after reference.Add, which may move the traps
        // in memory.
        const Trap* old = reference.Find(trap.Host);
        if (!old) {
            if (!add(trap))
                return false;
            // A modified trap, unlike an added one, is not written back to the reference, so a
            // repeated Apply sends the modification again.
            reference.Add(trap);
        } else if (!(*old == trap) && !modify(trap)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TSnmpCmd::Show() { return SendCommand("CONFIG SNMP SHOW"); }
bool TSnmpCmd::SetState(bool on)
{
    return Send(std::string("CONFIG SNMP STATE ") + OnOff(on));
}
bool TSnmpCmd::ClearUserV3()
{
    return Send("CONFIG SNMP ACCESS USERV3 CLEAR");
}
bool TSnmpCmd::SetTrapAuth(bool on)
{
    return Send(std::string("CONFIG SNMP TRAP AUTH ") + OnOff(on));
}
bool TSnmpCmd::ShowTrapsV1() { return SendCommand("CONFIG SNMP TRAP V1 SHOW"); }
bool TSnmpCmd::ShowTrapsV2() { return SendCommand("CONFIG SNMP TRAP V2 SHOW"); }
bool TSnmpCmd::ShowTrapsV3() { return SendCommand("CONFIG SNMP TRAP V3 SHOW"); }
bool TSnmpCmd::Activate()
{
    return Send("CONFIG SNMP ACTIVATE");
}
bool TSnmpCmd::ShowLog() { return SendCommand("CONFIG LOG SHOW"); }
bool TSnmpCmd::ActivateLog()
{
    return Send("CONFIG LOG ACTIVATE");
}

bool TSnmpCmd::SetCommunity(const std::string& community)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Quoted("community", community);
        return "CONFIG SNMP ACCESS COMMUNITY " + args.Text();
    });
}

// Privacy is optional: without a privacy passphrase neither PrivType nor PrivPass is put on the
// line. With one, PrivType still goes out only from command set 6 on, so command set 5 gets
// PrivPass alone.
bool TSnmpCmd::SetUserV3(const std::string& user, const std::string& authType, const std::string& privType,
                         const std::string& privPass, const std::string& authPass)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Word("username", user);
        args.Word("authtype", authType);
        args.Quoted("AuthPass", authPass);
        if (!privPass.empty()) {
            if (Session()->GetCommandVersion() >= 6)
                args.Word("PrivType", privType);
            args.Quoted("PrivPass", privPass);
        }
        return "CONFIG SNMP ACCESS USERV3 " + args.Text();
    });
}

bool TSnmpCmd::SetSystem(const std::string& location, const std::string& contact)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Quoted("location", location);
        args.Quoted("contact", contact);
        return "CONFIG SNMP SYSTEM " + args.Text();
    });
}

bool TSnmpCmd::AddOrModifyTrap(const char* verb, const char* version, const TtrapV1Property& trap)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Word("host", trap.Host);
        args.Quoted("community", trap.Community);
        args.Number("Port", trap.Port);
        return std::string("CONFIG SNMP TRAP ") + version + " " + verb + " " + args.Text();
    });
}

bool TSnmpCmd::RemoveTrap(const char* version, const std::string& host)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Word("host", host);
        return std::string("CONFIG SNMP TRAP ") + version + " REMOVE " + args.Text();
    });
}

// The security level decides which credentials travel. "noAuthNoPriv" sends none, "authNoPriv"
// adds the authentication type and passphrase, and "authPriv" adds the privacy pair on top of
// these.
bool TSnmpCmd::AddOrModifyTrapV3(const char* verb, const TtrapV3Property& trap)
{
    return SendBuilt([&] {
        TInterfaceArgs args;
        args.Word("host", trap.Host);
        args.Number("Port", trap.Port);
        args.Word("SecurityName", trap.SecurityName);
        args.Word("engineID", trap.EngineID);
        args.Word("SecurityLevel", trap.SecurityLevel);
        if (trap.SecurityLevel != "noAuthNoPriv") {
            args.Word("authtype", trap.AuthType);
            args.Quoted("AuthPass", trap.AuthPass);
        }
        if (trap.SecurityLevel == "authPriv") {
            args.Word("PrivType", trap.PrivType);
            args.Quoted("PrivPass", trap.PrivPass);
        }
        return std::string("CONFIG SNMP TRAP V3 ") + verb + " " + args.Text();
    });
}

bool TSnmpCmd::AddTrapV1(const TtrapV1Property& trap) { return AddOrModifyTrap("ADD", "V1", trap); }
bool TSnmpCmd::ModifyTrapV1(const TtrapV1Property& trap) { return AddOrModifyTrap("MODIFY", "V1", trap); }
bool TSnmpCmd::RemoveTrapV1(const std::string& host) { return RemoveTrap("V1", host); }
bool TSnmpCmd::AddTrapV2(const TtrapV2Property& trap) { return AddOrModifyTrap("ADD", "V2", trap); }
bool TSnmpCmd::ModifyTrapV2(const TtrapV2Property& trap) { return AddOrModifyTrap("MODIFY", "V2", trap); }
bool TSnmpCmd::RemoveTrapV2(const std::string& host) { return RemoveTrap("V2", host); }
bool TSnmpCmd::AddTrapV3(const TtrapV3Property& trap) { return AddOrModifyTrapV3("ADD", trap); }
bool TSnmpCmd::ModifyTrapV3(const TtrapV3Property& trap) { return AddOrModifyTrapV3("MODIFY", trap); }
bool TSnmpCmd::RemoveTrapV3(const std::string& host) { return RemoveTrap("V3", host); }

// State and minor flag travel as 1 or 0 here, not as on or off: SetAlarms("zel", true, false)
// gives "CONFIG LOG COMMUNICATION SNMP event=zel state=1 SendMinor=0". The change belongs to the
// log configuration, so ActivateLog has to follow, not Activate.
bool TSnmpCmd::SetAlarms(const char* event, bool state, bool minor)
{
    return Send(std::string("CONFIG LOG COMMUNICATION SNMP event=") + event + " state=" + ZeroOne(state)
        + " SendMinor=" + ZeroOne(minor));
}

bool TSnmpCmd::SetZelAlarms(bool state, bool minor) { return SetAlarms("zel", state, minor); }
bool TSnmpCmd::SetSysEventAlarms(bool state, bool minor) { return SetAlarms("sysevent", state, minor); }

// True from command set 7 on. Command set 6 already takes PrivType but not these alarms, so the
// two limits must not be merged.
bool TSnmpCmd::ForwardsAlarms() const
{
    return Session()->GetCommandVersion() > 6;
}

bool TSnmpCmd::Load(TSnmpProperty& property)
{
    TWaitScope wait(GetWaitForm(), GlobalTranslationContainer().GetMessage(708));
    // Cleared before the first query, so that a load failing halfway leaves Apply refusing to work
    // instead of comparing with an older reference.
    loaded_ = trapsV3Read_ = logRead_ = false;
    if (!Show())
        return false;
    // Collected in a local, so the caller's property stays untouched when one of the required
    // queries fails.
    TSnmpProperty read;
    // Each answer is read out in full before the next query is sent, and GetSections is asked
    // again after each query.
    TSections& answer = GetSections();
    read.Enabled = answer.ReadBool("config", "state", false);
    read.AuthTrapEnabled = answer.ReadBool("config", "authtrapenable", false);
    read.Community = answer.ReadString("access", "community", "");
    read.UserName = answer.ReadString("access", "username", "");
    read.AuthType = OrDefault(answer.ReadString("access", "authtype", ""), "MD5");
    read.AuthPass = answer.ReadString("access", "AuthPass", "");
    read.PrivType = OrDefault(answer.ReadString("access", "PrivType", ""), "AES");
    read.PrivPass = answer.ReadString("access", "PrivPass", "");
    read.Location = answer.ReadString("system", "location", "");
    read.Contact = answer.ReadString("system", "contact", "");
    if (!ShowTrapsV1())
        return false;
    ReadTrapsV1(GetSections(), Parser(), read.TrapsV1);
    if (!ShowTrapsV2())
        return false;
    ReadTrapsV1(GetSections(), Parser(), read.TrapsV2);
    // A failure here does not fail the load. The list stays empty and the flag false, which later
    // keeps SendChanges from treating that emptiness as the appliance's real state.
    if ((trapsV3Read_ = ShowTrapsV3()))
        ReadTrapsV3(GetSections(), Parser(), read.TrapsV3);
    // The log query is not sent at all up to command set 6; logRead_ then keeps the false set at
    // the start.
    if (ForwardsAlarms() && (logRead_ = ShowLog())) {
        TSections& log = GetSections();
        read.ZelAlarms = log.ReadBool("SnmpZEL", "state", false);
        read.ZelSendMinor = log.ReadBool("SnmpZEL", "SendMinor", false);
        read.SysEventAlarms = log.ReadBool("SnmpSysEvent", "state", false);
        read.SysEventSendMinor = log.ReadBool("SnmpSysEvent", "SendMinor", false);
    }
    property.Assign(read);
    // Assign appends traps, so the reference has to be emptied first. Otherwise a second load of
    // two traps would leave four in it.
    reference_ = TSnmpProperty();
    reference_.Assign(read);
    loaded_ = true;
    return true;
}

bool TSnmpCmd::Send(const std::string& line)
{
    return rehearsing_ || SendCommand(line);
}

// While rehearsing, the line is built and thrown away. The point is the exception: a value that
// cannot be put on a command line raises ECommandValueError, which becomes a refusal here before
// the appliance has received anything.
bool TSnmpCmd::SendBuilt(const std::function<std::string()>& make)
{
    if (!rehearsing_)
        return SendBuiltCommand(make);
    try {
        make();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return true;
}

bool TSnmpCmd::Apply(const TSnmpProperty& edited)
{
    if (!loaded_)
        return false;
    TWaitScope wait(GetWaitForm(), GlobalTranslationContainer().GetMessage(708));
    // A rehearsal on a copy of the reference builds every line of the change
    // first, so that a value that cannot travel is refused before anything
    // is sent.
    TSnmpProperty rehearsed;
    // The rehearsal needs its own copy because ApplyTraps records additions and removals. Run on
    // reference_, it would note traps as added that were never sent, and the real pass would then
    // skip them.
    rehearsed.Assign(reference_);
    rehearsing_ = true;
    // Ends the rehearsal on each way out of the block below, a return or an exception included.
    // The block closes before the real pass; if the flag were still set there, Apply would report
    // success without sending a thing.
    struct EndRehearsal {
        bool& rehearsing;
        ~EndRehearsal() { rehearsing = false; }
    };
    {
        const EndRehearsal end { rehearsing_ };
        if (!SendChanges(rehearsed, edited))
            return false;
    }
    return SendChanges(reference_, edited);
}

// Runs identically for the rehearsal and the real pass. Scalar fields of ref are not updated, so
// applying the same edits again after a failure sends those commands again, while trap additions
// and removals already done are left out.
bool TSnmpCmd::SendChanges(TSnmpProperty& ref, const TSnmpProperty& edited)
{
    if (edited.Enabled != ref.Enabled && !SetState(edited.Enabled))
        return false;
    if (edited.Community != ref.Community && !SetCommunity(edited.Community))
        return false;
    // Below command set 6 the privacy algorithm is never sent: its change alone sends nothing.
    const bool privTypeChanged = edited.PrivType != ref.PrivType && Session()->GetCommandVersion() >= 6;
    // At command set 5, a change from "AES" to "DES" with all else equal leaves this false.
    const bool userChanged = edited.UserName != ref.UserName || edited.AuthType != ref.AuthType ||
                             edited.AuthPass != ref.AuthPass || privTypeChanged || edited.PrivPass != ref.PrivPass;
    if (userChanged) {
        // The user is sent as a whole even if one field changed. A missing name or authentication
        // passphrase means no user, so the existing one is cleared.
        const bool sent = !edited.UserName.empty() && !edited.AuthPass.empty()
                              ? SetUserV3(edited.UserName, edited.AuthType, edited.PrivType, edited.PrivPass,
                                          edited.AuthPass)
                              : ClearUserV3();
        if (!sent)
            return false;
    }
    // One command carries both texts, so changing the location resends the contact as well.
    if ((edited.Location != ref.Location || edited.Contact != ref.Contact) &&
        !SetSystem(edited.Location, edited.Contact))
        return false;
    if (edited.AuthTrapEnabled != ref.AuthTrapEnabled && !SetTrapAuth(edited.AuthTrapEnabled))
        return false;
    using V1 = TtrapV1Property;
    using V3 = TtrapV3Property;
    if (!ApplyTraps(ref.TrapsV1, edited.TrapsV1, [&](const std::string& h) { return RemoveTrapV1(h); },
                    [&](const V1& t) { return AddTrapV1(t); }, [&](const V1& t) { return ModifyTrapV1(t); }))
        return false;
    if (!ApplyTraps(ref.TrapsV2, edited.TrapsV2, [&](const std::string& h) { return RemoveTrapV2(h); },
                    [&](const V1& t) { return AddTrapV2(t); }, [&](const V1& t) { return ModifyTrapV2(t); }))
        return false;
    // With an unread list the reference holds no v3 traps, and comparing with it would add each
    // edited trap as if it were new.
    if (trapsV3Read_ &&
        !ApplyTraps(ref.TrapsV3, edited.TrapsV3, [&](const std::string& h) { return RemoveTrapV3(h); },
                    [&](const V3& t) { return AddTrapV3(t); }, [&](const V3& t) { return ModifyTrapV3(t); }))
        return false;
    // Sent even when nothing above differed, after all agent and trap changes.
    if (!Activate())
        return false;
    if (!ForwardsAlarms() || !logRead_)
        return true;
    const bool zel = edited.ZelAlarms != ref.ZelAlarms || edited.ZelSendMinor != ref.ZelSendMinor;
    const bool sysEvent = edited.SysEventAlarms != ref.SysEventAlarms || edited.SysEventSendMinor != ref.SysEventSendMinor;
    if (zel && !SetZelAlarms(edited.ZelAlarms, edited.ZelSendMinor))
        return false;
    if (sysEvent && !SetSysEventAlarms(edited.SysEventAlarms, edited.SysEventSendMinor))
        return false;
    // The log is activated only if an alarm line was sent; with both unchanged the result is
    // simply true.
    return !(zel || sysEvent) || ActivateLog();
}
