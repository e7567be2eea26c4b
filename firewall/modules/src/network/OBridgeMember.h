#pragma once

#include "firewall/modules/src/network/OBridge.h"

// What Ethernet, VLAN and Wi-Fi interfaces share: protection, the bridge they
// may belong to and fast routing.
class TBridgeMember : public TInterface {
public:
    bool Protected = true;
    bool Private = false;
    TBridge* Bridge = nullptr; // not owned
    bool FastRoute = false;

    // A bridge member has no address of its own: setting a bridge empties the
    // addresses, clearing it leaves one empty record when there is none.
    void SetBridge(TBridge* bridge);
    bool IsBridgeMember() const { return Bridge != nullptr; }

    bool HasUsableStaticAddress() const override;
    bool IsAddressingComplete() const override;
    bool UsesStaticAddress() const override { return !IsBridgeMember() && !IsDHCP(); }
    bool UsesDHCP() const override { return !IsBridgeMember() && IsDHCP(); }
    bool Differs(const TInterface& other) const override;

protected:
    void ResetMember();
    void AssignMember(const TBridgeMember& other);
    // The keys every bridge member's answer has: state, name, protection,
    // addresses, "FastRoute", gateway, MTU, type, hidden, colour, forwarding,
    // dynamic DNS and comment.
    void ReadMemberAnswer(TInterfaceAnswer& answer, TColor defaultColor);
    // "Protected", "Private" and "Bridge" where they differ from the reference
    // ("Bridge" when the interface is in a bridge and the reference in none or another).
    void AddMemberChanges(TInterfaceArgs& args, const TBridgeMember& reference) const;
    // "FastRoute" where it differs from the reference.
    void AddFastRouteChange(TInterfaceArgs& args, const TBridgeMember& reference) const;
};
