#pragma once

// The traffic an emulated appliance tracks, made from a seed and a count:
// "monitor connection" (bare "<address>" or filtered by host=, srcifname=,
// dstifname=, "slotlevel= ruleid=" and qidname=), "monitor qos" (a few
// queues whose counters advance with every query) and "monitor filter"
// (the rules in force, tagged with their rule group).
//
// Connections come in families of five: a top-level connection with two
// children and a grandchild (under the first child), then a top-level
// connection alone. A family shares its host (MonitorHosts::address of the
// family number), interfaces, slot level, rule and queue. The first
// connection has counters above 2^32 bytes.

#include "tests/appliance/Answer.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

class MonitorTraffic {
public:
    MonitorTraffic(uint32_t seed, int connections);

    // command: the line in lower case, trimmed; line: as received, trimmed
    // (the filter values keep their case).
    std::optional<AnswerLines> answer(const std::string& command, const std::string& line);

    void setConnectionCount(int count);
    // The hosts the families are spread over.
    static constexpr int Hosts = 12;
    static const std::vector<std::string>& queueNames();

    // The line of connection i (from 0).
    std::string connectionLine(int i) const;
    // The values a filter compares, for connection i.
    struct Traits {
        std::string host, sourceInterface, destinationInterface, queue;
        int slotLevel = 0;
        int ruleId = 0;
    };
    Traits traits(int i) const;

private:
    AnswerLines connections(const std::string& filters) const;
    AnswerLines qos();
    static AnswerLines filterRules();

    mutable std::mutex mutex_;
    uint32_t seed_;
    int count_;
    uint64_t qosQueries_ = 0;
};

} // namespace appliance
