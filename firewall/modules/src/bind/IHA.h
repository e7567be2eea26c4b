#pragma once

// The binding of the module library "hamod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
struct THAInformation;
class THAPeer;
class THAProperties;
class TNetworkConfig;
class TTranslatorRepository;

namespace IHA {

TModuleBinding& Binding();
bool LoadHAModule(TTranslatorRepository* repository);

void FillState(int32_t* state, TFirewallSession* session);
bool StateGet(TFirewallSession* session, TModuleCallback callback);
bool HAHalt(TFirewallSession* session);
bool HAInfo(TFirewallSession* session, uint8_t peer, THAInformation* information);
bool HAInfoCallback(TFirewallSession* session, uint8_t peer, TModuleCallback callback);
bool PassiveUpdateCallBack(TFirewallSession* session, uint8_t flag, TModuleCallback callback);
bool PeerProperties(TFirewallSession* session, THAPeer* peer);
bool PeerPropertiesCallback(TFirewallSession* session, TModuleCallback callback);
void FillHaInfoVersion(TFirewallSession* session, THAInformation* information);
void FillHaInfo(TFirewallSession* session, THAInformation* information);
bool Properties(TFirewallSession* session, THAProperties* properties);
// Whether high availability is on ("CONFIG HA SHOW"); a missing library or
// export is traced and gives false.
bool HARunning(TFirewallSession* session);
bool LaunchHighAvailabilitySetup(TFirewallSession* session, TNetworkConfig* network, std::string* text);
int32_t ShutDown();
bool HASynchronize(TFirewallSession* session);
bool Synchronize(TFirewallSession* session, TModuleCallback callback);

} // namespace IHA
