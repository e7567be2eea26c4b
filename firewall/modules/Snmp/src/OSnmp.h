#pragma once

// The SNMP agent settings of one appliance: whether the agent runs, v1/v2c
// access by community, one SNMPv3 user, the system location and contact, the
// authentication-error trap, the v1, v2c and v3 trap destinations and, on a
// recent command set, the forwarding of intrusion-prevention alarms and
// system events as traps. Communities and passphrases are only ever held in
// memory.

#include <cstdint>
#include <string>
#include <vector>

struct TtrapV1Property {
    std::string Host;        // the qualified name of the destination host object
    std::string Community;
    int32_t Port = 0;
    bool operator==(const TtrapV1Property&) const = default;
};

using TtrapV2Property = TtrapV1Property;

struct TtrapV3Property {
    std::string Host;
    int32_t Port = 0;
    std::string AuthType;
    std::string AuthPass;
    std::string SecurityName;
    std::string EngineID;       // hexadecimal text
    std::string SecurityLevel;  // "noAuthNoPriv", "authNoPriv" or "authPriv"
    std::string PrivType;
    std::string PrivPass;
    bool operator==(const TtrapV3Property&) const = default;
};

// An ordered list of traps, each identified by its host (exact comparison).
template <class Trap>
class TTrapList {
public:
    void Add(const Trap& trap) { traps_.push_back(trap); }
    void Clear() { traps_.clear(); }
    // Nothing when i is beyond the last trap.
    void Delete(size_t i)
    {
        if (i < traps_.size())
            traps_.erase(traps_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Nil when i is beyond the last trap.
    Trap* Items(size_t i) { return i < traps_.size() ? &traps_[i] : nullptr; }
    const Trap* Items(size_t i) const { return i < traps_.size() ? &traps_[i] : nullptr; }
    size_t Count() const { return traps_.size(); }
    const Trap* Find(const std::string& host) const
    {
        for (const Trap& trap : traps_)
            if (trap.Host == host)
                return &trap;
        return nullptr;
    }
    bool operator==(const TTrapList&) const = default;

private:
    std::vector<Trap> traps_;
};

using TTrapV1List = TTrapList<TtrapV1Property>;
using TTrapV2List = TTrapList<TtrapV2Property>;
using TTrapV3List = TTrapList<TtrapV3Property>;

class TSnmpProperty {
public:
    bool Enabled = false;
    std::string Community;   // empty: no v1/v2c access
    std::string UserName;    // empty: no v3 user
    std::string AuthType;    // "MD5" or "SHA"
    std::string AuthPass;
    std::string PrivType;    // "DES" or "AES"
    std::string PrivPass;    // empty: no privacy
    std::string Location;
    std::string Contact;
    bool AuthTrapEnabled = false;
    TTrapV1List TrapsV1;
    TTrapV2List TrapsV2;
    TTrapV3List TrapsV3;
    bool ZelAlarms = false;
    bool ZelSendMinor = false;
    bool SysEventAlarms = false;
    bool SysEventSendMinor = false;

    // Copies the scalar fields and appends copies of the other's traps to
    // this property's lists (used on a fresh property).
    void Assign(const TSnmpProperty& other);
    bool operator==(const TSnmpProperty&) const = default;
};
