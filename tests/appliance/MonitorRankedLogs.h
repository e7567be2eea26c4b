#pragma once

// The VPN and system logs of an emulated appliance: "log downlimit
// name=vpn|system number=N" (a header line, then the last N lines) and
// "monitor log vpn|system lastid|<rank>". Every query of a log's lines adds
// three lines to it, so the ranks grow; every fifth line tells a change of the
// appliance's date.

#include "tests/appliance/Answer.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorRankedLogs {
public:
    // The most lines one answer of "monitor log <name> <rank>" carries.
    static constexpr int MaxBlock = 200;

    MonitorRankedLogs();

    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    // The rank of the newest line of the log ("vpn" or "system").
    int lastRank(const std::string& name) const;
    void setLastRank(const std::string& name, int rank);
    // Whether "monitor log <name> <rank>" repeats the line of that rank.
    void setRepeatsAskedRank(bool repeats);
    // The log daemon started again: the ranks start again from 1.
    void restart(int lines);
    // The line of that rank.
    static std::string lineOf(const std::string& name, int rank);

private:
    mutable std::mutex mutex_;
    std::map<std::string, int> last_;
    bool repeatsAskedRank_ = false;
};

} // namespace appliance
