#pragma once

// The binding of the module library "qosmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class TFirewallSession;
class TQosConfig;
class TQosId;
class TStringList;
class TTranslatorRepository;

namespace IQos {

TModuleBinding& Binding();
bool LoadQosModule(TTranslatorRepository* repository);

bool LaunchQosConfiguration(TFirewallSession* session);
bool LoadQosConfiguration(TFirewallSession* session, TQosConfig* config, uint8_t option);
void DecodeQIdList(const TStringList* lines, TQosConfig* config, TFirewallSession* session);
bool Cmd_QosActivate(TFirewallSession* session, TModuleCallback callback);
bool Cmd_QidList(TFirewallSession* session, TModuleCallback callback);
bool Cmd_QosSet(TFirewallSession* session, TQosConfig* config, TModuleCallback callback);
bool Cmd_QidAdd(TFirewallSession* session, TQosId* queue, bool update, TModuleCallback callback);
bool Cmd_QidRemove(TFirewallSession* session, TQosId* queue, bool force, TModuleCallback callback);

} // namespace IQos
