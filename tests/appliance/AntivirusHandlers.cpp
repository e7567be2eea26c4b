// The antivirus of both generations.
//
// The older embedded engine, "CONFIG AVP STATE|SHOW|SERVER list|SERVER ADD|
// SERVER DEL|SERVER MOVE|GETREPORT|FILES|SCHEDULE|ADVANCED|SERVICES|UPDATE|
// ACTIVATE", in the store's "avp" area: one record "[avp]" (state, Installed,
// Base, OnFailedPass, packed, Archives, SelfExtArchives, the schedule as
// schedule, time (HH:NN:SS), Frequency, day, mday, the updater's DateUpd,
// LastUpdRes, GetBaselock, PassiveFtp, ProxyPswd, Randomize, the services'
// viruscode, virusmsg, MailAdvisory, one "report" per line of the last
// update's report: none, and GETREPORT answers code 01F02400) and one
// "[server <name>]" per update server in order (proto, host, path, port,
// user, Pswd; at most ten, one per protocol, port and host). The state is
// not switched on while Installed is 0. MOVE takes the
// server at index to pos (both from 0). An UPDATE runs for "updatesteps"
// SHOW answers (2 by default), then ends with a new report.
//
// The selectable engines, "CONFIG ANTIVIRUS LIST|SHOW|SELECT|OBJECTS|STATE|
// ADVANCED|SERVICES SHOW|SERVICES SMTP|SERVICES POP3|SERVICES FTP|CLEANUP|
// ACTIVATE", in the "antivirus" area: "[antivirus]" (selected: the config
// number of the current engine), one "[engine <n>]" per engine by config
// number (Name, Version, State, OnFailedPass, Date, the five object flags,
// each with its "_capa" support, the proxies' states and engine texts) and
// "[services]" (SmtpVirusCode, SmtpVirusMsg, Pop3MailAdvisory, FtpVirusCode,
// FtpVirusMsg). SELECT needs command version 6, the FTP service 7; an
// object flag the engine does not support is refused. Both areas count
// ACTIVATE in "activations" and CLEANUP in "cleanups".

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

constexpr const char* kCodeNoReport = "01F02400";
constexpr size_t kMaxServers = 10;

// Returns the record whose header is just this name, creating it when missing, so callers need no
// check for null. A new record goes to the front, ahead of the servers or engines, whose order
// among themselves stays the same.
Record& settings(Area& area, const std::string& name)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == name)
            return r;
    area.insert(area.begin(), Record{{name}, {}});
    return area.front();
}

std::string quoted(const std::string& value)
{
    return "\"" + value + "\"";
}

// Limits the text to 9 digits so that std::stoi on an accepted value cannot overflow: 999999999
// still fits a 32-bit int. Empty text is refused, as are signs and spaces.
bool isNumber(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Adds one to a counter kept as text; a missing key counts as 0, so the first call stores "1".
void count(Record& r, const char* key)
{
    r.set(key, std::to_string(std::stoi(r.get(key, "0")) + 1));
}

// ---- the older engine

std::vector<Record*> servers(Area& area)
{
    // Pointers into the area, in record order. They hold only until a record is added to or erased
    // from the area, so callers finish with the list before they change it.
    std::vector<Record*> list;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "server")
            list.push_back(&r);
    return list;
}

// Decides whether two servers are the same one. Path, user and password play no part, so an ADD
// that differs only in these is refused as a duplicate. The protocol goes through sameWord, while
// host and port must match exactly.
bool sameServer(const Record& r, const std::string& proto, const std::string& host, const std::string& port)
{
    return sameWord(r.get("proto"), proto) && r.get("host") == host && r.get("port") == port;
}

// Takes the lowest free number: with Server1 and Server3 present, the next is Server2. The loop
// ends because the list is finite, and a name freed by DEL is used again.
std::string newServerName(Area& area)
{
    for (int n = 1;; ++n) {
        const std::string name = "Server" + std::to_string(n);
        const std::vector<Record*> list = servers(area);
        if (std::none_of(list.begin(), list.end(), [&](const Record* r) { return r->header[1] == name; }))
            return name;
    }
}

