// The DNS settings in the store's "dns" area: one record "[dns]" (state,
// redirect, randomserverorder "on" or "off", cacheSize and cacheMaxSize in
// bytes), one "[client <name>]" per authorized client and one
// "[server <name>]" per server, in order. "CONFIG DNS SHOW|STATE|ADVANCED|
// CLIENT LIST|ADD|REMOVE|SERVER LIST|ADD|REMOVE|ACTIVATE". ADVANCED takes
// randomserverorder from command version 3 on; the lists answer
// "[CLIENT]"/"[SERVER]" with lines "1=<name>", "2=<name>"... Changes count
// as activated at once.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

// Creates the record with its defaults on first use: a cache of 1048576 bytes (1 MiB) and a
// maximum of 67108864 (64 MiB). The insertion at the front moves the other records, so references
// or iterators into the area taken before this call must not be used after it.
Record& settings(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "dns")
            return r;
    Record made{{"dns"}, {}};
    // Only the first element names its type; the braced ones after it are converted to the same
    // pair.
    for (const auto& [key, value] : {std::pair{"state", "off"}, {"redirect", "off"}, {"randomserverorder", "on"},
                                     {"cacheSize", "1048576"}, {"cacheMaxSize", "67108864"}})
        made.add(key, value);
    area.insert(area.begin(), std::move(made));
    return area.front();
}

// Gives area.end() when nothing matches, which callers must test before erasing. The header size
// test keeps the one-word "[dns]" record out.
std::vector<Record>::iterator findEntry(Area& area, const std::string& kind, const std::string& name)
{
    return std::find_if(area.begin(), area.end(), [&](const Record& r) {
        return r.header.size() == 2 && r.header[0] == kind && sameWord(r.header[1], name);
    });
}

// All values are checked before the first one is stored, so a command with one bad value changes
// nothing.
HandlerAnswer advanced(Record& r, const CommandLine& c, int version)
{
    std::vector<std::string> known{"redirect", "cacheSize"};
    if (version >= 3)
        known.push_back("randomserverorder");
    // A bare ADVANCED, three tokens long, is refused here as well, with no name in the message.
    if (auto unknown = c.unknownKeys(known); !unknown.empty() || c.tokens().size() <= 3)
        return refused(kCodeBadValue, "Unknown parameter " + (unknown.empty() ? std::string() : unknown[0]));
    for (const char* key : {"redirect", "randomserverorder"})
        if (c.has(key) && !onOffWord(c.value(key)))
            return refused(kCodeBadValue, std::string("Invalid ") + key);
    if (c.has("cacheSize")) {
        const std::string size = c.value("cacheSize");
        // At most ten digits keep std::stoll within range, and the digit test must come first in
        // the condition below because std::stoll throws on text without a number.
        const bool digits = !size.empty() && size.size() <= 10 && std::all_of(size.begin(), size.end(), ::isdigit);
        // Both bounds are allowed: 102400 is accepted and 102399 refused, and the upper end is the
        // record's own cacheMaxSize.
        if (!digits || std::stoll(size) < 100 * 1024 || std::stoll(size) > std::stoll(r.get("cacheMaxSize")))
            return refused(kCodeBadValue, "Invalid cacheSize " + size);
        r.set("cacheSize", size);
    }
    // The first loop has already refused words onOffWord() does not know, so the dereference has a
    // value here.
    for (const char* key : {"redirect", "randomserverorder"})
        if (c.has(key))
            r.set(key, *onOffWord(c.value(key)));
    return done();
}

} // namespace

// SHOW and the two lists answer before the modify check; what follows it needs the right.
std::optional<HandlerAnswer> answerDnsCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "DNS"}) || c.head().size() < 3)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& verb = head[2];
    const std::string what = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("dns");
    // Refers into the area's vector, so it must not be used after the ADD or REMOVE below has
    // changed the area.
    Record& r = settings(area);
    const bool list = sameWord(verb, "CLIENT") || sameWord(verb, "SERVER");
    // Says "server" for every verb but CLIENT, so it means something only together with list.
    const std::string kind = sameWord(verb, "CLIENT") ? "client" : "server";
    if (sameWord(verb, "SHOW"))
        return withBody(101, "Begin", {"[Config]", "State=" + r.get("state"), "[Advanced]",
                                       "redirect=" + r.get("redirect"), "randomserverorder=" + r.get("randomserverorder"),
                                       "cacheSize=" + r.get("cacheSize"), "cacheMaxSize=" + r.get("cacheMaxSize")});
    if (list && sameWord(what, "LIST")) {
        std::vector<std::string> body{kind == "client" ? "[CLIENT]" : "[SERVER]"};
        // Numbers count within the kind and are not stored: once the first of two clients is
        // removed, the second is listed as 1.
        int n = 0;
        for (const auto& e : area)
            if (e.header.size() == 2 && e.header[0] == kind)
                body.push_back(std::to_string(++n) + "=" + e.header[1]);
        return withBody(101, "Begin", body);
    }
    if (!request.holdsModify)
        return needsModify();
    // An empty answer means that this was no service switch, and the tests go on.
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, verb, what))
        return answer;
    if (sameWord(verb, "ADVANCED"))
        return advanced(r, c, request.commandVersion());
    const std::string name = head.size() > 4 ? head[4] : std::string();
    if (list && sameWord(what, "ADD")) {
        // A missing name gets the same refusal as one already listed.
        if (name.empty() || findEntry(area, kind, name) != area.end())
            return refused(kCodeNameTaken, "Already listed: " + name);
        area.push_back(Record{{kind, name}, {}});
        return done();
    }
    if (list && sameWord(what, "REMOVE")) {
        auto entry = findEntry(area, kind, name);
        if (entry == area.end())
            return refused(kCodeUnknownName, "Not listed: " + name);
        area.erase(entry);
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
