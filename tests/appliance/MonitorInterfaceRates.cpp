/*
 * Keeps the fixed rates in a map by system name, with one mutex over the map and the extra count,
 * so that setters and readers may run on different threads.
 */
#include "tests/appliance/MonitorInterfaceRates.h"

namespace appliance {

void MonitorInterfaceRates::set(const std::string& systemName, uint64_t in, uint64_t out)
{
    std::lock_guard lock(mutex_);
    rates_[systemName] = Rates{in, out};
}

void MonitorInterfaceRates::clear()
{
    std::lock_guard lock(mutex_);
    rates_.clear();
}

std::optional<MonitorInterfaceRates::Rates> MonitorInterfaceRates::of(const std::string& systemName) const
{
    std::lock_guard lock(mutex_);
    const auto found = rates_.find(systemName);
    // Nothing means that no rates were set, which differs from rates set to 0.
    if (found == rates_.end())
        return std::nullopt;
    return found->second;
}

void MonitorInterfaceRates::setExtraCount(int count)
{
    std::lock_guard lock(mutex_);
    extra_ = count;
}

int MonitorInterfaceRates::extraCount() const
{
    std::lock_guard lock(mutex_);
    return extra_;
}

} // namespace appliance
