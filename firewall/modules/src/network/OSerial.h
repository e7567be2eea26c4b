#pragma once

#include "firewall/modules/src/network/OInterface.h"

// A serial point-to-point interface.
class TSerial : public TInterface {
public:
    TSerial() { TSerial::Reset(); }

    std::string PeerAddress;

    void Reset() override;
    void Assign(const TSerial& other);
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    bool Differs(const TInterface& other) const override;
};

class TSerialList : public TKindList<TSerial> {
public:
    std::string KindName() const override { return "Serial"; }
};
