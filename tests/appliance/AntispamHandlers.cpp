// The antispam settings in the store's "antispam" area: "[antispam]" (headers
// "1"/"0", MaxFile, DeleteThreshold, warning, blacklist and whitelist as
// comma lists), "[dnsbl]" (state, trusted, active: the active zones as a
// comma list), "[vr]" (state, threshold) and one "[zone <name>]" per zone
// (type "factory" or "user", desc, dnstarget, spamlevel), in order.
// "CONFIG ANTISPAM SHOW|SET" from command version 3 (SET from 4),
// "CONFIG ANTISPAM DNSBL LIST Type=|SHOW|SET|ADD|EDIT|REMOVE" at every
// version (the white list in the DNSBL answer and its SET up to version 3),
// "CONFIG ANTISPAM VR SHOW|SET" and "CONFIG ANTISPAM ACTIVATE [cancel]" from
// version 4: a cancel puts back the area as the last activation left it.
// "[refuse]" words=<command words> refuses those commands. Factory zones
// cannot be edited or removed.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace appliance {

namespace {

// Finds a zone by name with sameWord, so names here compare the same way command words do. nullptr
// means no such zone: ADD in zoneChange needs that result, while EDIT and REMOVE refuse on it.
Record* zoneOf(Area& area, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "zone" && sameWord(r.header[1], name))
            return &r;
    return nullptr;
}

// Splits a comma list and drops empty pieces: "a,,b" gives a and b, and an empty list gives no
// entries, so an empty "active" value names no zone to check. Spaces are kept as part of an entry.
std::vector<std::string> entries(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream in(list);
    std::string entry;
    while (std::getline(in, entry, ','))
        if (!entry.empty())
            out.push_back(entry);
    return out;
}

// The values a zone's spam level may take. "0" is not among them; generalSet admits it separately
// for DeleteThreshold.
bool levelWord(const std::string& text)
{
    return text == "1" || text == "2" || text == "3";
}

bool flagWord(const std::string& text)
{
    return text == "0" || text == "1";
}

// Collects the zones of one type in the order they stand in the area. A zone record without a type
// counts as "user", the same default zoneChange uses when it looks for factory zones.
AnswerLines zoneList(Area& area, const std::string& type)
{
    std::vector<std::string> body;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "zone" && sameWord(r.get("type", "user"), type)) {
            body.push_back("[" + r.header[1] + "]");
            // A key the record lacks gives no line at all, rather than a line with an empty value.
            for (const char* key : { "desc", "dnstarget", "spamlevel" })
                if (r.has(key))
                    body.push_back(std::string(key) + "=" + r.get(key));
        }
    return withBody(101, "Begin", body);
}

// Handles ADD, EDIT and REMOVE together, since all three start from Name and the lookup of that
// zone. Each refusal comes before the first write of its branch, so a refused command leaves the
// zones as they were.
HandlerAnswer zoneChange(Area& area, const CommandLine& c, const std::string& verb)
{
    const std::string name = c.value("Name");
    if (name.empty())
        return refused(kCodeBadValue, "Name missing");
    Record* zone = zoneOf(area, name);
    if (sameWord(verb, "ADD")) {
        if (zone)
            return refused(kCodeNameTaken, "Zone exists: " + name);
        if (!levelWord(c.value("SpamLevel")))
            return refused(kCodeBadValue, "Invalid SpamLevel");
        // The type is fixed here and not read from the command, so a client can only ever create
        // user zones, which it can later edit or remove.
        Record made{ { "zone", name }, {} };
        made.add("type", "user");
        made.add("desc", c.value("Desc"));
        made.add("dnstarget", c.value("DNSTarget"));
        made.add("spamlevel", c.value("SpamLevel"));
        area.push_back(std::move(made));
        return done();
    }
    // From here on the verb is EDIT or REMOVE, and both need an existing zone that is not a
    // factory one.
    if (!zone)
        return refused(kCodeUnknownName, "No such zone: " + name);
    if (sameWord(zone->get("type", "user"), "factory"))
        return refused(kCodeBadValue, "Factory zone: " + name);
    if (sameWord(verb, "REMOVE")) {
        Record& dnsbl = recordOf(area, { "dnsbl" });
        // dnsblSet only lets existing zones into "active", so a removed zone has to leave that
        // list as well. Removing b from "a,b,c" leaves a and c, joined again as "a,c"; removing
        // the last active zone leaves an empty value.
        std::vector<std::string> active = entries(dnsbl.get("active"));
        active.erase(std::remove_if(active.begin(), active.end(), [&](const std::string& a) { return sameWord(a, name); }),
            active.end());
        std::string joined;
        for (const std::string& a : active)
            joined += (joined.empty() ? "" : ",") + a;
        dnsbl.set("active", joined);
        area.erase(area.begin() + (zone - area.data()));
        return done();
    }
    // What remains is EDIT. It writes all three fields without asking whether the client sent
    // them, so an edit replaces the zone's settings as a whole, unlike the SET commands, which
    // touch only the given keys.
    if (!levelWord(c.value("SpamLevel")))
        return refused(kCodeBadValue, "Invalid SpamLevel");
    zone->set("desc", c.value("Desc"));
    zone->set("dnstarget", c.value("DNSTarget"));
    zone->set("spamlevel", c.value("SpamLevel"));
    return done();
}

