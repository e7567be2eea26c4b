// The NTP client in the store's "ntp" area: one record "[ntp]" (state,
// allowUnauth, "on" or "off"), one "[server <name>]" per server in order
// (keynum, 0 for none) and one "[key <number>]" per key (data, the md5-ascii
// text). "CONFIG NTP SHOW|STATE|ADVANCED|KEY LIST|KEY ADD|KEY REMOVE|SERVER
// LIST|SERVER ADD|SERVER REMOVE|ACTIVATE". A server must name a host, a range
// or a host group of the "objects" area ("Global_" for a global one); its
// listed type is that object's kind, its keynum "none" when it has no key.
// Changes count as activated at once; "activations" counts ACTIVATE.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

// The settings record is made on first use, so a fresh area answers SHOW with state=off and
// allowUnauth=off. It goes in at the front, which shifts the records behind it and may reallocate
// them all, so this must run before any pointer into the area is taken.
Record& settings(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "ntp")
            return r;
    Record made{{"ntp"}, {}};
    made.add("state", "off");
    made.add("allowUnauth", "off");
    area.insert(area.begin(), std::move(made));
    return area.front();
}

// The pointer leads into the area's own storage and holds only until a record is next added or
// erased; null means no match. Asking for exactly two header fields keeps the one-field settings
// record out.
Record* find(Area& area, const std::string& kind, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind && r.header[1] == name)
            return &r;
    return nullptr;
}

// The kind of the host, range or host group that name designates; empty when none.
std::string objectKind(Store& store, const std::string& name)
{
    const std::string prefix = "Global_";
    // The name must be longer than the prefix, so "Global_" alone is looked up as a local name.
    // "Global_web" is cut to "web" and needs a three-field header such as global, host, web, while
    // plain "web" needs the two fields host, web.
    const bool global = name.size() > prefix.size() && sameWord(name.substr(0, prefix.size()), prefix);
    const std::string plain = global ? name.substr(prefix.size()) : name;
    for (const auto& r : store.area("objects")) {
        const size_t at = global ? 1 : 0;
        if (r.header.size() != at + 2 || (global && r.header[0] != "global") || !sameWord(r.header[at + 1], plain))
            continue;
        // A match of another kind, a network for instance, does not end the search. If nothing
        // else fits, the result is empty and addServer refuses the name.
        const std::string& kind = r.header[at];
        if (kind == "host" || kind == "range")
            return kind;
        if (kind == "group")
            return "hostgroup";
    }
    return {};
}

bool number(const std::string& text, int low, int high)
{
    // At most three digits reach std::stoi, so it can neither throw nor overflow; signs, blanks
    // and empty text are turned away here.
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    const int value = std::stoi(text);
    return value >= low && value <= high;
}

HandlerAnswer addKey(Area& area, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"md5-ascii", "keynum"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string keynum = c.value("keynum"), data = c.value("md5-ascii");
    // Key numbers start at 1 because 0 on a server stands for no key.
    if (!number(keynum, 1, 15))
        return refused(kCodeBadValue, "Invalid keynum " + keynum);
    if (data.empty() || data.size() > 8)
        return refused(kCodeBadValue, "Invalid key data");
    if (find(area, "key", keynum))
        return refused(kCodeNameTaken, "Key exists: " + keynum);
    Record key{{"key", keynum}, {}};
    key.add("data", data);
    area.push_back(std::move(key));
    return done();
}

HandlerAnswer addServer(Store& store, Area& area, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"name", "keynum"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string name = c.value("name"), keynum = c.value("keynum", "0");
    if (objectKind(store, name).empty())
        return refused(kCodeUnknownName, "No host, range or host group " + name);
    // Keynum 0, which is also the default, skips the key lookup. Any other number must belong to a
    // key already in the area, so a key has to be added before the servers that use it.
    if (!number(keynum, 0, 15) || (keynum != "0" && !find(area, "key", keynum)))
        return refused(kCodeUnknownName, "No key " + keynum);
    if (find(area, "server", name))
        return refused(kCodeNameTaken, "Server exists: " + name);
    Record server{{"server", name}, {}};
    server.add("keynum", keynum);
    area.push_back(std::move(server));
    return done();
}

HandlerAnswer removeRecord(Area& area, const std::string& kind, const std::string& name)
{
    Record* r = find(area, kind, name);
    if (!r)
        return refused(kCodeUnknownName, "No " + kind + " " + name);
    // Records lie contiguously, so the pointer's distance from data() is the index to erase.
    area.erase(area.begin() + (r - area.data()));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerNtpCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "NTP"}) || c.head().size() < 3)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& verb = head[2];
    const std::string what = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("ntp");
    // This reference points into the area. The branches that add or erase records return straight
    // away, and r must not be used after them.
    Record& r = settings(area);
    if (sameWord(verb, "SHOW"))
        return withBody(101, "Begin", {"[config]", "state=" + r.get("state"), "allowUnauth=" + r.get("allowUnauth")});
    if (sameWord(verb, "SERVER") && sameWord(what, "LIST")) {
        std::vector<std::string> body;
        for (const auto& s : area)
            if (s.header.size() == 2 && s.header[0] == "server") {
                const std::string keynum = s.get("keynum", "0");
                // The type is looked up anew for each listing, so it follows the object's present
                // kind and comes out empty once no such object is left.
                body.push_back("name=" + s.header[1] + " keynum=" + (keynum == "0" ? "none" : keynum) +
                               " type=" + objectKind(store, s.header[1]));
            }
        return withBody(101, "Begin", body);
    }
    if (sameWord(verb, "KEY") && sameWord(what, "LIST")) {
        std::vector<std::string> body;
        for (const auto& k : area)
            if (k.header.size() == 2 && k.header[0] == "key")
                body.push_back("keynum=" + k.header[1] + " data=\"" + k.get("data") + "\"");
        return withBody(101, "Begin", body);
    }
    // SHOW and the two LIST commands are answered above without the modify right; everything below
    // needs it, even a command that turns out to be unknown.
    if (!request.holdsModify)
        return needsModify();
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, verb, what))
        return answer;
    if (sameWord(verb, "ADVANCED")) {
        const std::optional<std::string> value = onOffWord(c.value("allowUnauth"));
        if (!value || !c.unknownKeys({"allowUnauth"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        r.set("allowUnauth", *value);
        return done();
    }
    // A missing argument becomes the empty string, which removeRecord looks up like any other
    // name.
    const std::string argument = head.size() > 4 ? head[4] : std::string();
    if (sameWord(verb, "KEY") && sameWord(what, "ADD"))
        return addKey(area, c);
    if (sameWord(verb, "KEY") && sameWord(what, "REMOVE"))
        return removeRecord(area, "key", argument);
    if (sameWord(verb, "SERVER") && sameWord(what, "ADD"))
        return addServer(store, area, c);
    if (sameWord(verb, "SERVER") && sameWord(what, "REMOVE"))
        return removeRecord(area, "server", argument);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