// Ends a running update: clears the lock that refuses a second UPDATE, and stores the result, the
// date and a new report.
void finishUpdate(Record& r)
{
    r.set("GetBaselock", "0");
    r.set("LastUpdRes", "1");
    r.set("DateUpd", timestampNow());
    // The old report goes first because add appends a line to those already under the key.
    r.erase("report");
    r.add("report", "Update started " + r.get("updatestart"));
    r.add("report", "Virus database updated");
    // Erased only now, since the report's first line above still reads the start time.
    r.erase("updatestart");
    r.erase("updateleft");
}

// Besides answering, moves a running update on by one step, so time in the emulator passes by SHOW
// answers and not by the clock. With updateleft at 2, the first SHOW lowers it to 1 and the second
// to 0, both still answering GetBaselock=1; the third finds 0, finishes the update and answers
// GetBaselock=0.
AnswerLines showAvp(Record& r)
{
    if (r.get("GetBaselock") == "1") {
        const int left = std::stoi(r.get("updateleft", "0"));
        if (left <= 0)
            finishUpdate(r);
        else
            r.set("updateleft", std::to_string(left - 1));
    }
    // Built after the step above, so the answer that ends the update already carries the new date
    // and result. The fallbacks let a test give only the keys it cares about.
    return withBody(101, "Begin",
        {"[Config]", "Installed=" + r.get("Installed", "1"), "Base=" + r.get("Base", "1"),
            "OnFailedPass=" + r.get("OnFailedPass", "0"), "DateUpd=" + r.get("DateUpd"),
            "LastUpdRes=" + r.get("LastUpdRes", "0"), "GetBaselock=" + r.get("GetBaselock", "0"), "[Object]",
            "packed=" + r.get("packed", "off"), "Archives=" + r.get("Archives", "off"),
            "SelfExtArchives=" + r.get("SelfExtArchives", "off"), "[Scheduler]", "state=" + r.get("schedule", "off"),
            "time=" + r.get("time"), "Frequency=" + r.get("Frequency"), "day=" + r.get("day"),
            "mday=" + r.get("mday", "1"), "[Updater]", "PassiveFtp=" + r.get("PassiveFtp", "0"),
            "ProxyPswd=" + r.get("ProxyPswd"), "Randomize=" + r.get("Randomize", "0"), "[Smtp]",
            "viruscode=" + r.get("viruscode", "0"), "virusmsg=" + quoted(r.get("virusmsg")), "[Pop3]",
            "MailAdvisory=" + quoted(r.get("MailAdvisory"))});
}

// The order of the sections is the order that the index and pos of MOVE count in, starting at 0.
AnswerLines listServers(Area& area)
{
    std::vector<std::string> body;
    for (const Record* s : servers(area)) {
        body.push_back("[" + s->header[1] + "]");
        // Every key is printed even when the record lacks it, with an empty quoted value, unlike
        // the zone list of the antispam settings.
        for (const char* key : {"proto", "host", "path", "port", "user", "Pswd"})
            body.push_back(std::string(key) + "=" + quoted(s->get(key)));
    }
    return withBody(101, "Begin", body);
}

// Checks the parameters first, then the limit, then duplicates. With ten servers present, a
// repeated server is therefore answered with the limit and not with the taken name.
AnswerLines addServer(Area& area, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"proto", "host", "path", "port", "user", "password"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string proto = c.value("proto"), host = c.value("host"), port = c.value("port");
    if (!sameWord(proto, "FTP") && !sameWord(proto, "HTTP") && !sameWord(proto, "HTTPS"))
        return refused(kCodeBadValue, "Invalid proto " + proto);
    if (host.empty() || port.empty())
        return refused(kCodeBadValue, "Host and port needed");
    // Both or neither: comparing the two has() results refuses a user without a password as well
    // as a password without a user.
    if (c.has("user") != c.has("password"))
        return refused(kCodeBadValue, "User and password go together");
    const std::vector<Record*> list = servers(area);
    if (list.size() >= kMaxServers)
        return refused(kCodeCannotAdd, "Max server limit reached");
    if (std::any_of(list.begin(), list.end(), [&](const Record* r) { return sameServer(*r, proto, host, port); }))
        return refused(kCodeNameTaken, "Server exists: " + host);
    // The name is made here and not chosen by the client, which refers to servers by protocol,
    // port and host or by index.
    Record server{{"server", newServerName(area)}, {}};
    server.add("proto", proto);
    server.add("host", host);
    server.add("path", c.value("path"));
    server.add("port", port);
    server.add("user", c.value("user"));
    server.add("Pswd", c.value("password"));
    area.push_back(std::move(server));
    return done();
}

