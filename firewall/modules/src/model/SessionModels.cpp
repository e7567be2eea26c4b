// The session's access to the configuration models it holds.

#include "firewall/modules/src/OFirewallSession.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OXVpn.h"

// Loads the list on first use. The flag is set before EnsureLoaded, so a call made during loading
// gets the list as it stands instead of starting again.
TFWObjectV2List& TFirewallSession::GetObjectList()
{
    if (!objectListLoaded_) {
        objectListLoaded_ = true;
        objectList_->EnsureLoaded();
    }
    return *objectList_;
}

TLdapInfo& TFirewallSession::GetLdapInfo()
{
    return *ldapInfo_;
}

TXVpnConfig& TFirewallSession::GetXVpnConfig()
{
    return *xvpnConfig_;
}
