#pragma once

// The DNS settings of an appliance: the servers it resolves names with, and
// its DNS proxy and cache (running, transparent, random server order, cache
// size, the clients allowed to query through it); and the command builder
// that reads them and sends back what changed, then activates (the console
// reads them; the DNS module writes them).

#include "firewall/modules/src/OCmdDomain.h"

#include <string>
#include <vector>

struct TZELDNSValues {
    bool State = false;
    bool Redirect = false;
    bool RandomServerOrder = false;
    int32_t CacheSize = 0;      // bytes
    int32_t CacheMaxSize = 0;   // bytes, the appliance's limit; read only
    std::vector<std::string> Clients;
    std::vector<std::string> Servers;   // in the order they are asked
};

class TZELDNSProperties : public TZELDNSValues {
public:
    // The values as read.
    TZELDNSValues Reference;

    // Flags false, sizes 0, lists empty; with save the reference too.
    void Clear(bool save);
    void SaveState() { Reference = *this; }
    // The client names missing from the reference (added) and the reference's
    // names missing from the clients (removed), without regard to case, each
    // from the last name to the first.
    void ClientDiff(std::vector<std::string>& added, std::vector<std::string>& removed) const;
    // The server lists differ (order counts, case does not).
    bool ServersDiffer() const;
    void Dump(bool withReference) const;
};

class TZELCmdDns : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Clears, reads the settings and the client list (withClient), then the
    // server list, and saves the reference; false at the first failed command.
    bool LoadConfig(TZELDNSProperties& properties, bool withClient = true);
    bool SetState(bool on);
    // The changed advanced values on one line; nothing when none changed.
    bool SetAdvanced(const TZELDNSProperties& properties);
    // kind "CLIENT" or "SERVER"; every name checked first, then sent one by
    // one, stopping at the first failure.
    bool AddEntries(const char* kind, const std::vector<std::string>& names);
    bool RemoveEntries(const char* kind, const std::vector<std::string>& names);
    bool Activate();
    // The changes, then the activation when there were any; false at the first failure.
    bool SendConfig(const TZELDNSProperties& properties);

    // The text after "CONFIG DNS ADVANCED " (a blank before each value).
    std::string AdvancedValues(const TZELDNSProperties& properties) const;

private:
    bool ReadList(const char* kind, std::vector<std::string>& names);
    // Raises ECommandValueError, naming the list, for a name that is not one word of a command.
    static void CheckEntryNames(const char* kind, const std::vector<std::string>& names);
    bool SendEntries(const char* verb, const char* kind, const std::vector<std::string>& names);
};
