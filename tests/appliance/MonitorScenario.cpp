/*
 * Answers one received line at a time from a state built out of a seed and a size. answer()
 * normalises the line, checks the refused set, then offers it to the specialised members in turn
 * until one answers; the interface, service, user and flush commands it handles itself. mutex_
 * guards the users, the refused set, the services and the query counters. It is not recursive, so
 * answer() calls refused(), users() and flushUser() without holding it.
 */
#include "tests/appliance/MonitorScenario.h"

#include "tests/appliance/MonitorPvmForce.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <random>

namespace appliance {

namespace {

const char* const firstNames[] = {"alice", "bob",   "carol",  "dave",  "erin",   "frank", "grace",
                                  "heidi", "ivan",  "judy",   "mallory", "niaj", "olivia", "peggy",
                                  "rupert", "sybil", "trent", "victor", "walter", "yvonne"};
// The group with a blank carries its own quotes, because line() writes the value as it stands and
// the blank would otherwise split the field.
const char* const groups[] = {"staff", "sales", "it", "guests", "\"Domain Users\"", "research"};
const char* const methods[] = {"PLAIN", "SPNEGO", "SSL", "RADIUS", "KERBEROS", "AGENT"};

// vlan10 has an override below its link speed, so its rates follow 50000000. pptp has neither
// speed, so its computed rates stay 0.
const ScenarioInterface scenarioInterfaces[] = {
    {"out", "eth0", "192.168.1.254/255.255.255.0", "ETHERNET", "ff0000", false, 1000000000, 0},
    {"in", "eth1", "10.0.0.254/255.0.0.0", "ETHERNET", "0000ff", true, 1000000000, 0},
    {"dmz1", "eth2", "172.16.0.254/255.255.0.0", "ETHERNET", "00a000", false, 100000000, 0},
    {"vlan10", "vlan0", "10.10.0.1/255.255.255.0", "VLAN", "c000c0", false, 1000000000, 50000000},
    {"pptp", "pptp0", "0.0.0.0/0.0.0.0", "PPTP", "808080", false, 0, 0},
};

// Seconds between two queries, as the monitor's "Graph" period.
constexpr uint64_t QuerySeconds = 30;

std::string joined(std::initializer_list<uint64_t> values)
{
    std::string text;
    for (uint64_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string ScenarioUser::line() const
{
    return "name=" + name + " group=" + group + " addr=" + address + " timeout=" + std::to_string(timeout) +
           " authmethod=" + authMethod + " multiuser=" + (multiUser ? "yes" : "no") +
           " admin=" + (administrator ? "1" : "0");
}

// The members that need a size get a multiple of the number of users. pvm_ is built on hosts_ by
// its default initializer, so hosts_ must stay declared before it.
MonitorScenario::MonitorScenario(uint32_t seed, int size)
    : hosts_(seed, 3 * size)
    , traffic_(seed, 5 * size)
    , hostActions_(2 * size)
{
    // One generator feeds all the draws in order, so adding, removing or moving a pick() changes
    // everything drawn after it for a given seed.
    std::mt19937 random(seed);
    // Gives 0 to count - 1; count must be at least 1.
    const auto pick = [&random](int count) { return int(std::uniform_int_distribution<int>(0, count - 1)(random)); };
    const int nameCount = int(std::size(firstNames));
    for (int i = 0; i < size; ++i) {
        ScenarioUser user;
        // The list is reused with a number once it runs out, which keeps names unique: with 20
        // names, user 0 is "alice", user 20 "alice1" and user 40 "alice2".
        user.name = firstNames[i % nameCount] + (i >= nameCount ? std::to_string(i / nameCount) : std::string());
        user.group = groups[pick(int(std::size(groups)))];
        // One user in five shares the address of the user before.
        if (i > 0 && pick(5) == 0)
            user.address = users_.back().address;
        else
            user.address = "10." + std::to_string(pick(4)) + "." + std::to_string(pick(256)) + "." +
                           std::to_string(1 + pick(254));
        // Whole minutes, from 60 to 36000 seconds.
        user.timeout = 60 * (1 + pick(600));
        user.authMethod = methods[pick(int(std::size(methods)))];
        user.multiUser = pick(3) == 0;
        user.administrator = pick(8) == 0;
        users_.push_back(user);
    }
    seed_ = seed;
    interfaces_.assign(std::begin(scenarioInterfaces), std::end(scenarioInterfaces));
}

std::vector<ScenarioInterface> MonitorScenario::interfaces() const
{
    // No lock is needed: interfaces_ is filled in the constructor and not changed afterwards.
    return interfaces_;
}

// Each interface's rates follow a wave of its own (the seed shifts it) over
// the media speed; the byte, packet and connection totals add up the
// queries so far.
std::vector<std::string> MonitorScenario::interfaceLines(uint64_t query) const
{
    // The extra interfaces go into a copy, so interfaces() still reports only the built-in ones.
    std::vector<ScenarioInterface> all = interfaces_;
    for (int n = 0; n < interfaceRates_.extraCount(); ++n) {
        const std::string number = std::to_string(n);
        // The system name takes its number from the position in the list: after the five built-in
        // interfaces, "lan0" is "eth5" with the address 10.200.0.254.
        all.push_back({"lan" + number, "eth" + std::to_string(all.size()), "10.200." + number + ".254/255.255.255.0",
                       "ETHERNET", n % 2 ? "a0a000" : "00a0a0", false, 1000000000, 0});
    }
    std::vector<std::string> lines;
    for (size_t i = 0; i < all.size(); ++i) {
        const ScenarioInterface& itf = all[i];
        // The override wins over the link speed when it is set.
        const uint64_t media = itf.maximum != 0 ? itf.maximum : itf.linkSpeed;
        // Moves between 0.05 and 0.55, so the incoming rate stays between 5% and 55% of the media
        // speed. The index and the seed shift the wave, and the phase keeps the figures of one
        // interface from moving together.
        const auto wave = [&](uint64_t at, double phase) {
            return 0.3 + 0.25 * std::sin(0.6 * double(at) + double(i) + double(seed_ % 7) + phase);
        };
        const std::optional<MonitorInterfaceRates::Rates> fixed = interfaceRates_.of(itf.systemName);
        const auto in = [&](uint64_t at) { return fixed ? fixed->in : uint64_t(double(media) * wave(at, 0.0)); };
        const auto out = [&](uint64_t at) { return fixed ? fixed->out : uint64_t(double(media) * wave(at, 1.5) * 0.6); };
        const auto tcp = [&](uint64_t at) { return 40 + uint64_t(30 * wave(at, 0.7)); };
        const auto udp = [&](uint64_t at) { return 10 + uint64_t(12 * wave(at, 2.1)); };
        uint64_t bytesIn = 0, bytesOut = 0, tcpTotal = 0, udpTotal = 0;
        // The totals are summed again from query 0 on each call, so nothing has to be remembered
        // between calls. A rate in bits per second becomes the bytes of one period: 8000 gives
        // 8000 / 8 * 30 = 30000.
        for (uint64_t at = 0; at <= query; ++at) {
            bytesIn += in(at) / 8 * QuerySeconds;
            bytesOut += out(at) / 8 * QuerySeconds;
            tcpTotal += tcp(at);
            udpTotal += udp(at);
        }
        // Counts one packet per 800 bytes, both directions together.
        const uint64_t packets = (bytesIn + bytesOut) / 800;
        lines.push_back("name=" + itf.name + "," + itf.systemName + " addr=" + itf.address + " type=" + itf.type +
                        " color=" + itf.color + " protected=" + (itf.isProtected ? "1" : "0") +
                        " throughput=" + joined({itf.linkSpeed, in(query), 0, itf.maximum}) +
                        " throughput_out=" + joined({itf.linkSpeed, out(query), 0, itf.maximum}) +
                        " packet=" + joined({packets, packets / 50, packets / 400, packets * 7 / 10, packets / 4,
                                             packets / 20}) +
                        " byte=" + joined({bytesIn, bytesIn * 8 / 10, bytesIn * 15 / 100, bytesIn / 20}) +
                        " byte_out=" + joined({bytesOut, bytesOut * 8 / 10, bytesOut * 15 / 100, bytesOut / 20}) +
                        " tcpconn=" + std::to_string(tcpTotal) + " udpconn=" + std::to_string(udpTotal) +
                        " tcpconncount=" + std::to_string(tcp(query)) + " udpconncount=" + std::to_string(udp(query)));
    }
    return lines;
}

// The command is stored as given and compared with the whole trimmed, lower-case line, so text
// with capitals would not match, and a flush is refused for one exact user name only.
void MonitorScenario::refuse(const std::string& command, bool refused)
{
    std::lock_guard lock(mutex_);
    if (refused)
        refused_.insert(command);
    else
        refused_.erase(command);
}

bool MonitorScenario::refused(const std::string& command) const
{
    std::lock_guard lock(mutex_);
    return refused_.count(command) != 0;
}

void MonitorScenario::setBareServices(bool bare)
{
    std::lock_guard lock(mutex_);
    bareServices_ = bare;
}

void MonitorScenario::restartLogDaemon()
{
    std::lock_guard lock(mutex_);
    // serviceQueries_ is the number the next "monitor services" will use, so the daemon's uptime
    // is 0 in that answer.
    services_.restartLogDaemon(serviceQueries_);
}

void MonitorScenario::setServiceUptime(const std::string& daemon, uint64_t seconds)
{
    std::lock_guard lock(mutex_);
    services_.setUptime(daemon, seconds);
}

void MonitorScenario::restartAntivirus()
{
    std::lock_guard lock(mutex_);
    services_.restartAntivirus(serviceQueries_);
}

void MonitorScenario::stopAntivirus(bool stopped)
{
    std::lock_guard lock(mutex_);
    services_.stopAntivirus(stopped);
}

std::vector<ScenarioUser> MonitorScenario::users() const
{
    std::lock_guard lock(mutex_);
    return users_;
}

std::optional<AnswerLines> MonitorScenario::answer(const std::string& line)
{
    // Commands are matched in lower case; members that also take the trimmed line can read
    // arguments in their received case.
    const std::string command = lower(trimmed(line));
    // Checked before anything else, so a refused command neither advances a counter nor changes
    // the state.
    if (refused(command))
        return singleLine(200, kCodeError, "Refused");
    if (auto reference = reference_.answer(command))
        return reference;
    if (auto logs = logs_.answer(command, trimmed(line)))
        return logs;
    if (auto hosts = hosts_.answer(command))
        return hosts;
    if (auto pvm = pvm_.answer(command, trimmed(line)))
        return pvm;
    if (auto properties = properties_.answer(command))
        return properties;
    if (auto traffic = traffic_.answer(command, trimmed(line)))
        return traffic;
    if (auto force = MonitorPvmForce::answer(command, trimmed(line)))
        return force;
    if (auto actions = hostActions_.answer(command))
        return actions;
    if (auto ranked = rankedLogs_.answer(command))
        return ranked;
    if (auto stat = stat_.answer(command))
        return stat;
    if (auto ipsec = ipsec_.answer(command))
        return ipsec;
    if (auto engines = engines_.answer(command))
        return engines;
    if (auto card = cryptoCard_.answer(command))
        return card;
    if (auto raid = raid_.answer(command))
        return raid;
    if (auto livefeed = livefeed_.answer(command))
        return livefeed;
    if (auto ha = ha_.answer(command))
        return ha;
    if (command == "monitor interface") {
        uint64_t query = 0;
        {
            // The lock covers only the counter: each query takes a number of its own, and the
            // lines are then computed without blocking other connections.
            std::lock_guard lock(mutex_);
            query = interfaceQueries_++;
        }
        return withBody(101, "Begin", interfaceLines(query));
    }
    if (command == "monitor services") {
        // Held while the body is built, because services_ has no lock of its own and the setters
        // change it under this mutex.
        std::lock_guard lock(mutex_);
        return withBody(101, "Begin", services_.servicesBody(serviceQueries_++, bareServices_));
    }
    if (auto modem = modem_.answer(command))
        return modem;
    if (auto disks = logDisks_.answer(command))
        return disks;
    if (command == "monitor user") {
        std::vector<std::string> body;
        for (const ScenarioUser& user : users())
            body.push_back(user.line());
        return withBody(101, "Begin", body);
    }
    const std::string flush = "monitor flush user ";
    // Lowering keeps the length, so the same offset cuts the name out of the received line with
    // its case intact. A flush without any argument has lost its trailing blank to the trimming
    // and does not match here.
    if (command.compare(0, flush.size(), flush) == 0)
        return flushUser(trimmed(trimmed(line).substr(flush.size())));
    return std::nullopt;
}

// The name in double quotes, as the monitor sends it, or bare.
AnswerLines MonitorScenario::flushUser(const std::string& argument)
{
    std::string name = argument;
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    std::lock_guard lock(mutex_);
    const auto found =
        std::find_if(users_.begin(), users_.end(), [&](const ScenarioUser& user) { return user.name == name; });
    // An empty name, as from a pair of quotes with nothing inside, is answered like an unknown
    // one.
    if (name.empty() || found == users_.end())
        return singleLine(200, kCodeError, "Unknown user");
    users_.erase(found);
    return singleLine(100, kCodeOk, "Ok");
}

} // namespace appliance
