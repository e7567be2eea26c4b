#pragma once

// The filter rules of one SMTP proxy profile: mail passes or is blocked by
// sender and recipient address patterns, in list order.

#include "firewall/modules/src/rules/ORules.h"

#include <memory>
#include <string>

inline constexpr uint8_t kSmtpActionPass = 0;
inline constexpr uint8_t kSmtpActionBlock = 1;
// "pass", "block".
const char* SmtpActionWord(uint8_t action);
// The word translated in the context "Message".
std::string SmtpActionCaption(uint8_t action);

class TSmtpRule : public TRule {
public:
    // A rule reset: not enabled, "*@*" to "*@*", block.
    TSmtpRule();

    std::string From;   // "none" for no sender
    std::string To;
    uint8_t Action = kSmtpActionBlock;

    // The base reset, then any sender, any recipient, block.
    void Reset() override;
    // A fresh rule with the same sender, recipient and action.
    std::unique_ptr<TRule> Duplicate() const override;

    // The base fields, then sender, recipient and action.
    void CopyFrom(const TSmtpRule& source);
    // Enabled flag, sender, recipient and action equal; comment and separator ignored.
    bool SameAs(const TSmtpRule& other) const;
    // Any sender, any recipient, block (the enabled flag is not looked at).
    bool IsDefault() const;
    bool SameAddresses(const TSmtpRule& other) const;
};

class TSmtpRuleList : public TRulesConfig {
public:
    TSmtpRule* Rule(int index) const { return static_cast<TSmtpRule*>(GetRule(index)); }
    TSmtpRule* Append(std::unique_ptr<TSmtpRule> rule) { return static_cast<TSmtpRule*>(Add(std::move(rule))); }
    // Clears the list, then appends a copy of every rule of source.
    void AssignRules(const TSmtpRuleList& source);
};

// Equal counts and TSmtpRule::SameAs at every position.
bool SameSmtpRules(const TSmtpRuleList& a, const TSmtpRuleList& b);
// The first position at or after start holding a rule SameAs rule; -1 when none.
int IndexOfSmtpRule(const TSmtpRuleList& list, const TSmtpRule& rule, int start);
// The first position whose rule has the same sender and recipient; -1 when none.
int IndexOfSmtpAddresses(const TSmtpRuleList& list, const TSmtpRule& rule);
// The action of "pass" or "block" (any case; with translated, their
// translations in the context "Message"); fallback for another text.
uint8_t SmtpActionFromText(const std::string& text, uint8_t fallback, bool translated);
