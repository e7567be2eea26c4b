#pragma once

// The base of the rule slots of the oldest firmware family: the later
// family's rule and slot of the same kind (written by the same section
// writer), bound to a session and read with the line lexer.

#include "firewall/modules/src/rules/ORules.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/ZelGenericParser.h"

#include <string>
#include <vector>

namespace ORulesV5_0 {

using TRule = ::TRule;

template <class Slot> class TRulesConfig : public Slot {
public:
    explicit TRulesConfig(TFirewallSession* session)
        : session_(session)
    {
    }

    using Slot::Reset;
    // Takes the other slot's session and clears.
    void Reset(const TRulesConfig& other)
    {
        session_ = other.session_;
        this->Clear();
    }
    TFirewallSession* Session() const { return session_; }

private:
    TFirewallSession* session_; // borrowed
};

// The lines of section as the readers take them: each trimmed, empty lines left out.
std::vector<std::string> RuleLines(const TSections& text, const std::string& section);
// A lexer over line alone.
void SetLexerLine(TZelGenericParser& lexer, const std::string& line);

// Copies the object that a rule names, with what it depends on, from source
// into result unless result holds an object of its kind and name; nothing
// for a name that source does not hold.
void CopyUsedObject(const OFWObjectsV5_0::TFWObjectConfig& source, OFWObjectsV5_0::TFWObjectConfig& result,
    const OFWObjectsV5_0::TFWObject* object);

} // namespace ORulesV5_0
