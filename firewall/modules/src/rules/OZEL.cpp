#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/ZelString.h"

namespace OZEL {

const std::array<std::string_view, 2> AlarmActionWords = { "block", "pass" };
const std::array<std::string_view, 3> AlarmLevelWords = { "ignore", "minor", "major" };
const std::array<std::string_view, 4> VerificationStateWords
    = { "not verified", "verified", "not verified for all profile", "verified for all profile" };
const std::array<std::string_view, 3> ReactionWords = { "None", "Email", "Blacklist" };
const std::array<std::string_view, 5> ProfileLevelWords = { "low", "medium", "high", "internet", "custom" };
const std::array<std::string_view, 9> SettingGroupWords
    = { "Connection", "ICMP", "Fragment", "Host", "NAT", "Init", "Stateful", "User", "Probe" };

bool TAlarmProperty::DiffersFrom(const TAlarmProperty& other) const
{
    return Number != other.Number || Action != other.Action || Level != other.Level || Reaction != other.Reaction
        || Duration != other.Duration || Count != other.Count || Dump != other.Dump
        || VerificationState != other.VerificationState || Profile != other.Profile || Sensitivity != other.Sensitivity;
}

TAlarmProperty* TAlarmList::FindByNumber(int32_t number) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Number == number)
            return GetItem(i);
    return nullptr;
}

void TAlarmList::GetChanged(const TAlarmList& other, std::vector<TAlarmProperty*>& result) const
{
    result.clear();
    for (int i = 0; i < Count(); ++i) {
        TAlarmProperty* counterpart = other.FindByNumber(GetItem(i)->Number);
        if (counterpart && GetItem(i)->DiffersFrom(*counterpart))
            result.push_back(counterpart);
    }
}

void AssignAlarmList(TAlarmList& destination, const TAlarmList& source)
{
    destination.Assign(source);
}

TPortProbeProperty* TPortProbeList::Find(int32_t port, std::string_view protocol) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Port == port && SameText(GetItem(i)->Protocol, protocol))
            return GetItem(i);
    return nullptr;
}

void TPortProbeList::GetChanged(const TPortProbeList& other, std::vector<TPortProbeProperty*>& result) const
{
    result.clear();
    for (int i = 0; i < Count(); ++i) {
        TPortProbeProperty* probe = GetItem(i);
        const TPortProbeProperty* counterpart = other.Find(probe->Port, probe->Protocol);
        if (counterpart
            && (probe->State != counterpart->State || probe->Port != counterpart->Port
                || !SameText(probe->Protocol, counterpart->Protocol) || probe->Category != counterpart->Category
                || probe->Message != counterpart->Message))
            result.push_back(probe);
    }
}

void TPortProbeList::GetMissing(const TPortProbeList& other, std::vector<TPortProbeProperty*>& result) const
{
    result.clear();
    for (int i = 0; i < Count(); ++i)
        if (!other.Find(GetItem(i)->Port, GetItem(i)->Protocol))
            result.push_back(GetItem(i));
}

void TPluginParamList::Assign(const TPluginParamList& other)
{
    TObjectList<TPluginParamItem>::Assign(other);
}

void TPluginProperty::Assign(const TPluginProperty& other)
{
    Name = other.Name;
    State = other.State;
    Probe = other.Probe;
    ProbeClose = other.ProbeClose;
    Log = other.Log;
    Rfc775 = other.Rfc775;
    AuthSSL = other.AuthSSL;
    NoAuth = other.NoAuth;
    PassOnFail = other.PassOnFail;
    Parameters.Assign(other.Parameters);
}

bool TPluginProperty::SettingsDiffer(const TPluginProperty& other) const
{
    return Name != other.Name || !(State == other.State) || !(Probe == other.Probe) || !(ProbeClose == other.ProbeClose)
        || !(Log == other.Log) || !(Rfc775 == other.Rfc775) || !(AuthSSL == other.AuthSSL) || !(NoAuth == other.NoAuth)
        || !(PassOnFail == other.PassOnFail);
}

TPluginProperty* TPluginList::Find(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Name.empty() && SameText(GetItem(i)->Name, name))
            return GetItem(i);
    return nullptr;
}

void TPluginList::Assign(const TPluginList& other)
{
    TObjectList<TPluginProperty>::Assign(other);
    Shoutcast = other.Shoutcast;
    WebDav = other.WebDav;
    Kazaa = other.Kazaa;
}

void TPluginList::GetChanged(const TPluginList& other, std::vector<TPluginProperty*>& result) const
{
    result.clear();
    for (int i = 0; i < Count(); ++i) {
        TPluginProperty* plugin = GetItem(i);
        const TPluginProperty* counterpart = other.Find(plugin->Name);
        if (!counterpart || plugin->SettingsDiffer(*counterpart) || !SameParameters(*plugin, counterpart->Parameters))
            result.push_back(plugin);
    }
}

TPluginParamItem* FindPluginParam(const TPluginParamList& list, std::string_view name, std::string_view owner)
{
    for (int i = 0; i < list.Count(); ++i) {
        TPluginParamItem* item = list.GetItem(i);
        if (SameText(item->Name, name) && SameText(item->Owner, owner))
            return item;
    }
    return nullptr;
}

bool SamePluginParam(const TPluginParamItem& parameter, const TPluginParamItem* other)
{
    return other && SameText(parameter.Name, other->Name) && SameText(parameter.Owner, other->Owner)
        && parameter.Value == other->Value;
}

bool SameParameters(const TPluginProperty& plugin, const TPluginParamList& other)
{
    if (plugin.Parameters.Count() != other.Count())
        return false;
    for (int i = 0; i < plugin.Parameters.Count(); ++i) {
        const TPluginParamItem* parameter = plugin.Parameters.GetItem(i);
        if (!SamePluginParam(*parameter, FindPluginParam(other, parameter->Name, parameter->Owner)))
            return false;
    }
    return true;
}

int TAddressList::IndexOfEntry(std::string_view firstName, std::string_view secondName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->FirstName, firstName) && SameText(GetItem(i)->SecondName, secondName))
            return i;
    return -1;
}

void AssignAddressList(TAddressList& destination, const TAddressList& source)
{
    destination.Assign(source);
}

void TZELConfig::Reset()
{
    KeepFragments = true;
    FragmentLimit = 140;
    TcpDataTimeout = 1800;
    PortScanRate = 8;
    AutoIcmp = false;
    MssLimit = 100;
    NatExpire = 600;
    ConnectionLoadBalancing = false;
    HostLoadBalancing = false;
    DataTracking = true;
    HalfOpen = true;
    SeqRewrite = true;
    Reload = false;
    RemoveState = false;
    PortProbes.Clear();
    Plugins.Clear();
    Alarms.Clear();
    Contexts.Clear();
    Classifications.Clear();
    UdpDataTimeout = 120;
    SynTimeout = 20;
    HalfCloseTimeout = 480;
    ClosedTimeout = 20;
    SkeletonTimeout = 30;
    IcmpStateTimeout = 10;
    PurgeTimeout = 60;
    FragmentStateTimeout = 2;
    AddressLists.Clear();
    PatternMatching = true;
    IncomingProfile.clear();
    OutgoingProfile.clear();
    Filled = false;
    SecureTcp = false;
    TcpSmallWindowTimeout = 10;
}

} // namespace OZEL
