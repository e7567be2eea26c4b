// The appliance's own side of a high-availability pair, when the store has
// an "ha" area: record "[ha]" holds the settings "CONFIG HA SHOW" lists
// (State, Priority, HeartbeatPeriod, Interface1, ...), "Watchdog" (the
// time-out "SYSTEM WATCHDOG" reports), "OtherPartitionFirmware" and "Peer"
// (the peer's serial when Config::haPeer names none). "HA INFO" tells this
// appliance's serial, firmware and state, and the peer's serial under "Peer"
// (empty without a peer), up to command version 7 also "HA" (the state),
// and its "Role" in the pair (1 master, 2 slave) when the record has one; "HA SYNC" and "HA HALT" need a peer (counted in
// "syncs", "halted" set). The peer's own answers
// ("HA INFO PEER") are UpdateHandlers.cpp's.

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

const char* const kNotShown[] = { "Watchdog", "OtherPartitionFirmware", "Peer", "Role", "syncs", "halted" };

bool shown(const std::string& key)
{
    for (const char* hidden : kNotShown)
        if (sameWord(key, hidden))
            return false;
    return true;
}

} // namespace

std::optional<HandlerAnswer> answerHACommand(Store& store, const Request& request)
{
    if (store.areas().count("ha") == 0)
        return std::nullopt;
    const CommandLine& c = request.command;
    Record& ha = recordOf(store.area("ha"), { "ha" });
    const std::string peer = request.config.haPeer ? request.config.haPeer->serial : ha.get("Peer");
    if (c.startsWith({ "CONFIG", "HA", "SHOW" })) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& [key, value] : ha.fields)
            if (shown(key))
                pairs.emplace_back(key, value);
        return withBody(101, "Begin", resultSection(pairs));
    }
    if (c.startsWith({ "CONFIG", "HA", "STATE" }))
        return withBody(101, "Begin", resultSection({ { "State", ha.get("State", "0") } }));
    if (c.startsWith({ "SYSTEM", "WATCHDOG" }))
        return withBody(101, "Begin", resultSection({ { "Timeout", ha.get("Watchdog", "0") } }));
    if (c.startsWith({ "HA", "INFO" }) && c.head().size() == 2) {
        std::vector<std::pair<std::string, std::string>> info { { "Serial", request.config.serial },
            { "Firmware", request.config.firmware }, { "OtherPartitionFirmware", ha.get("OtherPartitionFirmware") },
            { "State", ha.get("State", "0") }, { "Peer", peer } };
        if (request.commandVersion() <= 7)
            info.emplace_back("HA", ha.get("State", "0"));
        if (!ha.get("Role").empty())
            info.emplace_back("Role", ha.get("Role"));
        return withBody(101, "Begin", resultSection(info));
    }
    if (c.startsWith({ "HA", "SYNC" }) || c.startsWith({ "HA", "HALT" })) {
        if (peer.empty())
            return refused(kCodeError, "No peer");
        if (!request.holdsModify)
            return needsModify();
        if (c.startsWith({ "HA", "SYNC" }))
            ha.set("syncs", std::to_string(std::stoi(ha.get("syncs", "0")) + 1));
        else
            ha.set("halted", "1");
        return done();
    }
    return std::nullopt;
}

} // namespace appliance
