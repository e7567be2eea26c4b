#pragma once

// The hosts an emulated appliance has seen: "monitor host" (their traffic)
// and "monitor pvm host" (the vulnerability manager's summary of every
// third host, and of one host it alone knows), made from a seed and a count.

#include "tests/appliance/Answer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorHosts {
public:
    MonitorHosts(uint32_t seed, int count);

    // The answer when the command is one of these; nothing otherwise.
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command) const;

    void setCount(int count);
    // Host i answers under that name (raw, as a hostile appliance may send it).
    void setName(int i, const std::string& name);
    int count() const;
    // The address of host i (from 0).
    static std::string address(int i);

private:
    mutable std::mutex mutex_;
    uint32_t seed_;
    int count_;
    std::map<int, std::string> names_;
};

} // namespace appliance
