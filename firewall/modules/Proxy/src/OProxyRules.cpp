/*
 * Gives SMTP filter rules their reset, copy, comparison and search, and maps action codes to words
 * and back. Whole-rule equality backs SameSmtpRules and IndexOfSmtpRule, while the address pair
 * alone backs IndexOfSmtpAddresses, so a rule whose action or enabled flag changed can still be
 * found by its addresses. Addresses are compared exactly, case included.
 */
#include "firewall/modules/Proxy/src/OProxyRules.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

namespace {

constexpr const char* kAnyAddress = "*@*";
constexpr const char* kSmtpActionWords[] = { "pass", "block" };

} // namespace

const char* SmtpActionWord(uint8_t action)
{
    // Any code other than kSmtpActionPass gives "block", so a stray 7 cannot index past the two
    // words.
    return kSmtpActionWords[action == kSmtpActionPass ? 0 : 1];
}

TSmtpRule::TSmtpRule()
{
    TSmtpRule::Reset();
}

void TSmtpRule::Reset()
{
    TRule::Reset();
    From = kAnyAddress;
    To = kAnyAddress;
    Action = kSmtpActionBlock;
}

std::unique_ptr<TRule> TSmtpRule::Duplicate() const
{
    // The enabled flag is not carried over: the copy keeps the reset state, unlike CopyFrom, which
    // also takes the base fields through Assign.
    auto copy = std::make_unique<TSmtpRule>();
    copy->From = From;
    copy->To = To;
    copy->Action = Action;
    return copy;
}

void TSmtpRule::CopyFrom(const TSmtpRule& source)
{
    Assign(source);
    From = source.From;
    To = source.To;
    Action = source.Action;
}

bool TSmtpRule::SameAs(const TSmtpRule& other) const
{
    return Enabled == other.Enabled && From == other.From && To == other.To && Action == other.Action;
}

bool TSmtpRule::IsDefault() const
{
    return From == kAnyAddress && To == kAnyAddress && Action == kSmtpActionBlock;
}

bool TSmtpRule::SameAddresses(const TSmtpRule& other) const
{
    return From == other.From && To == other.To;
}

void TSmtpRuleList::AssignRules(const TSmtpRuleList& source)
{
    // The list is emptied before source is read, so source must be another list.
    Clear();
    for (int i = 0; i < source.Count(); ++i) {
        auto rule = std::make_unique<TSmtpRule>();
        rule->CopyFrom(*source.Rule(i));
        Append(std::move(rule));
    }
}

bool SameSmtpRules(const TSmtpRuleList& a, const TSmtpRuleList& b)
{
    if (a.Count() != b.Count())
        return false;
    // Order counts: the same two rules swapped make the lists differ.
    for (int i = 0; i < a.Count(); ++i)
        if (!a.Rule(i)->SameAs(*b.Rule(i)))
            return false;
    return true;
}

int IndexOfSmtpRule(const TSmtpRuleList& list, const TSmtpRule& rule, int start)
{
    // Passing the last hit plus 1 as start finds the next duplicate.
    for (int i = start < 0 ? 0 : start; i < list.Count(); ++i)
        if (list.Rule(i)->SameAs(rule))
            return i;
    return -1;
}

int IndexOfSmtpAddresses(const TSmtpRuleList& list, const TSmtpRule& rule)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.Rule(i)->SameAddresses(rule))
            return i;
    return -1;
}

std::string SmtpActionCaption(uint8_t action)
{
    std::string word = SmtpActionWord(action);
    bool added = false;
    LookupTranslation(SmtpActionWord(action), "Message", false, word, added);
    return word;
}

uint8_t SmtpActionFromText(const std::string& text, uint8_t fallback, bool translated)
{
    // Pass is tried first and wins if both translations were the same word.
    for (uint8_t action : { kSmtpActionPass, kSmtpActionBlock }) {
        const std::string word = translated ? SmtpActionCaption(action) : std::string(SmtpActionWord(action));
        if (SameText(text, word))
            return action;
    }
    return fallback;
}
