#pragma once

// The RAID arrays and disks of an emulated appliance, "monitor raid": a
// mirrored array of two disks (one being rebuilt at the set progress), a
// backup disk and a disk outside the array; every section with Address,
// Type and Status, the array's with Children.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorRaid {
public:
    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    // The rebuild's percentage; 100 or more: the array is optimal again.
    void setReconstruction(int percent);
    // The status word of the disk outside the array ("Degraded" at first;
    // "Missing", "Optimal", ...).
    void setOutsideDiskStatus(const std::string& status);

private:
    mutable std::mutex mutex_;
    int percent_ = 45;
    std::string outsideStatus_ = "Degraded";
};

} // namespace appliance
