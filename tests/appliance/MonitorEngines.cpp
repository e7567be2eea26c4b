/*
 * Answers the antivirus and antispam status commands from states that setters can change under the
 * same mutex; another command gives nullopt.
 */
#include "tests/appliance/MonitorEngines.h"

#include "tests/appliance/MonitorServices.h"

#include <vector>

namespace appliance {

std::optional<AnswerLines> MonitorEngines::answer(const std::string& command)
{
    std::lock_guard lock(mutex_);
    if (command == "monitor antivirus") {
        std::vector<std::string> body;
        int seen = 0;
        for (const std::string& line : MonitorServices::antivirusBody()) {
            // Counts headers and stops at the first one past the limit: with sections_ at 2, the
            // third header makes seen 3 and ends the copy. With 0 the first header already ends
            // it.
            if (!line.empty() && line.front() == '[' && ++seen > sections_)
                break;
            body.push_back(line);
        }
        return withBody(101, "Begin", body);
    }
    if (command == "config antispam vr show")
        return withBody(101, "Begin", {"[VadeRetro]", "State=" + vadeRetro_});
    if (command == "config antispam dnsbl show")
        return withBody(101, "Begin", {"[DNSBL]", "State=" + dnsbl_});
    return std::nullopt;
}

void MonitorEngines::setAntivirusSections(int sections)
{
    std::lock_guard lock(mutex_);
    sections_ = sections;
}

void MonitorEngines::setAntispamStates(const std::string& vadeRetro, const std::string& dnsbl)
{
    std::lock_guard lock(mutex_);
    vadeRetro_ = vadeRetro;
    dnsbl_ = dnsbl;
}

} // namespace appliance
