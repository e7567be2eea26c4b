#pragma once

// The existence questions other module libraries ask: is there an object of
// this name and of one of these kinds, in the model of the session's family?

#include "firewall/modules/src/bind/IObjectsDB.h"

#include <cstdint>
#include <string>

// versions: bit n for command version n. Kinds of the firmware-5 family need
// version 1; those of the current family any version from 2 on.
extern "C" bool CheckTypesAndVersionsCompatibility(uint32_t versions, uint32_t kinds);
extern "C" bool ObjectExists(const std::string& name, TFirewallSession* session, uint32_t kinds, bool checkVersion);
// The object the last question found; none when it found nothing.
extern "C" const TExistsResult* GetLastExistsResult();

extern "C" bool UserExists(const std::string& name, TFirewallSession* session);
extern "C" bool HostExists(const std::string& name, TFirewallSession* session);
extern "C" bool NetworkExists(const std::string& name, TFirewallSession* session);
extern "C" bool ServiceExists(const std::string& name, TFirewallSession* session);
extern "C" bool ProtocolExists(const std::string& name, TFirewallSession* session);
extern "C" bool UserGroupExists(const std::string& name, TFirewallSession* session);
extern "C" bool HostGroupExists(const std::string& name, TFirewallSession* session);
extern "C" bool NetworkGroupExists(const std::string& name, TFirewallSession* session);
extern "C" bool ServiceGroupExists(const std::string& name, TFirewallSession* session);
extern "C" bool RangeExists(const std::string& name, TFirewallSession* session);
extern "C" bool GroupExists(const std::string& name, TFirewallSession* session);
