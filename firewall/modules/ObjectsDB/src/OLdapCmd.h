#pragma once

// What the objects module reads of the appliance's user directory: whether
// it answers, its settings and its attribute mappings.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OLdap.h"

#include <string>

class TLdapCmd : public TCommandDomain {
public:
    explicit TLdapCmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 0; }

    // "CONFIG LDAP CHECK", its errors never shown by the command layer. False
    // with the reason ("LDAP not activated", "LDAP unreachable." or the
    // answer's message) in message, or shown as an error with showMessage. A
    // directory that is not activated counts as a failure only with
    // notActivatedIsError.
    bool Check(std::string& message, bool notActivatedIsError, bool showMessage, bool noWaitForm);
    // "CONFIG LDAP SHOW" into info, silently; info reads as not loaded on failure.
    bool ShowSettings(TLdapInfo& info);
    // The lines of "CONFIG LDAP SETMAP": the attributes a mapping may name.
    bool ReadMappings(TStringList& mappings);
    // The settings, and for an external directory its mappable attributes
    // and the "ldapmaps" file; a copy stays in LastRead.
    bool DownloadSettings(TLdapInfo& info, bool showWait);

    const TLdapInfo& LastRead() const { return lastRead_; }

private:
    TLdapInfo lastRead_;
};
