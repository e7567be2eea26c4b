/*
 * Computes its replies from connection indexes, the seed and fixed tables instead of storing
 * connections. answer() picks the command; connections() walks the indexes below count_, tests the
 * filters against traits() and prints a match with connectionLine(), which calls traits() again,
 * so filter and line agree. mutex_ guards count_ and qosQueries_, while seed_ is not written after
 * construction and needs no lock.
 */
#include "tests/appliance/MonitorTraffic.h"

#include "tests/appliance/MonitorHosts.h"

#include <cctype>
#include <map>

namespace appliance {

namespace {

const char* const interfaces[] = {"in", "dmz1", "vlan10", "in"};
const char* const protocols[] = {"tcp", "udp", "tcp", "icmp", "tcp"};
const char* const states[] = {"ESTABLISHED", "SYN_SENT", "ESTABLISHED", "TIME_WAIT"};
// services and servicePorts are read with one index, so their entries must stay in the same order.
const char* const services[] = {"http", "https", "dns", "smtp", "ssh"};
const int servicePorts[] = {80, 443, 53, 25, 22};

struct Queue {
    const char* name;
    const char* color;
    uint64_t rate;   // bits per second, on average
};
const Queue queues[] = {{"voice", "ff0000", 2000000}, {"web", "00a000", 12000000}, {"bulk", "0000ff", 30000000},
                        {"default", "808080", 500000}};

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// key=value and key="value" tokens, and bare tokens (under the empty key).
std::map<std::string, std::string> filterValues(const std::string& text)
{
    // A repeated key keeps its last value. For example, SlotLevel=2 ruleid="3" gives slotlevel 2
    // and ruleid 3.
    std::map<std::string, std::string> values;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        if (i >= text.size())
            break;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '=')
            ++end;
        std::string key;
        // A bare token leaves i at its start, so the value code below reads the same characters
        // again.
        if (end < text.size() && text[end] == '=') {
            key = text.substr(i, end - i);
            // Keys are folded because the text keeps its original case, while connections() looks
            // them up in lower case.
            for (char& c : key)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            i = end + 1;
        }
        std::string value;
        if (i < text.size() && text[i] == '"') {
            const size_t close = text.find('"', i + 1);
            // A quoted value may hold spaces; without a closing quote it runs to the end of the
            // text.
            value = text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? text.size() : close + 1;
        } else {
            end = text.find(' ', i);
            value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? text.size() : end;
        }
        values[key] = value;
    }
    return values;
}

} // namespace

MonitorTraffic::MonitorTraffic(uint32_t seed, int connections)
    : seed_(seed)
    , count_(connections)
{
}

void MonitorTraffic::setConnectionCount(int count)
{
    std::lock_guard lock(mutex_);
    count_ = count;
}

const std::vector<std::string>& MonitorTraffic::queueNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Queue& q : queues)
            list.push_back(q.name);
        return list;
    }();
    return names;
}

MonitorTraffic::Traits MonitorTraffic::traits(int i) const
{
    // Indexes 0 to 4 are family 0, 5 to 9 family 1. Everything below depends on the family alone,
    // so a filter keeps or drops a family as a whole.
    const int family = i / 5;
    Traits t;
    t.host = MonitorHosts::address(family % Hosts);
    t.sourceInterface = interfaces[family % 4];
    // Family 3 gets the empty name, family 0 goes to dmz1. Family 5 goes to "out", because
    // families with family % 4 == 1 already have dmz1 as their source.
    if (family % 7 == 3)
        t.destinationInterface = "";   // to the appliance itself
    else
        t.destinationInterface = family % 5 == 0 && family % 4 != 1 ? "dmz1" : "out";
    t.queue = queues[family % 4].name;
    t.slotLevel = family % 6;
    t.ruleId = 1 + family % 4;
    return t;
}

