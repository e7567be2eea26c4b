/*
 * Builds the modem answer from fields the setters change under the same mutex, so an answer never
 * pairs the operator of one set() call with the signal quality of another.
 */
#include "tests/appliance/MonitorModem.h"

namespace appliance {

std::optional<AnswerLines> MonitorModem::answer(const std::string& command) const
{
    if (command != "monitor gprs")
        return std::nullopt;
    std::lock_guard lock(mutex_);
    // No modem is still code 101, not an error.
    if (!present_)
        return withBody(101, "Begin", {});
    return withBody(101, "Begin", {"[Modem]", "Operator=" + operator_, "SignalQuality=" + quality_});
}

void MonitorModem::set(const std::string& operatorName, const std::string& signalQuality)
{
    std::lock_guard lock(mutex_);
    operator_ = operatorName;
    quality_ = signalQuality;
}

void MonitorModem::setPresent(bool present)
{
    std::lock_guard lock(mutex_);
    present_ = present;
}

} // namespace appliance
