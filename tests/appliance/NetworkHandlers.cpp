// Network interfaces and gateways in the store's "network" area: one record
// "interface <identifier>" per interface (Ethernet0, Vlan1, ...) with the
// keys of its section, one "gateways" record with the gateway settings, and
// one "gateway <PrincipalGateway|BackupGateway> <host>" per gateway (Check,
// Comment), in list order. Changes wait for their family's ACTIVATE
// (NetworkActivation.h); static routes are in RouteHandlers.cpp.

#include "tests/appliance/Handlers.h"
#include "tests/appliance/NetworkActivation.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Returns the first record whose header has the same number of words, equal without regard to
// case, or null. The pointer leads into the area's own storage, so it must not be used after
// records are added or removed.
Record* find(Area& area, const std::vector<std::string>& header)
{
    for (auto& r : area)
        if (r.header.size() == header.size() && std::equal(header.begin(), header.end(), r.header.begin(), same))
            return &r;
    return nullptr;
}

// "Ethernet0", "Vlan12": a kind of interface and its number.
bool validIdentifier(const std::string& id)
{
    // The kind is compared with its case and at least one digit must follow: "Vlan12" passes,
    // "Vlan" and "vlan12" do not.
    for (const char* kind : {"Ethernet", "Vlan", "Dialup", "Bridge", "Loopback", "Wifi", "Serial"}) {
        const std::string prefix = kind;
        if (id.size() > prefix.size() && id.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(id.begin() + static_cast<long>(prefix.size()), id.end(), ::isdigit))
            return true;
    }
    return false;
}

bool validKey(const std::string& key)
{
    // Keys are written back as key=value lines, so a key holding "=", a space or a bracket would
    // break the section's form.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

AnswerLines sections(const std::vector<std::string>& body)
{
    AnswerLines lines = withBody(101, "Begin", body);
    lines[0] += " format=\"section\"";
    return lines;
}

// The pairs after ifname=, checked; the reason when one is refused.
std::optional<std::string> interfaceFields(const CommandLine& c, std::vector<std::pair<std::string, std::string>>& out)
{
    const auto& tokens = c.tokens();
    // Starts after the command words. On a refusal, out may already hold the earlier pairs, so the
    // caller has to discard it.
    for (size_t i = c.head().size(); i < tokens.size(); ++i) {
        const CommandToken& token = tokens[i];
        if (!token.pair)
            return "Unexpected word " + token.value;
        // ifname only says which interface is meant and must not end up among its fields.
        if (same(token.key, "ifname"))
            continue;
        if (!validKey(token.key))
            return "Invalid key " + token.key;
        out.emplace_back(token.key, token.value);
    }
    return std::nullopt;
}

std::vector<std::string> interfaceSections(const Area& area)
{
    std::vector<std::string> body;
    for (const auto& r : area) {
        // The area also holds gateways, routes and limits, which are passed over. An interface
        // without fields still gets its section line.
        if (r.header.size() != 2 || r.header[0] != "interface")
            continue;
        body.push_back("[" + r.header[1] + "]");
        for (const auto& [key, value] : r.fields)
            body.push_back(key + "=" + value);
    }
    return body;
}

// The limits of the interfaces of a type ("vlan", "pptp"): the record
// "limits <type>", or the model's defaults.
Record& limits(Area& area, const std::string& type)
{
    // The record is made on first use, even by a SHOW. Adding it can move the area's other
    // records, so a reference from an earlier call must not be kept across this one.
    if (Record* found = find(area, {"limits", type}))
        return *found;
    Record made{{"limits", type}, {}};
    const bool vlan = type == "vlan";
    made.add("ModelLimit", vlan ? "128" : "32");
    made.add("CurrentMax", vlan ? "16" : "4");
    made.add("NextMax", vlan ? "32" : "8");
    made.add("Step", vlan ? "16" : "4");
    area.push_back(std::move(made));
    return area.back();
}

HandlerAnswer limitCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    Area& area = store.area("network");
    // The words are CONFIG NETWORK INTERFACE LIMIT and then the verb, hence index 4; a missing
    // verb stays empty and ends as an unknown command.
    const std::string verb = c.head().size() > 4 ? c.head()[4] : std::string();
    if (same(verb, "SHOW")) {
        std::vector<std::string> body;
        for (const char* type : {"vlan", "pptp"}) {
            body.push_back(std::string("[") + (type[0] == 'v' ? "Vlan" : "Pptp") + "]");
            for (const auto& [key, value] : limits(area, type).fields)
                body.push_back(key + "=" + value);
        }
        return sections(body);
    }
    if (!same(verb, "SET"))
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    const std::string type = c.value("type"), max = c.value("currentmax");
    // At most five digits get through, so std::stoi below cannot overflow or meet anything but a
    // number.
    if ((type != "vlan" && type != "pptp") || max.empty() || max.size() > 5 ||
        !std::all_of(max.begin(), max.end(), ::isdigit))
        return refused(kCodeBadValue, "Invalid limit");
    Record& record = limits(area, type);
    // The limit itself is allowed: with the default vlan record 128 is accepted and 129 refused.
    if (std::stoi(max) > std::stoi(record.get("ModelLimit", "0")))
        return refused(kCodeBadValue, "Above the model's limit");
    // Takes effect at once: a "limits" record belongs to no family of NetworkActivation.cpp, so
    // ACTIVATE CANCEL does not bring the old value back.
    record.set("CurrentMax", max);
    // A new PPTP maximum takes effect at the next start: "104" asks for the reboot.
    return type == "pptp" ? singleLine(104, kCodeOk, "Reboot needed") : done();
}

