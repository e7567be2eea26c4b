#include "commonlib/ZelPortRange.h"

void TPortRange::Assign(const TPortRange& other)
{
    Low = other.Low;
    High = other.High;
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
