#pragma once

// The intrusion-prevention configuration of one profile of an appliance:
// global settings, port probes, protocol analysers (plugins) with their
// parameters, alarms with their reactions, alarm contexts and
// classifications, and one address list; with the copies and comparisons
// that find what differs between the edited configuration and the one the
// appliance holds.
//
// The unit's names stand in their own namespace: its address list is not the
// interface model's.

#include "commonlib/FileSystemName.h"
#include "commonlib/ObjectList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TFirewallSession;

namespace OZEL {

extern const std::array<std::string_view, 2> AlarmActionWords;       // "block", "pass"
extern const std::array<std::string_view, 3> AlarmLevelWords;        // "ignore", "minor", "major"
extern const std::array<std::string_view, 3> ReactionWords;          // "None", "Email", "Blacklist"
extern const std::array<std::string_view, 5> AlarmTemplateWords;     // "low" ... "custom"
extern const std::array<std::string_view, 4> VerifiedStateWords;     // shown in the window
extern const std::array<std::string_view, 9> SettingGroupWords;      // shown in the window
extern const std::array<std::string_view, 9> RestoreGroupWords;      // sent: "Connection", "Icmp" ...
extern const std::array<std::string_view, 4> AddressListKindWords;   // kinds 1 to 4: "BlackList" ...

// A token of an alarm help page and what replaces it.
struct THtmlSanitizerToken {
    std::string Token;
    std::string Replacement;
};
// The seven tokens of the alarm help pages, in order: carriage return and
// line feed removed, the header, footer and risk markers replaced by their
// images, whose paths start in the program's folder.
const std::array<THtmlSanitizerToken, 7>& AlarmHelpTokens();
// Puts folder ("\" turned into "/") right after the quote of every image
// source in the replacements.
void AlarmHelpImagesInit(std::array<THtmlSanitizerToken, 7>& tokens, const TPath& folder);

// The index of word in words without regard to case; -1 when absent.
int IndexOfWord(std::span<const std::string_view> words, std::string_view word);

class TPortProbeProperty {
public:
    void Assign(const TPortProbeProperty& other) { *this = other; }
    // Same port and protocol word (without regard to case).
    bool SameProbe(int32_t port, std::string_view proto) const;
    // State, port, category and message equal; the protocol word without regard to case.
    bool Equals(const TPortProbeProperty& other) const;

    bool State = false;
    int32_t Port = 0;
    std::string Proto = "TCP";
    int32_t Category = 0;
    std::string Msg;
};

class TPortProbeList : public TObjectList<TPortProbeProperty> {
public:
    // The first probe of that port whose protocol is the word without regard to case.
    TPortProbeProperty* Find(int32_t port, std::string_view proto) const;
};

enum TAlarmVerifiedState : uint8_t { NotVerified = 0, Verified = 1, NotVerifiedAll = 2, VerifiedAll = 3 };

// Action and level words the appliance sent that this program does not know
// keep their text: Action and Level are then Unknown and the word goes back
// unchanged.
inline constexpr uint8_t kUnknownWord = 0xFF;

class TAlarmProperty {
public:
    void Assign(const TAlarmProperty& other) { *this = other; }
    // Message, category, Modify and the help text are not compared.
    bool Equals(const TAlarmProperty& other) const;
    std::string ActionWord() const;
    std::string LevelWord() const;

    uint8_t Action = 0; // 0 block, 1 pass, kUnknownWord
    uint8_t Level = 0;  // 0 ignore, 1 minor, 2 major, kUnknownWord
    std::string Msg;
    int32_t ID = 0;
    bool Modify = true;
    std::string Category;
    uint8_t Reaction = 0; // 0 None, 1 Email, 2 Blacklist
    int32_t Duration = 0;
    int32_t Count = 0;
    bool Dump = false;
    int32_t Classification = 0; // 0: the protocol alarms
    std::string HelpText;
    uint8_t Verified = NotVerified;
    int32_t Sensible = 0;
    std::string ActionText; // the word as read when Action is kUnknownWord
    std::string LevelText;  // the word as read when Level is kUnknownWord
};

class TAlarmList : public TObjectList<TAlarmProperty> {
public:
    TAlarmProperty* FindByNumber(int32_t number) const;
};

// Empties destination and appends a copy of every alarm of source.
void AssignAlarmList(TAlarmList& destination, const TAlarmList& source);
// The alarms of edited, in order, whose counterpart in reference (the first
// of the same ID, classification and category without regard to case) is
// missing or not equal.
std::vector<const TAlarmProperty*> ChangedAlarms(const TAlarmList& edited, const TAlarmList& reference);

// A packed alarm template: byte 0 the template index (0 low ... 4 custom),
// bytes 1 to 3 the action, level and dump flag of a custom template.
int32_t PackAlarmTemplate(uint8_t index, uint8_t action, uint8_t level, bool dump);

class TClassificationProperty {
public:
    void Assign(const TClassificationProperty& other) { *this = other; }
    // A number of 0 or more and a name.
    bool IsValid() const { return Number >= 0 && !Name.empty(); }

