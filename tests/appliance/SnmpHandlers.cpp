// The SNMP agent in the store's "snmp" area: one record "[snmp]" (state and
// authtrapenable, "on" or "off"; community; username, authtype, AuthPass,
// PrivType, PrivPass of the v3 user; location and contact), one
// "[trap <v1|v2|v3> <host>]" per trap destination in order with its fields,
// and the alarm forwarding "[SnmpZEL]" and "[SnmpSysEvent]" (state,
// SendMinor, "0" or "1"). "CONFIG SNMP SHOW|STATE|ACCESS COMMUNITY|ACCESS
// USERV3 [CLEAR]|SYSTEM|TRAP AUTH|TRAP V1|V2|V3 SHOW|ADD|MODIFY|REMOVE|
// ACTIVATE" and, from command set 7, "CONFIG LOG SHOW|COMMUNICATION SNMP|
// ACTIVATE". PrivType is refused below command set 6. ACTIVATE counts
// "activations" of "[snmp]", CONFIG LOG ACTIVATE "logactivations". A command
// whose words are the "refuse" value of "[snmp]" is refused (a failing read
// on demand).

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

// Answers the SNMP and log forwarding commands from records in the "snmp" area. answerSnmpCommand
// passes CONFIG LOG to answerLog and the trap destinations to answerTrap, and handles the agent's
// own settings on the "[snmp]" record. SHOW commands are answered before the modification right is
// asked for, the others after it. Settings are merged pair by pair through setPairs, whereas a
// trap is rewritten as a whole. Adding or erasing a record can move the others, so references into
// the area are taken after the records exist and dropped once it changes.
const std::vector<std::string> kV1Keys{"host", "community", "Port"};
// The loops over both key lists start at 1 and skip host, which is kept in the record's header and
// not among its fields.
const std::vector<std::string> kV3Keys{"host",          "Port",     "SecurityName", "engineID", "SecurityLevel",
                                       "authtype",      "AuthPass", "PrivType",     "PrivPass"};

// The host must match exactly, and the version is part of the key, so one host can have a V1 and a
// V3 trap side by side.
Record* findTrap(Area& area, const std::string& version, const std::string& host)
{
    for (auto& r : area)
        if (r.header.size() == 3 && r.header[0] == "trap" && sameWord(r.header[1], version) && r.header[2] == host)
            return &r;
    return nullptr;
}

// Five digits at most keep std::stoi from overflowing before the range check: "65535" passes,
// "65536" and "0" do not, and "00080" counts as 80.
bool portNumber(const std::string& text)
{
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    const int value = std::stoi(text);
    return value >= 1 && value <= 65535;
}

// A trap line of TRAP SHOW: every key of the trap, values with a blank quoted.
std::string trapLine(const Record& r, const std::vector<std::string>& keys)
{
    std::string line = "host=" + r.header[2];
    for (size_t i = 1; i < keys.size(); ++i)
        if (r.has(keys[i])) {
            const std::string value = r.get(keys[i]);
            // Quoted when the value has a blank, so that it still reads as one value: location "a
            // b" would otherwise split in two.
            line += " " + keys[i] + "=" + (value.find(' ') != std::string::npos ? "\"" + value + "\"" : value);
        }
    return line;
}

