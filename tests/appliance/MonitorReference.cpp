/*
 * Answers the clock query and a few fixed reference tables by comparing the whole command text.
 * Only the time zone can change, through setTimeZone(), so only that branch takes the lock; the
 * tables are constants. forcedFamilies() reads the same forced lists that the commands send, which
 * keeps both in step.
 */
#include "tests/appliance/MonitorReference.h"

#include <vector>

namespace appliance {

namespace {

const std::vector<std::string> classifications = {
    "1=\"Application\"", "2=\"Protection\"", "3=\"Policy\"", "7=\"Malware\"",
};

const std::vector<std::string> families = {
    "1=\"Web Servers\"", "2=\"Mail Clients\"", "5=\"Operating Systems\"", "9=\"Databases\"",
};

const std::vector<std::string> forcedSystems = {
    "name=Windows_Server_2019 family=1", "name=Debian_12 family=1", "name=FreeBSD_13 family=0",
};

const std::vector<std::string> forcedServices = {
    "name=Apache_httpd family=1", "name=OpenSSH family=0",
};

} // namespace

std::optional<AnswerLines> MonitorReference::answer(const std::string& command) const
{
    if (command == "system timezone get") {
        std::lock_guard lock(mutex_);
        std::vector<std::pair<std::string, std::string>> pairs = {{"timezone", zone_}, {"abbr", abbreviation_}};
        // The pair is dropped rather than sent empty, so a client can be given an answer that has
        // no offset key at all.
        if (!offset_.empty())
            pairs.emplace_back("offset", offset_);
        return withBody(101, "Begin", resultSection(pairs));
    }
    if (command == "config securityinspection common alarm list type=classification"
        || command == "config zel alarm list type=classification")
        return withBody(101, "Begin", classifications);
    if (command == "config pvm data family")
        return withBody(101, "Begin", families);
    if (command == "monitor pvm force list type=os")
        return withBody(101, "Begin", forcedSystems);
    if (command == "monitor pvm force list type=service")
        return withBody(101, "Begin", forcedServices);
    return std::nullopt;
}

std::vector<std::string> MonitorReference::forcedFamilies()
{
    const std::string name = "name=", family = " family=1";
    std::vector<std::string> names;
    // An entry counts as a family when it ends in " family=1"; the name is what lies between
    // "name=" and that ending. "name=Debian_12 family=1" gives "Debian_12", and "name=OpenSSH
    // family=0" is skipped. Each entry must therefore start with "name=" and end with the family
    // field. Systems come first, then services.
    for (const auto* list : {&forcedSystems, &forcedServices})
        for (const std::string& entry : *list)
            if (entry.size() > family.size() && entry.compare(entry.size() - family.size(), family.size(), family) == 0)
                names.push_back(entry.substr(name.size(), entry.size() - family.size() - name.size()));
    return names;
}

void MonitorReference::setTimeZone(const std::string& name, const std::string& abbreviation,
                                   const std::string& offset)
{
    // The three values change under one lock, so an answer cannot pair a new zone with an old
    // offset.
    std::lock_guard lock(mutex_);
    zone_ = name;
    abbreviation_ = abbreviation;
    offset_ = offset;
}

} // namespace appliance
