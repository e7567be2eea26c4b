/*
 * Models a Wi-Fi interface as a bridge member with six settings of its own, together with its
 * list; the constructor runs the class's own Reset, so a new object and a reset one hold the same
 * values.
 */
#pragma once

#include "firewall/modules/src/network/OBridgeMember.h"

// A Wi-Fi interface.
class TWifi : public TBridgeMember {
public:
    TWifi() { TWifi::Reset(); }

    bool KeepVLan = false;
    std::string MacAddress;
    std::string SSID;
    bool HostAP = false;
    int32_t Channel = 0;
    std::string StationName;

    void Reset() override;
    void Assign(const TWifi& other);
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    std::string GetChanges(TCommandVersion version, const TInterface& reference) const override;
    bool Differs(const TInterface& other) const override;
};

class TWifiList : public TKindList<TWifi> {
public:
    std::string KindName() const override { return "Wifi"; }
};
