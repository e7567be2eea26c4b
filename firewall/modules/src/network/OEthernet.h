/*
 * Declares the Ethernet interface as a bridge member with three values of its own, and the list
 * that holds such interfaces.
 */
#pragma once

#include "firewall/modules/src/network/OBridgeMember.h"

// A physical Ethernet interface.
class TEthernet : public TBridgeMember {
public:
    // The qualified name calls this class's own Reset, which also sets Kind.
    TEthernet() { TEthernet::Reset(); }

    int32_t Media = 0;
    std::string MacAddress;
    bool KeepVLan = false;

    void Reset() override;
    void Assign(const TEthernet& other);
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    std::string GetChanges(TCommandVersion version, const TInterface& reference) const override;
    bool Differs(const TInterface& other) const override;
};

class TEthernetList : public TKindList<TEthernet> {
public:
    std::string KindName() const override { return "Ethernet"; }
};
