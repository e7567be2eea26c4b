/*
 * Answers the commands that describe the machine, partly from fixed text and partly from a
 * property map and a name that tests may change. The constructor fills the map, the setters
 * overwrite it, and answer() compares the whole command with each known one in turn. One mutex
 * guards both members, and answer() holds it until the answer is built. The four slot lists come
 * from constant arrays through slotSections.
 */
#include "tests/appliance/MonitorProperties.h"

#include <vector>

namespace appliance {

namespace {

// A slot's number is its position in the array plus one. A null name leaves its slot out without
// renumbering the others: {"A", nullptr, "B"} gives [01] and [03].
std::vector<std::string> slotSections(const char* const names[], int count)
{
    std::vector<std::string> body;
    for (int i = 0; i < count; ++i) {
        if (!names[i])
            continue;
        const std::string number = i < 9 ? "0" + std::to_string(i + 1) : std::to_string(i + 1);
        body.push_back("[" + number + "]");
        body.push_back(std::string("name=") + names[i]);
        // The remainder keeps the day between 20 and 28, so the date stays valid however many
        // slots there are.
        body.push_back("lastmod=2024-04-2" + std::to_string(i % 9) + " 09:15:00");
    }
    return body;
}

const char* const inspections[] = {"IPS_01", "IPS_02", "Strict", "Lab"};
const char* const mails[] = {"Mail_default", "Mail_strict"};
const char* const ssls[] = {"SSL_default"};
const char* const urls[] = {"URL_default", "Office", "Guests"};

} // namespace

MonitorProperties::MonitorProperties()
    : properties_{
          {"Type", "Firewall"}, {"Model", "EMU-500"},     {"Version", "9.1.2"}, {"ZelVersion", "9.1.2"},
          {"SerialNumber", "TEST0000000001"}, {"Ethernet", "8"}, {"VLAN", "16"},  {"WIFI", "0"},
          {"Dialup", "2"},      {"PPTP", "1"},            {"Serial", "0"},      {"Loopback", "1"},
          {"Watchdog", "1"},    {"Clone", "1"},           {"HADialup", "0"},    {"Raid", "0"},
          {"Antiviral", "1"},   {"HighAvail", "1"},       {"CryptoCard", "0"},  {"Led", "1"},
      }
{
}

void MonitorProperties::setProperty(const std::string& key, const std::string& value)
{
    std::lock_guard lock(mutex_);
    // Replaces the value of a known key or adds a new key, which then shows up in "system
    // property" too.
    properties_[key] = value;
}

void MonitorProperties::setName(const std::string& name)
{
    std::lock_guard lock(mutex_);
    name_ = name;
}

std::optional<AnswerLines> MonitorProperties::answer(const std::string& command) const
{
    std::lock_guard lock(mutex_);
    if (command == "monitor policy") {
        return withBody(101, "Begin",
                        {"[globalfilter]", "name=Global", "active=01", "sync=1", "[filter]", "name=Office filter",
                         "active=03", "sync=0", "[nat]", "name=", "active=", "sync=0", "[vpn]", "name=Sites",
                         "active=02", "sync=1", "[url]", "name=URL_default", "active=01", "sync=0"});
    }
    if (command == "system property") {
        // The map iterates in key order, so the pairs are handed over sorted by key and not in the
        // order the constructor lists them.
        std::vector<std::pair<std::string, std::string>> pairs(properties_.begin(), properties_.end());
        return withBody(101, "Begin", resultSection(pairs));
    }
    if (command == "system ident")
        return withBody(101, "Begin", resultSection({{"Name", name_}}));
    if (command == "system clone") {
        return withBody(101, "Begin",
                        resultSection({{"Active", "Main"}, {"BackupVersion", "9.0.4"}, {"BackupBranch", "9.0"},
                                       {"Date", "2024-03-11 18:02:00"}, {"Boot", "Main"}}));
    }
    // The count is given by hand here and in the lists below. It must follow the array: too low
    // hides the last slots, too high reads past the end.
    if (command == "config securityinspection config list")
        return withBody(101, "Begin", slotSections(inspections, 4));
    if (command == "config mailfiltering list")
        return withBody(101, "Begin", slotSections(mails, 2));
    if (command == "config sslfiltering list")
        return withBody(101, "Begin", slotSections(ssls, 1));
    if (command == "config urlfiltering list")
        return withBody(101, "Begin", slotSections(urls, 3));
    return std::nullopt;
}

} // namespace appliance