// Picks the server by protocol, host and port, the same identity addServer keeps unique, so at
// most one of the servers added there matches.
AnswerLines deleteServer(Area& area, const CommandLine& c)
{
    const std::vector<Record*> list = servers(area);
    const auto found = std::find_if(list.begin(), list.end(),
        [&](const Record* r) { return sameServer(*r, c.value("proto"), c.value("host"), c.value("port")); });
    if (found == list.end())
        return refused(kCodeUnknownName, "No server " + c.value("host"));
    // Turns the pointer back into an index, which works because the records lie in one contiguous
    // block and the area has not changed since the list was made.
    area.erase(area.begin() + (*found - area.data()));
    return done();
}

// Reorders copies of the servers and writes them back into the same slots, so records of other
// kinds that stand between them do not move.
AnswerLines moveServer(Area& area, const CommandLine& c)
{
    const std::string index = c.value("index"), pos = c.value("pos");
    const std::vector<Record*> list = servers(area);
    // isNumber is tested before std::stoi, which would throw on text that is not a number. Both
    // values must be below the number of servers, so an empty list refuses every move.
    if (!isNumber(index) || !isNumber(pos) || size_t(std::stoi(index)) >= list.size()
        || size_t(std::stoi(pos)) >= list.size())
        return refused(kCodeBadValue, "Invalid index or pos");
    // The servers keep their places among the other records.
    std::vector<size_t> places;
    // Copies and not pointers: the write-back at the end overwrites the slots one after another,
    // and pointers would then show servers already replaced.
    std::vector<Record> moved;
    for (const Record* r : list) {
        places.push_back(size_t(r - area.data()));
        moved.push_back(*r);
    }
    // pos is the place in the finished list. With A, B, C and index=0 pos=2, taking A out leaves
    // B, C, and inserting at 2 gives B, C, A. pos is below the old count, so it never lies past
    // the end of the shortened list.
    Record server = moved[size_t(std::stoi(index))];
    moved.erase(moved.begin() + std::stoi(index));
    moved.insert(moved.begin() + std::stoi(pos), std::move(server));
    // places and moved have the same length again after the erase and insert, so every slot gets
    // exactly one server.
    for (size_t i = 0; i < places.size(); ++i)
        area[places[i]] = moved[i];
    return done();
}

// Validates all it checks before the first write, so a refusal leaves the old schedule whole. The
// switch is stored as "schedule" because "state" in the same record is that of the antivirus
// itself.
AnswerLines setSchedule(Record& r, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"state", "freq", "time", "day", "mday"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // Checked whether or not the client sent it, while the other keys below are looked at only
    // when present and otherwise keep their stored values.
    const std::optional<std::string> state = onOffWord(c.value("state"));
    if (!state)
        return refused(kCodeBadValue, "Invalid state");
    const std::string freq = c.value("freq");
    static const std::vector<std::string> frequencies{"continuous", "daily", "weekly", "monthly"};
    static const std::vector<std::string> days{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const auto known = [](const std::vector<std::string>& words, const std::string& word) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return sameWord(w, word); });
    };
    if (c.has("freq") && !known(frequencies, freq))
        return refused(kCodeBadValue, "Invalid freq " + freq);
    if (c.has("day") && !known(days, c.value("day")))
        return refused(kCodeBadValue, "Invalid day " + c.value("day"));
    const std::string time = c.value("time");
    // The length is tested first, so that time[2] and the substrings are within the text. "08:30"
    // passes; "8:30" fails on its length of 4.
    if (c.has("time") && (time.size() != 5 || time[2] != ':' || !isNumber(time.substr(0, 2)) || !isNumber(time.substr(3))))
        return refused(kCodeBadValue, "Invalid time " + time);
    r.set("schedule", *state);
    if (c.has("freq"))
        r.set("Frequency", freq);
    // The command carries hours and minutes, the record and SHOW also seconds: "08:30" is kept as
    // "08:30:00".
    if (c.has("time"))
        r.set("time", time + ":00");
    if (c.has("day"))
        r.set("day", c.value("day"));
    if (c.has("mday"))
        r.set("mday", c.value("mday"));
    return done();
}

