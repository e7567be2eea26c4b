#pragma once

// The vulnerability manager of an emulated appliance: its state, statistics,
// vulnerabilities, information events and software, and what it knows of
// the hosts of the scenario that it watches (those of "monitor pvm host"):
// "config pvm state", "monitor pvm stat|vuln|info|service|product|os",
// "monitor pvm hostdata hostid=" (code 03800500 for a host it does not
// know), "monitor pvm hostbypvmid pvmid=" and "monitor pvm hostbyos
// osname=|hostbyproduct productname=|hostbyservice servicename=". The
// findings of a host name their product and service from command set 7.

#include "tests/appliance/Answer.h"

#include <mutex>
#include <optional>
#include <string>

namespace appliance {

class MonitorHosts;

class MonitorPvm {
public:
    // Vulnerabilities (at first) and information events of the catalogue.
    static constexpr int VulnCount = 240;
    static constexpr int InfoCount = 60;
    static constexpr int FirstVulnId = 1000;
    static constexpr int FirstInfoId = 5000;

    explicit MonitorPvm(const MonitorHosts& hosts);

    // command: the line in lower case, trimmed; line: as received, trimmed.
    std::optional<AnswerLines> answer(const std::string& command, const std::string& line) const;

    // The manager runs (State=1) or not (State=0); it runs at first.
    void setEnabled(bool enabled);
    void setCommandVersion(int version);
    // A larger catalogue for the benchmarks.
    void setVulnCount(int count);

private:
    const MonitorHosts& hosts_;
    mutable std::mutex mutex_;
    bool enabled_ = true;
    int commandVersion_ = 9;
    int vulnCount_ = VulnCount;
};

} // namespace appliance
