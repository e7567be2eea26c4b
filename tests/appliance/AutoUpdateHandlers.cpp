// The automatic updates in the store's "autoupdate" area: one record
// "[autoupdate]" (version; at command version 2 also the one setting: state
// "on"/"off", url, period, retries) and one "[component <name>]" per update
// module in order (state 1/0, period, retries, url, proxy, proxyport,
// secure, start, proxyuser, proxyauth; monitor, the state word that
// "MONITOR  AUTOUPDATE" reports, and last, its time). "CONFIG AUTOUPDATE
// LIST|SHOW|STATE|SERVER|ACTIVATE" and "MONITOR  AUTOUPDATE [update=]":
// version 2 answers in the one section "[autoupdate]", the other versions in
// one section per module, the keys secure, start, proxyuser and proxyauth
// from version 4 on. "updates" counts the started updates and "launched"
// keeps the last "update=" value; "activations" counts ACTIVATE.

#include "tests/appliance/Handlers.h"

namespace appliance {

namespace {

Record& settings(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "autoupdate")
            return r;
    Record made{{"autoupdate"}, {}};
    made.add("version", "1.0");
    area.insert(area.begin(), std::move(made));
    return area.front();
}

std::vector<Record*> components(Area& area)
{
    std::vector<Record*> found;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "component")
            found.push_back(&r);
    return found;
}

const std::vector<std::string> kGlobalKeys{"url", "period", "retries"};
const std::vector<std::string> kComponentKeys{"state", "period", "retries", "url", "proxy", "proxyport"};
const std::vector<std::string> kExtendedKeys{"secure", "start", "proxyuser", "proxyauth"};

std::vector<std::string> section(const std::string& name, const Record& r, const std::vector<std::string>& keys)
{
    std::vector<std::string> lines{"[" + name + "]"};
    for (const std::string& key : keys)
        if (r.has(key))
            lines.push_back(key + "=" + r.get(key));
    return lines;
}

std::vector<std::string> show(Area& area, int version)
{
    Record& global = settings(area);
    std::vector<std::string> body{"[autoupdate]", "version=" + global.get("version")};
    if (version == 2) {
        for (const char* key : {"state", "url", "period", "retries"})
            if (global.has(key))
                body.push_back(std::string(key) + "=" + global.get(key));
        return body;
    }
    std::vector<std::string> keys = kComponentKeys;
    if (version >= 4)
        keys.insert(keys.end(), kExtendedKeys.begin(), kExtendedKeys.end());
    for (Record* c : components(area)) {
        const std::vector<std::string> lines = section(c->header[1], *c, keys);
        body.insert(body.end(), lines.begin(), lines.end());
    }
    return body;
}

std::vector<std::string> monitor(Area& area, int version)
{
    std::vector<std::string> body;
    const auto add = [&](const std::string& name, const Record& r) {
        body.push_back("[" + name + "]");
        body.push_back("state=" + r.get("monitor", "Uptodate"));
        if (r.has("last"))
            body.push_back("last=" + r.get("last"));
    };
    if (version == 2)
        add("autoupdate", settings(area));
    else
        for (Record* c : components(area))
            add(c->header[1], *c);
    return body;
}

HandlerAnswer server(Area& area, const CommandLine& c, int version)
{
    std::vector<std::string> known = version == 2 ? kGlobalKeys : kComponentKeys;
    if (version != 2)
        known.push_back("update");
    if (version >= 4)
        known.insert(known.end(), kExtendedKeys.begin(), kExtendedKeys.end());
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    std::vector<Record*> targets;
    if (version == 2)
        targets.push_back(&settings(area));
    else
        for (Record* r : components(area))
            if (!c.has("update") || sameWord(r->header[1], c.value("update")))
                targets.push_back(r);
    if (targets.empty())
        return refused(kCodeBadValue, "Unknown update module " + c.value("update"));
    if (version != 2 && c.value("state") != "0" && c.value("state") != "1")
        return refused(kCodeBadValue, "Invalid state " + c.value("state"));
    for (Record* r : targets)
        for (const std::string& key : known)
            if (key != "update" && c.has(key))
                r->set(key, c.value(key));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerAutoUpdateCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const int version = request.commandVersion();
    Area& area = store.area("autoupdate");
    if (c.startsWith({"MONITOR", "AUTOUPDATE"})) {
        if (!c.has("update"))
            return withBody(101, "Begin", monitor(area, version));
        Record& r = settings(area);
        r.set("updates", std::to_string(std::stoi(r.get("updates", "0")) + 1));
        r.set("launched", c.value("update"));
        return done();
    }
    if (!c.startsWith({"CONFIG", "AUTOUPDATE"}) || c.head().size() < 3)
        return std::nullopt;
    const std::string& verb = c.head()[2];
    if (sameWord(verb, "LIST")) {
        std::string names;
        for (Record* r : components(area))
            names += (names.empty() ? "" : ",") + r->header[1];
        return withBody(101, "Begin", {"[Result]", "list=" + names});
    }
    if (sameWord(verb, "SHOW"))
        return withBody(101, "Begin", show(area, version));
    if (!request.holdsModify)
        return needsModify();
    Record& r = settings(area);
    if (sameWord(verb, "SERVER"))
        return server(area, c, version);
    if (sameWord(verb, "STATE") && version == 2) {
        if (!c.unknownKeys({"state"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, verb, c.value("state")))
            return answer;
    }
    if (sameWord(verb, "ACTIVATE") && version != 2)
        return answerServiceSwitch(r, verb, "");
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
