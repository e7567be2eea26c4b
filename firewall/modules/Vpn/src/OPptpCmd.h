#pragma once

// The commands of the appliance's PPTP server: its settings read, and only
// what changed since then sent, then activated.

#include "firewall/modules/Vpn/src/OPptpInfo.h"

#include "firewall/modules/src/OCmdDomain.h"

class TPptpCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // "CONFIG PPTP SHOW" into info; the copy changes are computed against.
    bool Read(TPttpInfo& info);
    // Sends what differs from the copy read, stopping at the first failure;
    // activates when something was sent. True when nothing had to be sent.
    bool Apply(const TPttpInfo& info);
    const TPttpInfo& Read() const { return read_; }

private:
    TPttpInfo read_;
};
