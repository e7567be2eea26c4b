/*
 * Emulates a vulnerability manager whose data is all computed from small constant tables and index
 * arithmetic, so the same host count and settings give the same answers. answer() copies the
 * settings under the mutex, rebuilds the watched hosts from the scenario's host count, then picks
 * a branch by the word after "monitor pvm". Hosts hold indexes into the tables, and the lists, the
 * per-host details and the reverse lookups all derive from those indexes, which is what keeps them
 * consistent with each other. Changing a table's length means changing the remainders that index
 * it.
 */
#include "tests/appliance/MonitorPvm.h"

#include "tests/appliance/MonitorHosts.h"

#include <algorithm>
#include <vector>

namespace appliance {

namespace {

// Family numbers: the first four are in the appliance's family table
// (MonitorReference), the last is not.
const int families[] = {1, 2, 5, 9, 12};
// Indexed by WatchedHost::os, which is taken modulo 4. The "os" branch also loops to 4, so a new
// entry needs both changed.
const char* const systems[] = {"Windows_10", "Debian_12", "FreeBSD_13", "macOS_14"};

// A piece of server software: name is the key that clients search by, detected adds the version
// found, and port carries its protocol. Names hold no blanks because valueAfter ends a value at
// the first one.
struct Service {
    const char* name;
    const char* detected;
    const char* port;
    int family;
};
// The five entries match the "% 5" in watchedHosts.
const Service services[] = {
    {"Apache_httpd", "Apache_httpd_2.4.57", "80/tcp", 1},
    {"OpenSSH", "OpenSSH_9.2p1", "22/tcp", 5},
    {"Postfix_smtpd", "Postfix_smtpd_3.7", "25/tcp", 2},
    {"MariaDB", "MariaDB_10.11", "3306/tcp", 9},
    {"BIND_named", "BIND_named_9.18", "53/udp", 5},
};

// Client software, which has no port. That is why findings about a product carry no "port=" key.
struct Product {
    const char* name;
    const char* detected;
    int family;
};
// The four entries match the "k % 4" in watchedHosts.
const Product products[] = {
    {"Firefox", "Firefox_115.3", 2},
    {"Thunderbird", "Thunderbird_115.2", 2},
    {"LibreOffice", "LibreOffice_7.5", 12},
    {"VLC_media_player", "VLC_media_player_3.0.18", 12},
};

// vulnName combines these six with the eight subjects below, which gives 48 different pairs.
const char* const weaknesses[] = {"buffer overflow", "denial of service", "information disclosure",
                                  "remote code execution", "privilege escalation", "cross-site scripting"};
const char* const subjects[] = {"HTTP server", "SSH daemon", "mail transfer agent", "database server",
                                "name server", "web browser", "mail client", "office suite"};
const char* const events[] = {"Open port", "Service banner", "Operating system detected", "Certificate expiring",
                              "Weak cipher offered", "Anonymous access"};

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A day of 2023 or 2024 from a day number.
std::string dateOf(int day, const std::string& time = "00:00:00")
{
    // Each month counts 28 days and so a year 336, which makes every result a valid date. Day 400
    // gives 2024, month 1 + 14 % 12 = 3 and day 1 + 400 % 28 = 9: "2024-03-09". Day 672 starts
    // again at 2023-01-01.
    const int year = 2023 + day / 336 % 2;
    const int month = 1 + day / 28 % 12;
    // The quotes keep date and time together as one value despite the blank between them.
    return "\"" + std::to_string(year) + "-" + two(month) + "-" + two(1 + day % 28) + " " + time + "\"";
}

std::string flag(bool set)
{
    return set ? "1" : "0";
}

// One host as the manager sees it. Apart from id and name, the members are indexes: os, services
// and product into the tables above, vulns and infos into the computed catalogues.
struct WatchedHost {
    std::string id;   // the address
    std::string name;
    int os = 0;
    int services[2] = {0, 0};
    int product = 0;
    int vulns[4] = {0, 0, 0, 0};   // indexes into the catalogue
    int infos[2] = {0, 0};
};

// Every third host of the scenario, then a printer that only the manager knows.
std::vector<WatchedHost> watchedHosts(int hostCount)
{
    std::vector<WatchedHost> hosts;
    // For 10 hosts this takes 0, 3, 6 and 9, so the list has five entries with the printer.
    for (int i = 0; i < hostCount; i += 3) {
        // The position in this list, not in the scenario: host 6 has k = 2 and so services 2 and
        // 4. The offset of 2 modulo 5 makes the two services of a host differ.
        const int k = int(hosts.size());
        WatchedHost h;
        h.id = MonitorHosts::address(i);
        h.name = "host" + std::to_string(i);
        h.os = i % 4;
        h.services[0] = k % 5;
        h.services[1] = (k + 2) % 5;
        h.product = k % 4;
        // Steps of 25 modulo 96 give four different findings: k = 2 has 14, 39, 64 and 89. All
        // stay below 96, which leaves the printer's findings to it alone.
        for (int j = 0; j < 4; ++j)
            h.vulns[j] = (k * 7 + j * 25) % 96;
        // The two events are 20 apart modulo 60, so they differ as well.
        h.infos[0] = (k * 3) % MonitorPvm::InfoCount;
        h.infos[1] = (k * 3 + 20) % MonitorPvm::InfoCount;
        hosts.push_back(h);
    }
    WatchedHost printer;
    printer.id = "10.250.0.9";
    printer.name = "printer";
    printer.os = 1;
    printer.services[0] = 0;
    printer.services[1] = 4;
    printer.product = 2;
    // 100, 102, 104 and 106, beyond the range used for the other hosts.
    for (int j = 0; j < 4; ++j)
        printer.vulns[j] = 100 + j * 2;
    printer.infos[0] = 1;
    printer.infos[1] = 2;
    hosts.push_back(printer);
    return hosts;
}


// A finding j of a host concerns one of its services (even j) or its product.
struct Concern {
    // Exactly one of the two pointers is set before use. Callers test service and take product
    // otherwise, without a null check.
    const Service* service = nullptr;
    const Product* product = nullptr;
};
// j = 0 concerns the first service, j = 2 the second (2 / 2 % 2 = 1), and j = 1 and 3 the product.
// Both hostdata and hostbypvmid go through here, so they attribute a finding alike.
Concern concernOf(const WatchedHost& host, int j)
{
    Concern c;
    if (j % 2 == 0)
        c.service = &services[host.services[j / 2 % 2]];
    else
        c.product = &products[host.product];
    return c;
}

// Index 100 gives subject 4, weakness 100 / 8 % 6 = 0 and year 2019 + 4: "name server buffer
// overflow (2023)". Names repeat every 48 indexes, so only the id tells such findings apart.
std::string vulnName(int v)
{
    return "\"" + std::string(subjects[v % 8]) + " " + weaknesses[v / 8 % 6] + " (" + std::to_string(2019 + v % 6) +
           ")\"";
}

int vulnFamily(int v)
{
    return families[v % 5];
}

// Cycles through 1 to 4.
int vulnSeverity(int v)
{
    return 1 + v % 4;
}

// Index 13 gives "Service banner 3". The number grows with each round of the six events, so no two
// indexes share a name.
std::string infoName(int n)
{
    return "\"" + std::string(events[n % 6]) + " " + std::to_string(n / 6 + 1) + "\"";
}

// The part of a host line that names the host and what its finding concerns.
std::string concernKeys(const WatchedHost& host, const Concern& c, int commandVersion)
{
    // The address doubles as the host's id.
    std::string keys = "hostid=" + host.id + " addr=" + host.id + " name=" + host.name;
    if (c.service)
        keys += std::string(" port=") + c.service->port;
    // Below version 7 a finding about a product shows only the host and its system, while one
    // about a service still has its port.
    if (commandVersion >= 7) {
        if (c.service)
            keys += std::string(" service=") + c.service->name;
        if (c.product)
            keys += std::string(" product=") + c.product->name;
    }
    return keys + " os=" + systems[host.os];
}

// Looks for the key in a lowered copy, so key must be in lower case, but cuts the value from the
// line as received, because names such as "Windows_10" are compared with their case. The value
// ends at the next blank or the end of the line. A missing key gives an empty string.
std::string valueAfter(const std::string& line, const std::string& key)
{
    std::string lowered = line;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    const size_t at = lowered.find(key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size() + 1;
    const size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

// Only a reference is kept, so the hosts object must outlive this one.
MonitorPvm::MonitorPvm(const MonitorHosts& hosts)
    : hosts_(hosts)
{
}

void MonitorPvm::setEnabled(bool enabled)
{
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

void MonitorPvm::setVulnCount(int count)
{
    std::lock_guard lock(mutex_);
    vulnCount_ = count;
}

void MonitorPvm::setCommandVersion(int version)
{
    std::lock_guard lock(mutex_);
    commandVersion_ = version;
}

std::optional<AnswerLines> MonitorPvm::answer(const std::string& command, const std::string& line) const
{
    // 12 is the length of "monitor pvm " with its trailing blank.
    if (command != "config pvm state" && command.compare(0, 12, "monitor pvm ") != 0)
        return std::nullopt;
    bool enabled = true;
    int version = 9;
    int vulnCount = VulnCount;
    {
        // Copying the settings once gives the whole answer one consistent set, and the lock is
        // released before the hosts are read and the text is built.
        std::lock_guard lock(mutex_);
        enabled = enabled_;
        version = commandVersion_;
        vulnCount = vulnCount_;
    }
    if (command == "config pvm state")
        return withBody(101, "Begin", {"[Result]", std::string("State=") + (enabled ? "1" : "0")});
    // Rebuilt for every command, so the answer follows the scenario's current host count.
    const std::vector<WatchedHost> hosts = watchedHosts(hosts_.count());
    // The word up to the next blank, or the rest of the command: "monitor pvm hostdata hostid=..."
    // gives "hostdata".
    const std::string verb = command.substr(12, command.find(' ', 12) == std::string::npos ? std::string::npos
                                                                                            : command.find(' ', 12) - 12);
    std::vector<std::string> body;
    if (verb == "stat") {
        // The totals follow the settings and the hosts, but the "less..." figures are constants.
        body = {"[LastQuarter]", "vuln=" + std::to_string(vulnCount), "info=" + std::to_string(InfoCount),
                "host=" + std::to_string(hosts.size()), "[Vuln]", "total=" + std::to_string(vulnCount),
                "less12h=3", "less1d=9", "less2d=14", "less7d=40", "less30d=121", "[Info]",
                "total=" + std::to_string(InfoCount), "less12h=1", "less1d=2", "less2d=5", "less7d=17", "less30d=44"};
    } else if (verb == "vuln") {
        for (int v = 0; v < vulnCount; ++v) {
            int affected = 0;
            // The findings of one host differ from each other, so it adds at most 1 and the sum is
            // a number of hosts.
            for (const WatchedHost& h : hosts)
                affected += int(std::count(std::begin(h.vulns), std::end(h.vulns), v));
            body.push_back("id=" + std::to_string(FirstVulnId + v) + " name=" + vulnName(v) + " family=" +
                           std::to_string(vulnFamily(v)) + " severity=" + std::to_string(vulnSeverity(v)) +
                           " date=" + dateOf(v * 3) + " remote=" + flag(v % 3 != 0) + " solution=" +
                           flag(v % 7 != 0) + " affectedhost=" + std::to_string(affected) + " targetclient=" +
                           flag(v % 2 == 1) + " targetserver=" + flag(v % 3 != 1));
        }
    } else if (verb == "info") {
        for (int n = 0; n < InfoCount; ++n) {
            int affected = 0;
            for (const WatchedHost& h : hosts)
                affected += int(std::count(std::begin(h.infos), std::end(h.infos), n));
            body.push_back("id=" + std::to_string(FirstInfoId + n) + " name=" + infoName(n) + " family=" +
                           std::to_string(families[n % 5]) + " affectedhost=" + std::to_string(affected));
        }
    } else if (verb == "service") {
        for (const Service& s : services) {
            int count = 0;
            // Compares addresses within the table, so an entry is identified by its place and not
            // by its name.
            for (const WatchedHost& h : hosts)
                count += (&services[h.services[0]] == &s) + (&services[h.services[1]] == &s);
            body.push_back(std::string("servicename=") + s.name + " family=" + std::to_string(s.family) +
                           " count=" + std::to_string(count));
        }
    } else if (verb == "product") {
        for (const Product& p : products) {
            const int count = int(std::count_if(hosts.begin(), hosts.end(),
                                                [&](const WatchedHost& h) { return &products[h.product] == &p; }));
            body.push_back(std::string("productname=") + p.name + " family=" + std::to_string(p.family) +
                           " count=" + std::to_string(count));
        }
    } else if (verb == "os") {
        for (int os = 0; os < 4; ++os) {
            const int count = int(std::count_if(hosts.begin(), hosts.end(),
                                                [&](const WatchedHost& h) { return h.os == os; }));
            body.push_back(std::string("osname=") + systems[os] + " family=5 count=" + std::to_string(count));
        }
    } else if (verb == "hostdata") {
        const std::string id = valueAfter(line, "hostid");
        const auto host = std::find_if(hosts.begin(), hosts.end(), [&](const WatchedHost& h) { return h.id == id; });
        // The id must equal the address text exactly. Only this lookup answers an unknown key with
        // an error; the "hostby" ones return an empty list.
        if (host == hosts.end())
            return singleLine(200, "03800500", "Unknown host");
        const WatchedHost& h = *host;
        // These counts are written by hand and must agree with the loops below: four findings, two
        // events, two services, and one product from version 7.
        body = {"[Host]", "hostid=" + h.id, "addr=" + h.id, "name=" + h.name, "vuln=4", "info=2", "port=2",
                std::string("product=") + (version >= 7 ? "1" : "0"), "service=2", std::string("os=") + systems[h.os],
                std::string("osname=") + systems[h.os], std::string("detectedos=") + systems[h.os], "[Vuln]"};
        for (int j = 0; j < 4; ++j) {
            const int v = h.vulns[j];
            const Concern c = concernOf(h, j);
            std::string vuln = "id=" + std::to_string(FirstVulnId + v) + " name=" + vulnName(v) + " family=" +
                               std::to_string(vulnFamily(v)) + " severity=" + std::to_string(vulnSeverity(v));
            if (c.service)
                vuln += std::string(" port=") + c.service->port;
            // The same day offset (v + 200) is used in hostbypvmid, so both answers date a finding
            // alike. Index 100 gives day 300, 2023-11-21.
            vuln += " detail=" + std::string(c.service ? c.service->detected : c.product->detected) +
                    " affecteddate=" + dateOf(v + 200, "08:15:00") + " remote=" + flag(v % 3 != 0) + " solution=" +
                    flag(v % 7 != 0);
            if (version >= 7)
                vuln += c.service ? std::string(" service=") + c.service->name
                                  : std::string(" product=") + c.product->detected;
            body.push_back(vuln);
        }
        body.push_back("[Info]");
        // Event j belongs to service j, a pairing that hostbypvmid repeats.
        for (int j = 0; j < 2; ++j) {
            const Service& s = services[h.services[j]];
            body.push_back("id=" + std::to_string(FirstInfoId + h.infos[j]) + " name=" + infoName(h.infos[j]) +
                           " family=" + std::to_string(s.family) + " port=" + s.port + " detail=" + s.detected +
                           " affecteddate=" + dateOf(h.infos[j] + 300, "09:30:00") +
                           (version >= 7 ? std::string(" service=") + s.name : std::string()));
        }
        body.push_back("[Service]");
        for (int j = 0; j < 2; ++j) {
            const Service& s = services[h.services[j]];
            body.push_back(std::string("service=") + s.name + " detectedservice=" + s.detected + " port=" + s.port +
                           " servicename=" + s.name + " family=" + std::to_string(s.family));
        }
        // Matches the "product=" count in [Host], which is 0 for older versions.
        if (version >= 7) {
            const Product& p = products[h.product];
            body.push_back("[Product]");
            body.push_back(std::string("productname=") + p.name + " family=" + std::to_string(p.family) +
                           " product=" + p.detected);
        }
    } else if (verb == "hostbypvmid") {
        const std::string id = valueAfter(line, "pvmid");
        for (const WatchedHost& h : hosts) {
            for (int j = 0; j < 4; ++j) {
                // Ids are compared as text. With pvmid=1100 only the printer matches, through its
                // index 100 at j = 0, and the line names Apache_httpd on 80/tcp.
                if (std::to_string(FirstVulnId + h.vulns[j]) == id) {
                    const Concern c = concernOf(h, j);
                    body.push_back(concernKeys(h, c, version) + " vulndetail=" +
                                   (c.service ? c.service->detected : c.product->detected) +
                                   " affecteddate=" + dateOf(h.vulns[j] + 200, "08:15:00"));
                }
            }
            // Events share the "pvmid" key with vulnerabilities. The hosts' vulnerability ids end
            // at 1106 and event ids start at 5000, so one id matches in one of the loops at most.
            for (int j = 0; j < 2; ++j) {
                if (std::to_string(FirstInfoId + h.infos[j]) == id) {
                    Concern c;
                    c.service = &services[h.services[j]];
                    body.push_back(concernKeys(h, c, version) + " vulndetail=" + c.service->detected +
                                   " affecteddate=" + dateOf(h.infos[j] + 300, "09:30:00"));
                }
            }
        }
    } else if (verb == "hostbyos") {
        const std::string name = valueAfter(line, "osname");
        for (const WatchedHost& h : hosts) {
            if (name == systems[h.os])
                body.push_back("hostid=" + h.id + " addr=" + h.id + " name=" + h.name + " os=" + systems[h.os]);
        }
    } else if (verb == "hostbyproduct") {
        const std::string name = valueAfter(line, "productname");
        for (const WatchedHost& h : hosts) {
            Concern c;
            c.product = &products[h.product];
            // The fixed 7 makes the line name the product whatever command version is set.
            if (name == c.product->name)
                body.push_back(concernKeys(h, c, 7));
        }
    } else if (verb == "hostbyservice") {
        const std::string name = valueAfter(line, "servicename");
        for (const WatchedHost& h : hosts) {
            // The two services of a host differ, so it is listed once at most.
            for (int j = 0; j < 2; ++j) {
                Concern c;
                c.service = &services[h.services[j]];
                if (name == c.service->name)
                    body.push_back(concernKeys(h, c, 7));
            }
        }
    } else {
        // Other verbs are left to other handlers, such as "force" to MonitorPvmForce.
        return std::nullopt;
    }
    return withBody(101, "Begin", body);
}

} // namespace appliance
