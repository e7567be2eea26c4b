/*
 * Builds the body of "monitor services" from a fixed table of daemons, with time measured in
 * queries instead of by a clock. The log daemon and the antivirus engine replace their table
 * values with state set by the restart and stop methods. There is no lock here: the caller must
 * serialise the calls and pass query numbers that do not go back.
 */
#include "tests/appliance/MonitorServices.h"

namespace appliance {

namespace {

// Seconds between two queries, as the monitor's "System" period.
constexpr uint64_t QuerySeconds = 180;

struct Daemon {
    const char* name;
    int state;
    uint64_t startedAgo;   // seconds before the first query
    const char* cpu;       // nullptr: not sent
};

const Daemon daemons[] = {
    {"SSHD", 1, 86400, "0.1"},     {"DNS", 1, 86400, "0.4"},       {"LOGD", 1, 3600, "1.2"},
    {"clamavd", 1, 7200, "2.5"},   {"aveserver", 0, 0, nullptr},   {"HTTPPROXY", 1, 5000, "3.0"},
    {"SMTPPROXY", 1, 5000, "0.7"}, {"FTPPROXY", 0, 0, nullptr},    {"CUSTOMD", 1, 40, nullptr},
};

} // namespace

std::vector<std::string> MonitorServices::servicesBody(uint64_t query, bool bare) const
{
    std::vector<std::string> body;
    if (!bare)
        body.push_back("[service]");
    // Query 2 stands 360 seconds after the first, so SSHD then reports 86400 + 360 = 86760.
    const uint64_t now = query * QuerySeconds;
    for (const Daemon& daemon : daemons) {
        uint64_t uptime = daemon.state ? daemon.startedAgo + now : 0;
        int state = daemon.state;
        if (std::string(daemon.name) == "LOGD")
            uptime = 3600 + now - logDaemonStart_;
        if (std::string(daemon.name) == "clamavd") {
            state = antivirusStopped_ ? 0 : 1;
            uptime = antivirusStopped_ ? 0 : 7200 + now - antivirusStart_;
        }
        // A fixed uptime replaces even a restarted one, but a stopped daemon keeps 0. The name
        // must match the table's case exactly.
        if (auto fixed = fixedUptimes_.find(daemon.name); fixed != fixedUptimes_.end() && state)
            uptime = fixed->second;
        std::string line = std::string(daemon.name) + "=" + std::to_string(state);
        if (daemon.cpu)
            line += std::string(" cpu=") + daemon.cpu;
        line += " uptime=" + std::to_string(uptime);
        body.push_back(line);
    }
    return body;
}

void MonitorServices::setUptime(const std::string& daemon, uint64_t seconds)
{
    fixedUptimes_[daemon] = seconds;
}

std::vector<std::string> MonitorServices::antivirusBody()
{
    return {"[Engine0]", "Name=ClamAV", "Version=0.103.8", "DateUpd=2024-05-01 06:00:00", "Selected=1",
            "[Engine1]", "Name=Kaspersky", "Version=8.9", "DateUpd=2024-04-30 22:00:00", "Selected=0",
            "[Engine2]", "Name=Other", "Version=1"};
}

void MonitorServices::restartLogDaemon(uint64_t atQuery)
{
    // Cancels the uptime at that query: for query 4 this is 3600 + 720 = 4320, so query 4 reports
    // 0 and query 5 reports 180.
    logDaemonStart_ = 3600 + atQuery * QuerySeconds;
}

void MonitorServices::restartAntivirus(uint64_t atQuery)
{
    // A restart also ends an earlier stop.
    antivirusStopped_ = false;
    antivirusStart_ = 7200 + atQuery * QuerySeconds;
}

void MonitorServices::stopAntivirus(bool stopped)
{
    // antivirusStart_ is left alone, so clearing the stop resumes the uptime as if the engine had
    // kept running.
    antivirusStopped_ = stopped;
}

} // namespace appliance
