#pragma once

// The difference between an old and a new DNS blacklist zone list: the zones
// added (by name), removed and modified, and whether the ordered list of
// active zones changed. An activation alone is never a modification.

#include "firewall/modules/Antispam/src/OAntiSpam.h"

#include <vector>

inline constexpr uint8_t dfZones = 2;
inline constexpr uint8_t dfActive = 4;

class TDnsBlZoneListDiff {
public:
    // The lists must be two different objects.
    TDnsBlZoneListDiff(const TDnsBlZoneList& oldList, const TDnsBlZoneList& newList);

    std::vector<TDnsBlZone*> Added;      // of the new list
    std::vector<TDnsBlZone*> Removed;    // of the old list
    std::vector<TDnsBlZone*> Modified;   // of the new list
    uint8_t Flags = 0;

    bool IsEmpty() const { return Flags == 0; }
};
