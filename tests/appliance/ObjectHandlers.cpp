// The objects in the store's "objects" area: hosts, address ranges,
// networks and host groups (one name space), services and service groups
// (another), protocols (a third); one record per object: header "<kind>
// <name>" or "global <kind> <name>", fields in the current command form's
// keys (ip, mask, begin, end, resolve, mac, type, port, toport, proto, plugin,
// protonumber, color, localfirst, comment) and, for groups, one "member" per
// member ("Global_" in front of a global object's name). Ranges travel in
// the host commands.

#include "tests/appliance/Handlers.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <strings.h>
#include <unordered_map>

namespace appliance {

namespace {

constexpr int kCurrentForms = 8;   // "config object list" and "ip=" from this command version
constexpr int kUsageChecks = 3;    // CHECK and "force=1" from this one
constexpr int kGlobalFlags = 9;    // "global=1" in the members of a group from this one
const std::string kGlobalPrefix = "Global_";

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

// The kinds kept, by the word of their commands.
const std::vector<std::string>& keptKinds()
{
    static const std::vector<std::string> kinds{"host",    "range",        "network", "group",
                                                "service", "servicegroup", "protocol"};
    return kinds;
}

// Returns the kept spelling, not the word as typed, so "HOST" gives "host" and the code below can
// compare kinds with a plain ==.
std::optional<std::string> kindOf(const std::string& word)
{
    for (const auto& kind : keptKinds())
        if (same(kind, word))
            return kind;
    return std::nullopt;
}

bool isGroup(const std::string& kind)
{
    return kind == "group" || kind == "servicegroup";
}

// The kinds that share a name space (and that the groups of the family hold).
std::string familyOf(const std::string& kind)
{
    // Every kind not named here counts as an address, so hosts, ranges, networks and host groups
    // compete for the same names: a host "web" rules out a group "web" in the same scope.
    return kind == "service" || kind == "servicegroup" ? "service" : kind == "protocol" ? "protocol" : "address";
}

// The group kind of a family ("" for protocols).
std::string groupOf(const std::string& family)
{
    // A protocol yields the empty string, which is none of the kept kinds, so a search for its
    // groups finds nothing and needs no special case.
    return family == "address" ? "group" : family == "service" ? "servicegroup" : std::string();
}

// The fields a list line shows, in order, by kind.
const std::vector<std::string>& listedFields(const std::string& kind)
{
    static const std::vector<std::string> host{"ip", "resolve", "mac", "type", "color", "localfirst"};
    static const std::vector<std::string> range{"begin", "end", "color", "localfirst"};
    static const std::vector<std::string> network{"ip", "mask", "color", "localfirst"};
    static const std::vector<std::string> service{"port", "toport", "proto", "plugin", "color"};
    static const std::vector<std::string> protocol{"protonumber", "color", "localfirst"};
    static const std::vector<std::string> group{"color", "localfirst"};
    if (kind == "host")
        return host;
    if (kind == "range")
        return range;
    if (kind == "network")
        return network;
    if (kind == "service")
        return service;
    return kind == "protocol" ? protocol : group;
}

// Whether a record is an object of the global scope ("global <kind>
// <name>") or of the local one ("<kind> <name>"); none for other records.
std::optional<bool> scopeOf(const Record& r)
{
    const bool global = !r.header.empty() && r.header[0] == "global";
    // The field count decides: a record starting with "global" needs three fields, any other needs
    // two. A two-field header whose first word is "global" is therefore no object at all, rather
    // than a local one.
    return r.header.size() == (global ? 3u : 2u) ? std::optional<bool>(global) : std::nullopt;
}

// The positions of the area's objects by scope, family and name (ASCII case
// aside), those of one name in the area's order: the first is the object the
// name designates. The commands below keep it in step with the records they
// add and erase; any other change of the area has the store make it anew.
class ObjectIndex {
public:
    explicit ObjectIndex(const Area& objects)
    {
        for (size_t at = 0; at < objects.size(); ++at)
            add(objects[at], at);
    }

