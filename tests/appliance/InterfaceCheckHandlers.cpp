// The uses of an interface that "CONFIG NETWORK INTERFACE CHECK ifname=<name>"
// reports, from the store's "interfacechecks" area: one record "[check <name>]"
// per interface (its Name or identifier, any letter case) whose fields are
// the answer's lines, each under its section: "Configuration=Module=nat",
// "Group=Group=servers" (consecutive fields of one section make one
// section). An interface without a record is left to the network handlers.

#include "tests/appliance/Handlers.h"

namespace appliance {

std::optional<HandlerAnswer> answerInterfaceCheck(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "NETWORK", "INTERFACE", "CHECK"}))
        return std::nullopt;
    const std::string ifname = c.value("ifname");
    for (const Record& r : store.area("interfacechecks")) {
        if (r.header.size() != 2 || r.header[0] != "check" || !sameWord(r.header[1], ifname))
            continue;
        std::vector<std::string> body;
        std::string section;
        for (const auto& [key, line] : r.fields) {
            if (key != section)
                body.push_back("[" + key + "]");
            section = key;
            body.push_back(line);
        }
        return withBody(101, "Begin", body);
    }
    return std::nullopt;
}

} // namespace appliance
