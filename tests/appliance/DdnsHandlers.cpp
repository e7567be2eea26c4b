// The dynamic DNS clients in the store's "ddns" area: one record
// "[client <name>]" per client, in order, whose fields are the keys of its
// "CONFIG DDNSCLIENT SHOW" section as sent (Provider, State, Hostname, User,
// Password, RenewInterval, WildcardOption, OfflineOption, Server, Service,
// Protocol, DynamicStatus, BrokenCode, LastKnownIP, LastEventGMTDate).
// "CONFIG DDNSCLIENT LIST|SHOW|NEW|SET|DELETE|RESETEVENT"; names compare
// without regard to case. RESETEVENT clears DynamicStatus and BrokenCode.
// Changes need the modification right.

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

Area::iterator findClient(Area& area, const std::string& name)
{
    for (auto it = area.begin(); it != area.end(); ++it)
        if (it->header.size() == 2 && it->header[0] == "client" && sameWord(it->header[1], name))
            return it;
    return area.end();
}

} // namespace

std::optional<HandlerAnswer> answerDdnsCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "DDNSCLIENT"}) || c.head().size() != 3)
        return std::nullopt;
    const std::string verb = c.head()[2];
    Area& area = store.area("ddns");
    if (sameWord(verb, "LIST")) {
        std::vector<std::string> body = {"[Result]"};
        for (const auto& r : area)
            if (r.header.size() == 2 && r.header[0] == "client")
                body.push_back(r.header[1]);
        return withBody(101, "Begin", body);
    }
    const std::string name = c.value("name");
    const auto client = findClient(area, name);
    if (sameWord(verb, "SHOW")) {
        if (client == area.end())
            return refused(kCodeUnknownName, "Unknown client");
        std::vector<std::string> body = {"[" + client->header[1] + "]"};
        for (const auto& [key, value] : client->fields)
            body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    if (!sameWord(verb, "NEW") && !sameWord(verb, "SET") && !sameWord(verb, "DELETE") &&
        !sameWord(verb, "RESETEVENT"))
        return std::nullopt;
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "NEW")) {
        if (name.empty() || client != area.end())
            return refused(kCodeNameTaken, "Name already used");
        Record made{{"client", name}, {}};
        made.add("Provider", c.value("provider"));
        area.push_back(std::move(made));
        return done();
    }
    if (client == area.end())
        return refused(kCodeUnknownName, "Unknown client");
    if (sameWord(verb, "DELETE")) {
        area.erase(client);
    } else if (sameWord(verb, "RESETEVENT")) {
        client->set("DynamicStatus", "0");
        client->set("BrokenCode", "0");
    } else {
        for (const CommandToken& t : c.tokens())
            if (t.pair && !sameWord(t.key, "name"))
                client->set(t.key, t.value);
    }
    return done();
}

} // namespace appliance
