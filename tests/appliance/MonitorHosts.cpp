/*
 * Builds each answer from the host's index, the seed and the renames, so no host is stored apart
 * from the names set for it. setCount and setName show from the next answer on. answer holds the
 * mutex while it writes the whole body, so one body never mixes two counts.
 */
#include "tests/appliance/MonitorHosts.h"

#include <vector>

namespace appliance {

namespace {

const char* const interfaces[] = {"in", "dmz1", "out", "vlan10"};
const char* const systems[] = {"Windows_10", "Debian_12", "FreeBSD_13", "macOS_14"};

} // namespace

MonitorHosts::MonitorHosts(uint32_t seed, int count)
    : seed_(seed)
    , count_(count)
{
}

void MonitorHosts::setCount(int count)
{
    std::lock_guard lock(mutex_);
    count_ = count;
}

void MonitorHosts::setName(int i, const std::string& name)
{
    std::lock_guard lock(mutex_);
    names_[i] = name;
}

int MonitorHosts::count() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

// The index is written in base 256 over the last three octets: host 300 is 10.0.1.44.
std::string MonitorHosts::address(int i)
{
    return "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
           std::to_string(i % 256);
}

std::optional<AnswerLines> MonitorHosts::answer(const std::string& command) const
{
    const bool traffic = command == "monitor host";
    if (!traffic && command != "monitor pvm host")
        return std::nullopt;
    std::lock_guard lock(mutex_);
    std::vector<std::string> body;
    body.reserve(size_t(count_) + 1);
    for (int i = 0; i < count_; ++i) {
        // Computed in 64 bits so that a large index can't overflow; the result lies between 1000
        // and 900999. With seed 0, host 1 has 7919 + 1000 = 8919 bytes.
        const uint64_t bytes = (uint64_t(i) * 7919 + seed_) % 900000 + 1000;
        const auto renamed = names_.find(i);
        const std::string name = renamed != names_.end() ? renamed->second : "host" + std::to_string(i);
        if (traffic) {
            body.push_back("name=" + name + " addr=" + address(i) + " interface=" +
                           interfaces[i % 4] + " byte=" + std::to_string(bytes) + " byte_out=" +
                           std::to_string(bytes / 3) + " throughput=" + std::to_string(bytes * 8 % 100000) + ",0" +
                           " throughput_out=" + std::to_string(bytes % 50000) + ",0 packet=" +
                           std::to_string(bytes / 600) + " conn=" + std::to_string(i % 40));
        } else if (i % 3 == 0) {
            // osname is taken one system further than os, so the two differ: host 3 has
            // os=macOS_14 and osname=Windows_10.
            body.push_back("hostid=" + address(i) + " addr=" + address(i) + " name=" + name +
                           " vuln=" + std::to_string(i % 7) + " info=" + std::to_string(i % 5) + " port=" +
                           std::to_string(i % 9) + " product=" + std::to_string(i % 4) + " service=" +
                           std::to_string(i % 6) + " lastEvent=\"2024-05-01 10:00:00\" os=" + systems[i % 4] +
                           " osname=" + systems[(i + 1) % 4] + " detectedos=" + systems[i % 4]);
        }
    }
    if (!traffic) {
        // Sent even when the count is 0. Its address would be that of host 16384009, so it meets
        // no generated host below that count.
        body.push_back("hostid=10.250.0.9 addr=10.250.0.9 name=printer vuln=2 info=1 port=3 product=0 service=2"
                       " lastEvent=\"2024-05-02 08:30:00\" os=Printer_OS osname=Embedded detectedos=Printer_OS");
    }
    return withBody(101, "Begin", body);
}

} // namespace appliance
