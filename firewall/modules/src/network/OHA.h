#pragma once

#include <cstdint>
#include <string>

// The high-availability settings of an appliance: each setting as edited,
// then as last read from the appliance ("Old"), so that changes show.
class THAProperties {
public:
    THAProperties() { Reset(); }

    bool State, StateOld;
    std::string Password;
    bool Sync, SyncOld;
    bool SyncAllowed, SwapAllowed;
    bool Initialized, InitializedOld;
    uint8_t Priority, PriorityOld;
    bool PassiveUpdateAllowed, PassiveUpdate, PassiveUpdateOld;
    int32_t HeartbeatPeriod, HeartbeatPeriodOld;
    int32_t HeartbeatLimit, HeartbeatLimitOld;
    int32_t HeartbeatFailoverPeriod, HeartbeatFailoverPeriodOld;
    std::string Interface1, Interface1Old;
    std::string MasterAddress1, MasterAddress1Old;
    std::string SlaveAddress1, SlaveAddress1Old;
    std::string Interface2, Interface2Old;
    std::string MasterAddress2, MasterAddress2Old;
    std::string SlaveAddress2, SlaveAddress2Old;
    int32_t WatchdogTimeout, WatchdogTimeoutOld;
    bool ArpSend;
    uint16_t ArpPeriod;
    bool ArpSendOld;
    uint16_t ArpPeriodOld;

    // Everything false, 0 or empty, both ARP periods 10.
    void Reset();
    // The password and every "Old" value of other; nothing when other is null.
    void AssignOld(const THAProperties* other);
};

// What the high-availability module reads of one appliance of a pair.
struct THAInformation {
    std::string Serial;
    std::string Firmware;
    std::string OtherPartitionFirmware;   // the firmware of the other partition
    bool HA = false;                      // high availability on ("HA", told up to command version 7)
    uint8_t Role = 0;                     // in the pair: 1 master, 2 slave; 0 none (or not reachable)
};

// What "HA PEERPROPERTY" tells of the peer of a pair.
class THAPeer {
public:
    std::string Serial;
    std::string Version;
    std::string OtherPartitionVersion;
};
