#pragma once

// The high-availability commands of an appliance: the pair's information of
// either appliance, its state and settings, synchronisation, the peer's
// halt and the passive peer's update token, and the decoders of their
// answers. A command given an answer handler is queued with the command's
// identifier; without one it is sent and waited for.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/network/OHA.h"

#include <cstdint>

class THACmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    static constexpr int32_t kDomain = 15;
    int32_t GetDomain() const override { return kDomain; }

    enum : int32_t { cmdState = 4, cmdSync = 10, cmdInfoPeer = 12, cmdInfo = 13, cmdPeerProperty = 14,
        cmdPassiveUpdate = 16 };

    bool Halt();
    // peer 0: "HA INFO" of this appliance; otherwise "HA INFO PEER".
    bool Info(uint8_t peer, TModuleCallback callback);
    bool State(TModuleCallback callback);
    bool PeerProperty(TModuleCallback callback);
    bool Sync(TModuleCallback callback);
    // flag 1 lets the passive peer take the update, 0 gives the token back.
    bool PassiveUpdate(uint8_t flag, TModuleCallback callback);
    // "HA INFO", then "HA SYNC" when the appliance has a peer; true without one.
    bool Synchronize();
    // Whether high availability is on ("CONFIG HA SHOW"); false when it cannot be read.
    bool Running();
    // The settings of "CONFIG HA SHOW", the state of "CONFIG HA STATE" and the
    // watchdog of "SYSTEM WATCHDOG", each as current and as last read; the
    // password is left as it is. False (properties unchanged) when one fails.
    bool ReadProperties(THAProperties& properties);

    // Decoders of an answer's "Result" section; they send nothing.
    static THAInformation DecodeInfo(TSections& answer);
    // The peer's versions of a "HA PEERPROPERTY" answer.
    static THAInformation DecodePeerVersions(TSections& answer);
    static THAPeer DecodePeer(TSections& answer);
    static int32_t DecodeState(TSections& answer);
    // The peer of a "HA INFO" answer: its serial, empty when the appliance has none.
    static std::string DecodePeerSerial(TSections& answer);

private:
    bool Send(const std::string& line, int32_t number, TModuleCallback callback);
    bool Read(const std::string& line, TSections& answer);
};
