/*
 * Emulates address lists, quarantine, state flushing and DHCP leases for a monitored appliance.
 * answer() matches the command by its full text or its prefix and hands the rest to a helper. The
 * black list joins fixed entries, computed anew for the command version, with the quarantined
 * addresses added by command. Flushing marks fixed entries as removed by index and erases
 * quarantined ones, so later listings show the change. The mutex is taken in the helpers that
 * answer() calls, not around the dispatch.
 */
#include "tests/appliance/MonitorHostActions.h"

#include <arpa/inet.h>

#include <sstream>

namespace appliance {

namespace {

// leaseLine indexes this with i % 7, so the modulus must follow the number of entries.
const char* const leaseStates[] = {"active", "ACTIVE", "free", "expired", "released", "abandoned", "backup"};

// The text is an IPv4 or IPv6 address.
bool isAddress(const std::string& text)
{
    // Sixteen bytes hold the larger of the two forms, an IPv6 address; only the return value is
    // used.
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

// The value of key= among the blank-separated words; empty when absent.
std::string valueOf(const std::string& arguments, const std::string& key)
{
    std::istringstream words(arguments);
    std::string word;
    while (words >> word) {
        // The "=" is part of the comparison, so key "name" does not match "name1=all". The first
        // matching word wins, and a word shorter than the key simply compares unequal.
        if (word.compare(0, key.size() + 1, key + "=") == 0)
            return word.substr(key.size() + 1);
    }
    return std::string();
}

} // namespace

MonitorHostActions::MonitorHostActions(int leases)
    : leases_(leases)
{
}

void MonitorHostActions::setCommandVersion(int version)
{
    std::lock_guard lock(mutex_);
    commandVersion_ = version;
}

void MonitorHostActions::setLeaseCount(int leases)
{
    std::lock_guard lock(mutex_);
    leases_ = leases;
}

// Returns a copy in the order of adding, made under the lock; an address added twice appears
// twice.
std::vector<std::string> MonitorHostActions::quarantined() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> addresses;
    for (const auto& entry : quarantined_)
        addresses.push_back(entry.first);
    return addresses;
}

std::vector<std::string> MonitorHostActions::flushed() const
{
    std::lock_guard lock(mutex_);
    return flushed_;
}

// The line depends on i alone, so repeated queries agree. For i = 251, n is 2, the state is entry
// 6 ("backup"), the MAC address ends in 14:81 and the host is pc2. For i = 4 the host name is a
// pair of quotes.
std::string MonitorHostActions::leaseLine(int i)
{
    const std::string n = std::to_string(i % 250 + 1);
    std::ostringstream line;
    line << "IPAddress=192.168.1." << n << " State=" << leaseStates[i % 7] << " Start=2024-01-10T09:00:00"
         << " End=2024-01-10T21:00:00 MacAddress=00:11:22:33:" << (i / 250 % 10) << "4:" << (10 + i % 90)
         << " Hostname=" << (i % 5 == 4 ? std::string("\"\"") : "pc" + n);
    return line.str();
}

// Reads commandVersion_ without locking, so the caller must hold the mutex; fixedBlackList relies
// on the same.
std::string MonitorHostActions::range(const std::string& from, const std::string& to) const
{
    return from + (commandVersion_ >= 9 ? "-" : ":") + to;
}

std::vector<MonitorHostActions::BlackEntry> MonitorHostActions::fixedBlackList() const
{
    const std::string any4 = range("0.0.0.0", "255.255.255.255");
    std::vector<BlackEntry> entries = {
        {"10.0.0.66", "10.0.0.66", any4, 600},
        {"10.0.0.67", "10.0.0.67", any4, 0},
        {"10.0.0.1", "10.0.0.9", range("192.168.1.1", "192.168.1.1"), 3600},
        {"10.0.0.5", "10.0.0.5", range("172.16.0.1", "172.16.0.1"), -1},
    };
    // Kept last because removedFixed_ stores positions in this list: the four entries before it
    // keep their indexes when the version changes.
    if (commandVersion_ >= 9)
        entries.push_back({"fe80::1", "fe80::1", range("::", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), 120});
    return entries;
}

AnswerLines MonitorHostActions::list(bool black) const
{
    std::lock_guard lock(mutex_);
    const std::string any4 = range("0.0.0.0", "255.255.255.255");
    std::vector<std::string> body;
    if (black) {
        const std::vector<BlackEntry> fixed = fixedBlackList();
        for (size_t i = 0; i < fixed.size(); ++i) {
            const BlackEntry& entry = fixed[i];
            if (removedFixed_.count(i))
                continue;
            // A negative timeout leaves the field out, while 0 is written as "Timeout=0".
            body.push_back("Range1=" + range(entry.from, entry.to) + " Range2=" + entry.destination +
                           (entry.timeout >= 0 ? " Timeout=" + std::to_string(entry.timeout) : std::string()));
        }
        for (const auto& entry : quarantined_) {
            body.push_back("Range1=" + range(entry.first, entry.first) + " Range2=" + any4 +
                           " Timeout=" + std::to_string(entry.second));
        }
    } else {
        body.push_back("Range1=" + range("10.1.0.0", "10.1.255.255") + " Range2=" + any4);
        body.push_back("Range1=" + range("10.2.0.1", "10.2.0.1") + " Range2=" + range("10.3.0.0", "10.3.0.255"));
        body.push_back("Range1=" + range("10.4.0.0", "10.4.0.255") + " Range2=" + range("10.5.0.0", "10.5.0.255"));
    }
    return withBody(101, "Begin", body);
}

AnswerLines MonitorHostActions::flushBlackList(const std::string& arguments)
{
    const std::string name = valueOf(arguments, "name1");
    if (valueOf(arguments, "type") != "blacklist" || (name != "all" && !isAddress(name)))
        return singleLine(200, kCodeError, "Invalid argument");
    std::lock_guard lock(mutex_);
    const std::vector<BlackEntry> fixed = fixedBlackList();
    bool found = false;
    for (size_t i = 0; i < fixed.size(); ++i) {
        const BlackEntry& entry = fixed[i];
        // Entries with timeout 0 or -1 are never flushed, not even by "all".
        const bool temporary = entry.timeout > 0;
        // Both ends must equal the address, so an entry covering a wider range goes only with
        // "all".
        const bool named = entry.from == name && entry.to == name;
        // The insert must stay last, as it marks the entry removed. Its result is false for an
        // entry already gone, so flushing the same address a second time finds nothing and is
        // refused.
        if (temporary && (name == "all" || named) && removedFixed_.insert(i).second)
            found = true;
    }
    const size_t before = quarantined_.size();
    std::erase_if(quarantined_, [&](const auto& entry) { return name == "all" || entry.first == name; });
    found = found || quarantined_.size() != before;
    // "all" succeeds even when there was nothing to remove.
    if (!found && name != "all")
        return singleLine(200, kCodeError, "Unknown address");
    return singleLine(100, kCodeOk, "Ok");
}

AnswerLines MonitorHostActions::add(const std::string& arguments)
{
    const std::string address = valueOf(arguments, "name1");
    const std::string timeout = valueOf(arguments, "timeout");
    // The empty test is needed because find_first_not_of also gives npos for an empty text. A sign
    // is refused, so a quarantine timeout cannot be negative.
    if (valueOf(arguments, "type") != "blacklist" || !isAddress(address) || timeout.empty() ||
        timeout.find_first_not_of("0123456789") != std::string::npos)
        return singleLine(200, kCodeError, "Invalid argument");
    std::lock_guard lock(mutex_);
    // An address already present is not looked for; a second add gives a second line, and one
    // flush removes both.
    quarantined_.emplace_back(address, std::stoi(timeout));
    return singleLine(100, kCodeOk, "Ok");
}

// Serves both the state and the pvm commands. It just records the address for flushed(), leaving
// the quarantine as it is.
AnswerLines MonitorHostActions::flush(const std::string& address)
{
    if (!isAddress(address))
        return singleLine(200, kCodeError, "Unknown host");
    std::lock_guard lock(mutex_);
    flushed_.push_back(address);
    return singleLine(100, kCodeOk, "Ok");
}

std::optional<AnswerLines> MonitorHostActions::answer(const std::string& command)
{
    if (command == "monitor addresslist show type=blacklist")
        return list(true);
    if (command == "monitor addresslist show type=whitelist")
        return list(false);
    const std::string flushList = "monitor flush addresslist ";
    if (command.compare(0, flushList.size(), flushList) == 0)
        return flushBlackList(command.substr(flushList.size()));
    const std::string add_ = "monitor addresslist add ";
    if (command.compare(0, add_.size(), add_) == 0)
        return add(command.substr(add_.size()));
    const std::string state = "monitor flush state ";
    if (command.compare(0, state.size(), state) == 0)
        return flush(command.substr(state.size()));
    const std::string pvm = "monitor flush pvm hostid=";
    if (command.compare(0, pvm.size(), pvm) == 0)
        return flush(command.substr(pvm.size()));
    if (command == "monitor dhcp") {
        // Locked in this branch only, since the helpers called above lock for themselves.
        std::lock_guard lock(mutex_);
        if (commandVersion_ < 9)
            return singleLine(200, kCodeError, "Unknown command");
        std::vector<std::string> body = {"[Server]", "State=1", "[DHCP_Lease]"};
        for (int i = 0; i < leases_; ++i)
            body.push_back(leaseLine(i));
        return withBody(101, "Begin", body);
    }
    return std::nullopt;
}

} // namespace appliance
