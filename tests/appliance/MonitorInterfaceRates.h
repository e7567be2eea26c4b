#pragma once

// Fixed current rates of the emulated interfaces: an interface given rates
// here reports them in "monitor interface" instead of its moving ones. And
// how many Ethernet interfaces the appliance has beyond its usual five.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorInterfaceRates {
public:
    struct Rates {
        uint64_t in = 0;    // bits per second
        uint64_t out = 0;
    };

    // From the next query on, by the interface's system name.
    void set(const std::string& systemName, uint64_t in, uint64_t out);
    void clear();
    std::optional<Rates> of(const std::string& systemName) const;
    void setExtraCount(int count);
    int extraCount() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Rates> rates_;
    int extra_ = 0;
};

} // namespace appliance
