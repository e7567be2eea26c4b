/*
 * Sends back two stored bodies line for line, under a mutex. The command must match exactly, and a
 * setter replaces the whole body, not single lines.
 */
#include "tests/appliance/MonitorLogDisks.h"

namespace appliance {

std::optional<AnswerLines> MonitorLogDisks::answer(const std::string& command) const
{
    std::lock_guard lock(mutex_);
    if (command == "system logdisk list")
        return withBody(101, "Begin", list_);
    if (command == "system logdisk state")
        return withBody(101, "Begin", state_);
    return std::nullopt;
}

void MonitorLogDisks::setList(std::vector<std::string> lines)
{
    std::lock_guard lock(mutex_);
    list_ = std::move(lines);
}

void MonitorLogDisks::setState(std::vector<std::string> lines)
{
    std::lock_guard lock(mutex_);
    state_ = std::move(lines);
}

} // namespace appliance
