/*
 * Writes its answers from the two lists the setters fill, under one mutex. The flag set by
 * setModules opens all three commands, so servers given by setDnsServers alone are kept but not
 * reported until the modules are set.
 */
#include "tests/appliance/MonitorLivefeed.h"

namespace appliance {

std::optional<AnswerLines> MonitorLivefeed::answer(const std::string& command)
{
    std::lock_guard lock(mutex_);
    if (!set_)
        return std::nullopt;
    if (command == "monitor autoupdate") {
        std::vector<std::string> body;
        int day = 1;
        for (const Module& module : modules_) {
            body.push_back("[" + module.name + "]");
            body.push_back("state=" + module.state);
            // The date comes from the module's place in the list, padded to two digits: the third
            // module has 2026-12-03.
            body.push_back("last=2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + " 04:30:00");
            ++day;
        }
        return withBody(101, "Begin", body);
    }
    if (command == "monitor autoupdate update=on")
        return singleLine(100, kCodeOk, "Ok");
    if (command == "config dns server list") {
        std::vector<std::string> body{"[SERVER]"};
        for (size_t i = 0; i < servers_.size(); ++i)
            body.push_back(std::to_string(i + 1) + "=" + servers_[i]);
        return withBody(101, "Begin", body);
    }
    return std::nullopt;
}

void MonitorLivefeed::setModules(const std::vector<Module>& modules)
{
    std::lock_guard lock(mutex_);
    // Set for an empty list too: the update query then gets an empty body instead of being left to
    // others.
    set_ = true;
    modules_ = modules;
}

void MonitorLivefeed::setDnsServers(const std::vector<std::string>& servers)
{
    std::lock_guard lock(mutex_);
    servers_ = servers;
}

} // namespace appliance
