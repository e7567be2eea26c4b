#pragma once

// Address-translation rules of the oldest firmware family: one port per rule,
// read with the line lexer.

#include "firewall/modules/src/rules/ONat.h"
#include "firewall/modules/src/rules/ORulesV5_0.h"

namespace ONatV5_0 {

// "none", "nomap", "map", "bimap", "rdr", "split" (without regard to case); 0 otherwise.
TNatRuleType ParseNatType(std::string_view word);

class TNatRule : public ORulesV5_0::TRule {
public:
    TNatRule();

    void Reset() override;
    void AssignRule(const TNatRule& rule);
    std::unique_ptr<TNatRule> Clone() const;
    std::string TypeText() const { return NatTypeText(Type); }
    // The proxy lines, then the rule line.
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;

    bool SourceNegated = false;
    std::string Source;
    std::string Extra1, Extra2;
    // The source's port, or for an rdr rule with a destination the destination's.
    std::string Port;
    std::string Destination;
    bool DestinationNegated = false;
    std::string MappedAddress;
    std::string Extra3, Extra4;
    std::string MappedPort;
    std::string Interface;
    TNatRuleType Type = TNatRuleType::Map;
    uint8_t ProxyFlags = 0;
};

class TNatConfig : public ORulesV5_0::TRulesConfig<::TRulesConfig> {
public:
    using ORulesV5_0::TRulesConfig<::TRulesConfig>::TRulesConfig;

    TNatRule* GetRule(int index) const { return static_cast<TNatRule*>(::TRulesConfig::GetRule(index)); }

    bool LoadSlot(int32_t number, const TStringList* givenText, std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, bool keepOtherSections) const;
    // Raises EZelLexError.
    static void DecodeRule(TZelGenericParser& lexer, TNatRule& rule);
    // Copies the objects the rules name, with their dependencies, from source into result.
    void CollectObjects(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const;
};

} // namespace ONatV5_0
