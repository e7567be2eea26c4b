#pragma once

// The binding of the module library "networkmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TNetworkConfig;
namespace ONetworkV5_0 {
class TNetworkConfig;
}
class TTranslatorRepository;

namespace INetwork {

TModuleBinding& Binding();
bool LoadNetworkModule(TTranslatorRepository* repository);

bool NetworkConfiguration(TFirewallSession* session);
bool NetworkLoad(TFirewallSession* session, TNetworkConfig* config, TModuleCallback callback);
bool NetworkLoadV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config, TModuleCallback callback);
void FillNetworkConfig(TFirewallSession* session, TNetworkConfig* config);
void FillNetworkConfigV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config);
bool NetworkConfigV5(TFirewallSession* session, uint8_t option);
// Sets the appliance's maximum number of PPTP servers (effective after a reboot).
bool NetworkInterfaceLimitSetPPTP(TFirewallSession* session, int32_t maximum);

} // namespace INetwork
