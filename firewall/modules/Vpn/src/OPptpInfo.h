#pragma once

// The appliance's PPTP server settings.

#include <string>

struct TPttpInfo {
    bool State = false;          // the server runs
    std::string Pool;            // the address pool: a range or a host group
    bool CryptoRequired = false; // clients without encryption are disconnected
    bool MPPE40 = false, MPPE56 = false, MPPE128 = false, MPPESL = false; // MPPESL: stateless MPPE
    std::string DNS;             // the DNS server announced, a host
    std::string NBDNS;           // the NetBIOS name server announced, a host

    bool operator==(const TPttpInfo&) const = default;
};
