#pragma once

// The disks an emulated appliance can keep its logs on, as "SYSTEM LOGDISK
// LIST" (one line per disk) and "SYSTEM LOGDISK STATE" (the disk in use)
// report them. At first: an internal disk in use and an unformatted SD
// card; the tests set other answer bodies as they travel.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

class MonitorLogDisks {
public:
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command) const;

    void setList(std::vector<std::string> lines);
    void setState(std::vector<std::string> lines);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> list_ = {"disk=internal dev=sda size=64000000000 formated=yes",
                                      "disk=sdcard dev=mmcblk0 size=8000000000 formated=no"};
    std::vector<std::string> state_ = {"state=used", "device=sda"};
};

} // namespace appliance
