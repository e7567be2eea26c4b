#pragma once

// The command builder of an appliance's NTP client: reads the settings, and
// sends back only what differs between the settings as read and as edited,
// then the state change and the activation.

#include "firewall/modules/Ntp/src/ONTP.h"
#include "firewall/modules/src/OCmdDomain.h"

class TNTPCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    bool Show();
    bool ListServers();
    bool ListKeys();
    bool SetState(bool on);
    bool SetAllowUnauth(bool on);
    bool AddKey(const TNTPKey& key);
    bool RemoveKey(const TNTPKey& key);
    bool AddServer(const TNTPServer& server);
    bool RemoveServer(const TNTPServer& server);
    bool Activate();

    // Fills an empty property; false (the appliance's error shown) when any
    // of the three reads failed.
    bool Load(TNTPProperty& property);
    // Sends the differences; stops at the first command that fails and
    // returns false (the appliance's error shown). Nothing is sent when the
    // two are equal, nor when a key or server name cannot travel (shown,
    // named by its field).
    bool Apply(const TNTPProperty& reference, const TNTPProperty& edited);

    // A listed key number: "none", absent, 0, negative or not a number is no key.
    static int32_t ListedKeyNum(const std::string& value);
};
