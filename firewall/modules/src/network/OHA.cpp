/*
 * Resets the high-availability settings and copies the last-read side of them from one object to
 * another. The constructor relies on Reset for its starting values, and AssignOld leaves the
 * edited values alone, apart from the password.
 */
#include "firewall/modules/src/network/OHA.h"

// The flags and numbers have no initializers in the class, so a field added there must be set here
// too, or a new object starts with an indeterminate value.
void THAProperties::Reset()
{
    State = StateOld = false;
    Password.clear();
    Sync = SyncOld = SyncAllowed = SwapAllowed = false;
    Initialized = InitializedOld = false;
    Priority = PriorityOld = 0;
    PassiveUpdateAllowed = PassiveUpdate = PassiveUpdateOld = false;
    HeartbeatPeriod = HeartbeatPeriodOld = 0;
    HeartbeatLimit = HeartbeatLimitOld = 0;
    HeartbeatFailoverPeriod = HeartbeatFailoverPeriodOld = 0;
    for (std::string* text : {&Interface1, &Interface1Old, &MasterAddress1, &MasterAddress1Old, &SlaveAddress1,
                              &SlaveAddress1Old, &Interface2, &Interface2Old, &MasterAddress2, &MasterAddress2Old,
                              &SlaveAddress2, &SlaveAddress2Old})
        text->clear();
    WatchdogTimeout = WatchdogTimeoutOld = 0;
    ArpSend = ArpSendOld = false;
    ArpPeriod = ArpPeriodOld = 10;
}

// Password has no "Old" twin and is therefore copied itself. The edited values and the Allowed
// flags of this object stay as they are.
void THAProperties::AssignOld(const THAProperties* other)
{
    if (!other)
        return;
    Password = other->Password;
    StateOld = other->StateOld;
    SyncOld = other->SyncOld;
    InitializedOld = other->InitializedOld;
    PriorityOld = other->PriorityOld;
    PassiveUpdateOld = other->PassiveUpdateOld;
    HeartbeatPeriodOld = other->HeartbeatPeriodOld;
    HeartbeatLimitOld = other->HeartbeatLimitOld;
    HeartbeatFailoverPeriodOld = other->HeartbeatFailoverPeriodOld;
    Interface1Old = other->Interface1Old;
    MasterAddress1Old = other->MasterAddress1Old;
    SlaveAddress1Old = other->SlaveAddress1Old;
    Interface2Old = other->Interface2Old;
    MasterAddress2Old = other->MasterAddress2Old;
    SlaveAddress2Old = other->SlaveAddress2Old;
    WatchdogTimeoutOld = other->WatchdogTimeoutOld;
    ArpSendOld = other->ArpSendOld;
    ArpPeriodOld = other->ArpPeriodOld;
}