// Validates everything first and writes last, so one bad key, state or zone name keeps the other
// parameters of the same command from taking effect.
HandlerAnswer dnsblSet(Area& area, const CommandLine& c, int version)
{
    std::vector<std::string> known{ "state", "trusted", "active" };
    if (version <= 3)
        known.push_back("whitelist");
    // The command words count as tokens: "CONFIG ANTISPAM DNSBL SET" alone is 4, so 4 or fewer
    // means no parameter was given. That case is refused too, with an empty name in the message
    // because there is no unknown key to quote.
    if (auto unknown = c.unknownKeys(known); !unknown.empty() || c.tokens().size() <= 4)
        return refused(kCodeBadValue, "Unknown parameter " + (unknown.empty() ? std::string() : unknown[0]));
    if (c.has("state") && !flagWord(c.value("state")))
        return refused(kCodeBadValue, "Invalid state");
    // A single unknown zone refuses the whole list. The zones must therefore be added before they
    // are activated.
    if (c.has("active"))
        for (const std::string& name : entries(c.value("active")))
            if (!zoneOf(area, name))
                return refused(kCodeUnknownName, "No such zone: " + name);
    Record& dnsbl = recordOf(area, { "dnsbl" });
    for (const char* key : { "state", "trusted", "active" })
        if (c.has(key))
            dnsbl.set(key, c.value(key));
    // Reached only up to version 3, as later versions refuse the key as unknown above. The value
    // goes to the "antispam" record, the same field generalSet writes and SHOW reads.
    if (c.has("whitelist"))
        recordOf(area, { "antispam" }).set("whitelist", c.value("whitelist"));
    return done();
}

HandlerAnswer generalSet(Area& area, const CommandLine& c)
{
    // "CONFIG ANTISPAM SET" is 3 tokens by itself, one fewer than the DNSBL form, hence the limit
    // of 3 for a command without parameters.
    if (auto unknown = c.unknownKeys({ "blacklist", "whitelist", "warning", "maxfile", "headers", "DeleteThreshold" });
        !unknown.empty() || c.tokens().size() <= 3)
        return refused(kCodeBadValue, "Unknown parameter " + (unknown.empty() ? std::string() : unknown[0]));
    if (c.has("headers") && !flagWord(c.value("headers")))
        return refused(kCodeBadValue, "Invalid headers");
    if (c.has("DeleteThreshold") && !(c.value("DeleteThreshold") == "0" || levelWord(c.value("DeleteThreshold"))))
        return refused(kCodeBadValue, "Invalid DeleteThreshold");
    Record& general = recordOf(area, { "antispam" });
    // Pairs each command key with its record field. They differ only for "maxfile", stored as
    // "MaxFile", the spelling that SHOW looks up and prints.
    for (const auto& [key, field] : { std::pair{ "blacklist", "blacklist" }, { "whitelist", "whitelist" },
             { "warning", "warning" }, { "maxfile", "MaxFile" }, { "headers", "headers" },
             { "DeleteThreshold", "DeleteThreshold" } })
        if (c.has(key))
            general.set(field, c.value(key));
    return done();
}

} // namespace

