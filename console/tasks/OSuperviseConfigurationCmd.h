#pragma once

// The configuration supervision commands: "CONFIG STATUS CHECK" lists the
// configuration files that differ from the validated configuration,
// "CONFIG STATUS VALIDATE" makes the current configuration the reference and
// "CONFIG STATUS REMOVE" drops the supervision state. Passwords go out only
// as checked, quoted command values.

#include "firewall/modules/src/OCmdDomain.h"

class TStringList;

class TSuperviseConfigurationCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // The supervision domain (ordinal 24).
    int32_t GetDomain() const override;

    // The command lines; an empty password gives the form without it. A
    // password that cannot be a command value raises ECommandValueError.
    static std::string CheckLine(const std::string& password);
    static std::string ValidateLine(const std::string& password);
    static std::string RemoveLine();

    // True when the command was queued; a refused password raises ECommandValueError.
    bool Check(const std::string& password, TAnswerHandler callback);
    bool Validate(const std::string& password, TAnswerHandler callback);
    bool Remove(TAnswerHandler callback);
    // The lines of section "Files" of the last answer (comments removed,
    // empty lines skipped); the list is cleared first.
    void ReadFiles(TStringList& list);
};

// One-call forms: a command object on the session, the call, its end.
bool SuperviseConfigurationCheck(TFirewallSession* session, const std::string& password, TAnswerHandler callback);
bool SuperviseConfigurationValidate(TFirewallSession* session, const std::string& password, TAnswerHandler callback);
bool SuperviseConfigurationRemove(TFirewallSession* session, TAnswerHandler callback);
void SuperviseConfigurationReadFiles(TFirewallSession* session, TStringList& list);
