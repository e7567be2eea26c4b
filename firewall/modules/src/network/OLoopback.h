#pragma once

#include "firewall/modules/src/network/OInterface.h"

// A loopback interface.
class TLoopback : public TInterface {
public:
    TLoopback() { TLoopback::Reset(); }

    bool Protected = false;

    void Reset() override;
    void Assign(const TLoopback& other);
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    bool Differs(const TInterface& other) const override;
};

class TLoopbackList : public TKindList<TLoopback> {
public:
    std::string KindName() const override { return "Loopback"; }
};