std::string MonitorTraffic::connectionLine(int i) const
{
    const int family = i / 5;
    const int member = i % 5;
    const int first = family * 5 + 1;   // the id of the family's top-level connection
    const int id = i + 1;
    // For i = 8 the family is 1, the member 3, the id 9 and first 6, so the parent is 7, the first
    // child. 0 marks a top-level connection.
    int parent = 0;
    if (member == 1 || member == 2)
        parent = first;
    else if (member == 3)
        parent = first + 1;
    const Traits t = traits(i);
    // Index and seed alone fix the varied numbers, so a connection prints the same line at every
    // query.
    const uint64_t mix = uint64_t(i) * 7919u + seed_;
    int duration = member == 4 && family % 3 == 0 ? 0 : int(5 + mix % 900);
    uint64_t received = mix % 4000000 + 600;
    if (i == 0) {
        received = 6000000000ull;   // past 2^32, in an hour
        duration = 3600;
    }
    const uint64_t sent = received / (2 + mix % 5);
    const int service = int((family + member) % 5);
    // The seconds are 0, 7, 14, 21 or 28, so only members 0 and 1 need a padding zero.
    std::string line = "id=" + std::to_string(id) + " parentid=" + std::to_string(parent) +
                       " time=\"2026-12-27 09:" + (family % 60 < 10 ? "0" : "") + std::to_string(family % 60) +
                       ":" + (member < 2 ? "0" : "") + std::to_string(member * 7) + "\"" + " proto=" +
                       protocols[member] + " src=" + t.host + " srcname=" +
                       (family % 3 == 0 ? "host" + std::to_string(family % Hosts) : std::string()) +
                       " srcport=" + std::to_string(1024 + mix % 60000) + " dst=198.51.100." +
                       std::to_string(1 + (family * 3 + member) % 250) + " dstport=" +
                       std::to_string(servicePorts[service]) + " dstportname=" + services[service] +
                       " sent=" + std::to_string(sent) + " rcvd=" + std::to_string(received) +
                       " duration=" + std::to_string(duration) + " srcif=" + t.sourceInterface +
                       " dstif=" + t.destinationInterface + " rtid=" + std::to_string(family % 3 == 1 ? 2 : 0) +
                       " rtidname=" + (family % 3 == 1 ? "backup_link" : "") + " slotlevel=" +
                       std::to_string(t.slotLevel) + " ruleid=" + std::to_string(t.ruleId) + " qid=" + t.queue +
                       " state=" + states[member % 4];
    if (member == 0 && family % 2 == 0)
        line += " op=GET arg=" + quoted("/index.html");
    return line;
}

AnswerLines MonitorTraffic::connections(const std::string& filters) const
{
    const std::map<std::string, std::string> values = filterValues(filters);
    const auto wanted = [&](const char* key) {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    };
    // A bare word replaces host=, which is then ignored. An absent key gives a null pointer, which
    // the test below takes as no restriction; an unknown key has no effect.
    const std::string* bare = wanted("");
    const std::string* host = bare ? bare : wanted("host");
    const std::string* srcIf = wanted("srcifname");
    const std::string* dstIf = wanted("dstifname");
    const std::string* level = wanted("slotlevel");
    const std::string* rule = wanted("ruleid");
    const std::string* queue = wanted("qidname");
    // Held for the whole walk so that count_ cannot change midway. The mutex is not recursive, so
    // traits() and connectionLine() must not lock it.
    std::lock_guard lock(mutex_);
    std::vector<std::string> body;
    for (int i = 0; i < count_; ++i) {
        const Traits t = traits(i);
        // Given filters must all match as exact text: slotlevel=02 does not find level 2.
        if ((host && *host != t.host) || (srcIf && *srcIf != t.sourceInterface) ||
            (dstIf && *dstIf != t.destinationInterface) || (level && *level != std::to_string(t.slotLevel)) ||
            (rule && *rule != std::to_string(t.ruleId)) || (queue && *queue != t.queue))
            continue;
        body.push_back(connectionLine(i));
    }
    return withBody(101, "Begin", body);
}

