#pragma once

#include "commonlib/ObjectList.h"

#include <cstdint>

// One port range of a rule.
class TPortRange {
public:
    void Assign(const TPortRange& other);

    int32_t Low = 0;
    int32_t High = 0;
};

// An owning list of port ranges; Assign copies every range of another list.
class TPortRangeList : public TObjectList<TPortRange> {};

// The TCP and the UDP port ranges of one side of a rule.
class TServiceRangeManager {
public:
    void Assign(const TServiceRangeManager& other);
    void Clear();

    TPortRangeList TcpPorts;
    TPortRangeList UdpPorts;
};
