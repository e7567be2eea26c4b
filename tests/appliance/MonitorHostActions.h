#pragma once

// What an emulated appliance answers about its dynamic address lists, its
// DHCP leases and the hosts view's actions:
// - "monitor addresslist show Type=BlackList|WhiteList": a few entries of
//   every kind (IPv4 and IPv6 ranges), the ends of a range joined by ":"
//   below command set 9 and by "-" from 9; the black list also holds the
//   addresses quarantined since.
// - "monitor addresslist add type=blacklist name1=<address> timeout=<s>":
//   adds the address to the black list (kept until the emulator stops).
// - "monitor flush addresslist type=BlackList Name1=<address>|all": takes
//   the temporary entries of that source address, or
//   every temporary entry, off the black list; an address without such an
//   entry is refused.
// - "monitor flush state <address>", "monitor flush pvm hostid=<address>":
//   accepted for an address, refused otherwise; the flushed addresses are
//   kept for the tests.
// - "MONITOR DHCP" (command set 9 and later): the leases as INI text,
//   section "DHCP_Lease", one lease per line.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace appliance {

class MonitorHostActions {
public:
    explicit MonitorHostActions(int leases);

    // command: the line in lower case, trimmed.
    std::optional<AnswerLines> answer(const std::string& command);

    void setCommandVersion(int version);
    void setLeaseCount(int leases);
    // The addresses quarantined, and flushed (state or pvm), in order.
    std::vector<std::string> quarantined() const;
    std::vector<std::string> flushed() const;

    // The lease line of lease i (from 0).
    static std::string leaseLine(int i);

private:
    struct BlackEntry {
        std::string from, to;      // the source range
        std::string destination;   // as sent
        int timeout;               // seconds (0: never expires); -1: sent without timeout
    };
    // The black list's entries before the quarantines.
    std::vector<BlackEntry> fixedBlackList() const;
    AnswerLines list(bool black) const;
    AnswerLines flushBlackList(const std::string& arguments);
    AnswerLines add(const std::string& arguments);
    AnswerLines flush(const std::string& address);
    std::string range(const std::string& from, const std::string& to) const;

    mutable std::mutex mutex_;
    int commandVersion_ = 9;
    int leases_;
    std::vector<std::pair<std::string, int>> quarantined_;   // address, seconds
    std::vector<std::string> flushed_;
    std::set<size_t> removedFixed_;   // of fixedBlackList()
};

} // namespace appliance
