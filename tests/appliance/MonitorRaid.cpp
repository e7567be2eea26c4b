/*
 * Builds the answer to "monitor raid" from two settings, the rebuild percentage and the status
 * word of DISK_2, which the setters change. One mutex guards both, since a setter may run while
 * another thread is being answered.
 */
#include "tests/appliance/MonitorRaid.h"

namespace appliance {

std::optional<AnswerLines> MonitorRaid::answer(const std::string& command)
{
    if (command != "monitor raid")
        return std::nullopt;
    std::lock_guard lock(mutex_);
    // The array and DISK_1 change together: 45 gives "Reconstruct 45%" and "Replaced Drive", while
    // 100 gives "Optimal" for both.
    const bool rebuilding = percent_ < 100;
    const std::string arrayStatus = rebuilding ? "Reconstruct " + std::to_string(percent_) + "%" : "Optimal";
    return withBody(101, "Begin",
                    {"[RAID_ARRAY_0]", "Address=", "Type=RAID-1", "Status=" + arrayStatus,
                     "Children=DISK_0,DISK_1,", "[DISK_0]", "Address=TOP", "Type=RAID_DISK", "Status=Optimal",
                     "[DISK_1]", "Address=bottom", "Type=RAID_DISK",
                     std::string("Status=") + (rebuilding ? "Replaced Drive" : "Optimal"), "[HOTSPARE_0]",
                     "Address=BOTTOM", "Type=HOTSPARE", "Status=Optimal", "[DISK_2]", "Address=REAR",
                     "Type=RAID_DISK", "Status=" + outsideStatus_});
}

void MonitorRaid::setReconstruction(int percent)
{
    std::lock_guard lock(mutex_);
    percent_ = percent;
}

void MonitorRaid::setOutsideDiskStatus(const std::string& status)
{
    std::lock_guard lock(mutex_);
    outsideStatus_ = status;
}

} // namespace appliance
