#pragma once

#include "firewall/modules/src/network/OEthernet.h"

// A VLAN on a physical interface.
class TVLan : public TBridgeMember {
public:
    TVLan() { TVLan::Reset(); }

    std::string Tag;
    TEthernet* Physical = nullptr; // not owned

    void Reset() override;
    void Assign(const TVLan& other);
    // Also requires the physical interface.
    bool IsAddressingComplete() const override;
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    std::string GetChanges(TCommandVersion version, const TInterface& reference) const override;
    std::string GetCreateArguments(TCommandVersion version) const override;
    bool Differs(const TInterface& other) const override;
};

class TVlanList : public TKindList<TVLan> {
public:
    std::string KindName() const override { return "VLan"; }
    // "Vlan" followed by the number of VLANs.
};
