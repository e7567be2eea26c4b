/*
 * Tests translation rules and collects a finding for each condition that fails, made of the
 * message text, the rule's number and the grid column it concerns. CheckNatRules walks the list
 * and numbers the rules; CheckNatRule tests one rule against the address objects and the
 * interfaces. Both append to the same list, and no test ends the work on a rule, so one rule can
 * give several findings.
 */
#include "firewall/modules/Nat/src/NatChecks.h"

#include "firewall/modules/Nat/src/FrNatRulesEdition.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/ONat.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

namespace {

using F = TfrmNatRulesEdition;
using T = TNatRuleType;

const uint16_t kAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });

bool IsAny(const std::string& name)
{
    return SameText(name, "any");
}

// Neither empty nor "any", and no address object of that name.
bool UnknownAddress(TFWObjectV2List& objects, const std::string& name)
{
    // An empty name passes here because emptiness has its own messages: an empty source of a map
    // rule gives 1958 and not 1959 as well.
    return !name.empty() && !IsAny(name) && !objects.FindObjectOfKinds(name, kAddressKinds);
}

} // namespace

void CheckNatRule(const TNatRule& rule, int ruleNumber, TFWObjectV2List& objects, const TInterfaces& interfaces,
    TDiagnosticMessageList& findings)
{
    const auto add = [&](int column, int message, const std::string& value) {
        findings.push_back({ Format(Message(message), { value }), ruleNumber, column });
    };
    const T t = rule.Type;
    const bool mapKind = t == T::Nomap || t == T::Map || t == T::Bimap;
    const bool redirectOrSplit = t == T::Rdr || t == T::Split;
    if (mapKind && rule.Source.empty())
        add(F::colSource, 1958, rule.Source);
    if (UnknownAddress(objects, rule.Source))
        add(F::colSource, 1959, rule.Source);
    if (redirectOrSplit && rule.Destination.empty())
        add(F::colDestination, 1960, rule.Destination);
    if (UnknownAddress(objects, rule.Destination))
        add(F::colDestination, 1961, rule.Destination);
    // Only a redirect must name a port here; for the other types DestinationPortValid decides what
    // an empty port means.
    if (t == T::Rdr && rule.DestinationPort.empty())
        add(F::colDestinationPort, 1962, rule.DestinationPort);
    else if (!rule.DestinationPortValid(objects))
        add(F::colDestinationPort, 1963, rule.DestinationPort);
    if (t != T::Nomap) {
        if (rule.MappedAddress.empty())
            add(F::colTranslated, 1964, rule.MappedAddress);
        else if (UnknownAddress(objects, rule.MappedAddress))
            add(F::colTranslated, 1965, rule.MappedAddress);
    }
    if (t == T::Rdr && rule.MappedPort.empty())
        add(F::colTranslatedPort, 1966, rule.MappedPort);
    else if (!rule.TranslatedPortValid(objects))
        add(F::colTranslatedPort, 1967, rule.MappedPort);
    if (t == T::None)
        add(F::colAction, 1968, "");
    // The emptiness test matters when both fields are empty: they would compare as equal and add
    // 1969 to the 1964 already reported.
    if ((t == T::Map || t == T::Bimap) && !rule.MappedAddress.empty() && SameText(rule.MappedAddress, rule.Source))
        add(F::colTranslated, 1969, rule.MappedAddress);
    if (!rule.Interface.empty() && !rule.IsInterfaceValid(interfaces))
        add(F::colInterface, 1952, rule.Interface);
    // The address the rule hangs on. A missing interface is reported only once this address is
    // filled in, since an empty one already has its own finding: 1958, 1960 or 1964.
    const std::string& key = t == T::Nomap ? rule.Source : redirectOrSplit ? rule.Destination : rule.MappedAddress;
    if (rule.Interface.empty() && !key.empty() && t != T::None)
        add(F::colInterface, 1970, "");
}

TDiagnosticMessageList CheckNatRules(const TNatConfig& rules, TFWObjectV2List& objects, const TInterfaces& interfaces)
{
    TDiagnosticMessageList findings;
    int number = 0;
    for (int i = 0; i < rules.Count(); ++i) {
        const TNatRule& rule = *rules.GetRule(i);
        if (rule.Separator)
            continue;
        // Counted before the unread test, so an unread rule takes a number although it is not
        // checked. For a rule, a separator, an unread rule and a rule, the findings carry the
        // numbers 1 and 3.
        ++number;
        if (!rule.IsUnread())
            CheckNatRule(rule, number, objects, interfaces, findings);
    }
    return findings;
}
