#pragma once

// Filter rules of the oldest firmware family: the later family's rule with
// fewer options (no deleg action, attachment, route, queue, fairness,
// inspection, standalone ToS or rule name), read with the line lexer and
// written in the older form.

#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/ORulesV5_0.h"

#include <string>

namespace OFilterV5_0 {

class TFilterRule : public ::TFilterRule {
public:
    TFilterRule();

    // The later reset, with no action.
    void Reset() override;
    std::unique_ptr<TFilterRule> Clone() const;
    // The older line; the command version plays no part.
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;
    // The older line built and compared.
    bool WritesAs(const TStringList& lines, TCommandVersion commandVersion) const override;
    // The operator and a blank, or for an equal port a single blank, then the port.
    std::string SourcePortText() const;

    // Whether the rule names what the object base holds: each endpoint "any",
    // an address object or group, or a full dotted address; each port "any",
    // a service, a port or range, or empty with a protocol other than "tcp"
    // and "udp" (the destination port may also be a service group).
    bool IsValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const;
    bool IsSourceValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const;
    bool IsSourcePortValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const;
    bool IsDestinationValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const;
    bool IsDestinationPortValid(const OFWObjectsV5_0::TFWObjectConfig& objects) const;
};

class TFilterConfig : public ORulesV5_0::TRulesConfig<::TFilterConfig> {
public:
    using ORulesV5_0::TRulesConfig<::TFilterConfig>::TRulesConfig;

    TFilterRule* GetRule(int index) const { return static_cast<TFilterRule*>(::TRulesConfig::GetRule(index)); }

    // A configuration for the same session with copies of every rule.
    std::unique_ptr<TFilterConfig> Clone() const;
    // Clears, then appends a copy of every rule of rules in order.
    void AssignRules(const TFilterConfig& rules);
    // A rule whose destination port names a service group of objects has
    // the protocol "group" (the slot line writes no protocol for it).
    void ResolveServiceGroups(const OFWObjectsV5_0::TFWObjectConfig& objects);
    // False when no text came; a failed download keeps the previous text and rules.
    bool LoadSlot(int32_t number, const TStringList* givenText, std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, bool keepOtherSections) const;
    // Reads the lexer's current line into rule; raises EZelLexError.
    static void DecodeRule(TZelGenericParser& lexer, TFilterRule& rule);
    // The line written for rule reads back as a rule of this form (readFrom:
    // the line rule was read from, as ::TRulesConfig::WritesBack takes it).
    static bool WritesBack(const TFilterRule& rule, std::string_view readFrom = {});
    // Copies the objects the rules name, with their dependencies, from source into result.
    void CollectObjects(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const;
};

} // namespace OFilterV5_0
