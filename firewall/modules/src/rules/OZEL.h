#pragma once

// The intrusion-prevention configuration of an appliance: global settings,
// alarms, port probes, protocol analysers with their parameters, alarm
// contexts and classifications, and address lists; with the copies and
// comparisons that find what differs between two appliances.
//
// The unit's names stand in their own namespace: its address list is not the
// interface model's.

#include "commonlib/ObjectList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OZEL {

extern const std::array<std::string_view, 2> AlarmActionWords; // "block", "pass"
extern const std::array<std::string_view, 3> AlarmLevelWords; // "ignore", "minor", "major"
extern const std::array<std::string_view, 4> VerificationStateWords;
extern const std::array<std::string_view, 3> ReactionWords; // "None", "Email", "Blacklist"
extern const std::array<std::string_view, 5> ProfileLevelWords; // "low" ... "custom"
extern const std::array<std::string_view, 9> SettingGroupWords; // "Connection" ... "Probe"

class TAlarmProperty {
public:
    void Assign(const TAlarmProperty& other) { *this = other; }
    // Differs in any compared field (message, modifiable, category and the further text are not compared).
    bool DiffersFrom(const TAlarmProperty& other) const;

    uint8_t Action = 0; // 0 block, 1 pass
    uint8_t Level = 0; // 0 ignore, 1 minor, 2 major
    std::string Message;
    int32_t Number = 0;
    bool Modifiable = false;
    std::string Category;
    int32_t Reaction = 0; // 0 None, 1 Email, 2 Blacklist
    int32_t Duration = 0;
    int32_t Count = 0;
    bool Dump = false;
    int32_t Profile = 0;
    std::string Extra;
    int32_t VerificationState = 0;
    int32_t Sensitivity = 0;
};

class TAlarmList : public TObjectList<TAlarmProperty> {
public:
    TAlarmProperty* FindByNumber(int32_t number) const;
    // The alarms of other that differ from this list's alarm of the same number.
    void GetChanged(const TAlarmList& other, std::vector<TAlarmProperty*>& result) const;
};

// Empties destination and appends a copy of every alarm of source.
void AssignAlarmList(TAlarmList& destination, const TAlarmList& source);

class TPortProbeProperty {
public:
    void Assign(const TPortProbeProperty& other) { *this = other; }

    bool State = false;
    int32_t Port = 0;
    std::string Protocol = "TCP";
    int32_t Category = 0;
    std::string Message;
};

class TPortProbeList : public TObjectList<TPortProbeProperty> {
public:
    // The protocol compares without regard to case.
    TPortProbeProperty* Find(int32_t port, std::string_view protocol) const;
    // This list's probes whose counterpart in other differs.
    void GetChanged(const TPortProbeList& other, std::vector<TPortProbeProperty*>& result) const;
    // This list's probes that other does not hold.
    void GetMissing(const TPortProbeList& other, std::vector<TPortProbeProperty*>& result) const;
};

class TPluginParamItem {
public:
    void Assign(const TPluginParamItem& other) { *this = other; }

    std::string Owner;
    std::string Description;
    std::string Name;
    std::string Value;
    std::string Maximum;
    std::string Minimum;
    uint8_t Kind = 0; // 0 a number within the bounds, 1 a free text
};

class TPluginParamList : public TObjectList<TPluginParamItem> {
public:
    // Copies every parameter; Flag stays.
    void Assign(const TPluginParamList& other);

    uint8_t Flag = 0;
};

// A present flag and a value.
struct TPluginSetting {
    bool Present = false;
    bool Value = false;
    bool operator==(const TPluginSetting&) const = default;
};

class TPluginProperty {
public:
    void Assign(const TPluginProperty& other);
    // Differs in name (exactly), in a setting or in pass-on-fail.
    bool SettingsDiffer(const TPluginProperty& other) const;

    std::string Name;
    TPluginSetting State, Probe, ProbeClose, Log, Rfc775, AuthSSL, NoAuth;
    TPluginParamList Parameters;
    TPluginSetting PassOnFail;
};

class TPluginList : public TObjectList<TPluginProperty> {
public:
    // Without regard to case; entries without a name are skipped.
    TPluginProperty* Find(std::string_view name) const;
    void Assign(const TPluginList& other);
    // This list's analysers that other does not hold or holds otherwise.
    void GetChanged(const TPluginList& other, std::vector<TPluginProperty*>& result) const;

    bool Shoutcast = false, WebDav = false, Kazaa = false;
};

TPluginParamItem* FindPluginParam(const TPluginParamList& list, std::string_view name, std::string_view owner);
bool SamePluginParam(const TPluginParamItem& parameter, const TPluginParamItem* other);
bool SameParameters(const TPluginProperty& plugin, const TPluginParamList& other);

class TContextProperty {
public:
    void Assign(const TContextProperty& other) { *this = other; }
    int32_t Number = 0;
    std::string Name;
};
class TContextList : public TObjectList<TContextProperty> { };

class TClassificationProperty {
public:
    void Assign(const TClassificationProperty& other) { *this = other; }
    int32_t Number = 0;
    std::string Name;
    std::string ShortName;
};
class TClassificationList : public TObjectList<TClassificationProperty> { };

class TAddressListProperty {
public:
    void Assign(const TAddressListProperty& other) { *this = other; }
    std::string FirstName;
    int32_t FirstKind = 0;
    std::string SecondName; // empty when none
    int32_t SecondKind = 0;
};

class TAddressList : public TObjectList<TAddressListProperty> {
public:
    // Both names compare without regard to case; -1 when none.
    int IndexOfEntry(std::string_view firstName, std::string_view secondName) const;
};

void AssignAddressList(TAddressList& destination, const TAddressList& source);

class TZELConfig {
public:
    TZELConfig() { Reset(); }
    // The reset values; every list emptied. The NAT order stays.
    void Reset();

    bool KeepFragments = true;
    int32_t FragmentLimit = 140;
    int32_t TcpDataTimeout = 1800;
    int32_t PortScanRate = 8;
    bool AutoIcmp = false;
    int32_t MssLimit = 100;
    int32_t NatExpire = 600;
    bool ConnectionLoadBalancing = false;
    bool HostLoadBalancing = false;
    bool DataTracking = true;
    bool HalfOpen = true;
    bool SeqRewrite = true;
    bool Reload = false;
    bool RemoveState = false;
    TPortProbeList PortProbes;
    TPluginList Plugins;
    TAlarmList Alarms;
    TContextList Contexts;
    TClassificationList Classifications;
    int32_t UdpDataTimeout = 120;
    int32_t SynTimeout = 20;
    int32_t HalfCloseTimeout = 480;
    int32_t ClosedTimeout = 20;
    int32_t SkeletonTimeout = 30;
    int32_t IcmpStateTimeout = 10;
    int32_t PurgeTimeout = 60;
    int32_t FragmentStateTimeout = 2;
    TAddressList AddressLists;
    bool PatternMatching = true;
    bool NatOrder = false;
    std::string IncomingProfile;
    std::string OutgoingProfile;
    bool Filled = false;
    bool SecureTcp = false;
    int32_t TcpSmallWindowTimeout = 10;
};

} // namespace OZEL