    int32_t Number = -1;
    std::string Name;
    std::string Caption;
    int32_t Template = 0;
};

class TClassificationList : public TObjectList<TClassificationProperty> {
public:
    // Copies the classifications; the new-alarm template stays.
    void Assign(const TClassificationList& other) { TObjectList::Assign(other); }
    // Appends the classification when it is valid and its number is new; -1
    // otherwise (the classification is then not taken).
    int AddChecked(std::unique_ptr<TClassificationProperty> classification);
    int IndexOfNumber(int32_t number) const;
    int IndexOfName(std::string_view name) const;
    bool HasNumber(int32_t number) const { return IndexOfNumber(number) >= 0; }
    int32_t NumberOfName(std::string_view name) const;
    std::string NameOfNumber(int32_t number) const;
    TClassificationProperty* FindByNumber(int32_t number) const;
    // By caption, without regard to (ASCII) case.
    void SortByCaption();

    int32_t NewAlarmTemplate = 0;
};

class TContextProperty {
public:
    void Assign(const TContextProperty& other) { *this = other; }
    std::string Caption;
    std::string Name;
};
class TContextList : public TObjectList<TContextProperty> { };

// The kinds of address list: 1 "BlackList", 2 "BlackListExclude", 3 "WhiteList", 4 "WhiteListExclude".
using TAddressListKind = uint8_t;
// The kind's word; empty outside 1 to 4.
std::string_view AddressListKindWord(TAddressListKind kind);

class TAddressListProperty {
public:
    void Assign(const TAddressListProperty& other) { *this = other; }
    // Both names exactly and both global flags.
    bool Equals(const TAddressListProperty& other) const;
    // The plain name of the object of that name in the session's object base;
    // the stored name when the lookup finds nothing or fails. The second
    // name, empty once trimmed, shows as the pseudo-object any. Without a
    // session the text stays as it was.
    void Name1Text(TFirewallSession* session, std::string& text) const;
    void Name2Text(TFirewallSession* session, std::string& text) const;

    std::string Name1;
    bool Name1Global = false;
    std::string Name2; // empty when the entry has one object
    bool Name2Global = false;
};

class TAddressList : public TObjectList<TAddressListProperty> {
public:
    // -1 for no entry.
    int AddEntry(std::unique_ptr<TAddressListProperty> entry);
    // The first entry of exactly these names; true when one was removed.
    bool RemoveEntry(std::string_view name1, std::string_view name2);
    // Both names without regard to case; -1 when none.
    int IndexOfEntry(std::string_view name1, std::string_view name2) const;
    // Both names without regard to case and both global flags equal.
    bool Contains(std::string_view name1, std::string_view name2, bool global2, bool global1) const;
    // The same entries in the same order.
    bool Equals(const TAddressList& other) const;
};

void AssignAddressList(TAddressList& destination, const TAddressList& source);

// The entries of reference that edited lacks (in reference order) and those
// of edited that reference lacks (in edited order); names compare without
// regard to case.
struct TAddressListChanges {
    std::vector<const TAddressListProperty*> Removed;
    std::vector<const TAddressListProperty*> Added;
};
TAddressListChanges AddressListChanges(const TAddressList& edited, const TAddressList& reference);

// The value lists of the SSL plugin parameters' editors.
struct TSimpleListItem {
    int64_t Value = 0;
    std::string Text1;
    std::string Text2;
};
class TSimpleList {
public:
    void AddItem(std::string text1, std::string text2, int64_t value);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    // Null outside the list.
    const TSimpleListItem* Item(int index) const;

private:
    std::vector<TSimpleListItem> items_;
};

// The kinds of plugin parameter, which choose the window's editor.
enum TPluginParamKind : uint8_t {
    ParamInteger = 0,
    ParamText = 1,
    ParamBoolean = 2,
    ParamPorts = 3,
    ParamCipher = 4,
    ParamLevel = 5,
};

class TPluginParamItem {
public:
    void Assign(const TPluginParamItem& other) { *this = other; }
    // "true", "1" or "on" without regard to case.
    bool AsBoolean() const;
    // The bounds; EConvertError when a text is no decimal number.
    int64_t GetMin() const;
    int64_t GetMax() const;
    // The value within the bounds.
    int64_t ClampedValue() const;
    void SetClampedValue(int64_t value);