AnswerLines MonitorTraffic::qos()
{
    // The counter advances without a lock here, so the caller must hold mutex_, as answer() does.
    const uint64_t query = qosQueries_++;
    std::vector<std::string> body;
    for (size_t q = 0; q < std::size(queues); ++q) {
        const Queue& queue = queues[q];
        // Moves in five steps from half the rate to the full rate, shifted by one step per queue:
        // "voice" has 1000000 at query 0 and 1250000 at query 1.
        const uint64_t in = queue.rate / 2 + (queue.rate / 2) * ((query + q) % 5) / 4;
        const uint64_t out = in / 3;
        // Derived from the query number, not accumulated: each query adds 30 seconds' worth of the
        // rate, 7500000 bytes for "voice".
        const uint64_t bytes = (query + 1) * queue.rate / 8 * 30;
        const uint64_t packets = bytes / 700;
        body.push_back(std::string("qid=") + queue.name + " color=" + queue.color + " packet=" +
                       std::to_string(packets) + " packet_out=" + std::to_string(packets / 3) + " drops=" +
                       std::to_string(packets / 1000) + " drops_out=" + std::to_string(packets / 5000) +
                       " byte=" + std::to_string(bytes) + " byte_out=" + std::to_string(bytes / 3) +
                       " throughput=" + std::to_string(in) + "," + std::to_string(in / 2) + " throughput_out=" +
                       std::to_string(out) + "," + std::to_string(out / 2));
    }
    return withBody(101, "Begin", body);
}

AnswerLines MonitorTraffic::filterRules()
{
    std::vector<std::string> body = {
        "0:1: pass from any to firewall_in port admin_port proto tcp (administration)",
        "0:2: pass from firewall_out to any proto udp port dns (resolver)",
        "0:3: pass ipsec from any to firewall_out",
        "1:1: pass from Network_in to Internet proto tcp port http,https (web access)",
        "1:2: block from any to any proto tcp port 135-139 (Windows shares)",
        "1:3: pass from Network_dmz1 to mail_server port smtp",
        "1:4: block log from any to any (default)",
        "4:1: nat from Network_in to Internet -> firewall_out",
        "4:2: nat from Network_dmz1 to Internet -> firewall_out",
        "5:1: rdr from Internet to firewall_out port https -> web_server",
        "5:2: rdr from Internet to firewall_out port smtp -> mail_server",
        "5:3: nat from vlan10_net to Internet -> backup_link",
    };
    const char* const local[] = {"pass from Network_in to Internet proto tcp port http,https",
                                 "pass from Network_in to dns_servers proto udp port dns",
                                 "pass from admins to Network_dmz1 proto tcp port ssh",
                                 "block from guests to Network_in",
                                 "pass from Network_in to printers port ipp",
                                 "pass from Network_in to Internet proto icmp",
                                 "pass from voip_phones to sip_provider port sip,rtp",
                                 "block log from any to Network_dmz1 port 3389",
                                 "pass from backup_server to nas port 873",
                                 "block log from any to any"};
    // The tags cycle through 2:1 to 2:4, so entries 0, 4 and 8 share 2:1 without being neighbours.
    // The bound must equal the length of local.
    for (int i = 0; i < 10; ++i)
        body.push_back("2:" + std::to_string(1 + i % 4) + ": " + local[i]);
    return withBody(101, "Begin", body);
}

std::optional<AnswerLines> MonitorTraffic::answer(const std::string& command, const std::string& line)
{
    const std::string connection = "monitor connection";
    // The space in the comparison keeps longer words such as "monitor connections" out. The
    // filters are cut from line at an offset found in command, so both need the same spacing. The
    // length test serves the bare command, where substr(19) on 18 characters would throw.
    if (command == connection || command.compare(0, connection.size() + 1, connection + " ") == 0)
        return connections(line.size() > connection.size() ? line.substr(connection.size() + 1) : std::string());
    if (command == "monitor qos") {
        std::lock_guard lock(mutex_);
        return qos();
    }
    if (command == "monitor filter")
        return filterRules();
    return std::nullopt;
}

} // namespace appliance