// Runs in a fixed order: configured refusals, then the modify right, then the undo copy, then the
// command itself. nullopt tells the caller that the command is not an antispam one.
std::optional<HandlerAnswer> answerAntispamCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({ "CONFIG", "ANTISPAM" }) || c.head().size() < 3)
        return std::nullopt;
    const int version = request.commandVersion();
    Area& area = store.area("antispam");
    std::string words;
    for (const auto& word : c.head())
        words += (words.empty() ? "" : " ") + word;
    // Compares the whole run of command words, so refusing "CONFIG ANTISPAM VR SET" leaves "CONFIG
    // ANTISPAM VR SHOW" working. It comes before the modify check, so a configured refusal wins
    // over a missing right.
    for (const std::string& refusedWords : recordOf(area, { "refuse" }).all("words"))
        if (sameWord(words, refusedWords))
            return refused(kCodeBadValue, "Refused: " + words);
    const std::string what = c.head()[2];
    const std::string verb = c.head().size() > 3 ? c.head()[3] : std::string();
    // "SET" can stand third ("CONFIG ANTISPAM SET") or fourth ("CONFIG ANTISPAM DNSBL SET"), so
    // both places are tested.
    const bool change = sameWord(what, "SET") || sameWord(verb, "SET") || sameWord(verb, "ADD")
        || sameWord(verb, "EDIT") || sameWord(verb, "REMOVE");
    if (change && !request.holdsModify)
        return needsModify();
    // The state an ACTIVATE cancel puts back: the area as it stood before the first change since the last activation.
    Area& undo = store.area("antispamundo");
    // The copy is taken only while none is held, so a second change does not overwrite the state
    // from before the first. The leading "saved" record keeps undo non-empty even when the area
    // itself was empty; without it, such a copy would look like no copy.
    if (change && undo.empty()) {
        undo.push_back(Record{ { "saved" }, {} });
        undo.insert(undo.end(), area.begin(), area.end());
    }

    if (sameWord(what, "ACTIVATE") && version >= 4) {
        // Skips the "saved" marker when copying back. With no change since the last activation
        // there is no copy, and a cancel leaves the area alone.
        if (sameWord(verb, "cancel") && !undo.empty())
            area.assign(undo.begin() + 1, undo.end());
        // Both forms end the pending changes. Dropping the copy makes the next change take a fresh
        // one.
        undo.clear();
        return done();
    }
    if (sameWord(what, "SHOW") && version >= 3) {
        Record& r = recordOf(area, { "antispam" });
        std::vector<std::string> body{ "[AntiSPAM]" };
        for (const char* key : { "headers", "MaxFile", "DeleteThreshold", "blacklist", "whitelist" })
            if (r.has(key))
                body.push_back(std::string(key) + "=" + r.get(key));
        if (r.has("warning"))
            body.push_back("warning=\"" + r.get("warning") + "\"");
        return withBody(101, "Begin", body);
    }
    if (sameWord(what, "SET") && version >= 4)
        return generalSet(area, c);
    if (sameWord(what, "VR") && version >= 4) {
        Record& vr = recordOf(area, { "vr" });
        if (sameWord(verb, "SHOW"))
            return withBody(101, "Begin",
                { "[VadeRetro]", "state=" + vr.get("state", "0"), "threshold=" + vr.get("threshold", "200") });
        // Unlike the other SET commands this one needs both values at once, and stores neither
        // unless both pass.
        if (sameWord(verb, "SET")) {
            const std::string threshold = c.value("threshold");
            if (!flagWord(c.value("state")) || threshold.empty()
                || !std::all_of(threshold.begin(), threshold.end(), ::isdigit))
                return refused(kCodeBadValue, "Invalid VR settings");
            vr.set("state", c.value("state"));
            vr.set("threshold", threshold);
            return done();
        }
    }
    if (sameWord(what, "DNSBL")) {
        if (sameWord(verb, "LIST"))
            return zoneList(area, c.value("Type", "user"));
        if (sameWord(verb, "SHOW")) {
            Record& dnsbl = recordOf(area, { "dnsbl" });
            std::vector<std::string> body{ "[DNSBL]" };
            for (const char* key : { "state", "trusted", "active" })
                if (dnsbl.has(key))
                    body.push_back(std::string(key) + "=" + dnsbl.get(key));
            if (version <= 2)
                body.insert(body.end(), { "[AntiSPAM]", "whitelist=" + recordOf(area, { "antispam" }).get("whitelist") });
            return withBody(101, "Begin", body);
        }
        if (sameWord(verb, "SET"))
            return dnsblSet(area, c, version);
        if (sameWord(verb, "ADD") || sameWord(verb, "EDIT") || sameWord(verb, "REMOVE"))
            return zoneChange(area, c, verb);
    }
    // Also reached by commands that exist only from a later version, such as ACTIVATE at version
    // 3, and by an unknown verb after VR or DNSBL.
    return refused(kCodeBadValue, "Unknown command " + words);
}

} // namespace appliance