    std::optional<size_t> find(bool global, const std::string& family, const std::string& name) const
    {
        auto it = positions_.find(key(global, family, name));
        return it == positions_.end() ? std::nullopt : std::optional<size_t>(it->second.front());
    }
    // The area's last record, just appended.
    void appended(const Area& objects) { add(objects.back(), objects.size() - 1); }
    // The record at, about to be erased: the positions after it move down.
    void erasing(const Area& objects, size_t at)
    {
        if (std::optional<std::string> k = keyOf(objects[at])) {
            std::vector<size_t>& named = positions_[*k];
            named.erase(std::find(named.begin(), named.end(), at));
            if (named.empty())
                positions_.erase(*k);
        }
        for (auto& entry : positions_)
            for (size_t& position : entry.second)
                if (position > at)
                    --position;
    }

private:
    void add(const Record& r, size_t at)
    {
        if (std::optional<std::string> k = keyOf(r))
            positions_[*k].push_back(at);
    }
    static std::string key(bool global, const std::string& family, const std::string& name)
    {
        // Local keys begin with a family, and no family is called "global", so the two scopes
        // cannot collide. A global host "Web" is filed as "global address web", a local one as
        // "address web".
        std::string text = (global ? "global " : "") + family + " ";
        for (char c : name)
            text += asciiLower(c);
        return text;
    }
    static std::optional<std::string> keyOf(const Record& r)
    {
        std::optional<bool> global = scopeOf(r);
        if (!global)
            return std::nullopt;
        return key(*global, familyOf(r.header[*global ? 1 : 0]), r.header.back());
    }

    std::unordered_map<std::string, std::vector<size_t>> positions_;
};

// A view of one scope over the shared area and index. It holds references, so copies are cheap and
// all act on the same records; a second Scope with the other flag reaches the other scope. Add and
// erase records through it, as it updates the index along with the area.
struct Scope {
    Area& objects;
    ObjectIndex& index;
    bool global;

    // Comparing the optional with a bool is false for a record that is no object, so such records
    // are left out of both scopes.
    bool isObject(const Record& r) const { return scopeOf(r) == global; }
    const std::string& kindOf(const Record& r) const { return r.header[global ? 1 : 0]; }
    const std::string& nameOf(const Record& r) const { return r.header.back(); }

