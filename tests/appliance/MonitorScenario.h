#pragma once

// What an emulated appliance monitors: a state made up from a seed and a
// size, which answers the monitor's queries and changes with its actions
// ("monitor flush user" removes the user). Shared by all connections of one
// emulator; the same seed and size always make the same state.
//
// Served now: "monitor user", "monitor flush user "<name>"", "monitor
// interface" (a handful of interfaces whose counters advance with every
// query), "monitor gprs" (MonitorModem), the log disks
// (MonitorLogDisks), "monitor services" (MonitorServices), the
// antivirus and antispam engines (MonitorEngines), the crypto card
// (MonitorCryptoCard), the RAID arrays (MonitorRaid), the update modules
// once set (MonitorLivefeed), the high availability (MonitorHa), the clock
// and reference tables (MonitorReference), the logs and alarms
// (MonitorLogStore), the hosts (MonitorHosts), the properties and policy
// slots (MonitorProperties), the connections, QoS queues and rules in force
// (MonitorTraffic), the IPsec SAs and policies (MonitorIpsec), the
// vulnerability manager (MonitorPvm). A command can
// be refused at will.

#include "tests/appliance/Answer.h"
#include "tests/appliance/MonitorCryptoCard.h"
#include "tests/appliance/MonitorEngines.h"
#include "tests/appliance/MonitorHa.h"
#include "tests/appliance/MonitorHostActions.h"
#include "tests/appliance/MonitorInterfaceRates.h"
#include "tests/appliance/MonitorLivefeed.h"
#include "tests/appliance/MonitorHosts.h"
#include "tests/appliance/MonitorIpsec.h"
#include "tests/appliance/MonitorLogDisks.h"
#include "tests/appliance/MonitorLogStore.h"
#include "tests/appliance/MonitorModem.h"
#include "tests/appliance/MonitorProperties.h"
#include "tests/appliance/MonitorPvm.h"
#include "tests/appliance/MonitorRaid.h"
#include "tests/appliance/MonitorRankedLogs.h"
#include "tests/appliance/MonitorReference.h"
#include "tests/appliance/MonitorServices.h"
#include "tests/appliance/MonitorStat.h"
#include "tests/appliance/MonitorTraffic.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace appliance {

struct ScenarioUser {
    std::string name;      // unique: "alice", "bob", ..., then "alice1", ...
    std::string group;
    std::string address;   // a few users share one
    int timeout = 0;       // seconds
    std::string authMethod;
    bool multiUser = false;
    bool administrator = false;

    // The user's line of the answer to "monitor user".
    std::string line() const;
};

struct ScenarioInterface {
    std::string name;         // the user's name
    std::string systemName;
    std::string address;      // "a/m"; 0.0.0.0/0.0.0.0: none
    std::string type;
    std::string color;        // six hexadecimal digits
    bool isProtected = false;
    uint64_t linkSpeed = 0;   // bits per second
    uint64_t maximum = 0;     // override of the link speed, 0: none
};

class MonitorScenario {
public:
    // size users; their names do not depend on the seed.
    MonitorScenario(uint32_t seed, int size);

    // The answer when the scenario serves the command; nothing otherwise.
    std::optional<AnswerLines> answer(const std::string& line);

    std::vector<ScenarioUser> users() const;
    std::vector<ScenarioInterface> interfaces() const;
    // The lines of "monitor interface" at its query number (from 0): the
    // rates move, the byte and packet counts grow from query to query.
    std::vector<std::string> interfaceLines(uint64_t query) const;
    // Interfaces held at fixed rates, and more Ethernet interfaces.
    MonitorInterfaceRates& interfaceRates() { return interfaceRates_; }

    // Refuses the command (its lower-case text) with status 200 while set.
    void refuse(const std::string& command, bool refused);
    // "monitor services" without its "[service]" header while set.
    void setBareServices(bool bare);
    // The log daemon starts again before the next "monitor services".
    void restartLogDaemon();
    // The same for the antivirus engine; or it stops.
    void restartAntivirus();
    void stopAntivirus(bool stopped);
    // A running daemon reports that uptime from the next "monitor services" on.
    void setServiceUptime(const std::string& daemon, uint64_t seconds);
    MonitorReference& reference() { return reference_; }
    MonitorLogStore& logs() { return logs_; }
    // Three hosts per user at first.
    MonitorHosts& hosts() { return hosts_; }
    // The vulnerability manager, which watches some of these hosts.
    MonitorPvm& pvm() { return pvm_; }
    MonitorProperties& properties() { return properties_; }
    // "monitor stat": uptime, memory, processor and temperatures.
    MonitorStat& stat() { return stat_; }
    // Connections (five per user at first), QoS queues and the rules in force.
    MonitorTraffic& traffic() { return traffic_; }
    // Dynamic address lists, DHCP leases (two per user at first) and the hosts view's actions.
    MonitorHostActions& hostActions() { return hostActions_; }
    // The VPN and system logs.
    MonitorRankedLogs& rankedLogs() { return rankedLogs_; }
    // The IPsec security associations and policies.
    MonitorIpsec& ipsec() { return ipsec_; }
    // The antivirus and antispam engines.
    MonitorEngines& engines() { return engines_; }
    MonitorCryptoCard& cryptoCard() { return cryptoCard_; }
    MonitorRaid& raid() { return raid_; }
    // The update modules and DNS servers, once set.
    MonitorLivefeed& livefeed() { return livefeed_; }
    // The high-availability state, in the forms of the command set.
    MonitorHa& ha() { return ha_; }
    // The 3G modem ("monitor gprs").
    MonitorModem& modem() { return modem_; }
    // The log disks ("SYSTEM LOGDISK LIST" and "STATE").
    MonitorLogDisks& logDisks() { return logDisks_; }

private:
    AnswerLines flushUser(const std::string& argument);
    bool refused(const std::string& command) const;

    mutable std::mutex mutex_;
    std::vector<ScenarioUser> users_;
    std::vector<ScenarioInterface> interfaces_;
    MonitorInterfaceRates interfaceRates_;
    uint32_t seed_ = 0;
    uint64_t interfaceQueries_ = 0;
    std::set<std::string> refused_;
    MonitorServices services_;
    uint64_t serviceQueries_ = 0;
    bool bareServices_ = false;
    MonitorReference reference_;
    MonitorLogStore logs_;
    MonitorHosts hosts_;
    MonitorPvm pvm_{hosts_};
    MonitorProperties properties_;
    MonitorTraffic traffic_;
    MonitorHostActions hostActions_;
    MonitorStat stat_;
    MonitorRankedLogs rankedLogs_;
    MonitorIpsec ipsec_;
    MonitorEngines engines_;
    MonitorCryptoCard cryptoCard_;
    MonitorRaid raid_;
    MonitorLivefeed livefeed_;
    MonitorHa ha_;
    MonitorModem modem_;
    MonitorLogDisks logDisks_;
};

} // namespace appliance