// V1 and V2 traps share one key list; V3 has its own. A verb other than SHOW needs the
// modification right, even an unknown one, since the right is checked first.
HandlerAnswer answerTrap(Area& area, const Request& request, const std::string& version, const std::string& verb)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& keys = sameWord(version, "V3") ? kV3Keys : kV1Keys;
    if (sameWord(verb, "SHOW")) {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 3 && r.header[0] == "trap" && sameWord(r.header[1], version))
                body.push_back(trapLine(r, keys));
        return withBody(101, "Begin", body);
    }
    if (!request.holdsModify)
        return needsModify();
    const std::string host = c.value("host");
    Record* trap = findTrap(area, version, host);
    if (sameWord(verb, "REMOVE")) {
        if (!trap)
            return refused(kCodeUnknownName, "No trap " + host);
        // Turns the pointer into an index for erase; trap is invalid afterwards.
        area.erase(area.begin() + (trap - area.data()));
        return done();
    }
    if (!sameWord(verb, "ADD") && !sameWord(verb, "MODIFY"))
        return refused(kCodeError, "Unknown command");
    if (auto unknown = c.unknownKeys(keys); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // MODIFY needs a valid Port as well, because the fields are written anew below.
    if (host.empty() || !portNumber(c.value("Port")))
        return refused(kCodeBadValue, "Invalid host or port");
    if (sameWord(verb, "ADD") && trap)
        return refused(kCodeNameTaken, "Trap exists: " + host);
    if (sameWord(verb, "MODIFY") && !trap)
        return refused(kCodeUnknownName, "No trap " + host);
    if (!trap) {
        area.push_back({{"trap", version, host}, {}});
        // Fetched after push_back, which may have moved the records.
        trap = &area.back();
    }
    // Cleared for MODIFY too, so a key the command leaves out is lost: changing just the Port of a
    // V1 trap without repeating community drops the community.
    trap->fields.clear();
    for (size_t i = 1; i < keys.size(); ++i)
        if (c.has(keys[i]))
            trap->add(keys[i], c.value(keys[i]));
    return done();
}

// Unknown keys are refused before the first write, so a refusal here changes nothing in r. Keys
// the command leaves out keep their old value.
HandlerAnswer setPairs(Record& r, const CommandLine& c, const std::vector<std::string>& keys)
{
    if (auto unknown = c.unknownKeys(keys); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    for (const auto& key : keys)
        if (c.has(key))
            r.set(key, c.value(key));
    return done();
}

HandlerAnswer setUserV3(Record& r, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    if (head.size() > 4 && sameWord(head[4], "CLEAR")) {
        for (const char* key : {"username", "authtype", "AuthPass", "PrivType", "PrivPass"})
            r.erase(key);
        return done();
    }
    if (c.has("PrivType") && request.commandVersion() < 6)
        return refused(kCodeBadValue, "Unknown parameter PrivType");
    if (c.value("username").empty() || c.value("AuthPass").size() < 8)
        return refused(kCodeBadValue, "Invalid user or passphrase");
    // setPairs would keep these when the command omits them; erased first, a user set without
    // privacy does not inherit the former user's. An omitted authtype does stay.
    for (const char* key : {"PrivType", "PrivPass"})
        r.erase(key);
    return setPairs(r, c, {"username", "authtype", "AuthPass", "PrivType", "PrivPass"});
}

std::optional<HandlerAnswer> answerLog(Area& area, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    if (request.commandVersion() < 7)
        return refused(kCodeError, "Unknown command");
    // Made first: adding a record moves the others.
    for (const char* name : {"snmp", "SnmpZEL", "SnmpSysEvent"})
        recordOf(area, {name});
    // These references and snmp below stay valid together because the loop above has already made
    // all three records, so recordOf adds none here.
    Record& zel = recordOf(area, {"SnmpZEL"});
    Record& sysEvent = recordOf(area, {"SnmpSysEvent"});
    if (sameWord(head[2], "SHOW"))
        return withBody(101, "Begin",
                        {"[SnmpZEL]", "state=" + zel.get("state", "0"), "SendMinor=" + zel.get("SendMinor", "0"),
                         "[SnmpSysEvent]", "state=" + sysEvent.get("state", "0"),
                         "SendMinor=" + sysEvent.get("SendMinor", "0")});
    if (!request.holdsModify)
        return needsModify();
    Record& snmp = recordOf(area, {"snmp"});
    if (sameWord(head[2], "ACTIVATE")) {
        // The counter is kept as text and a missing one counts as "0", so the first activation
        // stores "1".
        snmp.set("logactivations", std::to_string(std::stoi(snmp.get("logactivations", "0")) + 1));
        return done();
    }
    if (!sameWord(head[2], "COMMUNICATION") || head.size() < 4 || !sameWord(head[3], "SNMP"))
        return refused(kCodeError, "Unknown command");
    const std::string event = c.value("event");
    // A null target stands for every bad parameter: an event other than zel or sysevent, or a
    // state or SendMinor that is not exactly "0" or "1". Both values are therefore required.
    Record* target = sameWord(event, "zel") ? &zel : sameWord(event, "sysevent") ? &sysEvent : nullptr;
    for (const char* key : {"state", "SendMinor"})
        if (c.value(key) != "0" && c.value(key) != "1")
            target = nullptr;
    if (!target)
        return refused(kCodeBadValue, "Invalid parameter");
    // event is listed so that setPairs does not refuse it as unknown; it is stored in the record
    // along with the other two.
    return setPairs(*target, c, {"event", "state", "SendMinor"});
}

} // namespace

