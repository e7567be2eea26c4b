#pragma once

// The dynamic DNS client commands of an appliance: reads every client
// configuration, and sends what differs between a list and its reference.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/network/ODDNS.h"

class TZELDDNSCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Appends every client to list; stops with false at the first failed
    // command (the clients read so far stay in the list).
    bool LoadConfigList(TDDNSConfigList& list);
    // Sends the added, removed and changed clients in that order; stops with
    // false at the first failed command. Each client sent takes its new
    // reference state.
    bool SendConfigList(TDDNSConfigList& list);

private:
    bool NamedCommand(const char* verb, const std::string& name);
    bool SetValue(const std::string& name, const char* key, const std::string& value);
    // Every value, or with onlyChanges those that differ from the client's reference.
    bool Update(const TDDNSClient& client, bool onlyChanges);
};
