#pragma once

// The command builder of the SSL VPN: reads the whole configuration of an
// appliance (servers, aliases, profiles, the access rule) and sends back the
// smallest set of commands that turns the appliance's state (the
// configuration's snapshot) into the edited one, then activates it.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/OXVpn.h"

#include <string>
#include <vector>

class TXVpnCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    bool Activate();
    bool CancelActivation();
    bool SetState(bool on);
    bool SetHttpState(bool on);
    bool SetOtherState(bool on);
    bool SendAdvanced(const TXVpnAdvancedConfig& advanced);
    bool AddHttpServer(const TXVpnHttpServer& server);
    bool UpdateHttpServer(const TXVpnHttpServer& server);
    bool RemoveHttpServer(const TXVpnHttpServer& server);
    bool AddHttpAlias(const std::string& server, const std::string& alias);
    bool RemoveHttpAlias(const std::string& server, const std::string& alias);
    bool AddOtherServer(const TXVpnOtherServer& server);
    bool UpdateOtherServer(const TXVpnOtherServer& server);
    bool RemoveOtherServer(const TXVpnOtherServer& server);
    // On success the profile's DN is the appliance's (from command version 5) or its name.
    bool CreateProfile(const std::string& name, TXVpnProfileProperty& profile);
    bool RemoveProfile(const std::string& dn);
    // The directory entries of the profiles; the list is left alone on failure.
    bool ListProfiles(std::vector<std::string>& entries);
    // Reads the profile at entry; server names unknown to the two lists are dropped.
    bool ReadProfile(const TXVpnHttpServerList& httpServers, const TXVpnOtherServerList& fullServers,
        TXVpnProfileProperty& profile, const std::string& entry);
    // The three update lines of a profile against its snapshot (none: all three).
    bool UpdateProfile(TXVpnProfileProperty& profile, const TXVpnProfileProperty* snapshot);
    bool SendAccess(const TXvpnAccess& access);

    // Fills the configuration's lists from the appliance; they stay empty
    // (those read so far) on failure.
    bool ReadConfig(TXVpnConfig& config);
    // Reads the configuration and makes its snapshot. After a failed read the
    // configuration has no snapshot, so the next use reads again.
    bool LoadConfig(TXVpnConfig& config);
    // Sends what differs from the snapshot, then activates. The first failure
    // ends the pass and cancels the activation; the server lists accepted
    // before it are kept in the snapshot. Refused without a snapshot.
    bool SendConfig(TXVpnConfig& config);

    bool SendHttpServers(const TXVpnHttpServerList& current, const TXVpnHttpServerList& snapshot);
    bool SendOtherServers(const TXVpnOtherServerList& current, const TXVpnOtherServerList& snapshot);
    bool SendProfiles(TXVpnProfile& current, const TXVpnProfile& snapshot);

private:
    int Version() const;
    bool SendHttpServer(const char* verb, const TXVpnHttpServer& server);
};

// The names of the answer's sections that begin with prefix (any letter case), in answer order.
std::vector<std::string> SectionNamesWithPrefix(TSections& answer, const std::string& prefix);
