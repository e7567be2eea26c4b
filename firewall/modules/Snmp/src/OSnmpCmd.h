#pragma once

// The command builder of an appliance's SNMP agent: reads the settings into a
// reference copy, and sends back only what differs between that reference
// and the edited settings, then the activations.

#include "firewall/modules/Snmp/src/OSnmp.h"
#include "firewall/modules/src/OCmdDomain.h"

class TSnmpCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    bool Show();
    bool SetState(bool on);
    bool SetCommunity(const std::string& community);
    bool SetUserV3(const std::string& user, const std::string& authType, const std::string& privType,
                   const std::string& privPass, const std::string& authPass);
    bool ClearUserV3();
    bool SetSystem(const std::string& location, const std::string& contact);
    bool SetTrapAuth(bool on);
    bool ShowTrapsV1();
    bool ShowTrapsV2();
    bool ShowTrapsV3();
    bool AddTrapV1(const TtrapV1Property& trap);
    bool ModifyTrapV1(const TtrapV1Property& trap);
    bool RemoveTrapV1(const std::string& host);
    bool AddTrapV2(const TtrapV2Property& trap);
    bool ModifyTrapV2(const TtrapV2Property& trap);
    bool RemoveTrapV2(const std::string& host);
    bool AddTrapV3(const TtrapV3Property& trap);
    bool ModifyTrapV3(const TtrapV3Property& trap);
    bool RemoveTrapV3(const std::string& host);
    bool Activate();
    bool ShowLog();
    bool SetZelAlarms(bool state, bool minor);
    bool SetSysEventAlarms(bool state, bool minor);
    bool ActivateLog();

    // Fills an empty property and the reference. True when the settings and
    // the v1 and v2c traps were read; a v3 trap list or (above command set 6)
    // alarm forwarding that cannot be read is shown, left out of the property
    // and never applied.
    bool Load(TSnmpProperty& property);
    // Sends what differs from the reference, then the activations; stops at
    // the first command that fails. False, nothing sent, without a load or
    // when a value cannot travel (shown, named by its field).
    bool Apply(const TSnmpProperty& edited);

    const TSnmpProperty& Reference() const { return reference_; }
    bool Loaded() const { return loaded_; }
    bool TrapsV3Read() const { return trapsV3Read_; }
    bool LogRead() const { return logRead_; }

private:
    bool ForwardsAlarms() const;
    bool AddOrModifyTrap(const char* verb, const char* version, const TtrapV1Property& trap);
    bool AddOrModifyTrapV3(const char* verb, const TtrapV3Property& trap);
    bool RemoveTrap(const char* version, const std::string& host);
    bool SetAlarms(const char* event, bool state, bool minor);
    // The change from ref to edited, ref following the trap additions and
    // removals that succeed.
    bool SendChanges(TSnmpProperty& ref, const TSnmpProperty& edited);
    // SendCommand and SendBuiltCommand, that only build the line while
    // rehearsing_ is set.
    bool Send(const std::string& line);
    bool SendBuilt(const std::function<std::string()>& make);

    TSnmpProperty reference_;
    bool loaded_ = false;
    bool trapsV3Read_ = false;
    bool logRead_ = false;
    bool rehearsing_ = false;
};
