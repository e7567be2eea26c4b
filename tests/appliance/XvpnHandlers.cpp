// The SSL VPN portal in the store's "xvpn" area, "CONFIG XVPN ...":
//   [config]          HttpServerState, XServerState, state (on/off), ProfileAccess,
//                     XvpnID, HttpRewriteURL, HttpHeaderLoginTag, XserverStartScript and
//                     XserverEndScript (base64), CheckClientCert, BasicAuth, OwaCompatibility;
//                     "activations" and "cancels" count ACTIVATE and ACTIVATE CANCEL
//   [MaxValue]        HttpServer, HttpServerAlias, UrlsOnWhiteList, XServer (the limits)
//   [http <name>]     host, port, link, url, fwport, hidden, whitelisturls, alias (one
//                     field per alias), OwaCompatibility, BasicAuth, Owa, lotus
//   [other <name>]    host, port, cport, chost, script (base64), citrix
//   [profile <dn>]    TavrikIdXvpn, TavrikXvpn-server-http, TavrikXvpn-server-full, description
// Each command takes the keys of the session's command version and refuses
// others: version 2 has no profiles, access rule, scripts, hidden servers or
// white lists; the per-server switches come with 6, Owa and lotus with 7.
// From version 5 the profile list gives whole directory entries and a
// created profile's entry comes back as [Result] DN; before, the list gives
// "profile=<entry>" lines and the entry is the profile's name.

#include "tests/appliance/Handlers.h"

#include <algorithm>