    // The object of the scope with that name in the name space of family.
    Record* find(const std::string& name, const std::string& family)
    {
        std::optional<size_t> at = index.find(global, family, name);
        return at ? &objects[*at] : nullptr;
    }
    // Looks the name up in the whole family first and then checks the kind, so asking for a host
    // by a group's name gives null.
    Record* findKind(const std::string& kind, const std::string& name)
    {
        Record* r = find(name, familyOf(kind));
        return r && kindOf(*r) == kind ? r : nullptr;
    }
    // The pointers hold until the area next gains or loses a record. Sorting by name without
    // regard to case gives lists a steady order whatever the order of creation, and the start and
    // limit of listAnswer count in that order.
    std::vector<Record*> ofKind(const std::string& kind)
    {
        std::vector<Record*> out;
        for (auto& r : objects)
            if (isObject(r) && kindOf(r) == kind)
                out.push_back(&r);
        std::sort(out.begin(), out.end(), [&](Record* a, Record* b) {
            return strcasecmp(nameOf(*a).c_str(), nameOf(*b).c_str()) < 0;
        });
        return out;
    }
    Record& add(const std::string& kind, const std::string& name)
    {
        Record r;
        if (global)
            r.header.push_back("global");
        r.header.push_back(kind);
        r.header.push_back(name);
        // Appending may move every record, so Record pointers and references taken earlier are
        // void afterwards. The index is told only after the push, because appended reads the last
        // record and its position.
        objects.push_back(std::move(r));
        index.appended(objects);
        return objects.back();
    }
    void erase(const Record& r)
    {
        // The record must be the element inside objects and not a copy, as its index comes from
        // its address. The index is updated first, while the record is still there to give its
        // key.
        const size_t at = &r - objects.data();
        index.erasing(objects, at);
        objects.erase(objects.begin() + at);
    }
};

// How a group names a member object: "Global_<name>" for a global one.
std::string memberName(bool global, const std::string& name)
{
    return global ? kGlobalPrefix + name : name;
}

// ---- Values

bool validName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

bool validAddress(const std::string& text)
{
    in_addr address;
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

bool validMask(const std::string& text)
{
    // One or two digits are read as a prefix length from 0 to 32; anything else has to be a dotted
    // mask.
    if (!text.empty() && text.size() <= 2 && std::all_of(text.begin(), text.end(), ::isdigit))
        return std::stoi(text) <= 32;
    in_addr mask;
    if (inet_pton(AF_INET, text.c_str(), &mask) != 1)
        return false;
    uint32_t bits = ntohl(mask.s_addr);
    return (bits & (~bits >> 1)) == 0 || bits == 0;   // ones, then zeros
}

bool oneOf(const std::string& value, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return same(value, w); });
}

bool validMac(const std::string& text)
{
    if (text.size() != 17)
        return false;
    // With 17 characters the indexes 2, 5, 8, 11 and 14 must be colons and the other twelve hex
    // digits, as in 00:1a:2b:3c:4d:5e.
    for (size_t i = 0; i < text.size(); ++i)
        if (i % 3 == 2 ? text[i] != ':' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool validColor(const std::string& text)
{
    return text.size() == 6 && std::all_of(text.begin(), text.end(), ::isxdigit);
}

// The checked fields of a creation or update line, in the store's keys;
// the reason when a value is refused.
std::optional<std::string> readFields(const std::string& kind, const Request& request, bool global,
                                      std::vector<std::pair<std::string, std::string>>& fields)
{
    const CommandLine& c = request.command;
    // From version 8 on each part of a value has its own key; before that a single "value" packs
    // them together. Both forms are reduced to the same stored keys, so the records do not depend
    // on the version that wrote them.
    const bool current = request.commandVersion() >= kCurrentForms;
    std::vector<std::string> known{"name", "comment", "color", "localfirst", "update"};
    if (kind == "host")
        known.insert(known.end(), {current ? "ip" : "value", "resolve", "mac", "type"});
    else if (kind == "range")
        known.insert(known.end(), current ? std::initializer_list<std::string>{"begin", "end"}
                                          : std::initializer_list<std::string>{"value"});
    else if (kind == "network" && current)
        known.insert(known.end(), {"ip", "mask"});
    else if (kind == "service")
        known.insert(known.end(), current ? std::initializer_list<std::string>{"port", "toport", "proto"}
                                          : std::initializer_list<std::string>{"value", "plugin"});
    else if (kind == "protocol")
        known.push_back(current ? "protonumber" : "value");
    else if (kind == "network")
        known.push_back("value");
    // Keys of the other form are refused here, for example "value" on a current host line or "ip"
    // on an older one. The parsing below can therefore rely on the line using one form only.
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return "Unknown parameter " + unknown[0];

    std::string ip = c.value(current ? "ip" : "value"), mask = c.value("mask");
    if (kind == "network" && !current) {
        size_t slash = ip.find('/');
        if (slash != std::string::npos) {
            mask = ip.substr(slash + 1);
            ip = ip.substr(0, slash);
        }
    }
    if (kind == "range") {
        std::string begin = c.value("begin"), end = c.value("end");
        if (!current) {
            size_t colon = ip.find(':');
            begin = ip.substr(0, colon);
            end = colon == std::string::npos ? std::string() : ip.substr(colon + 1);
        }
        if (!validAddress(begin) || !validAddress(end) || ntohl(inet_addr(begin.c_str())) > ntohl(inet_addr(end.c_str())))
            return "Invalid range " + begin + ":" + end;
        fields.emplace_back("begin", begin);
        fields.emplace_back("end", end);
    } else if (kind == "service") {
        // port[:toport]/proto in the older form
        std::string port = c.value("port"), toport = c.value("toport"), proto = c.value("proto");
        if (!current) {
            // For "80:90/tcp" the slash is at 5 and the colon at 2, giving port 80, toport 90 and
            // proto tcp. A missing mark is npos, the largest size_t, so min picks whichever mark
            // exists: "80/tcp" gives port 80 and no toport. Without a slash proto is empty and the
            // line is refused below.
            size_t slash = ip.find('/'), colon = ip.find(':');
            proto = slash == std::string::npos ? std::string() : ip.substr(slash + 1);
            port = ip.substr(0, std::min(colon, slash));
            toport = colon < slash ? ip.substr(colon + 1, slash - colon - 1) : std::string();
        }
        // At most five digits reach std::stoi, so the largest number it sees is 99999. The order
        // of the tests matters, since std::stoi would throw on empty or non-numeric text.
        auto portNumber = [](const std::string& t) {
            return !t.empty() && t.size() <= 5 && std::all_of(t.begin(), t.end(), ::isdigit) && std::stoi(t) >= 1 &&
                   std::stoi(t) <= 65535;
        };
        // An empty toport means a single port; a given one may equal the port but not lie below
        // it.
        if (!portNumber(port) || (!toport.empty() && (!portNumber(toport) || std::stoi(toport) < std::stoi(port))) ||
            !oneOf(proto, {"tcp", "udp"}))
            return "Invalid service " + port + (toport.empty() ? "" : ":" + toport) + "/" + proto;
        fields.emplace_back("port", port);
        if (!toport.empty())
            fields.emplace_back("toport", toport);
        fields.emplace_back("proto", proto);
    } else if (kind == "protocol") {
        const std::string number = c.value(current ? "protonumber" : "value");
        if (number.empty() || number.size() > 3 || !std::all_of(number.begin(), number.end(), ::isdigit) ||
            std::stoi(number) > 255)
            return "Invalid protocol number " + number;
        fields.emplace_back("protonumber", number);
    } else if (!isGroup(kind)) {
        // The address is checked whenever a host or network line is read, so an update has to
        // repeat it even if only the color changes.
        if (!validAddress(ip))
            return "Invalid address " + ip;
        fields.emplace_back("ip", ip);
    }
    if (kind == "network" && !mask.empty()) {
        if (!validMask(mask))
            return "Invalid mask " + mask;
        fields.emplace_back("mask", mask);
    }
    struct Check {
        const char* key;
        bool (*valid)(const std::string&);
    };
    // These keys are optional and checked only when present. Which of them suit the kind was
    // settled by the unknown-key test above, so one table serves all kinds.
    static const Check checks[] = {
        {"resolve", [](const std::string& v) { return oneOf(v, {"static", "dynamic", "manual"}); }},
        {"mac", validMac},
        {"type", [](const std::string& v) { return oneOf(v, {"host", "router", "server"}); }},
        {"color", validColor},
        {"plugin", validName},
        {"localfirst", [](const std::string& v) { return v == "0" || v == "1"; }},
    };
    for (const auto& check : checks) {
        if (!c.has(check.key))
            continue;
        std::string value = c.value(check.key);
        if (!check.valid(value))
            return "Invalid value " + std::string(check.key) + "=" + value;
        if (std::string(check.key) == "localfirst" && !global)
            return "localfirst is for global objects";
        fields.emplace_back(check.key, value);
    }
    if (c.has("comment"))
        fields.emplace_back("comment", c.value("comment"));
    return std::nullopt;
}

// ---- Answers

// One object of a list answer in the current or the older form.
std::string listLine(const std::string& kind, const std::string& name, const Record& r, bool current)
{
    // A record with "readonly=1" is one the administrator may not change.
    const std::string modify = r.get("readonly") == "1" ? "modify=0" : "modify=1";
    std::string line;
    // Groups are written with "name=" in both forms, and their comment comes right after the name.
    // For the other kinds the comment goes at the very end.
    if (isGroup(kind) || current) {
        line = "name=" + name;
        if (isGroup(kind) && !r.get("comment").empty())
            line += " comment=\"" + r.get("comment") + "\"";
        for (const auto& key : listedFields(kind))
            if (!r.get(key).empty())
                line += " " + key + "=" + r.get(key);
        line += " " + modify;
    } else {
        // <name>=<value> and the other fields, joined by commas (by blanks for services).
        std::string value = r.get("ip");
        if (kind == "range")
            value = r.get("begin") + ":" + r.get("end");
        else if (kind == "network" && !r.get("mask").empty())
            value += "/" + r.get("mask");
        else if (kind == "service")
            value = r.get("port") + (r.get("toport").empty() ? "" : ":" + r.get("toport")) + "/" + r.get("proto");
        else if (kind == "protocol")
            value = r.get("protonumber");
        const char* sep = kind == "service" ? " " : ",";
        line = name + "=" + value;
        // Keys already packed into the value are skipped here so that they do not appear twice.
        for (const auto& key : listedFields(kind))
            if (!oneOf(key, {"ip", "mask", "begin", "end", "port", "toport", "proto", "protonumber"}) &&
                !r.get(key).empty())
                line += sep + key + "=" + r.get(key);
        line += sep + modify;
    }
    if (!isGroup(kind) && !r.get("comment").empty())
        line += " comment=\"" + r.get("comment") + "\"";
    return line;
}

AnswerLines listAnswer(Scope scope, const std::string& kind, const Request& request, size_t start, size_t limit)
{
    std::vector<std::string> body{"[Result]"};
    std::vector<Record*> records = scope.ofKind(kind);
    // Comparing i - start with limit, instead of i with start + limit, cannot overflow when the
    // caller passes SIZE_MAX for no limit. Start 2 and limit 3 give entries 2, 3 and 4; a start
    // past the end leaves only the "[Result]" line.
    for (size_t i = start; i < records.size() && i - start < limit; ++i)
        body.push_back(listLine(kind, scope.nameOf(*records[i]), *records[i], request.commandVersion() >= kCurrentForms));
    return withBody(101, "Begin", body);
}

// The groups (of the object's family) of its scope and of the local scope
// that hold the object.
std::vector<std::string> groupsHolding(const Scope& scope, const std::string& kind, const std::string& name)
{
    std::vector<std::string> out;
    const std::string member = memberName(scope.global, name);
    const std::string groupKind = groupOf(familyOf(kind));
    // Local groups are searched first, then global ones, and the latter only for a global object.
    // Thus a global "web" is sought as "Global_web" in both scopes, and remove names a local
    // holder first if there is one.
    for (bool groupScope : {false, true}) {
        if (scope.global != groupScope && groupScope)
            continue;   // a global group holds no local object
        Scope s{scope.objects, scope.index, groupScope};
        for (Record* group : s.ofKind(groupKind))
            for (const auto& m : group->all("member"))
                if (same(m, member))
                    out.push_back(memberName(groupScope, s.nameOf(*group)));
    }
    return out;
}

void dropFromGroups(const Scope& scope, const std::string& kind, const std::string& name)
{
    const std::string member = memberName(scope.global, name);
    const std::string groupKind = groupOf(familyOf(kind));
    for (bool groupScope : {false, true}) {
        Scope s{scope.objects, scope.index, groupScope};
        // Only member fields change here, not headers or the number of records, so the index stays
        // right and the group pointers stay valid during the loop.
        for (Record* group : s.ofKind(groupKind))
            group->erase("member", member);
    }
}

// The members of a group in the form of the command version.
std::vector<std::string> memberLines(const Record& group, int commandVersion)
{
    std::vector<std::string> out;
    for (const auto& m : group.all("member")) {
        bool global = startsWithNoCase(m, kGlobalPrefix);
        // A stored "Global_web" becomes "name=web global=1" from version 9, "name=Global_web" at
        // version 8, and stays "Global_web" before that.
        if (commandVersion >= kGlobalFlags)
            out.push_back("name=" + (global ? m.substr(kGlobalPrefix.size()) : m) + " global=" + (global ? "1" : "0"));
        else if (commandVersion >= kCurrentForms)
            out.push_back("name=" + m);
        else
            out.push_back(m);
    }
    return out;
}

// ---- Commands

AnswerLines create(Scope scope, const std::string& kind, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string name = c.value("name");
    if (!validName(name))
        return refused(kCodeBadValue, "Invalid name " + name);
    std::vector<std::pair<std::string, std::string>> fields;
    // All checks come before the first change, so a refused line leaves neither a half-filled
    // record nor an empty one. Whatever readFields had gathered by then is dropped.
    if (auto why = readFields(kind, request, scope.global, fields))
        return refused(kCodeBadValue, *why);
    const bool update = c.value("update") == "1";
    // The lookup goes by family: a new object is refused if any kind of the family has the name,
    // while an update also needs the same kind, so it cannot turn a host into a range.
    Record* existing = scope.find(name, familyOf(kind));
    if (update && !(existing && scope.kindOf(*existing) == kind))
        return refused(kCodeUnknownName, "Unknown object " + name);
    if (!update && existing)
        return refused(kCodeNameTaken, "Object " + name + " already exists");
    Record& record = update ? *existing : scope.add(kind, name);
    // Only the fields on the line are set; an update does not touch the others.
    for (const auto& [key, value] : fields)
        record.set(key, value);
    return done();
}

AnswerLines remove(Scope scope, const std::string& kind, const Request& request)
{
    const CommandLine& c = request.command;
    const std::string name = c.value("name");
    if (auto unknown = c.unknownKeys({"name", "force"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const bool force = c.has("force");
    // From version 3 on force is accepted with the value 1 alone; earlier versions refuse it
    // outright instead of ignoring it.
    if (force && (request.commandVersion() < kUsageChecks || c.value("force") != "1"))
        return refused(kCodeBadValue, "Invalid value force=" + c.value("force"));
    if (!scope.findKind(kind, name))
        return refused(kCodeUnknownName, "Unknown object " + name);
    std::vector<std::string> holders = groupsHolding(scope, kind, name);
    if (!holders.empty() && !force)
        return refused(kCodeInUse, "Object " + name + " is used by group " + holders[0]);
    if (scope.findKind(kind, name)->has("used") && !force)
        return refused(kCodeInUse, "Object " + name + " is used by the configuration");
    // A forced delete first takes the object out of its groups, so that they do not go on naming a
    // record that is gone. The record is then looked up afresh for the erase.
    dropFromGroups(scope, kind, name);
    scope.erase(*scope.findKind(kind, name));
    return done();
}

AnswerLines check(Scope scope, const std::string& kind, const Request& request)
{
    const std::string name = request.command.value("name");
    const Record* object = scope.findKind(kind, name);
    if (!object)
        return refused(kCodeUnknownName, "Unknown object " + name);
    if (object->get("check") == "refused")
        return refused(kCodeError, "Cannot check " + name);
    std::vector<std::string> body{"[Configuration]"};
    for (const auto& place : object->all("used"))
        body.push_back(place);
    body.push_back("[Group]");
    int n = 0;
    // Holders are numbered from 1 in the order groupsHolding gives them: group1=..., group2=...
    // With no holder the "[Group]" heading stands alone.
    for (const auto& group : groupsHolding(scope, kind, name))
        body.push_back("group" + std::to_string(++n) + "=" + group);
    return withBody(101, "Begin", body);
}

AnswerLines show(Scope scope, const std::string& kind, const Request& request)
{
    const CommandLine& c = request.command;
    // With "all" as the last word each group gets its own heading, and members are shown as stored
    // whatever the command version. Only the single-group form goes through memberLines.
    if (c.head().size() >= 1 && same(c.head().back(), "all")) {
        std::vector<std::string> body;
        for (Record* group : scope.ofKind(kind)) {
            body.push_back("[" + scope.nameOf(*group) + "]");
            for (const auto& m : group->all("member"))
                body.push_back(m);
        }
        return withBody(101, "Begin", body);
    }
    Record* group = scope.findKind(kind, c.value("name"));
    if (!group)
        return refused(kCodeUnknownName, "Unknown group " + c.value("name"));
    std::vector<std::string> body{"[Result]"};
    for (const auto& line : memberLines(*group, request.commandVersion()))
        body.push_back(line);
    return withBody(101, "Begin", body);
}

// ADDTO and REMOVEFROM: group=<group> node=<member>. Host groups hold the
// objects of their name space (groups too), service groups services only.
AnswerLines changeMembers(Scope scope, const std::string& kind, const Request& request, bool add)
{
    const CommandLine& c = request.command;
    if (auto unknown = c.unknownKeys({"group", "node"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    Record* group = scope.findKind(kind, c.value("group"));
    if (!group)
        return refused(kCodeUnknownName, "Unknown group " + c.value("group"));
    std::string node = c.value("node");
    // In the global scope "web" and "Global_web" both mean the global web. In the local scope the
    // prefix decides, so a local group can hold objects of either scope. Both spellings end in the
    // same stored form, which is what held compares.
    bool global = scope.global || startsWithNoCase(node, kGlobalPrefix);
    std::string name = startsWithNoCase(node, kGlobalPrefix) ? node.substr(kGlobalPrefix.size()) : node;
    const std::string member = memberName(global, name);
    std::vector<std::string> members = group->all("member");
    bool held = std::any_of(members.begin(), members.end(), [&](const std::string& m) { return same(m, member); });
    // Removal asks only whether the group lists the member, not whether the object still exists.
    if (!add) {
        if (!held)
            return refused(kCodeUnknownName, node + " is no member of " + c.value("group"));
        group->erase("member", member);
        return done();
    }
    Scope memberScope{scope.objects, scope.index, global};
    Record* object = kind == "group" ? memberScope.find(name, "address") : memberScope.findKind("service", name);
    // The scopes are compared too, so a local group "web" may still take in the global object
    // "web".
    bool itself = global == scope.global && same(name, scope.nameOf(*group));
    if (!object || held || itself)
        return refused(kCodeCannotAdd, "Node cannot be added");
    // The object's own spelling is stored, not the typed one: node=WEB adds "Web" if that is the
    // object's name.
    group->add("member", memberName(global, memberScope.nameOf(*object)));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerObjectCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    auto [objects, index] = store.indexed<ObjectIndex>("objects");
    // The area-wide list names its kind in type= and its scope in search=, where 1 means global.
    // With exactly three words it cannot be confused with the per-kind commands below, which carry
    // a kind and a verb.
    if (c.startsWith({"config", "object", "list"}) && c.head().size() == 3) {
        std::optional<std::string> kind = kindOf(c.value("type"));
        if (!kind)
            return std::nullopt;
        const std::string start = c.value("start", "0"), limit = c.value("limit", "65535");
        auto number = [](const std::string& s) {
            // Fewer than nine digits keeps std::stoul within range, the largest value being
            // 99999999.
            return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), ::isdigit);
        };
        if (!number(start) || !number(limit) || !oneOf(c.value("search", "0"), {"0", "1"}))
            return refused(kCodeBadValue, "Invalid list range");
        return listAnswer({objects, index, c.value("search") == "1"}, *kind, request, std::stoul(start),
                          std::stoul(limit));
    }
    const bool global = c.startsWith({"config", "global", "object"});
    if (!global && !c.startsWith({"config", "object"}))
        return std::nullopt;
    // The index of the kind word; the verb follows it. "config object host new" has them at 2 and
    // 3, "config global object host new" at 3 and 4.
    const size_t at = global ? 3 : 2;
    if (c.head().size() < at + 1)
        return std::nullopt;
    std::optional<std::string> kind = kindOf(c.head()[at]);
    // Range is no command word of its own, so it is left unanswered here just like an unknown
    // kind; ranges are reached through host below.
    if (!kind || *kind == "range")
        return std::nullopt;
    if (c.head().size() < at + 2)
        return refused(kCodeError, "Unknown command");
    const std::string& verb = c.head()[at + 1];
    Scope scope{objects, index, global};
    if (*kind == "host") {
        // Ranges: their list, their creation line, and the lines naming one.
        const std::string value = c.value(request.commandVersion() >= kCurrentForms ? "begin" : "value");
        // NEW is judged by its parameters, since the record may not exist yet: "begin" in the
        // current form, a colon in the value in the older one. Other verbs go by the kind of the
        // record named, so deleting a range with a host command finds it as a range. LIST goes by
        // type=.
        Record* named = scope.find(c.value("name"), "address");
        if ((same(verb, "LIST") && same(c.value("type"), "range")) ||
            (same(verb, "NEW") && (request.commandVersion() >= kCurrentForms ? c.has("begin") : value.find(':') != std::string::npos)) ||
            (!same(verb, "NEW") && named && scope.kindOf(*named) == "range"))
            kind = "range";
    }
    if (same(verb, "LIST")) {
        // type=range has already switched the kind above, so only host remains valid at this
        // point.
        if (*kind == "host" && c.has("type") && !same(c.value("type"), "host"))
            return refused(kCodeBadValue, "Invalid value type=" + c.value("type"));
        return listAnswer(scope, *kind, request, 0, SIZE_MAX);
    }
    if (same(verb, "CHECK"))
        return check(scope, *kind, request);
    if (same(verb, "SHOW") && isGroup(*kind))
        return show(scope, *kind, request);
    const bool write = same(verb, "NEW") || same(verb, "DELETE") ||
                       (isGroup(*kind) && (same(verb, "ADDTO") || same(verb, "REMOVEFROM")));
    // Unknown verbs are refused before the modify right is looked at, and so are ADDTO and
    // REMOVEFROM on anything but a group. changeMembers is therefore reached only with a group
    // kind, and its last argument tells the two verbs apart.
    if (!write)
        return refused(kCodeError, "Unknown command");
    if (!request.holdsModify)
        return needsModify();
    if (same(verb, "NEW"))
        return create(scope, *kind, request);
    if (same(verb, "DELETE"))
        return remove(scope, *kind, request);
    return changeMembers(scope, *kind, request, same(verb, "ADDTO"));
}

} // namespace appliance