    std::string Transport; // "TCP", "UDP" or empty
    std::string Description;
    std::string Name;
    std::string Value;
    std::string MaxValue;
    std::string MinValue;
    uint8_t Kind = ParamInteger;
};

class TPluginParamList : public TObjectList<TPluginParamItem> {
public:
    void Assign(const TPluginParamList& other);
    // Name and transport without regard to case; null when none.
    TPluginParamItem* Find(std::string_view name, std::string_view transport) const;
    std::string ValueOf(std::string_view name, std::string_view transport, std::string_view fallback) const;
    // The same parameters (name and transport without regard to case) with the same values, in any order.
    bool Equals(const TPluginParamList& other) const;

    bool PerTransport = false;
};

class TPluginProperty {
public:
    void Assign(const TPluginProperty& other);
    // Name exactly and every switch.
    bool Equals(const TPluginProperty& other) const;
    std::string ParamValue(std::string_view name, std::string_view transport) const;
    void AddIntegerParam(std::string name, std::string value, std::string transport, std::string description,
                         std::string max, std::string min);
    void AddTextParam(std::string name, std::string value, std::string transport, std::string description);
    void AddBooleanParam(std::string name, std::string value, std::string transport, std::string description);
    void AddPortsParam(std::string name, std::string value, std::string transport, std::string description);
    void AddCipherParam(std::string name, std::string value, std::string transport, std::string description,
                        std::string max, std::string min);
    void AddLevelParam(std::string name, std::string value, std::string transport, std::string description,
                       std::string max, std::string min);
    bool IsHttp() const;

    std::string Name;
    bool State = false;
    bool HasProbe = false;
    bool Probe = false;
    bool ProbeClose = false;
    bool HasLog = false;
    bool Log = false;
    bool HasRfc775 = false;
    bool Rfc775 = false;
    bool HasAuthSSL = false;
    bool AuthSSL = false;
    bool HasNoAuth = false;
    bool NoAuth = false;
    TPluginParamList Params;
    bool HasPassOnFail = false;
    bool PassOnFail = false;

private:
    void AddParam(TPluginParamKind kind, std::string name, std::string value, std::string transport,
                  std::string description, std::string max, std::string min);
};

class TPluginList : public TObjectList<TPluginProperty> {
public:
    // With the three HTTP options.
    void Assign(const TPluginList& other);
    // Without regard to case.
    TPluginProperty* Find(std::string_view name) const;
    bool Equals(const TPluginList& other) const;

    // Options of the HTTP plugin, kept on the list; emptying the list keeps them.
    bool Shoutcast = false;
    bool WebDav = false;
    bool Kazaa = false;
};

// Whether the edited plugin must be sent: the reference has none at its
// place, or the two differ in a switch or a parameter; for the HTTP plugin
// also in the options of the lists (Kazaa only when withKazaa).
bool PluginChanged(const TPluginProperty& edited, const TPluginList& editedList, const TPluginProperty* reference,
                   const TPluginList& referenceList, bool withKazaa);

class TZELConfig {
public:
    TZELConfig() { Reset(); }
    TZELConfig(const TZELConfig&) = delete;
    TZELConfig& operator=(const TZELConfig&) = delete;

    // The built-in values; the probe, plugin, alarm, context and
    // classification lists emptied. The address list, NatOrder and the HTTP
    // options of the plugin list stay.
    void Reset();
    // A deep copy of source; Changed set.
    void Assign(const TZELConfig& source);

    bool KeepFrag = true;
    int32_t FragLimit = 140;
    int32_t TCPDataTimeout = 1800;
    int32_t PortScanRate = 8;
    bool AutoIcmp = false;
    int32_t MSSLimit = 100;
    int32_t NatExpire = 600;
    bool Connlb = false;
    bool Hostlb = false;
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
    int32_t UDPDataTimeout = 120;
    int32_t SYNTimeout = 20;
    int32_t HalfCloseTimeout = 480;
    int32_t ClosedTimeout = 20;
    int32_t SkeletonTimeout = 30;
    int32_t IcmpStateTimeout = 10;
    int32_t PurgeTimeout = 60;
    int32_t FragmentStateTimeout = 2;
    TAddressList AddressList;
    bool PatternMatching = true;
    bool NatOrder = false;
    std::string IncomingProfile;
    std::string OutgoingProfile;
    bool Changed = false;
    bool SecureTCP = false;
    int32_t TCPSmallWindowTimeout = 10;
};

} // namespace OZEL
