#pragma once

// "monitor stat" of an emulated appliance: its uptime, memory and processor
// shares and temperatures move with every query, and its date runs a fixed
// number of seconds behind the host's clock.

#include "tests/appliance/Answer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorStat {
public:
    // How far the appliance's clock is behind the host's.
    static constexpr int ClockLagSeconds = 120;

    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    // The processor shares (user, interrupt, kernel) of query n (from 0).
    static void cpuOf(uint64_t query, int& user, int& interrupt, int& kernel);
    // The uptime in seconds that query n (from 0) reports.
    static uint64_t uptimeOf(uint64_t query);
    // The queries answered so far.
    uint64_t queries();

private:
    std::mutex mutex_;
    uint64_t queries_ = 0;
};

} // namespace appliance