HandlerAnswer interfaceCommand(Store& store, const Request& request, const std::string& verb)
{
    Area& area = store.area("network");
    const CommandLine& c = request.command;
    if (same(verb, "SHOW"))
        return sections(interfaceSections(area));
    if (same(verb, "LIMIT"))
        return limitCommand(store, request);
    // Other verbs are offered to this handler first; only when it returns nothing do CREATE and
    // UPDATE get their turn.
    if (auto change = answerInterfaceChange(store, request, verb))
        return *change;
    const bool create = same(verb, "CREATE");
    if (!create && !same(verb, "UPDATE"))
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    const std::string id = c.value("ifname");
    // Only a new identifier is checked for its form, since an UPDATE may pass the interface's Name
    // here.
    if (create && !validIdentifier(id))
        return refused(kCodeBadValue, "Invalid interface " + id);
    std::vector<std::pair<std::string, std::string>> fields;
    // The pairs are all checked before anything is changed, so a refused command leaves the
    // interfaces as they were.
    if (auto why = interfaceFields(c, fields))
        return refused(kCodeBadValue, *why);
    // An update names the interface by its identifier or by its Name.
    Record* existing = create ? find(area, {"interface", id}) : findNamedInterface(area, id);
    // One test covers both refusals: CREATE with a record found, and UPDATE with none found.
    if (create == (existing != nullptr))
        return refused(create ? kCodeNameTaken : kCodeUnknownName, (create ? "Interface exists: " : "No interface ") + id);
    // Must come after the last refusal and before the first change, or the undo copy would already
    // contain part of the change.
    keepActivated(store, "interface");
    existing = create ? nullptr : findNamedInterface(area, id);
    if (create) {
        area.push_back(Record{{"interface", id}, {}});
        // The pointer stays good through the loop below, which sets fields but adds no records to
        // the area.
        existing = &area.back();
    }
    for (const auto& [key, value] : fields) {
        // A new bridge's "Interfaces" are its members: each names it as "Bridge".
        if (create && same(key, "Interfaces")) {
            const std::string bridge = existing->header[1];
            // For "Ethernet1,Vlan2" the first comma is at 9 and start becomes 10. The next search
            // finds none, std::min turns that into the length 15, and start = 16 ends the loop.
            // Names without a record are skipped, not refused.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (Record* member = find(area, {"interface", value.substr(start, comma - start)}))
                    member->set("Bridge", bridge);
                start = comma + 1;
            }
            // The list is not stored on the bridge itself; in an UPDATE the same key is stored
            // like the others.
            continue;
        }
        existing->set(key, value);
    }
    return done();
}

