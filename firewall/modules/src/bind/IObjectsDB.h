#pragma once

// The binding of the module library "objectsmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

class QObject;
class TFWObjectConfig;
class TFirewallSession;
class TStringList;
class TTranslatorRepository;

namespace IObjectsDB {

TModuleBinding& Binding();
bool LoadObjectsDBModule(TTranslatorRepository* repository);

bool ObjectDBEditor(TFirewallSession* session, QObject* control);
bool ConfigCalendars(TFirewallSession* session, QObject* control);
bool ObjectsDBLoadV5(TFirewallSession* session, TFWObjectConfig* objects, bool option);
bool DecodeObjectsV5(TFirewallSession* session, TFWObjectConfig* objects, TStringList* lines, bool option);
bool DecodeObjectGroupsV5(TFirewallSession* session, TFWObjectConfig* objects, TStringList* lines, uint8_t groupKind);
int32_t ObjectEditV5(TFirewallSession* session, uint8_t option1, uint8_t option2, bool page1, bool page2, bool page3,
    bool page4, bool page5, bool page6, bool page7, bool page8, bool page9, bool page10, bool page11, bool page12);
bool LoadObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool LoadServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool SaveObjectsCallbackV5(TFirewallSession* session, TFWObjectConfig* objects, TModuleCallback callback);
bool SaveHostGroupsCallbackV5(TFirewallSession* session, TFWObjectConfig* objects, TModuleCallback callback);
bool SaveNetworkGroupsCallbackV5(TFirewallSession* session, TFWObjectConfig* objects, TModuleCallback callback);
bool SaveServiceGroupsCallbackV5(TFirewallSession* session, TFWObjectConfig* objects, TModuleCallback callback);
bool ActivateObjectsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateHostGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateNetworkGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);
bool ActivateServiceGroupsCallbackV5(TFirewallSession* session, TModuleCallback callback);

} // namespace IObjectsDB
