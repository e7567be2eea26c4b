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
    // The base equality and every field.
    bool IsEqual(const ::TRule& other) const override;
    static std::string TypeName(TNatRuleType type) { return NatTypeName(type); }
    static TNatRuleType TypeFromName(const std::string& name) { return NatTypeFromName(name); }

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
    // Writes the rules as slot text and uploads them as NAT slot number
    // (no comment, not activated); with showWait the wait window says
    // message 709 meanwhile. False when the upload failed.
    bool UploadToSlot(int32_t number, const std::string& name, bool showWait) const;
    // Raises EZelLexError.
    static void DecodeRule(TZelGenericParser& lexer, TNatRule& rule);
    // Copies the objects the rules name, with their dependencies, from source into result.
    void CollectObjects(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result) const;
};

} // namespace ONatV5_0