// Nothing means the command is neither a CONFIG LOG nor a CONFIG SNMP one with a third word.
std::optional<HandlerAnswer> answerSnmpCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    Area& area = store.area("snmp");
    if (c.startsWith({"CONFIG", "LOG"}) && c.head().size() >= 3)
        return answerLog(area, request);
    if (!c.startsWith({"CONFIG", "SNMP"}) || c.head().size() < 3)
        return std::nullopt;
    const std::vector<std::string>& head = c.head();
    const std::string& verb = head[2];
    const std::string what = head.size() > 3 ? head[3] : std::string();
    Record& r = recordOf(area, {"snmp"});
    std::string words;
    for (const auto& word : head)
        words += (words.empty() ? "" : " ") + word;
    // Compared with the head words joined by single blanks, so a refuse value of "CONFIG SNMP
    // SHOW" makes that read fail. It has to stand before SHOW to do so; CONFIG LOG has already
    // returned and is not affected.
    if (r.has("refuse") && sameWord(words, r.get("refuse")))
        return refused(kCodeError, "Cannot read the configuration");
    if (sameWord(verb, "SHOW"))
        return withBody(101, "Begin",
                        {"[config]", "state=" + r.get("state", "off"), "authtrapenable=" + r.get("authtrapenable", "off"),
                         "[access]", "community=" + r.get("community"), "username=" + r.get("username"),
                         "authtype=" + r.get("authtype"), "AuthPass=" + r.get("AuthPass"),
                         "PrivType=" + r.get("PrivType"), "PrivPass=" + r.get("PrivPass"), "[system]",
                         "location=" + r.get("location"), "contact=" + r.get("contact")});
    // Comes before the right is checked because TRAP SHOW needs none; answerTrap checks it for its
    // other verbs. TRAP AUTH is a field of "[snmp]" and is handled below.
    if (sameWord(verb, "TRAP") && head.size() > 4 && !sameWord(what, "AUTH"))
        return answerTrap(area, request, what, head[4]);
    if (!request.holdsModify)
        return needsModify();
    // An answer means the verb was taken there; otherwise the remaining verbs are tried.
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, verb, what))
        return answer;
    if (sameWord(verb, "TRAP") && sameWord(what, "AUTH")) {
        const std::optional<std::string> value = onOffWord(head.size() > 4 ? head[4] : std::string());
        if (!value)
            return refused(kCodeBadValue, "Invalid state");
        r.set("authtrapenable", *value);
        return done();
    }
    if (sameWord(verb, "ACCESS") && sameWord(what, "COMMUNITY"))
        return setPairs(r, c, {"community"});
    if (sameWord(verb, "ACCESS") && sameWord(what, "USERV3"))
        return setUserV3(r, request);
    if (sameWord(verb, "SYSTEM"))
        return setPairs(r, c, {"location", "contact"});
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
