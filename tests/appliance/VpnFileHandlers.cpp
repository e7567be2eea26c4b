// The read-only IPsec texts in the store's "vpnfiles" area: "CONFIG DOWNLOAD
// algorithm" and "CONFIG DOWNLOAD vpntunnel" answer the "line" fields of the
// record "[<kind> v1]" on a session of command version 1 and of "[<kind>]"
// otherwise (an older appliance numbers its algorithms differently).

#include "tests/appliance/Handlers.h"

namespace appliance {

std::optional<HandlerAnswer> answerVpnFileCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    if (!c.startsWith({"CONFIG", "DOWNLOAD"}) || head.size() != 3 ||
        (!sameWord(head[2], "algorithm") && !sameWord(head[2], "vpntunnel")))
        return std::nullopt;
    const std::vector<std::string> wanted =
        request.commandVersion() == 1 ? std::vector<std::string>{head[2], "v1"} : std::vector<std::string>{head[2]};
    for (const Record& r : store.area("vpnfiles"))
        if (r.header.size() == wanted.size() && std::equal(wanted.begin(), wanted.end(), r.header.begin(), sameWord))
            return withBody(101, "Begin", r.all("line"));
    return refused(kCodeUnknownName, "No file " + head[2]);
}

} // namespace appliance
