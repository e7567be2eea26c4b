#pragma once

#include "commonlib/ObjectList.h"
#include "commonlib/RangeAlgebra.h"

#include <cstdint>

// One port range of a rule, ports 0 to 65535.
class TPortRange {
public:
    void Assign(const TPortRange& other);

    int32_t Low = 0;
    int32_t High = 0;
};

// An owning list of port ranges; Assign copies every range of another list.
// While Merging is set (the default) every add merges the list: overlapping
// and adjacent ranges join, and the list is then sorted by its low bounds.
class TPortRangeList : public TObjectList<TPortRange> {
public:
    bool Merging = true;

    void AddPort(int32_t port);
    // port+1 to 65535; nothing for 65535.
    void AddAbove(int32_t port);
    // 0 to port-1; nothing for 0.
    void AddBelow(int32_t port);
    void AddRange(int32_t low, int32_t high);
    void Merge();
    void Invert();
    // Every range lies within one range of other; true for an empty list.
    bool IsIncludedIn(const TPortRangeList& other) const;
    void SuspendMerging() { Merging = false; }
    void ResumeMerging();
    // The ranges as numbers, in the list's order.
    rangealgebra::TRanges Values() const;

private:
    void Added();
};

// The TCP and the UDP port ranges of one side of a rule.
class TServiceRangeManager {
public:
    void Assign(const TServiceRangeManager& other);
    void Clear();
    int Count() const { return TcpPorts.Count() + UdpPorts.Count(); }
    TPortRangeList& Ports(bool isTcp) { return isTcp ? TcpPorts : UdpPorts; }
    void AddPort(int32_t port, bool isTcp) { Ports(isTcp).AddPort(port); }
    void AddAbove(int32_t port, bool isTcp) { Ports(isTcp).AddAbove(port); }
    void AddBelow(int32_t port, bool isTcp) { Ports(isTcp).AddBelow(port); }
    void AddRange(int32_t low, int32_t high, bool isTcp) { Ports(isTcp).AddRange(low, high); }
    void Invert();
    // Both lists are included in those of other.
    bool IsIncludedIn(const TServiceRangeManager& other) const;
    void SuspendMerging();
    void ResumeMerging();

    TPortRangeList TcpPorts;
    TPortRangeList UdpPorts;
};