namespace appliance {

namespace {

// Hands out the one [config] record by reference. The reference points into the area, so it must
// not be used after a call that adds or erases records.
Record& settings(Area& area)
{
    return recordOf(area, {"config"});
}

// Matches kind and name exactly, case included, and gives nullptr when there is none. The pointer
// goes into the area's contiguous storage: a later push_back or erase may leave it dangling, so
// callers look up first and change the area last.
Record* find(Area& area, const std::string& kind, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == kind && r.header[1] == name)
            return &r;
    return nullptr;
}

// Serves two purposes in serverCommand: testing the limit before an ADD and deriving the new web
// server's fwport after it.
size_t count(const Area& area, const std::string& kind)
{
    return size_t(std::count_if(area.begin(), area.end(), [&](const Record& r) {
        return r.header.size() == 2 && r.header[0] == kind;
    }));
}

// The fallback applies when [MaxValue] has no text for the key. A stored value has to begin with a
// number, because std::stoi throws on other text.
int limit(Area& area, const char* key, int fallback)
{
    const std::string value = recordOf(area, {"MaxValue"}).get(key);
    return value.empty() ? fallback : std::stoi(value);
}

// The session's version decides which keys exist, and a key left out here is refused by
// unknownParameter. The test is "not 2" rather than "above 2", so version 1 does have hidden and
// whitelisturls. Version 6 therefore accepts nine keys and version 7 eleven.
std::vector<std::string> httpKeys(int version)
{
    std::vector<std::string> keys = {"name", "host", "link", "url", "port"};
    if (version != 2)
        keys.insert(keys.end(), {"hidden", "whitelisturls"});
    if (version >= 6)
        keys.insert(keys.end(), {"OwaCompatibility", "BasicAuth"});
    if (version >= 7)
        keys.insert(keys.end(), {"Owa", "lotus"});
    return keys;
}

// Same scheme as httpKeys, with script missing at version 2 only, and citrix and chost added from
// version 6 on.
std::vector<std::string> otherKeys(int version)
{
    std::vector<std::string> keys = {"name", "host", "port", "cport"};
    if (version != 2)
        keys.push_back("script");
    if (version >= 6)
        keys.insert(keys.end(), {"citrix", "chost"});
    return keys;
}

// An empty result means "carry on"; otherwise the caller returns the refusal as it is. Only the
// first unknown key is named. Call it before touching a record, so that a refused command changes
// nothing.
std::optional<AnswerLines> unknownParameter(const CommandLine& c, const std::vector<std::string>& keys)
{
    if (auto unknown = c.unknownKeys(keys); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    return std::nullopt;
}

// Copies the known keys of the command into the record.
void take(Record& r, const CommandLine& c, const std::vector<std::string>& keys)
{
    // The name is the record's header, not a field, so it is skipped. Keys absent from the command
    // keep their old value, which lets UPDATE change just a part of the record.
    for (const std::string& key : keys)
        if (key != "name" && c.has(key))
            r.set(key, c.value(key));
}

AnswerLines show(Area& area)
{
    const Record& config = settings(area);
    std::vector<std::string> body = {"[config]"};
    // The two counters are bookkeeping of this store and no setting of the portal, so the answer
    // leaves them out.
    for (const auto& [key, value] : config.fields)
        if (key != "activations" && key != "cancels")
            body.push_back(key + "=" + value);
    body.push_back("[MaxValue]");
    for (const auto& [key, value] : recordOf(area, {"MaxValue"}).fields)
        body.push_back(key + "=" + value);
    int number = 0;
    // One counter runs over both kinds in the order of the area: a web server followed by a
    // full-access server gives [HttpServer_0] and [XServer_1].
    for (const auto& r : area) {
        if (r.header.size() != 2 || (r.header[0] != "http" && r.header[0] != "other"))
            continue;
        body.push_back((r.header[0] == "http" ? "[HttpServer_" : "[XServer_") + std::to_string(number++) + "]");
        body.push_back("name=\"" + r.header[1] + "\"");
        std::string aliases;
        // The separate alias fields are gathered into one comma-separated value instead of a line
        // each: aliases "a" and "b" become alias="a,b".
        for (const auto& [key, value] : r.fields) {
            if (key == "alias")
                aliases += (aliases.empty() ? "" : ",") + value;
            else
                body.push_back(key + "=" + value);
        }
        // A web server without aliases still gets its line, as alias="". Full-access servers have
        // no alias line.
        if (r.header[0] == "http")
            body.push_back("alias=\"" + aliases + "\"");
    }
    return withBody(101, "Begin", body);
}

// "REMOVE", "ADD" (within the kind's limit) or "UPDATE" of a web ("http") or
// full-access ("other") server; needed: the key that must not be empty besides name and host.
HandlerAnswer serverCommand(Area& area, const CommandLine& c, const char* kind, const std::string& what,
    const std::vector<std::string>& keys, const char* needed)
{
    const std::string name = c.value("name");
    // Looked up once for all three verbs: REMOVE and UPDATE need a record here, ADD needs none.
    Record* r = find(area, kind, name);
    // Handled before the key checks, since a removal needs nothing but the name.
    if (sameWord(what, "REMOVE")) {
        if (!r)
            return refused(kCodeUnknownName, "No server " + name);
        area.erase(area.begin() + (r - area.data()));
        return done();
    }
    if (auto bad = unknownParameter(c, keys))
        return *bad;
    // Applies to UPDATE as well as ADD: even a partial update has to repeat the host and the
    // needed key, which is "link" for web servers and "port" for the others.
    if (name.empty() || c.value(needed).empty() || c.value("host").empty())
        return refused(kCodeBadValue, std::string("Missing name, host or ") + needed);
    const bool http = std::string(kind) == "http";
    if (sameWord(what, "ADD")) {
        if (r)
            return refused(kCodeNameTaken, "Server exists: " + name);
        // The count is taken before the new record goes in: with a limit of 64, the 64th server is
        // still accepted (63 >= 64 fails) and the 65th is refused.
        if (int(count(area, kind)) >= (http ? limit(area, "HttpServer", 64) : limit(area, "XServer", 32)))
            return refused(kCodeCannotAdd, "Too many servers");
        area.push_back(Record{{kind, name}, {}});
        // Taken after the push_back, which may move the whole area; r was null until now, and
        // take() below needs the new record.
        r = &area.back();
        // The count already includes the record just added, so the first web server gets 8001. The
        // key is not among httpKeys, so a command cannot set it.
        if (http)
            r->set("fwport", std::to_string(8000 + int(count(area, kind))));
    } else if (!sameWord(what, "UPDATE")) {
        return refused(kCodeError, "Unknown command");
    } else if (!r) {
        return refused(kCodeUnknownName, "No server " + name);
    }
    take(*r, c, keys);
    return done();
}

// Adds the alias commands to what both kinds of server share; the remaining words go on to
// serverCommand, with "link" as the needed key.
HandlerAnswer httpCommand(Area& area, const CommandLine& c, int version, const std::string& what)
{
    const std::string name = c.value("name");
    // Split off first because its verb stands one word further on, as in "CONFIG XVPN SERVER HTTP
    // ALIAS ADD", where ADD is head[5], and because it takes only two keys.
    if (sameWord(what, "ALIAS")) {
        const std::string verb = c.head().size() > 5 ? c.head()[5] : std::string();
        if (auto bad = unknownParameter(c, {"name", "alias"}))
            return *bad;
        Record* server = find(area, "http", name);
        const std::string alias = c.value("alias");
        if (!server)
            return refused(kCodeUnknownName, "No server " + name);
        const std::vector<std::string> aliases = server->all("alias");
        // Aliases are compared with their case, so "Web" and "web" count as two.
        const bool present = std::find(aliases.begin(), aliases.end(), alias) != aliases.end();
        if (sameWord(verb, "ADD")) {
            if (alias.empty() || present)
                return refused(kCodeBadValue, "Invalid alias " + alias);
            if (int(aliases.size()) >= limit(area, "HttpServerAlias", 24))
                return refused(kCodeCannotAdd, "Too many aliases");
            server->add("alias", alias);
            return done();
        }
        if (sameWord(verb, "REMOVE")) {
            if (!present)
                return refused(kCodeUnknownName, "No alias " + alias);
            server->erase("alias", alias);
            return done();
        }
        return refused(kCodeError, "Unknown command");
    }
    return serverCommand(area, c, "http", what, httpKeys(version), "link");
}

// LIST and SHOW answer any session; the modify right is asked for only after them, which is why
// the caller passes it in rather than testing it beforehand.
HandlerAnswer profileCommand(Area& area, const CommandLine& c, int version, const std::string& what, bool holdsModify)
{
    const std::vector<std::string>& head = c.head();
    const std::string entry = head.size() > 4 ? head[4] : std::string();
    if (sameWord(what, "LIST")) {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 2 && r.header[0] == "profile")
                body.push_back(version >= 5 ? r.header[1] : "profile=" + r.header[1]);
        return withBody(101, "Begin", body);
    }
    // Searches for the entry just as typed. From version 5 the header holds the whole directory
    // entry, so SHOW, REMOVE and UPDATE must name that, while CREATE takes the bare name and does
    // its own lookup below.
    Record* r = find(area, "profile", entry);
    if (sameWord(what, "SHOW")) {
        if (!r)
            return refused(kCodeUnknownName, "No profile " + entry);
        std::vector<std::string> body = {"[XvpnProfile]"};
        for (const auto& [key, value] : r->fields)
            body.push_back(key + "=\"" + value + "\"");
        return withBody(101, "Begin", body);
    }
    if (!holdsModify)
        return needsModify();
    if (sameWord(what, "CREATE")) {
        // Exactly five words, so a name that was split at a blank is refused instead of being cut
        // short.
        if (entry.empty() || head.size() != 5)
            return refused(kCodeBadValue, "Invalid profile name");
        // At version 5 "sales" is stored as "cn=sales,ou=xvpn,o=corp", at version 4 as plain
        // "sales". The check for a taken name uses this form, since it is what the header will
        // hold.
        const std::string dn = version >= 5 ? "cn=" + entry + ",ou=xvpn,o=corp" : entry;
        if (find(area, "profile", dn))
            return refused(kCodeNameTaken, "Profile exists: " + entry);
        Record made{{"profile", dn}, {}};
        made.add("TavrikIdXvpn", entry);
        area.push_back(std::move(made));
        return version >= 5 ? withBody(101, "Begin", resultSection({{"DN", "\"" + dn + "\""}})) : done();
    }
    if (!r)
        return refused(kCodeUnknownName, "No profile " + entry);
    if (sameWord(what, "REMOVE")) {
        area.erase(area.begin() + (r - area.data()));
        return done();
    }
    if (sameWord(what, "UPDATE") && (head.size() == 6 || head.size() == 7)) {
        const std::string& key = head[5];
        // Only these three can be changed. TavrikIdXvpn, set by CREATE, is refused here and so
        // keeps the name the profile was made with.
        if (key != "TavrikXvpn-server-http" && key != "TavrikXvpn-server-full" && key != "description")
            return refused(kCodeBadValue, "Unknown attribute " + key);
        // The number of words picks the action: six words name an attribute without a value and
        // remove it, a seventh word is the new value.
        if (head.size() == 6)
            r->erase(key);
        else
            r->set(key, head[6]);
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

// Works out which keys the version allows, refuses the rest, then writes the given ones under the
// names [config] uses.
HandlerAnswer advanced(Record& config, const CommandLine& c, int version)
{
    std::vector<std::string> keys = {"hide", "login"};
    if (version != 2)
        keys.insert(keys.end(), {"startscript", "endscript", "checkcert"});
    // The portal-wide switches exist at version 1 and from 3 to 5. From 6 on httpKeys offers
    // BasicAuth and OwaCompatibility per server instead.
    if (version != 2 && version <= 5)
        keys.insert(keys.end(), {"basic_auth", "owa_compat"});
    if (auto bad = unknownParameter(c, keys))
        return *bad;
    const std::pair<const char*, const char*> fields[] = {{"hide", "HttpRewriteURL"},
        {"login", "HttpHeaderLoginTag"}, {"startscript", "XserverStartScript"}, {"endscript", "XserverEndScript"},
        {"checkcert", "CheckClientCert"}, {"basic_auth", "BasicAuth"}, {"owa_compat", "OwaCompatibility"}};
    // The table lists the keys of every version; no version test is needed here, because a key
    // that does not belong was already refused above.
    for (const auto& [key, field] : fields)
        if (c.has(key))
            config.set(field, c.value(key));
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerXvpnCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    // No answer at all, as opposed to a refusal, tells the caller that the command does not belong
    // to this handler.
    if (!c.startsWith({"CONFIG", "XVPN"}) || c.head().size() < 3)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& verb = head[2];
    const std::string what = head.size() > 3 ? head[3] : std::string();
    const int version = request.commandVersion();
    Area& area = store.area("xvpn");
    // Used only on paths that do not add or remove server or profile records, since those could
    // move the record it refers to.
    Record& config = settings(area);
    if (sameWord(verb, "SHOW"))
        return show(area);
    // Stands before the modify check for two reasons: version 2 knows neither word, whatever the
    // rights, and profiles may be read without the right. ACCESS at other versions falls through
    // and is handled below.
    if (sameWord(verb, "PROFILE") || sameWord(verb, "ACCESS")) {
        if (version == 2)
            return refused(kCodeError, "Unknown command");
        if (sameWord(verb, "PROFILE"))
            return profileCommand(area, c, version, what, request.holdsModify);
    }
    if (!request.holdsModify)
        return needsModify();
    // Has to precede answerServiceSwitch, which is given the same verb and word. A missing counter
    // reads as 0, so the first cancel stores "1".
    if (sameWord(verb, "ACTIVATE") && sameWord(what, "CANCEL")) {
        config.set("cancels", std::to_string(std::stoi(config.get("cancels", "0")) + 1));
        return done();
    }
    // An empty result means the words were no service switch, and the search goes on.
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(config, verb, what))
        return answer;
    if (sameWord(verb, "ADVANCED"))
        return advanced(config, c, version);
    if (sameWord(verb, "ACCESS")) {
        const std::string action = c.value("action");
        if (auto bad = unknownParameter(c, {"action", "profile"}))
            return *bad;
        if (action != "Pass" && action != "Block" && action != "Default")
            return refused(kCodeBadValue, "Invalid action " + action);
        config.set("ProfileAccess", action);
        // The profile matters for "Default" only; "Pass" and "Block" blank the ID, so none is left
        // over from an earlier rule.
        config.set("XvpnID", action == "Default" ? c.value("profile") : std::string());
        return done();
    }
    if (sameWord(verb, "SERVER") && head.size() >= 5) {
        const std::string& how = head[4];
        // A STATE command with a wrong word or length fails this test, goes on to the server
        // commands below and is refused there, because STATE is no server verb.
        if (sameWord(what, "HTTP") && sameWord(how, "STATE") && head.size() == 6 && onOffWord(head[5])) {
            config.set("HttpServerState", *onOffWord(head[5]));
            return done();
        }
        if (sameWord(what, "OTHER") && sameWord(how, "STATE") && head.size() == 6 && onOffWord(head[5])) {
            config.set("XServerState", *onOffWord(head[5]));
            return done();
        }
        if (sameWord(what, "HTTP"))
            return httpCommand(area, c, version, how);
        if (sameWord(what, "OTHER"))
            return serverCommand(area, c, "other", how, otherKeys(version), "port");
    }
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
