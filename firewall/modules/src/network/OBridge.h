/*
 * Declares the bridge kind of interface, which adds a MAC address to the common fields and gets
 * its own address either statically or by DHCP, and the list that holds bridges.
 */
#pragma once

#include "firewall/modules/src/network/OInterface.h"

// A bridge: the interfaces that belong to it share its addresses.
class TBridge : public TInterface {
public:
    // Reset also sets Kind, so a bridge has its kind from construction on.
    TBridge() { TBridge::Reset(); }

    std::string MacAddress;

    void Reset() override;
    void Assign(const TBridge& other);
    bool UsesStaticAddress() const override { return !IsDHCP(); }
    bool UsesDHCP() const override { return IsDHCP(); }
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    std::string GetChanges(TCommandVersion version, const TInterface& reference) const override;
    std::string GetCreateArguments(TCommandVersion version) const override;
    bool Differs(const TInterface& other) const override;
};

class TBridgeList : public TKindList<TBridge> {
public:
    std::string KindName() const override { return "Bridge"; }
};
