// The appliance's user directory in the store's "ldap" area (answered only
// when the state folder has one): "[directory]" with "kind" (internal or
// external; none: not initialised) and the keys of its SHOW section, "[maps]"
// with one field per attribute mapping (name=value), "[mappable]" with one
// "attribute" per attribute a mapping may name, "[ldapmaps]" with one "line"
// per line of the mapping templates file, and "[check]" whose "outcome" the
// test sets: ok, notactivated, unreachable (refused), unreachable-warning
// (accepted with the code) or refused, and "[refuse]" with one "verb" per
// changing command refused whatever it carries. "CONFIG LDAP SHOW|STATE|INITIALIZE|
// EXTERNAL|UPDATE|PUBLIC|PASSWORD|SETMAP|DELMAP|CHECK" and "CONFIG DOWNLOAD
// ldapmaps". Values come bare or between double quotes; passwords are kept
// as "set", never answered.

#include "tests/appliance/Handlers.h"

#include <algorithm>

namespace appliance {

namespace {

constexpr const char* kNotActivated = "01001300";
constexpr const char* kUnreachable = "01000300";

// The order counts: external() cuts the last two entries for command versions below 5, so cndn and
// ProtectChars must stay at the end. show() writes the keys in this order too, leaving Password
// out.
const std::vector<std::string> kExternalKeys{"Basedn",  "Host",     "Port",         "User",    "backuphost",
                                             "backupport", "Password", "Auth",      "cacert",  "Fwca",
                                             "UsersDn", "GroupsDn", "confdn",       "usersfilter", "groupsfilter",
                                             "cndn",    "ProtectChars"};
const std::vector<std::string> kMethods{"NONE", "PLAIN", "SSL", "SRP", "SRP_LDAP", "RADIUS", "NTLM", "KERBEROS"};
const std::vector<std::string> kHashes{"NONE", "MD5", "SMD5", "SHA", "SSHA", "CRYPT"};

// The empty test comes first because all_of is true for an empty range. A sign or a blank fails as
// well, so "-1" and "38 9" are not numbers.
bool isNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool oneOf(const std::string& word, const std::vector<std::string>& words)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return sameWord(w, word); });
}

// The "kind" field picks the section. Without one there is no directory to show, "internal" gives
// [LDAP], and whatever else stands there is shown as an external directory.
AnswerLines show(Area& area)
{
    const Record& d = recordOf(area, {"directory"});
    const std::string kind = d.get("kind");
    if (kind.empty())
        return refused(kCodeError, "LDAP not initialized");
    std::vector<std::string> body;
    if (kind == "internal") {
        body = {"[LDAP]", "State=" + d.get("State", "0")};
        // initialize() sets no Basedn, so the line is left out until the record has one. The keys
        // after it are written whether the record holds them or not.
        if (d.has("Basedn"))
            body.push_back("Basedn=" + d.get("Basedn"));
        for (const char* key : {"o", "dc", "Method", "Hash", "firewallID", "plain", "serverkey"})
            body.push_back(std::string(key) + "=" + d.get(key));
        return withBody(101, "Begin", body);
    }
    body = {"[EXT_LDAP]", "State=" + d.get("State", "0")};
    // Keys the record lacks are skipped here, unlike Method, Hash and firewallID below, whose
    // lines are part of the answer in any case.
    for (const std::string& key : kExternalKeys)
        if (key != "Password" && d.has(key))
            body.push_back(key + "=" + d.get(key));
    for (const char* key : {"Method", "Hash", "firewallID"})
        body.push_back(std::string(key) + "=" + d.get(key));
    body.push_back("[MAPS]");
    for (const auto& [name, value] : recordOf(area, {"maps"}).fields)
        body.push_back(name + "=\"" + value + "\"");
    return withBody(101, "Begin", body);
}

