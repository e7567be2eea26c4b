// The session's access to the network, high-availability and older-firmware
// models it holds.

#include "firewall/modules/src/OFirewallSession.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

// These accessors dereference the session's pointers without a test, so the model has to exist
// before the call. The result refers to the held object, not to a copy: changes made through it
// are seen by later callers.
TNetworkConfig& TFirewallSession::GetNetworkConfig() { return *networkConfig_; }
THAProperties& TFirewallSession::GetHAProperties() { return *haProperties_; }
ONetworkV5_0::TNetworkConfig& TFirewallSession::GetNetworkConfigV5() { return *networkConfigV5_; }
OFWObjectsV5_0::TFWObjectConfig& TFirewallSession::GetObjectConfigV5() { return *objectConfigV5_; }
OFWUsersV5_0::TFWUserConfig& TFirewallSession::GetUserConfigV5() { return *userConfigV5_; }
