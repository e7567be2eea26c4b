// Static routes and the default router in the store's "network" area: one
// record "route <remote>" per route, in order (Interface, Gateway, Color,
// Comment), and one record "router" (Gateway, Comment). Changes wait for
// "CONFIG NETWORK ROUTE ACTIVATE"; "... ACTIVATE CANCEL" drops them.

#include "tests/appliance/Handlers.h"
#include "tests/appliance/NetworkActivation.h"

#include <algorithm>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Null when there is no such route. The default router is a record of its own with a one-word
// header and is not found here.
Record* findRoute(Area& area, const std::string& remote)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "route" && same(r.header[1], remote))
            return &r;
    return nullptr;
}

Record* findRouter(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "router")
            return &r;
    return nullptr;
}

// The comment follows a tab and "# "; an empty one adds nothing, not even the tab.
std::string withComment(const std::string& line, const Record& r)
{
    const std::string comment = r.get("Comment");
    return comment.empty() ? line : line + "\t# " + comment;
}

} // namespace

// Can be called from outside this file as well as by show(). "[Router]" appears only when a router
// is set, "[StaticRoutes]" even when there are no routes.
std::vector<std::string> routeSections(Area& area)
{
    std::vector<std::string> body;
    if (Record* router = findRouter(area)) {
        body.push_back("[Router]");
        body.push_back(withComment("Gateway=" + router->get("Gateway"), *router));
    }
    body.push_back("[StaticRoutes]");
    for (const auto& r : area) {
        if (r.header.size() != 2 || r.header[0] != "route")
            continue;
        // Remote net1 over interface out with gateway gw1 and color ff0000 gives
        // "net1,out->gw1,ff0000"; without a gateway it is "net1,out,ff0000".
        std::string line = r.header[1] + "," + r.get("Interface");
        if (!r.get("Gateway").empty())
            line += "->" + r.get("Gateway");
        line += "," + r.get("Color", "000000");
        body.push_back(withComment(line, r));
    }
    return body;
}

namespace {

AnswerLines show(Area& area)
{
    AnswerLines lines = withBody(101, "Begin", routeSections(area));
    // The attribute belongs on the first line of the answer, in front of the sections.
    lines[0] += " format=\"section\"";
    return lines;
}

// Blanks and commas separate the fields of a route line, so a value must not hold them. Empty text
// passes; where a value is required the caller tests for that itself.
bool word(const std::string& value)
{
    return value.find_first_of(" \t,") == std::string::npos;
}

bool colour(const std::string& value)
{
    return value.size() == 6 && std::all_of(value.begin(), value.end(), ::isxdigit);
}

} // namespace

// The command must have at least four bare words, since the verb is read as the fourth without a
// check.
std::optional<HandlerAnswer> answerRouteCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string& verb = c.head()[3];
    Area& area = store.area("network");
    if (same(verb, "SHOW"))
        return show(area);
    if (same(verb, "ACTIVATE")) {
        activateFamily(store, "route", c.head().size() > 4 && same(c.head()[4], "CANCEL"));
        return done();
    }
    const bool add = same(verb, "ADD");
    if (!add && !same(verb, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (auto unknown = c.unknownKeys({"Remote", "Interface", "Gateway", "Color", "Comment"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string remote = c.value("Remote");
    if (remote.empty() || !word(remote))
        return refused(kCodeBadValue, "Invalid remote " + remote);
    // The remote "default" stands for the router record, so it is never stored as a static route.
    const bool router = same(remote, "default");
    Record* existing = router ? findRouter(area) : findRoute(area, remote);
    if (!add) {
        if (!existing)
            return refused(kCodeUnknownName, "No route " + remote);
        keepActivated(store, "route");
        area.erase(area.begin() + (existing - area.data()));
        return done();
    }
    const std::string gateway = c.value("Gateway"), interfaceName = c.value("Interface"), color = c.value("Color");
    // The router needs only a gateway. A static route needs an interface and a six-digit hex
    // color, while its gateway may be empty.
    if (!word(gateway) || (router ? gateway.empty() : (interfaceName.empty() || !word(interfaceName) || !colour(color))))
        return refused(kCodeBadValue, "Invalid route " + remote);
    // Adding a static route twice is refused; adding the router again replaces its values.
    if (existing && !router)
        return refused(kCodeNameTaken, "Route exists: " + remote);
    keepActivated(store, "route");
    if (router) {
        // Looked up again after keepActivated instead of using the pointer from before it.
        existing = findRouter(area);
        if (!existing) {
            area.push_back(Record{{"router"}, {}});
            existing = &area.back();
        }
        // Without this the new Gateway and Comment would be added behind the old ones.
        existing->fields.clear();
        existing->add("Gateway", gateway);
        existing->add("Comment", c.value("Comment"));
        return done();
    }
    Record route{{"route", remote}, {}};
    route.add("Interface", interfaceName);
    route.add("Gateway", gateway);
    route.add("Color", color);
    route.add("Comment", c.value("Comment"));
    area.push_back(std::move(route));
    return done();
}

} // namespace appliance