// "notactivated" and "unreachable-warning" answer a single line under code 100, which carries the
// problem without refusing the command. "unreachable" uses the same kUnreachable code but as a
// refusal. A missing outcome counts as "ok", and so does a word that none of the tests below
// names.
AnswerLines check(Area& area)
{
    const std::string outcome = recordOf(area, {"check"}).get("outcome", "ok");
    if (outcome == "notactivated")
        return singleLine(100, kNotActivated, "LDAP not activated");
    if (outcome == "unreachable-warning")
        return singleLine(100, kUnreachable, "LDAP server not reachable");
    if (outcome == "unreachable")
        return refused(kUnreachable, "Cannot contact the LDAP server");
    if (outcome == "refused")
        return refused(kCodeError, "Directory check failed");
    return done();
}

// Keeps the pairs of the command in the directory record; passwords as "set".
void keep(Record& d, const CommandLine& c)
{
    // The words of the command itself are not pairs and are passed over, so only key=value tokens
    // reach the record.
    for (const CommandToken& token : c.tokens())
        if (token.pair)
            d.set(token.key, sameWord(token.key, "Password") ? "set" : token.value);
}

// Everything is checked before the record is touched, so a refused command leaves the old
// directory as it was. An accepted one starts from an empty record: the keys of an earlier
// external directory go, and State falls back to 0 until a STATE command changes it.
AnswerLines initialize(Record& d, const CommandLine& c)
{
    if (c.value("o").empty() || c.value("dc").empty() || !c.has("Password")
        || !c.unknownKeys({"o", "dc", "Password"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    d.fields.clear();
    d.set("kind", "internal");
    d.set("State", "0");
    keep(d, c);
    return done();
}

// Port must be given and be digits, backupport only has to be digits when it is present, and a
// missing Auth counts as "Simple". Auth is compared exactly, so "SSL" is refused while "ssl"
// passes.
AnswerLines external(Record& d, const Request& request)
{
    const CommandLine& c = request.command;
    std::vector<std::string> known = kExternalKeys;
    // Below version 5 cndn and ProtectChars are not known keys, so a command that carries one of
    // them is refused by the unknownKeys test.
    if (request.commandVersion() < 5)
        known.resize(known.size() - 2);
    const std::string auth = c.value("Auth", "Simple");
    if (c.value("Basedn").empty() || c.value("Host").empty() || !isNumber(c.value("Port"))
        || (c.has("backupport") && !isNumber(c.value("backupport"))) || (auth != "Simple" && auth != "ssl")
        || !c.unknownKeys(known).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    // State is read before the clear that would drop it: replacing an active directory keeps it
    // active, where initialize() resets it to 0.
    const std::string state = d.get("State", "0");
    d.fields.clear();
    d.set("kind", "external");
    d.set("State", state);
    keep(d, c);
    return done();
}

// Adds to the record instead of rebuilding it, so keys the command does not name keep their
// values.
AnswerLines update(Record& d, const Request& request)
{
    const CommandLine& c = request.command;
    std::vector<std::string> known{"Method", "Hash", "Fwca"};
    // Command version 1 is the one that does not know firewallID and refuses it.
    if (request.commandVersion() != 1)
        known.push_back("firewallID");
    // "CONFIG LDAP UPDATE" is three tokens, so a count of three or less means that nothing was
    // given to update.
    if ((c.has("Method") && !oneOf(c.value("Method"), kMethods)) || (c.has("Hash") && !oneOf(c.value("Hash"), kHashes))
        || !c.unknownKeys(known).empty() || c.tokens().size() <= 3)
        return refused(kCodeBadValue, "Invalid parameter");
    keep(d, c);
    return done();
}

// Serves two forms: three bare words list the attributes that may be mapped, and one further
// key=value token sets a mapping. answerDirectoryCommand() calls it from two places for this
// reason, before the modify check for the list and after it for the change.
AnswerLines setMap(Area& area, const CommandLine& c)
{
    Record& mappable = recordOf(area, {"mappable"});
    if (c.head().size() == 3 && c.tokens().size() == 3) {
        std::vector<std::string> body = mappable.all("attribute");
        return withBody(101, "Begin", body);
    }
    if (c.tokens().size() != 4 || !c.tokens()[3].pair)
        return refused(kCodeBadValue, "Invalid parameter");
    const CommandToken& pair = c.tokens()[3];
    const std::vector<std::string> names = mappable.all("attribute");
    // The attribute is compared letter for letter with the mappable ones, so a different case is
    // an unknown name.
    if (std::find(names.begin(), names.end(), pair.key) == names.end())
        return refused(kCodeUnknownName, "Unknown attribute " + pair.key);
    recordOf(area, {"maps"}).set(pair.key, pair.value);
    return done();
}

// Without a name after DELMAP all mappings go, and that succeeds even when there are none. With a
// name just that mapping goes, and an unknown one is refused.
AnswerLines deleteMap(Area& area, const CommandLine& c)
{
    Record& maps = recordOf(area, {"maps"});
    const std::string name = c.headFrom(3);
    if (name.empty()) {
        maps.fields.clear();
        return done();
    }
    if (!maps.has(name))
        return refused(kCodeUnknownName, "No mapping " + name);
    maps.erase(name);
    return done();
}

} // namespace

// An empty result means the command does not belong to this handler. The order of the tests
// decides the answer: reading commands first, then the "refuse" verbs, then the modify right, then
// the two commands that can create a directory, and last those that need an existing one.
std::optional<HandlerAnswer> answerDirectoryCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!store.areas().count("ldap"))
        return std::nullopt;
    Area& area = store.area("ldap");
    if (c.startsWith({"CONFIG", "DOWNLOAD", "ldapmaps"}) && c.head().size() == 3)
        return withBody(101, "Begin", recordOf(area, {"ldapmaps"}).all("line"));
    if (!c.startsWith({"CONFIG", "LDAP"}) || c.head().size() < 3)
        return std::nullopt;
    const std::string& verb = c.head()[2];
    // Worked out here but applied only after the reading commands, so SHOW, CHECK, a bare STATE
    // and a bare SETMAP still answer when their verb is listed.
    const bool refusedVerb = oneOf(verb, recordOf(area, {"refuse"}).all("verb"));
    Record& d = recordOf(area, {"directory"});
    if (sameWord(verb, "SHOW"))
        return show(area);
    if (sameWord(verb, "CHECK"))
        return check(area);
    // Three tokens are a question. With a further word the command falls through to the STATE
    // branch below, which needs the modify right.
    if (sameWord(verb, "STATE") && c.tokens().size() == 3)
        return withBody(101, "Begin", resultSection({{"State", d.get("State", "0")}}));
    if (sameWord(verb, "SETMAP") && c.tokens().size() == 3)
        return setMap(area, c);
    if (refusedVerb)
        return refused(kCodeError, "Refused by the appliance");
    // Tested after the refused verbs, so a listed verb gets its refusal even on a connection
    // without the modify right.
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "INITIALIZE"))
        return initialize(d, c);
    // An external directory is made from nothing as well.
    if (sameWord(verb, "EXTERNAL"))
        return external(d, request);
    // From here on a directory must exist. An unknown verb therefore gets this refusal too while
    // there is none, and "Unknown command" only afterwards.
    if (d.get("kind").empty())
        return refused(kCodeError, "LDAP not initialized");
    if (sameWord(verb, "STATE")) {
        const std::string word = c.headFrom(3);
        if (word != "0" && word != "1")
            return refused(kCodeBadValue, "Invalid state");
        d.set("State", word);
        return done();
    }
    if (sameWord(verb, "UPDATE"))
        return update(d, request);
    // plain must be 0 or 1 in each PUBLIC command, while serverkey may be left out. Nothing is
    // kept unless both tests pass.
    if (sameWord(verb, "PUBLIC")) {
        if ((c.value("plain") != "0" && c.value("plain") != "1") || !c.unknownKeys({"plain", "serverkey"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        keep(d, c);
        return done();
    }
    // The password itself is only tested for being there; the record keeps the same mark that
    // keep() writes.
    if (sameWord(verb, "PASSWORD")) {
        if (c.headFrom(3).empty())
            return refused(kCodeBadValue, "Missing password");
        d.set("Password", "set");
        return done();
    }
    if (sameWord(verb, "SETMAP"))
        return setMap(area, c);
    if (sameWord(verb, "DELMAP"))
        return deleteMap(area, c);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
