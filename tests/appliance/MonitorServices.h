#pragma once

// The daemons of an emulated appliance for "monitor services" and
// "monitor antivirus": the uptimes grow with every query (one "System"
// period each), and the log daemon and the antivirus engine can be
// restarted on demand.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace appliance {

class MonitorServices {
public:
    // The body of "monitor services" at its query number (from 0); bare:
    // without the "[service]" header, as some firmware versions answer.
    std::vector<std::string> servicesBody(uint64_t query, bool bare) const;
    // The body of "monitor antivirus": both engines, ClamAV selected.
    static std::vector<std::string> antivirusBody();
    // The log daemon starts again at the next query.
    void restartLogDaemon(uint64_t atQuery);
    // The antivirus engine starts again at the next query, or stops.
    void restartAntivirus(uint64_t atQuery);
    void stopAntivirus(bool stopped);
    // A running daemon answers this uptime at every query from now on.
    void setUptime(const std::string& daemon, uint64_t seconds);

private:
    uint64_t logDaemonStart_ = 0;
    uint64_t antivirusStart_ = 0;
    bool antivirusStopped_ = false;
    std::map<std::string, uint64_t> fixedUptimes_;
};

} // namespace appliance
