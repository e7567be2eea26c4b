/*
 * Builds the reply to "monitor stat" from a query counter and the host's clock. answer() takes the
 * next query number under the lock, and cpuOf() and uptimeOf() turn that number into figures
 * without touching any state, so a caller can work out what a given query reported.
 */
#include "tests/appliance/MonitorStat.h"

#include <chrono>
#include <ctime>

namespace appliance {

namespace {

std::string localTime(std::time_t when)
{
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

} // namespace

void MonitorStat::cpuOf(uint64_t query, int& user, int& interrupt, int& kernel)
{
    // Query 0 gives 10, 5 and 8; the largest possible shares are 39, 15 and 20, so their sum stays
    // below 100.
    user = int(10 + query * 7 % 30);
    interrupt = int(5 + query * 3 % 11);
    kernel = int(8 + query * 5 % 13);
}

uint64_t MonitorStat::uptimeOf(uint64_t query)
{
    return 183845 + query * 30;
}

uint64_t MonitorStat::queries()
{
    std::lock_guard lock(mutex_);
    return queries_;
}

std::optional<AnswerLines> MonitorStat::answer(const std::string& command)
{
    if (command != "monitor stat")
        return std::nullopt;
    uint64_t query = 0;
    {
        std::lock_guard lock(mutex_);
        query = queries_++;
    }
    int user = 0, interrupt = 0, kernel = 0;
    cpuOf(query, user, interrupt, kernel);
    const std::time_t now = std::time(nullptr);
    const uint64_t uptime = uptimeOf(query);
    // Days, hours, minutes and seconds without zero padding: the 183845 seconds of query 0 become
    // "2:3:4:5".
    const std::string uptimeText = std::to_string(uptime / 86400) + ":" + std::to_string(uptime / 3600 % 24) + ":"
        + std::to_string(uptime / 60 % 60) + ":" + std::to_string(uptime % 60);
    return withBody(101, "Begin", resultSection({
        {"stattime", localTime(now - ClockLagSeconds)},
        {"uptime", uptimeText},
        {"mem", std::to_string(20 + query % 5) + ",1,0," + std::to_string(3 + query % 4) + ",2,4"},
        {"CPU", std::to_string(user) + "," + std::to_string(interrupt) + "," + std::to_string(kernel)},
        {"temperature", std::to_string(41 + query % 3) + ",38,45"},
        {"date", localTime(now - ClockLagSeconds)},
    }));
}

} // namespace appliance
