#pragma once

// Filter rules: the rule line language of filter slots (reader and writer),
// the rule model and the slot.

#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/ORules.h"

#include "commonlib/ZelIPRange.h"
#include "commonlib/ZelPortRange.h"

#include <cstddef>
#include <stdexcept>

class TFWObjectV2;
class TFWObjectV2List;
class TInterfaces;
class TQosConfig;
class TVirtualObjectsList;

class EFilterDecodeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TFilterAction : uint8_t { None = 0, Pass = 1, Block = 2, Reset = 3, Deleg = 4 };

// Port operators: 0 equal (not written), 1 "!=", 2 "<", 3 ">".
using TPortOperator = uint8_t;

// The analysis caches of a filter rule: the address and port ranges its
// endpoints stand for, filled by the filter module's rule analysis.
struct TFilterRuleRanges {
    TIPRangeList SourceRanges, DestinationRanges;
    TServiceRangeManager SourcePorts, DestinationPorts;
};

class TFilterRule : public TRule {
public:
    TFilterRule();
    ~TFilterRule() override;
    // The storage of freed rules serves the next rules (up to a bound), so
    // reading a slot after freeing the rules of another neither gives that
    // memory back to the system nor takes it anew.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    void Reset() override;
    void AssignRule(const TFilterRule& rule);
    // Every stored field equal (texts case-sensitively); the analysis caches
    // are not compared.
    bool IsEqual(const TRule& other) const override;
    std::unique_ptr<TFilterRule> Clone() const;
    // A destination port that names a service group makes the protocol "group".
    void ResolveObjects(TFirewallSession* session) override;
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;
    bool WritesAs(const TStringList& lines, TCommandVersion commandVersion) const override;
    // The line WriteTo writes for a rule (not for a separator or a kept line).
    void WriteLine(TRuleLineWriter& line, TCommandVersion commandVersion) const;
    // False when reading raised a decoding error (the rule may hold a partial result).
    bool Decode(const std::string& line, TCommandVersion commandVersion);
    // The reader; raises EFilterDecodeException.
    void Parse(const std::string& line, TCommandVersion commandVersion);

    // Whether the rule names what the appliance has: its interface among
    // interfaces ("auto", "IPSec" and none always), its endpoints, ports and
    // router among the objects.
    bool IsValid(const TInterfaces& interfaces, TFWObjectV2List& objects) const;
    bool IsInterfaceValid(const TInterfaces& interfaces) const;
    bool IsSourceValid(TFWObjectV2List& objects) const;
    bool IsSourcePortValid(TFWObjectV2List& objects) const;
    bool IsDestinationValid(TFWObjectV2List& objects) const;
    bool IsDestinationPortValid(TFWObjectV2List& objects) const;
    bool IsRouteValid(TFWObjectV2List& objects) const;

    // The characters that would make a written rule name read back
    // differently: blank, "#", double quote, TAB, CR and LF.
    static bool IsRuleNameAcceptable(const std::string& name);

    std::string ActionText() const;
    std::string SourceText() const;
    std::string DestinationText() const;
    std::string SourcePortText() const;
    std::string DestinationPortText() const;

    // Clauses of the writer, each appended to line with its closing blank
    // (nothing when the clause is not written).
    void AppendLogClause(TRuleLineWriter& line) const;
    void AppendInterfaceClause(TRuleLineWriter& line) const;
    void AppendProtocolClause(TRuleLineWriter& line) const;
    // "from", "to" and their ports, the source port written as given.
    void AppendAddressClauses(TRuleLineWriter& line, std::string_view sourcePortText) const;

    // The analysis caches; a rule gets them on first use, and one that has
    // none reads as having empty ones.
    TIPRangeList& SourceRanges() { return Ranges().SourceRanges; }
    TIPRangeList& DestinationRanges() { return Ranges().DestinationRanges; }
    TServiceRangeManager& SourcePorts() { return Ranges().SourcePorts; }
    TServiceRangeManager& DestinationPorts() { return Ranges().DestinationPorts; }
    const TIPRangeList& SourceRanges() const { return Ranges().SourceRanges; }
    const TIPRangeList& DestinationRanges() const { return Ranges().DestinationRanges; }
    const TServiceRangeManager& SourcePorts() const { return Ranges().SourcePorts; }
    const TServiceRangeManager& DestinationPorts() const { return Ranges().DestinationPorts; }

