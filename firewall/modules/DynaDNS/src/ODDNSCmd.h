#pragma once

// The dynamic DNS client commands of an appliance: reads every client
// configuration, and sends what differs between a list and its reference.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/network/ODDNS.h"

#include <string>
#include <vector>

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
    // "CONFIG DDNSCLIENT <verb>" for the client named; ECommandValueError
    // names the field of a value that cannot travel.
    static std::string NamedLine(const char* verb, const std::string& name);
    bool NamedCommand(const char* verb, const std::string& name);
    // The lines in order; false at the first that fails.
    bool SendLines(const std::vector<std::string>& lines);
    // The lines that set every value, or with onlyChanges those that differ
    // from the client's reference; ECommandValueError as NamedLine.
    static std::vector<std::string> UpdateLines(const TDDNSClient& client, bool onlyChanges);
};