// Sets each given key of an on/off command; the keys are the record's.
AnswerLines setSwitches(Record& r, const CommandLine& c, const std::vector<std::string>& keys)
{
    if (auto unknown = c.unknownKeys(keys); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // A full pass of checks before the pass that writes: with one good and one bad key, neither is
    // stored.
    for (const std::string& key : keys)
        if (c.has(key) && !onOffWord(c.value(key)))
            return refused(kCodeBadValue, "Invalid " + key);
    // Stores the word onOffWord returns and not the client's own text. The dereference relies on
    // the pass above having refused every value without a result.
    for (const std::string& key : keys)
        if (c.has(key))
            r.set(key, *onOffWord(c.value(key)));
    return done();
}

// The service parameter picks the branch and so has to be among the known keys of each.
AnswerLines setAvpServices(Record& r, const CommandLine& c)
{
    const std::string service = c.value("service");
    if (sameWord(service, "smtp")) {
        // The code must be a number, but the message is written as it comes, so each accepted
        // command replaces both.
        if (!isNumber(c.value("viruscode")) || !c.unknownKeys({"service", "viruscode", "virusmsg"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        r.set("viruscode", c.value("viruscode"));
        r.set("virusmsg", c.value("virusmsg"));
        return done();
    }
    // A pop3 command with a key that does not belong to it fails this test and ends in the
    // "Invalid service" refusal below.
    if (sameWord(service, "pop3") && c.unknownKeys({"service", "MailAdvisory"}).empty()) {
        r.set("MailAdvisory", c.value("MailAdvisory"));
        return done();
    }
    return refused(kCodeBadValue, "Invalid service " + service);
}

// Commands that only ask are answered first, then the modify right is demanded once for all that
// follow. A new changing command belongs below that check, a new query above it.
std::optional<HandlerAnswer> answerAvp(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    const std::string verb = head.size() > 2 ? head[2] : std::string();
    const std::string word = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("avp");
    Record& r = settings(area, "avp");
    // STATE without a further word is the question; with a word it is a switch and falls through
    // to the checks below.
    if (sameWord(verb, "STATE") && word.empty())
        return withBody(101, "Begin", resultSection({{"state", r.get("state", "off")}}));
    if (sameWord(verb, "SHOW"))
        return showAvp(r);
    if (sameWord(verb, "SERVER") && sameWord(word, "list"))
        return listServers(area);
    // The report of the last finished update stays readable while a new one runs, because
    // finishUpdate replaces it only at the end.
    if (sameWord(verb, "GETREPORT")) {
        const std::vector<std::string> report = r.all("report");
        if (report.empty())
            return refused(kCodeNoReport, "No report");
        return withBody(101, "Begin", report);
    }
    if (!request.holdsModify)
        return needsModify();
    // Has to stand before answerServiceSwitch, which gets the same verb and word and would
    // otherwise answer first. Only "on" is held back; a missing Installed counts as installed.
    if (sameWord(verb, "STATE") && sameWord(word, "on") && r.get("Installed", "1") == "0")
        return refused(kCodeError, "Antivirus not installed");
    // An empty result means the command was not one it handles, and the search goes on below.
    if (std::optional<HandlerAnswer> answer = answerServiceSwitch(r, verb, word))
        return answer;
    if (sameWord(verb, "SERVER") && sameWord(word, "ADD"))
        return addServer(area, c);
    if (sameWord(verb, "SERVER") && sameWord(word, "DEL"))
        return deleteServer(area, c);
    if (sameWord(verb, "SERVER") && sameWord(word, "MOVE"))
        return moveServer(area, c);
    if (sameWord(verb, "FILES"))
        return setSwitches(r, c, {"packed", "Archives", "SelfExtArchives"});
    if (sameWord(verb, "ADVANCED"))
        return setSwitches(r, c, {"OnFailedPass"});
    if (sameWord(verb, "SCHEDULE"))
        return setSchedule(r, c);
    if (sameWord(verb, "SERVICES"))
        return setAvpServices(r, c);
    if (sameWord(verb, "UPDATE")) {
        if (!onOffWord(c.value("force")) || !onOffWord(c.value("replaceall")))
            return refused(kCodeBadValue, "Invalid parameter");
        // One update at a time: GetBaselock stays "1" until enough SHOW answers have been given
        // for showAvp to finish the update.
        if (r.get("GetBaselock") == "1")
            return refused(kCodeInUse, "Update running");
        r.set("GetBaselock", "1");
        r.set("updatestart", timestampNow());
        // Copied to a counter of its own, so that counting down leaves the configured number of
        // steps intact for the next update.
        r.set("updateleft", r.get("updatesteps", "2"));
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

// ---- the selectable engines

Record* engine(Area& area, const std::string& number)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "engine" && r.header[1] == number)
            return &r;
    return nullptr;
}

// Ties the spelling used in records and answers to the one clients send. Adding an entry to the
// table extends SHOW and OBJECTS together, since both loop over it.
struct Flag {
    const char* key;     // record and answer key
    const char* command; // command key
};
constexpr Flag kFlags[] = {{"ScanArchives", "scanarchives"}, {"ScanOLE", "scanole"}, {"ScanPacked", "scanpacked"},
    {"BlockEncrypted", "blockencrypted"}, {"BlockUnsupported", "blockunsupported"}};

// Whether the engine is the current one is not kept in its own record, so the caller works it out
// and passes it in.
AnswerLines showEngine(const Record& e, bool selected)
{
    std::vector<std::string> body{"[Config]", "State=" + e.get("State", "off"), "Name=" + e.get("Name"),
        "Version=" + e.get("Version"), "Selected=" + std::string(selected ? "1" : "0"),
        "OnFailedPass=" + e.get("OnFailedPass", "off"), "[Base]", "Date=" + e.get("Date"), "[Objects]"};
    for (const Flag& flag : kFlags) {
        // Each flag comes with its support, which defaults to "0": a flag that a test does not
        // declare as supported cannot be set through OBJECTS.
        body.push_back(std::string(flag.key) + "=" + e.get(flag.key, "off"));
        body.push_back(std::string(flag.key) + "_capa=" + e.get(std::string(flag.key) + "_capa", "0"));
    }
    body.push_back("[Proxies]");
    for (const char* key : {"HttpState", "SmtpState", "Pop3State", "FtpState", "HttpAV", "SmtpAV", "Pop3AV", "FtpAV"})
        body.push_back(std::string(key) + "=" + e.get(key));
    return withBody(101, "Begin", body);
}

// The bare word after the pairs of "... config=<n> on|off".
std::string trailingWord(const CommandLine& c)
{
    // Only the last token counts, and only when it is not a pair: "config=2 on" gives "on", while
    // "config=2" gives empty text, which STATE then hands to onOffWord.
    const std::vector<CommandToken>& tokens = c.tokens();
    return !tokens.empty() && !tokens.back().pair ? tokens.back().value : std::string();
}

// Works like setSwitches, but under two spellings and with the engine's support checked. Nothing
// is stored until every given flag has passed.
AnswerLines setEngineObjects(Record& e, const CommandLine& c)
{
    // "config" has already served to find the engine, but it is still among the command's keys and
    // would otherwise be refused as unknown.
    std::vector<std::string> known{"config"};
    for (const Flag& flag : kFlags)
        known.push_back(flag.command);
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    for (const Flag& flag : kFlags) {
        if (!c.has(flag.command))
            continue;
        if (!onOffWord(c.value(flag.command)))
            return refused(kCodeBadValue, std::string("Invalid ") + flag.command);
        // Support is asked for whatever the value, so even scanole=off is refused on an engine
        // without ScanOLE_capa=1.
        if (e.get(std::string(flag.key) + "_capa", "0") != "1")
            return refused(kCodeBadValue, std::string("Unsupported option ") + flag.command);
    }
    for (const Flag& flag : kFlags)
        if (c.has(flag.command))
            e.set(flag.key, *onOffWord(c.value(flag.command)));
    return done();
}

// Sets the messages of one service. These are shared by all engines, which is why they live in the
// "services" record and the command needs no config number.
AnswerLines setEngineService(Record& s, const CommandLine& c, const std::string& service, int version)
{
    // With any other key the test fails, and as POP3 is neither SMTP nor FTP the command ends as
    // unknown just below.
    if (sameWord(service, "POP3") && c.unknownKeys({"mailadvisory"}).empty()) {
        s.set("Pop3MailAdvisory", c.value("mailadvisory"));
        return done();
    }
    const bool smtp = sameWord(service, "SMTP");
    // FTP below version 7 is answered like a service that does not exist, in step with SERVICES
    // SHOW, which leaves out its section there.
    if (!smtp && !(sameWord(service, "FTP") && version >= 7))
        return refused(kCodeError, "Unknown command");
    if (!isNumber(c.value("viruscode")) || !c.unknownKeys({"viruscode", "virusmsg"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    // The prefix selects the record keys: SMTP writes SmtpVirusCode and SmtpVirusMsg, FTP writes
    // FtpVirusCode and FtpVirusMsg.
    const std::string prefix = smtp ? "Smtp" : "Ftp";
    s.set(prefix + "VirusCode", c.value("viruscode"));
    s.set(prefix + "VirusMsg", c.value("virusmsg"));
    return done();
}

// Splits in two: LIST, SERVICES and ACTIVATE concern no single engine and are answered first;
// everything after them needs a config number that names an existing engine.
std::optional<HandlerAnswer> answerEngines(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    const std::string verb = head.size() > 2 ? head[2] : std::string();
    const std::string word = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("antivirus");
    Record& r = settings(area, "antivirus");
    Record& services = settings(area, "services");
    const int version = request.commandVersion();
    if (sameWord(verb, "LIST")) {
        std::vector<std::string> body;
        for (const auto& e : area)
            if (e.header.size() == 2 && e.header[0] == "engine")
                body.insert(body.end(), {"[" + e.header[1] + "]", "Name=" + e.get("Name")});
        return withBody(101, "Begin", body);
    }
    if (sameWord(verb, "SERVICES") && sameWord(word, "SHOW")) {
        std::vector<std::string> body{"[SMTP]", "VirusCode=" + services.get("SmtpVirusCode", "0"),
            "VirusMsg=" + quoted(services.get("SmtpVirusMsg")), "[POP3]",
            "MailAdvisory=" + quoted(services.get("Pop3MailAdvisory"))};
        if (version >= 7)
            body.insert(body.end(), {"[FTP]", "VirusCode=" + services.get("FtpVirusCode", "0"),
                                        "VirusMsg=" + quoted(services.get("FtpVirusMsg"))});
        return withBody(101, "Begin", body);
    }
    // The modify right is checked here separately, because these two return before the common
    // check further down. SERVICES SHOW has already been answered above and needs no such right.
    if (sameWord(verb, "ACTIVATE") || sameWord(verb, "SERVICES")) {
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(verb, "ACTIVATE")) {
            count(r, "activations");
            return done();
        }
        return setEngineService(services, c, word, version);
    }
    const std::string number = c.value("config");
    // Found before the verb is looked at, so an unknown verb with an unknown number is answered as
    // a missing engine and not as an unknown command.
    Record* e = engine(area, number);
    if (!e)
        return refused(kCodeUnknownName, "No engine config=" + number);
    // The last command that needs no modify right; those below the next check change the area.
    if (sameWord(verb, "SHOW"))
        return showEngine(*e, r.get("selected") == number);
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "SELECT")) {
        if (version < 6)
            return refused(kCodeError, "Unknown command");
        // Stores just the number. Since an engine with that number was found above, the selection
        // points at an existing record, and choosing another engine needs no change to the former
        // one.
        r.set("selected", number);
        return done();
    }
    if (sameWord(verb, "OBJECTS"))
        return setEngineObjects(*e, c);
    if (sameWord(verb, "STATE")) {
        // The new state is a bare word after the config pair and not a key=value, so it is taken
        // from the end of the command.
        const std::optional<std::string> state = onOffWord(trailingWord(c));
        if (!state)
            return refused(kCodeBadValue, "Invalid state");
        e->set("State", *state);
        return done();
    }
    if (sameWord(verb, "ADVANCED")) {
        const std::optional<std::string> value = onOffWord(c.value("OnFailedPass"));
        if (!value || !c.unknownKeys({"config", "OnFailedPass"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        e->set("OnFailedPass", *value);
        return done();
    }
    if (sameWord(verb, "CLEANUP")) {
        // Only counted, on the engine's own record, so a test can read which engine was cleaned
        // and how often.
        count(*e, "cleanups");
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

} // namespace

// Sends each family of commands to its own handler and area, so the two antivirus generations
// share no settings. nullopt leaves any other command to the caller.
std::optional<HandlerAnswer> answerAntivirusCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (c.startsWith({"CONFIG", "AVP"}))
        return answerAvp(store, request);
    if (c.startsWith({"CONFIG", "ANTIVIRUS"}))
        return answerEngines(store, request);
    return std::nullopt;
}

} // namespace appliance