// "SET state=on|off" and "SET GatewayThreshold=<n>".
HandlerAnswer setGateways(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!request.holdsModify)
        return needsModify();
    if (auto unknown = c.unknownKeys({"state", "GatewayThreshold"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string state = c.value("state"), threshold = c.value("GatewayThreshold");
    // has() separates a missing key, which leaves the setting alone, from an empty one, which is
    // refused.
    if (c.has("state") && state != "on" && state != "off")
        return refused(kCodeBadValue, "Invalid state " + state);
    if (c.has("GatewayThreshold") &&
        (threshold.empty() || threshold.size() > 5 || !std::all_of(threshold.begin(), threshold.end(), ::isdigit)))
        return refused(kCodeBadValue, "Invalid threshold " + threshold);
    // The copy is taken before a missing "gateways" record is created, so that a cancel removes
    // the new record again.
    keepActivated(store, "gateway");
    Area& area = store.area("network");
    Record* settings = find(area, {"gateways"});
    if (!settings) {
        area.push_back(Record{{"gateways"}, {}});
        settings = &area.back();
    }
    if (c.has("state"))
        settings->set("State", state == "on" ? "1" : "0");
    if (c.has("GatewayThreshold"))
        settings->set("GatewayThreshold", threshold);
    return done();
}

HandlerAnswer gatewayCommand(Store& store, const Request& request, const std::string& verb)
{
    Area& area = store.area("network");
    const CommandLine& c = request.command;
    if (same(verb, "SHOW")) {
        std::vector<std::string> body{"[Config]"};
        if (Record* settings = find(area, {"gateways"}))
            for (const auto& [key, value] : settings->fields)
                body.push_back(key + "=" + value);
        for (const char* type : {"PrincipalGateway", "BackupGateway"}) {
            body.push_back(std::string("[") + type + "]");
            // Numbering restarts for each type: two principal gateways are gw0 and gw1, and the
            // first backup gateway is gw0 again.
            int n = 0;
            for (const auto& r : area) {
                if (r.header.size() != 3 || r.header[0] != "gateway" || r.header[1] != type)
                    continue;
                std::string line = "gw" + std::to_string(n++) + "=" + r.header[2];
                for (const char* key : {"Check", "Comment"})
                    if (r.has(key))
                        line += std::string(" ") + key + "=\"" + r.get(key) + "\"";
                body.push_back(line);
            }
        }
        return sections(body);
    }
    if (same(verb, "ACTIVATE")) {
        // CANCEL is the fifth word here; without it the pending gateway changes become final.
        activateFamily(store, "gateway", c.head().size() > 4 && same(c.head()[4], "CANCEL"));
        return done();
    }
    if (same(verb, "SET"))
        return setGateways(store, request);
    const bool add = same(verb, "ADD");
    if (!add && !same(verb, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (auto unknown = c.unknownKeys({"Host", "Type", "Check", "Comment", "Pos"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string host = c.value("Host"), type = c.value("Type");
    // The host is written without quotes after "gw<n>=" and followed by a space and its options,
    // so a blank inside it would make the line ambiguous.
    if (host.empty() || host.find_first_of(" \t") != std::string::npos ||
        (type != "PrincipalGateway" && type != "BackupGateway"))
        return refused(kCodeBadValue, "Invalid gateway");
    // The type is part of the header, so the same host may be listed once as principal and once as
    // backup gateway.
    Record* existing = find(area, {"gateway", type, host});
    if (add == (existing != nullptr))
        return refused(add ? kCodeNameTaken : kCodeUnknownName, (add ? "Gateway exists: " : "No gateway ") + host);
    const std::string pos = c.value("Pos");
    // The order of the tests matters: std::stoi runs only on one to four digits, so it cannot
    // throw, and the last test then refuses 0.
    if (c.has("Pos") && (pos.empty() || pos.size() > 4 || !std::all_of(pos.begin(), pos.end(), ::isdigit) || std::stoi(pos) < 1))
        return refused(kCodeBadValue, "Invalid position " + pos);
    keepActivated(store, "gateway");
    // Looked up again after keepActivated(), so that the erase below works from a fresh pointer.
    existing = find(area, {"gateway", type, host});
    if (!add) {
        // Turns the pointer into an index, because erase() needs an iterator.
        area.erase(area.begin() + (existing - area.data()));
        return done();
    }
    Record gateway{{"gateway", type, host}, {}};
    // Only the options given are stored, and SHOW leaves out those that are absent.
    for (const char* key : {"Check", "Comment"})
        if (c.has(key))
            gateway.add(key, c.value(key));
    // Pos n: the n-th of its type (the last when the list is shorter).
    auto at = area.end();
    // Only gateways of the same type count. With principal a, backup x, principal b, a new
    // principal gateway at Pos=2 goes just before b; at Pos=3 no match is found and it goes to the
    // end of the area.
    if (c.has("Pos")) {
        int seen = 0;
        const int wanted = std::stoi(pos);
        for (auto it = area.begin(); it != area.end(); ++it)
            if (it->header.size() == 3 && it->header[0] == "gateway" && it->header[1] == type && ++seen == wanted) {
                at = it;
                break;
            }
    }
    area.insert(at, std::move(gateway));
    return done();
}

} // namespace

// Returns nothing for commands that are not handled here; refusals, in contrast, are real answers.
std::optional<HandlerAnswer> answerNetworkCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (c.startsWith({"CONFIG", "DOWNLOAD", "network"}) && c.head().size() == 3) {
        // The whole network configuration: the interfaces and the routes.
        std::vector<std::string> body = interfaceSections(store.area("network"));
        for (std::string& line : routeSections(store.area("network")))
            body.push_back(std::move(line));
        return withBody(101, "Begin", body);
    }
    if (!c.startsWith({"CONFIG", "NETWORK"}) || c.head().size() < 3)
        return std::nullopt;
    const std::string& area = c.head()[2];
    // Tested before the four-word check below, because this form may have only three words. It
    // settles all three families at once, with CANCEL as the fourth word.
    if (same(area, "ACTIVATE")) {
        const bool cancel = c.head().size() > 3 && same(c.head()[3], "CANCEL");
        for (const char* family : {"interface", "route", "gateway"})
            activateFamily(store, family, cancel);
        return done();
    }
    // Guards the reads of the fourth word below.
    if (c.head().size() < 4)
        return std::nullopt;
    if (same(area, "INTERFACE"))
        return interfaceCommand(store, request, c.head()[3]);
    if (same(area, "GATEWAY"))
        return gatewayCommand(store, request, c.head()[3]);
    if (same(area, "ROUTE"))
        return answerRouteCommand(store, request);
    return std::nullopt;
}

} // namespace appliance
