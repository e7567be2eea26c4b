/*
 * Keeps lists of port ranges and works on them as sets of numbers. Merge, Invert and IsIncludedIn
 * turn the ranges into number pairs with Values and leave the calculation to rangealgebra; the
 * first two then write the result back with Replace. AddPort, AddAbove and AddBelow end in
 * AddRange. TServiceRangeManager passes its calls on to one TCP and one UDP list.
 */
#include "commonlib/ZelPortRange.h"

namespace {

constexpr int32_t kLastPort = 65535;

void Replace(TPortRangeList& list, const rangealgebra::TRanges& ranges)
{
    list.Clear();
    // Add is called directly here: AddRange would merge after each range, and Merge itself ends in
    // this function.
    for (const auto& [low, high] : ranges) {
        TPortRange* range = list.Add();
        range->Low = int32_t(low);
        range->High = int32_t(high);
    }
}

} // namespace

void TPortRange::Assign(const TPortRange& other)
{
    Low = other.Low;
    High = other.High;
}

rangealgebra::TRanges TPortRangeList::Values() const
{
    rangealgebra::TRanges ranges;
    ranges.reserve(size_t(Count()));
    for (int i = 0; i < Count(); ++i)
        ranges.emplace_back(uint64_t(GetItem(i)->Low), uint64_t(GetItem(i)->High));
    return ranges;
}

void TPortRangeList::Added()
{
    if (Merging)
        Merge();
}

void TPortRangeList::AddPort(int32_t port)
{
    AddRange(port, port);
}

void TPortRangeList::AddAbove(int32_t port)
{
    if (port < kLastPort)
        AddRange(port + 1, kLastPort);
}

void TPortRangeList::AddBelow(int32_t port)
{
    if (port > 0)
        AddRange(0, port - 1);
}

void TPortRangeList::AddRange(int32_t low, int32_t high)
{
    // A range with bad bounds is dropped without telling the caller. A negative bound must not get
    // in, because Values casts to unsigned and would make a huge number of it.
    if (low < 0 || high > kLastPort || high < low)
        return;
    TPortRange* range = Add();
    range->Low = low;
    range->High = high;
    Added();
}

void TPortRangeList::Merge()
{
    rangealgebra::TRanges ranges = Values();
    rangealgebra::Merge(ranges);
    Replace(*this, ranges);
}

void TPortRangeList::Invert()
{
    Replace(*this, rangealgebra::Inverted(Values(), kLastPort));
}

bool TPortRangeList::IsIncludedIn(const TPortRangeList& other) const
{
    return rangealgebra::IsIncluded(Values(), other.Values());
}

void TPortRangeList::ResumeMerging()
{
    // The flag alone acts on later adds; the ranges added meanwhile are joined by this call.
    Merging = true;
    Merge();
}

void TServiceRangeManager::Assign(const TServiceRangeManager& other)
{
    TcpPorts.Assign(other.TcpPorts);
    UdpPorts.Assign(other.UdpPorts);
}

void TServiceRangeManager::Clear()
{
    TcpPorts.Clear();
    UdpPorts.Clear();
}

void TServiceRangeManager::Invert()
{
    TcpPorts.Invert();
    UdpPorts.Invert();
}

bool TServiceRangeManager::IsIncludedIn(const TServiceRangeManager& other) const
{
    return TcpPorts.IsIncludedIn(other.TcpPorts) && UdpPorts.IsIncludedIn(other.UdpPorts);
}

void TServiceRangeManager::SuspendMerging()
{
    TcpPorts.SuspendMerging();
    UdpPorts.SuspendMerging();
}

void TServiceRangeManager::ResumeMerging()
{
    TcpPorts.ResumeMerging();
    UdpPorts.ResumeMerging();
}
