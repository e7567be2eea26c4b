// The DHCP server in the store's "dhcp" area: one record "[dhcp]" (state,
// "on" or "off"; "refuse", see below), one "[parameter <key>]" per parameter
// (value), one "[server <key>]" per announced server (value: an object
// name), one "[host <name>]" per fixed lease and one "[range <name>]" per
// address range, in order (gate: a gateway object's name, "auto" for none).
// "CONFIG DHCP HOST|RANGE|SERVER LIST|ADD|REMOVE", "PARAMETERS
// LIST|ADD|REMOVE", "STATE [on|off]", "ACTIVATE [CANCEL]". A host must be a
// host object with a MAC address, a range a range object of the "objects"
// area; the lists show their MAC address or bounds. ACTIVATE counts
// "activations" and ACTIVATE CANCEL "cancels" of "[dhcp]". A command whose
// words are the "refuse" value of "[dhcp]" is refused (a failing read on
// demand).

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

const Record* findObject(Store& store, const std::string& kind, const std::string& name)
{
    for (const auto& r : store.area("objects"))
        if (r.header.size() == 2 && r.header[0] == kind && sameWord(r.header[1], name))
            return &r;
    return nullptr;
}

Record* find(Area& area, const std::string& kind, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind && sameWord(r.header[1], name))
            return &r;
    return nullptr;
}

std::vector<std::string> listing(Store& store, Area& area, const std::string& kind)
{
    std::vector<std::string> body;
    for (const auto& r : area) {
        if (r.header.size() != 2 || r.header[0] != kind)
            continue;
        const std::string& name = r.header[1];
        const Record* object = findObject(store, kind, name);
        const std::string gate = " gate=" + r.get("gate", "auto");
        if (kind == "host")
            body.push_back("host=" + name + " macaddr=" + (object ? object->get("mac") : "") + gate);
        else if (kind == "range")
            body.push_back("name=" + name + " begin=" + (object ? object->get("begin") : "") +
                           " end=" + (object ? object->get("end") : "") + gate);
        else
            body.push_back(name + "=" + r.get("value"));
    }
    return body;
}

HandlerAnswer addEntry(Store& store, Area& area, const std::string& kind, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"name", "gate"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string name = c.value("name");
    const Record* object = findObject(store, kind, name);
    if (!object || (kind == "host" && object->get("mac").empty()))
        return refused(kCodeUnknownName, "No " + kind + " " + name);
    if (find(area, kind, name))
        return refused(kCodeNameTaken, kind + " exists: " + name);
    Record entry{{kind, name}, {}};
    entry.add("gate", c.value("gate", "auto"));
    area.push_back(std::move(entry));
    return done();
}

HandlerAnswer removeEntry(Area& area, const std::string& kind, const std::string& name)
{
    Record* r = find(area, kind, name);
    if (!r)
        return refused(kCodeUnknownName, "No " + kind + " " + name);
    area.erase(area.begin() + (r - area.data()));
    return done();
}

// "<key>=<value>" as the only pair of an addition; a parameter takes the new
// value, a server option must have been removed first.
HandlerAnswer addPair(Area& area, const std::string& kind, const CommandLine& c)
{
    if (c.tokens().size() != c.head().size() + 1)
        return refused(kCodeBadValue, "One parameter expected");
    const CommandToken& pair = c.tokens().back();
    if (pair.key.empty() || pair.value.empty())
        return refused(kCodeBadValue, "Invalid parameter");
    if (Record* present = find(area, kind, pair.key)) {
        if (kind != "parameter")
            return refused(kCodeNameTaken, kind + " exists: " + pair.key);
        present->set("value", pair.value);
        return done();
    }
    Record entry{{kind, pair.key}, {}};
    entry.add("value", pair.value);
    area.push_back(std::move(entry));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerDhcpCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "DHCP"}) || c.head().size() < 3)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& what = head[2];
    const std::string verb = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("dhcp");
    Record& r = recordOf(area, {"dhcp"});
    if (r.has("refuse") && sameWord(c.headFrom(0), r.get("refuse")))
        return refused(kCodeError, "Cannot read the configuration");
    const std::string kind = sameWord(what, "HOST")         ? "host"
                             : sameWord(what, "RANGE")      ? "range"
                             : sameWord(what, "SERVER")     ? "server"
                             : sameWord(what, "PARAMETERS") ? "parameter"
                                                            : "";
    if (sameWord(what, "STATE") && verb.empty())
        return withBody(101, "Begin", {"[Result]", "state=" + r.get("state", "off")});
    if (kind == "parameter" && sameWord(verb, "LIST")) {
        std::vector<std::string> body{"[Parameters]"};
        for (const std::string& line : listing(store, area, kind))
            body.push_back(line);
        return withBody(101, "Begin", body);
    }
    if (!kind.empty() && sameWord(verb, "LIST"))
        return withBody(101, "Begin", listing(store, area, kind));
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(what, "ACTIVATE") && sameWord(verb, "CANCEL")) {
        r.set("cancels", std::to_string(std::stoi(r.get("cancels", "0")) + 1));
        return done();
    }
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, what, verb))
        return answer;
    if ((kind == "host" || kind == "range") && sameWord(verb, "ADD"))
        return addEntry(store, area, kind, c);
    if ((kind == "host" || kind == "range" || kind == "parameter") && sameWord(verb, "REMOVE"))
        return removeEntry(area, kind, c.value("name"));
    if (kind == "server" && sameWord(verb, "REMOVE"))
        return removeEntry(area, kind, head.size() > 4 ? head[4] : std::string());
    if ((kind == "server" || kind == "parameter") && sameWord(verb, "ADD"))
        return addPair(area, kind, c);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