    // The numbers and flags first, then the texts: no padding between them.
    bool Log = false;
    uint8_t LogLevel = 0; // 0 none, 1 minor, 2 major
    uint8_t Fairness = 0; // 0 none, 1 user, 2 state, 3 host
    TFilterAction Action = TFilterAction::Block;
    bool Count = false;
    bool RateSet = false;
    bool BandwidthSet = false;
    bool ActionTosSet = false;
    bool SourceNegated = false;
    TPortOperator SourcePortOperator = 0;
    bool DestinationNegated = false;
    TPortOperator DestinationPortOperator = 0;
    uint8_t InspectionFlags = 0; // bit 0 noprobe / noplugin, bit 1 nomatch
    int32_t Tos = -1;
    int32_t Reserved[4] = {};
    int32_t Rate[3] = {};
    int32_t Bandwidth = 0;
    int32_t ActionTos = 0;
    int32_t IcmpType = -1, IcmpCode = -1;
    int32_t InspectionConf = 0;
    std::string Interface = "auto";
    std::string Queue;
    std::string Route;
    std::string Protocol = "all";
    std::string SourceUser;
    std::string SourceObject = "any", SourceAddress, SourceMask;
    std::string SourcePort = "any";
    std::string DestinationObject = "any", DestinationAddress, DestinationMask;
    std::string DestinationPort = "any";
    std::string RuleName;
    std::string Attachment;

private:
    TFilterRuleRanges& Ranges();
    const TFilterRuleRanges& Ranges() const;

    std::unique_ptr<TFilterRuleRanges> ranges_;
};

class TFilterConfig : public TRulesConfig {
public:
    TFilterRule* GetRule(int index) const { return static_cast<TFilterRule*>(TRulesConfig::GetRule(index)); }

    // The slot's rules from the given text, or downloaded. False when no
    // text came (a failed download keeps the previous text and rules).
    bool LoadSlot(TFirewallSession* session, int32_t number, TSlotScope scope, const TStringList* givenText,
        std::string& comment, std::string& name);
    // Takes text as the slot text and reads its rules.
    void DecodeSlotText(TStringList text, TCommandVersion commandVersion, TFirewallSession* session);
    void SaveToStrings(TStringList& strings, TCommandVersion commandVersion, bool keepOtherSections) const;
    // Sends the rules as the slot (not activated), the other sections as
    // downloaded; with showWait the wait window says so meanwhile.
    bool SaveSlot(TFirewallSession* session, int32_t number, TSlotScope scope, const std::string& name,
        const std::string& comment, bool showWait) const;
    // The rules of pasted lines, each read by the strict reader with its
    // comment; null when a line fails, error then naming the line and why.
    static std::unique_ptr<TFilterConfig> RulesFromLines(
        const TStringList& lines, TCommandVersion commandVersion, std::string& error);
    // Clears the list, then appends a copy of every rule of rules in order.
    void AssignRules(const TRulesConfig& rules);
    // used: the objects the rules name once each, in rule order: endpoints
    // (hosts, ranges, networks, groups), ports (services, service groups), routers.
    void CollectUsedObjects(TFWObjectV2List& objects, std::vector<TFWObjectV2*>& used) const;
    // Some enabled rule sends its packets through a router.
    bool HasEnabledRouteRule() const;
    // The older line form; keep tells whether the line is to be added.
    static bool DecodeOldRuleLine(TFilterRule& rule, const std::string& line, bool& keep);
    // The line written for rule reads back as a rule of this form (readFrom:
    // the line rule was read from, as TRulesConfig::WritesBack takes it).
    static bool WritesBack(const TFilterRule& rule, TCommandVersion commandVersion, std::string_view readFrom = {});
    // Removes every queue that no rule names.
    void KeepUsedQueues(TQosConfig& qos) const;
    // Reduces the snapshot to the objects the rules use.
    void CollectObjects(TVirtualObjectsList& snapshot) const;
};

// A port number 1..65535, or a range "low:high" of them with high not below low.
bool IsPortOrPortRange(const std::string& text);
// A port and its operator as written: the operator and a blank, then the port.
std::string PortText(TPortOperator op, const std::string& port);
void AppendPortText(TRuleLineWriter& text, TPortOperator op, std::string_view port);
// The text in double quotes when it holds a blank or a tab.
std::string QuoteIfBlank(std::string text);
// A rule's address as written: the user and "@", "!" when negated, then the
// object name or else the address with "/" and the mask when there is one;
// quoted when it holds a blank.
std::string RuleAddressText(const std::string& user, bool negated, const std::string& object,
    const std::string& address, const std::string& mask);
void AppendRuleAddressText(TRuleLineWriter& text, std::string_view user, bool negated, std::string_view object,
    std::string_view address, std::string_view mask);

// The translated word of a rule's action.
std::string GetActionCaption(const TFilterRule& rule);

// The implicit configuration of the filter: which of the appliance's own
// services and which implicit-rule categories are on.
struct TFilterService {
    std::string Name;
    bool Enabled = false;
    bool operator==(const TFilterService&) const = default;
};
struct TFilterImplicitConfig {
    std::string Name;
    bool Enabled = false;
    bool operator==(const TFilterImplicitConfig&) const = default;
};
struct TFilterShowConfig {
    std::vector<TFilterImplicitConfig> Configs;
    std::vector<TFilterService> Services;
    void Clear()
    {
        Configs.clear();
        Services.clear();
    }
    int EnabledServiceCount() const;
    bool operator==(const TFilterShowConfig&) const = default;
};
