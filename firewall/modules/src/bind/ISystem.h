#pragma once

// The binding of the module library "systemmod.so": its loader and the wrappers
// through which the program calls the module's exports.

#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>
#include <string>

struct TFirewallProperties;
class TFirewallSession;
class TTranslatorRepository;

namespace ISystem {

TModuleBinding& Binding();
bool LoadSystemModule(TTranslatorRepository* repository);

bool LoadSystemDatas(TFirewallSession* session);
bool SystemProp(TFirewallSession* session, TModuleCallback callback);
void FillFwProp(TFirewallProperties* properties, TFirewallSession* session);
void FillSystemDate(TDateTime* dateTime, TFirewallSession* session);
void FillSystemTimeZone(std::string* zone, std::string* region, std::string* city, TFirewallSession* session);
// partition: 0 none, 1 main, 2 backup; text: the other partition's version;
// dateTime: the last copy to it.
void FillSystemClone(uint8_t* partition, std::string* text, TDateTime* dateTime, TFirewallSession* session);
bool SystemReboot(TFirewallSession* session, TModuleCallback callback);
bool SystemHalt(TFirewallSession* session);
bool SystemClearLed(TFirewallSession* session);
bool SystemCloneCallBack(TFirewallSession* session, TModuleCallback callback);
bool SystemCloneDump(TFirewallSession* session, uint8_t kind, TModuleCallback callback);
bool SystemDate(TFirewallSession* session, TModuleCallback callback);
// The appliance's current date and time; a missing library or export is
// traced and gives false (the program runs without it).
bool SystemDateGet(TFirewallSession* session, TDateTime* dateTime);
bool SystemTimeZoneGetCallBack(TFirewallSession* session, TModuleCallback callback);
// The appliance's time zone as "SYSTEM TIMEZONE GET" tells it ("Europe/Paris":
// region "Europe", city "Paris"; offset "+0100"); a missing library or export
// is traced and gives false.
bool SystemTimeZoneGet(TFirewallSession* session, std::string* region, std::string* city, std::string* offset);
bool EditBootPartition(TFirewallSession* session, int32_t* partition);

} // namespace ISystem
