#pragma once

// The binding of the module library "networkmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TNetworkConfig;
class TNetworkConfigV5;
class TTranslatorRepository;

namespace INetwork {

TModuleBinding& Binding();
bool LoadNetworkModule(TTranslatorRepository* repository);

bool NetworkConfiguration(TFirewallSession* session);
bool NetworkLoad(TFirewallSession* session, TNetworkConfig* config, TModuleCallback callback);
bool NetworkLoadV5(TFirewallSession* session, TNetworkConfigV5* config, TModuleCallback callback);
void FillNetworkConfig(TFirewallSession* session, TNetworkConfig* config);
void FillNetworkConfigV5(TFirewallSession* session, TNetworkConfigV5* config);
bool NetworkConfigV5(TFirewallSession* session, uint8_t option);
// Sets the appliance's maximum number of PPTP servers (effective after a reboot).
bool NetworkInterfaceLimitSetPPTP(TFirewallSession* session, int32_t maximum);

} // namespace INetwork
