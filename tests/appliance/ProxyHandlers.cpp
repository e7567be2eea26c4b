// The application proxies in the store's "proxy" area:
//
//   [proxy http]               the proxy of a protocol (http, smtp, pop3, ftp): state on|off
//   [profile smtp 00]          one profile per record, in order: name, lastMod
//   Config/qos=0               ("YYYY-MM-DD HH:NN:SS"), the settings as
//   Antivirus/CheckVirus=on    "<section>/<key>" fields that SHOW answers in
//   cmd=HELO=Pass              their sections, the "Cmd" lines, the lists
//   server=mx.example.net      (server, bypass, extracmd), the FTP queries'
//   rule=status=on action=...  "Result/<key>" fields and the SMTP filter rules
//   [redirect]                 line=<proto>,<port>,<ifname>,<profile>[#comment]
//   [blockpage]                line=... the HTTP block page, a file
//   [refuse]                   words=<command words> a command refused on demand
//
// Every read and write of "CONFIG PROXY ..." answers from and changes this
// area. Changes stay pending: before the first one since the last
// activation the area is kept in "proxyundo"; "CONFIG PROXY ACTIVATE" drops
// that copy, "ACTIVATE CANCEL" puts it back. DEFAULT gives a profile its
// protocol's default settings (the name and the analysis space stay).
// "CONFIG DOWNLOAD|UPLOAD httpproxy_blockpage" serve and take the block page.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The order matters to readers: resetProfile adds the fields in this order and showProfile lists
// sections as they first appear, so Antivirus comes before Postprocessing and Config.
const Pairs kHttpDefaults{ { "Antivirus/CheckVirus", "off" }, { "Antivirus/OnFailedPolicy", "Block" },
    { "Antivirus/OnInfectedPolicy", "Block" }, { "Postprocessing/Policy", "Block" }, { "Postprocessing/Size", "0" },
    { "Config/webdav", "off" }, { "Config/qos", "0" }, { "Config/connect", "off" },
    { "Config/PartialDownload", "block" }, { "Config/MaxDataSize", "0" }, { "Config/ConnectPort", "443" },
    { "Config/ProxyName", "" }, { "Config/ProxyPort", "" }, { "Config/ProxyAuth", "off" },
    { "Config/XStopName", "" }, { "Config/XStopPort", "" }, { "Config/CheckEncoding", "on" },
    { "Config/multiuser", "0" } };
// Shared by smtp and pop3; resetProfile leaves out MaxDataSize and MaxRecipient for pop3.
const Pairs kMailDefaults{ { "Config/qos", "0" }, { "Config/WelcomeMsgFiltering", "off" },
    { "Config/CheckSpam", "off" }, { "Antivirus/CheckVirus", "off" }, { "Antivirus/OnFailedPolicy", "Block" },
    { "Antivirus/OnInfectedPolicy", "Block" }, { "Postprocessing/Policy", "Block" }, { "Postprocessing/Size", "0" },
    { "Config/ProxyName", "" }, { "Config/ProxyPort", "" }, { "Config/MaxDataSize", "0" },
    { "Config/MaxRecipient", "100" } };
// The size field is spelled "Postprocessing/size" here and "Postprocessing/Size" in the other
// tables. POSTPROC writes the same spelling for each protocol; a mismatch would leave two size
// fields in one profile.
const Pairs kFtpDefaults{ { "Config/bindaddr", "" }, { "Antivirus/CheckVirus", "off" },
    { "Antivirus/OnInfectedPolicy", "Block" }, { "Antivirus/OnFailedPolicy", "Block" },
    { "Postprocessing/Policy", "Block" }, { "Postprocessing/size", "0" }, { "Result/banner", "on" },
    { "Result/MODIFY", "Block" }, { "Result/clientMode", "Any" }, { "Result/serverMode", "Any" } };

const std::vector<std::string> kProtocols{ "http", "smtp", "pop3", "ftp" };

std::string lower(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values, for which its behaviour is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text)
{
    // A text of blanks alone has no first character to keep and gives an empty string. Otherwise
    // the length is last - first + 1: " ab " has first 1 and last 2, which makes 2.
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The fields of a redirection line before its comment, each trimmed.
std::string redirectFields(const std::string& line)
{
    // Without a "#" find returns npos and the whole line is kept. The line "http, 8080 ,in,00
    // #office" becomes "http,8080,in,00", the form answerRedirect compares with.
    const std::string fields = line.substr(0, line.find('#'));
    std::string joined;
    size_t start = 0;
    while (true) {
        const size_t comma = fields.find(',', start);
        joined += trimmed(fields.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return joined;
        joined += ",";
        start = comma + 1;
    }
}

Record& record(Area& area, const std::vector<std::string>& header)
{
    // Headers are compared exactly, and a missing record is appended. That can move the other
    // records, so references and pointers into the area taken before such a call must not be used
    // after it.
    for (auto& r : area)
        if (r.header == header)
            return r;
    area.push_back({ header, {} });
    return area.back();
}

Record* profileOf(Area& area, const std::string& protocol, const std::string& id)
{
    // The protocol is compared exactly and has to arrive in lower case. The pointer holds until a
    // record is added to the area, which is why answerProxyCommand looks the profile up last.
    for (auto& r : area)
        if (r.header.size() == 3 && r.header[0] == "profile" && r.header[1] == protocol && sameWord(r.header[2], id))
            return &r;
    return nullptr;
}

// The bare words after the first pair, in order.
std::vector<std::string> bareWords(const CommandLine& c)
{
    std::vector<std::string> words;
    // The leading words are tokens too, so starting at their count skips them: in "CONFIG PROXY
    // SMTP SERVER ADD config=00 mx.example.net" the only word returned is mx.example.net.
    for (size_t i = c.head().size(); i < c.tokens().size(); ++i)
        if (!c.tokens()[i].pair)
            words.push_back(c.tokens()[i].value);
    return words;
}

bool isNumber(const std::string& text)
{
    // One leading minus is allowed and not counted: "-5" has one digit, while "-" and the empty
    // text have none and fail. At most 18 digits pass, so std::stol cannot overflow where long has
    // 64 bits.
    const size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    return digits > 0 && digits < 19
        && std::all_of(text.end() - long(digits), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool oneOf(const std::string& value, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const char* word) { return sameWord(value, word); });
}

// An address the proxy can bind to: empty, or four numbers from 0 to 255.
bool bindAddress(const std::string& text)
{
    if (text.empty())
        return true;
    int parts = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t dot = std::min(text.find('.', start), text.size());
        const std::string part = text.substr(start, dot - start);
        if (!isNumber(part) || part[0] == '-' || part.size() > 3 || std::stoi(part) > 255)
            return false;
        ++parts;
        start = dot + 1;
    }
    return parts == 4;
}

// SHOW: the "<section>/<key>" fields in their sections, the "Cmd" lines last.
AnswerLines showProfile(const Record& profile)
{
    std::vector<std::string> sections;
    // Collects each section once, in order of first appearance. Fields without a slash, such as
    // name, server or rule, belong to no section and are not shown; the "Result" ones are answered
    // by BANNER, CMD and MODE instead.
    for (const auto& [key, value] : profile.fields) {
        const size_t slash = key.find('/');
        if (slash != std::string::npos && key.substr(0, slash) != "Result"
            && std::find(sections.begin(), sections.end(), key.substr(0, slash)) == sections.end())
            sections.push_back(key.substr(0, slash));
    }
    std::vector<std::string> body;
    for (const std::string& section : sections) {
        body.push_back("[" + section + "]");
        // The slash is part of the prefix, so section "Icap" does not pick up the fields of
        // "IcapRespmod". For "Antivirus/CheckVirus" the key starts at 9 + 1 = 10 and reads
        // CheckVirus.
        for (const auto& [key, value] : profile.fields)
            if (key.rfind(section + "/", 0) == 0)
                body.push_back(key.substr(section.size() + 1) + "=" + value);
    }
    body.push_back("[Cmd]");
    for (const std::string& line : profile.all("cmd"))
        body.push_back(line);
    return withBody(101, "Begin", body);
}

// The pairs of the command into fields, each key known; nothing for an unknown key.
std::optional<HandlerAnswer> setPairs(Record& profile, const CommandLine& c, const Pairs& keyToField)
{
    // The config pair has already chosen the profile, so it is accepted here but not stored.
    std::vector<std::string> known{ "config" };
    for (const auto& [key, field] : keyToField)
        known.push_back(key);
    // The keys are all tested before the first field is written, so a refused command changes
    // nothing in this function. Keys the command leaves out keep their fields as they are.
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    for (const auto& [key, field] : keyToField)
        if (c.has(key))
            profile.set(field, c.value(key));
    return done();
}

std::optional<HandlerAnswer> setState(Record& r, const std::string& field, const std::string& word)
{
    // What gets stored is the word onOffWord returns, not the one typed.
    const std::optional<std::string> value = onOffWord(word);
    if (!value)
        return refused(kCodeBadValue, "Invalid state " + word);
    r.set(field, *value);
    return done();
}

// A list of a profile: LIST, ADD <entry>, REMOVE <entry>, STATE [on|off].
std::optional<HandlerAnswer> answerList(Record& profile, const std::string& field, const std::string& verb,
    const std::vector<std::string>& words, bool holdsModify)
{
    if (sameWord(verb, "LIST"))
        return withBody(101, "Begin", profile.all(field));
    // The switch is kept beside the entries under the field name with "state" added, such as
    // serverstate for server, so it does not show up in LIST.
    if (sameWord(verb, "STATE") && words.empty())
        return withBody(101, "Begin", resultSection({ { "State", profile.get(field + "state", "off") } }));
    if (!holdsModify)
        return needsModify();
    // words has at least one element here, because STATE without a word was answered above as a
    // read.
    if (sameWord(verb, "STATE"))
        return setState(profile, field + "state", words[0]);
    if (words.size() != 1)
        return refused(kCodeBadValue, "One entry expected");
    // A copy of the entries, so that REMOVE can go through it while erasing from the profile.
    const std::vector<std::string> entries = profile.all(field);
    const bool present = std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return sameWord(e, words[0]); });
    if (sameWord(verb, "ADD")) {
        if (present)
            return refused(kCodeNameTaken, "Entry exists: " + words[0]);
        profile.add(field, words[0]);
        return done();
    }
    if (sameWord(verb, "REMOVE")) {
        if (!present)
            return refused(kCodeUnknownName, "No entry " + words[0]);
        // Erases by the stored spelling, which may differ from the one in the command where
        // sameWord takes both as equal.
        for (const std::string& entry : entries)
            if (sameWord(entry, words[0]))
                profile.erase(field, entry);
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

// A "Cmd" line of a profile: the command's action replaced or added.
AnswerLines setCommand(Record& profile, const std::string& command, const std::string& action)
{
    // Only the part before the equals sign is compared, so "HELO=Pass" is found for HELO whatever
    // its action. The line is rewritten in place and keeps its position; a new command goes to the
    // end.
    for (auto& [key, value] : profile.fields)
        if (key == "cmd" && sameWord(trimmed(value.substr(0, value.find('='))), command)) {
            value = command + "=" + action;
            return done();
        }
    profile.add("cmd", command + "=" + action);
    return done();
}

// The filter rules of an SMTP profile, by position from 1.
std::optional<HandlerAnswer> answerFilter(Record& profile, const CommandLine& c, const std::string& verb,
    bool holdsModify)
{
    // Changes are made on this copy, and the rules are written back as a whole at the end. A
    // refusal on the way therefore leaves the profile as it was.
    std::vector<std::string> rules = profile.all("rule");
    if (sameWord(verb, "LIST")) {
        std::vector<std::string> body;
        // The number is not stored but follows from the position: once rule 2 of 3 is removed, the
        // former rule 3 is listed as ruleid=2.
        for (size_t i = 0; i < rules.size(); ++i)
            body.push_back("ruleid=" + std::to_string(i + 1) + " " + rules[i]);
        return withBody(101, "Begin", body);
    }
    if (!holdsModify)
        return needsModify();
    const std::string id = c.value("ruleid");
    // Position 0 stands for a missing or unreadable number. Positions count from 1, so the range
    // tests below refuse it together with negative ones.
    const long position = isNumber(id) ? std::stol(id) : 0;
    if (sameWord(verb, "REMOVE")) {
        if (position < 1 || position > long(rules.size()))
            return refused(kCodeUnknownName, "No rule " + id);
        rules.erase(rules.begin() + (position - 1));
    } else if (sameWord(verb, "ADD")) {
        if (auto unknown = c.unknownKeys({ "config", "ruleid", "status", "action", "from", "to" }); !unknown.empty())
            return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
        if (!onOffWord(c.value("status")) || !oneOf(c.value("action"), { "pass", "block" }) || c.value("from").empty()
            || c.value("to").empty())
            return refused(kCodeBadValue, "Invalid rule");
        // One position past the end is allowed for ADD: with three rules, ruleid=4 inserts at
        // begin() + 3, which is the end. Without ruleid the rule is appended as well.
        if (c.has("ruleid") && (position < 1 || position > long(rules.size()) + 1))
            return refused(kCodeBadValue, "Invalid rule position " + id);
        const std::string rule = "status=" + *onOffWord(c.value("status")) + " action=" + lower(c.value("action"))
            + " from=" + c.value("from") + " to=" + c.value("to");
        rules.insert(c.has("ruleid") ? rules.begin() + (position - 1) : rules.end(), rule);
    } else {
        return refused(kCodeError, "Unknown command");
    }
    // The profile holds one "rule" field per rule, so the old ones are dropped first and the
    // edited list is added again in its order.
    profile.erase("rule");
    for (const std::string& rule : rules)
        profile.add("rule", rule);
    return done();
}

std::optional<HandlerAnswer> setExternal(Record& profile, const CommandLine& c, const char* nameField,
    const char* portField, const char* authField)
{
    const std::vector<std::string> words = bareWords(c);
    // The bare word "none" switches the external server off by emptying its name and port. The
    // authentication field, where there is one, keeps its value.
    if (words.size() == 1 && sameWord(words[0], "none")) {
        for (const char* field : { nameField, portField })
            profile.set(field, "");
        return done();
    }
    if (c.value("host").empty() || c.value("port").empty())
        return refused(kCodeBadValue, "Host and port expected");
    Pairs keys{ { "host", nameField }, { "port", portField } };
    // Without an authentication field, an Auth pair in the command stays unknown and setPairs
    // refuses it.
    if (authField)
        keys.push_back({ "Auth", authField });
    return setPairs(profile, c, keys);
}

std::optional<HandlerAnswer> setIcap(Record& profile, const CommandLine& c, const std::string& section,
    const std::string& prefix)
{
    const std::string auth = c.value("Auth");
    if (!oneOf(auth, { "None", "LDAP", "IP", "LDAP,IP" }) || !onOffWord(c.value("state")))
        return refused(kCodeBadValue, "Invalid ICAP settings");
    // The one Auth value is also split into two switches: "LDAP,IP" turns both on, "LDAP" only the
    // first, and "None" contains neither word. For REQMOD the fields are Icap/ReqmodLdapAuth and
    // Icap/ReqmodIPAuth.
    profile.set(section + "/" + prefix + "LdapAuth", auth.find("LDAP") != std::string::npos ? "on" : "off");
    profile.set(section + "/" + prefix + "IPAuth", auth.find("IP") != std::string::npos ? "on" : "off");
    return setPairs(profile, c,
        { { "state", section + "/" + prefix + "State" }, { "host", section + "/" + prefix + "Host" },
            { "port", section + "/" + prefix + "Port" }, { "service", section + "/" + prefix + "Service" },
            { "Auth", section + "/" + prefix + "Auth" } });
}

void resetProfile(Record& profile, const std::string& protocol)
{
    const Pairs& defaults = protocol == "http" ? kHttpDefaults : protocol == "ftp" ? kFtpDefaults : kMailDefaults;
    // Starts from the header alone, so whatever is not added below is dropped: the server and
    // bypass lists with their switches, the command lines and the filter rules go too.
    Record fresh{ profile.header, {} };
    // Only fields that exist are carried over, so none appears empty after DEFAULT. They are added
    // before the defaults, so a kept MaxSize makes Postprocessing the first section in SHOW.
    for (const char* kept : { "name", "lastMod", "Postprocessing/MaxSize" })
        if (profile.has(kept))
            fresh.add(kept, profile.get(kept));
    for (const auto& [field, value] : defaults)
        if (protocol != "pop3" || (field != "Config/MaxDataSize" && field != "Config/MaxRecipient"))
            fresh.add(field, value);
    // Assigned in place, so the profile keeps its position in the area and the caller's reference
    // stays good.
    profile = fresh;
}

// The settings verbs of one profile.
std::optional<HandlerAnswer> answerProfileVerb(Record& profile, const std::string& protocol, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    // The caller has made sure of a fourth word; the fifth, such as ADD or LIST, may be missing
    // and is then empty.
    const std::string verb = head[3];
    const std::string what = head.size() > 4 ? head[4] : std::string();
    const std::vector<std::string> words = bareWords(c);
    const bool http = protocol == "http", ftp = protocol == "ftp", smtp = protocol == "smtp";
    const bool version7 = request.commandVersion() >= 7;
    if (sameWord(verb, "SHOW"))
        return showProfile(profile);
    // The list receives the modify right instead of being stopped here, because its LIST and its
    // STATE without a word are reads.
    if (sameWord(verb, "SERVER") || sameWord(verb, "BYPASS") || sameWord(verb, "EXTRACMD")) {
        const std::string field = lower(verb);
        return answerList(profile, field == "bypass" ? "bypass" : field, what, words, request.holdsModify);
    }
    if (smtp && sameWord(verb, "FILTER"))
        return answerFilter(profile, c, what, request.holdsModify);
    if (ftp && sameWord(verb, "BANNER") && words.empty())
        return withBody(101, "Begin", resultSection({ { "banner", profile.get("Result/banner", "on") } }));
    // One word, as in "CMD config=00 MODIFY", asks for the current action; with a second word the
    // command falls through to the change below.
    if (ftp && sameWord(verb, "CMD") && words.size() == 1 && sameWord(words[0], "MODIFY"))
        return withBody(101, "Begin", resultSection({ { "MODIFY", profile.get("Result/MODIFY", "Block") } }));
    if (ftp && sameWord(verb, "MODE") && !c.has("clientMode"))
        return withBody(101, "Begin",
            resultSection({ { "clientMode", profile.get("Result/clientMode", "Any") },
                { "serverMode", profile.get("Result/serverMode", "Any") } }));
    // What comes after this point changes the profile. The reads have returned above, and the list
    // and filter functions test the right themselves.
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "RENAME")) {
        if (!c.has("name"))
            return refused(kCodeBadValue, "Name expected");
        profile.set("name", c.value("name"));
        // Among the verbs here only RENAME renews the time of the last change; DEFAULT and the
        // settings leave it alone.
        profile.set("lastMod", timestampNow());
        return done();
    }
    if (sameWord(verb, "DEFAULT")) {
        resetProfile(profile, protocol);
        return done();
    }
    if (sameWord(verb, "BANNER"))
        return words.size() == 1 ? setState(profile, ftp ? "Result/banner" : "Config/WelcomeMsgFiltering", words[0])
                                 : refused(kCodeBadValue, "State expected");
    if (sameWord(verb, "CMD")) {
        if (words.size() != 2)
            return refused(kCodeBadValue, "Command and action expected");
        // For ftp, MODIFY is a setting of its own under "Result" with two possible actions. Other
        // commands become "cmd" lines and may also be filtered.
        if (ftp && sameWord(words[0], "MODIFY")) {
            if (!oneOf(words[1], { "Block", "Pass" }))
                return refused(kCodeBadValue, "Invalid action " + words[1]);
            profile.set("Result/MODIFY", words[1]);
            return done();
        }
        const bool known = ftp ? oneOf(words[1], { "block", "filter", "pass" }) : oneOf(words[1], { "Pass", "Filter", "Block" });
        if (!known)
            return refused(kCodeBadValue, "Invalid action " + words[1]);
        return setCommand(profile, words[0], words[1]);
    }
    if (sameWord(verb, "ANTIVIRUS")) {
        // The command's key is spelled differently for ftp, but both spellings lead to the same
        // field.
        Pairs keys{ { ftp ? "CheckVirus" : "checkvirus", "Antivirus/CheckVirus" },
            { "OnFailedPolicy", "Antivirus/OnFailedPolicy" } };
        // Before command version 7 the key is known to ftp alone; for the other protocols setPairs
        // then refuses it as unknown.
        if (version7 || ftp)
            keys.push_back({ "OnInfectedPolicy", "Antivirus/OnInfectedPolicy" });
        for (const char* key : { "OnFailedPolicy", "OnInfectedPolicy" })
            if (c.has(key) && !oneOf(c.value(key), { "Pass", "Block" }))
                return refused(kCodeBadValue, std::string("Invalid ") + key);
        return setPairs(profile, c, keys);
    }
    if (sameWord(verb, "POSTPROC")) {
        // The spelling of the keys depends on the protocol: ftp takes size and Policy, http size
        // and policy, the mail protocols Size and policy.
        const std::string sizeKey = ftp || http ? "size" : "Size";
        if (!isNumber(c.value(sizeKey)) || !oneOf(c.value(ftp ? "Policy" : "policy"), { "Pass", "Block" }))
            return refused(kCodeBadValue, "Invalid post-processing");
        return setPairs(profile, c,
            { { ftp ? "Policy" : "policy", "Postprocessing/Policy" },
                { sizeKey, ftp ? "Postprocessing/size" : "Postprocessing/Size" } });
    }
    // Only http has an authentication setting for its external proxy.
    if (sameWord(verb, "EXTERNAL"))
        return setExternal(profile, c, "Config/ProxyName", "Config/ProxyPort", http ? "Config/ProxyAuth" : nullptr);
    if (ftp && sameWord(verb, "ADVANCED"))
        return bindAddress(c.value("bindaddr")) ? setPairs(profile, c, { { "bindaddr", "Config/bindaddr" } })
                                                : refused(kCodeBadValue, "Invalid address " + c.value("bindaddr"));
    if (ftp && sameWord(verb, "MODE")) {
        // A change has to give both modes with valid words; a command without clientMode was
        // already answered as a read.
        for (const char* key : { "clientMode", "serverMode" })
            if (!oneOf(c.value(key), { "Active", "passive", "Any" }))
                return refused(kCodeBadValue, std::string("Invalid ") + key);
        return setPairs(profile, c, { { "clientMode", "Result/clientMode" }, { "serverMode", "Result/serverMode" } });
    }
    if (!ftp && sameWord(verb, "ADVANCED")) {
        if (!isNumber(c.value("qos")))
            return refused(kCodeBadValue, "Invalid qos");
        // The mail protocols share this short list; the settings below belong to http.
        if (!http)
            return setPairs(profile, c, { { "qos", "Config/qos" }, { "CheckSpam", "Config/CheckSpam" } });
        Pairs keys{ { "webdav", "Config/webdav" }, { "qos", "Config/qos" },
            { "PartialDownload", "Config/PartialDownload" }, { "CheckEncoding", "Config/CheckEncoding" } };
        // From command version 7 on multiuser may be set; before that it is refused as an unknown
        // key.
        if (version7)
            keys.push_back({ "multiuser", "Config/multiuser" });
        return setPairs(profile, c, keys);
    }
    if (smtp && sameWord(verb, "LIMIT")) {
        // Either limit may be given alone, since a key that is left out is not tested and its
        // field stays.
        for (const char* key : { "MaxRcpt", "MaxData" })
            if (c.has(key) && !isNumber(c.value(key)))
                return refused(kCodeBadValue, std::string("Invalid ") + key);
        return setPairs(profile, c, { { "MaxRcpt", "Config/MaxRecipient" }, { "MaxData", "Config/MaxDataSize" } });
    }
    if (http && sameWord(verb, "LIMIT"))
        return isNumber(c.value("maxdata")) && c.value("maxdata")[0] != '-' ? setPairs(profile, c, { { "maxdata", "Config/MaxDataSize" } })
                                            : refused(kCodeBadValue, "Invalid maxdata");
    if (http && sameWord(verb, "CONNECT"))
        return setPairs(profile, c, { { "state", "Config/connect" }, { "portlist", "Config/ConnectPort" } });
    if (http && sameWord(verb, "XSTOP"))
        return setExternal(profile, c, "Config/XStopName", "Config/XStopPort", nullptr);
    // Section and prefix together form the field names, for example Icap/ReqmodHost here and
    // IcapRespmod/RespmodHost for RESPMOD.
    if (http && sameWord(verb, "REQMOD"))
        return setIcap(profile, c, "Icap", "Reqmod");
    if (http && sameWord(verb, "RESPMOD"))
        return setIcap(profile, c, "IcapRespmod", "Respmod");
    return refused(kCodeError, "Unknown command");
}

// "CONFIG PROXY REDIRECT LIST|ADD|REMOVE".
std::optional<HandlerAnswer> answerRedirect(Area& area, const Request& request, const std::string& verb)
{
    const CommandLine& c = request.command;
    // The reference stays good through the function, since profileOf only searches and nothing
    // below adds a record.
    Record& redirects = record(area, { "redirect" });
    if (sameWord(verb, "LIST"))
        return withBody(101, "Begin", redirects.all("line"));
    if (!request.holdsModify)
        return needsModify();
    std::string proto = lower(c.value("proto"));
    const std::string port = c.value("port");
    // ADD and REMOVE share these tests, so a removal has to name the same four values as the
    // addition. isNumber comes before std::stol, which would throw on other text, and ports run
    // from 1 to 65535.
    if (!oneOf(proto, { "http", "http_explicit", "smtp", "pop3", "ftp" }) || !isNumber(port) || std::stol(port) < 1
        || std::stol(port) > 65535 || c.value("ifname").empty())
        return refused(kCodeBadValue, "Invalid redirection");
    // Explicit http has no profiles of its own and uses those of http; the stored line keeps the
    // name http_explicit.
    const std::string protocol = proto == "http_explicit" ? "http" : proto;
    if (!profileOf(area, protocol, c.value("config")))
        return refused(kCodeUnknownName, "No profile " + c.value("config"));
    const std::string fields = proto + "," + c.value("port") + "," + c.value("ifname") + "," + c.value("config");
    std::vector<std::string> lines = redirects.all("line");
    // Compares without blanks and comment, so a line differing only in its comment counts as the
    // same redirection: ADD refuses it and REMOVE finds it.
    auto same = [&](const std::string& line) { return sameWord(redirectFields(line), fields); };
    if (sameWord(verb, "ADD")) {
        if (auto unknown = c.unknownKeys({ "config", "proto", "port", "ifname", "comment" }); !unknown.empty())
            return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
        if (std::any_of(lines.begin(), lines.end(), same))
            return refused(kCodeNameTaken, "Redirection exists");
        redirects.add("line", fields + (c.value("comment").empty() ? "" : "#" + c.value("comment")));
        return done();
    }
    if (!sameWord(verb, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    auto found = std::find_if(lines.begin(), lines.end(), same);
    if (found == lines.end())
        return refused(kCodeUnknownName, "No such redirection");
    // Erases by the full stored line, as it may hold a comment or blanks that are missing from
    // fields.
    redirects.erase("line", *found);
    return done();
}

// Before the first change since the last activation the area is kept.
void keepProxyActivated(Store& store)
{
    Area& undo = store.area("proxyundo");
    // A copy already there is the state of the last activation. Copying again would overwrite it
    // with pending changes, and CANCEL could no longer get back to it.
    if (!undo.empty())
        return;
    // The marker keeps the copy from being empty when the proxy area itself is empty, since an
    // empty copy means that nothing is pending. CANCEL skips it when restoring.
    undo.push_back({ { "kept" }, {} });
    for (const Record& r : store.area("proxy"))
        undo.push_back(r);
}

} // namespace

std::optional<HandlerAnswer> answerProxyCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    Area& area = store.area("proxy");
    const bool blockPage = head.size() == 3 && sameWord(head[2], "httpproxy_blockpage");
    if (blockPage && c.startsWith({ "CONFIG", "DOWNLOAD" })) {
        std::string page;
        // Each line is sent with a carriage return and line feed, which the upload strips again.
        for (const std::string& line : record(area, { "blockpage" }).all("line"))
            page += line + "\r\n";
        return withBody(101, "Download", encodePayload(page, payloadBlockSize(request.config.generation)));
    }
    if (blockPage && c.startsWith({ "CONFIG", "UPLOAD" })) {
        if (!request.holdsModify)
            return needsModify();
        return UploadAnswer { [](Store& s, const std::string& content) {
            // Comes before the page is changed, so that ACTIVATE CANCEL brings the old page back
            // as well.
            keepProxyActivated(s);
            Record& page = record(s.area("proxy"), { "blockpage" });
            page.erase("line");
            std::string text = content;
            size_t start = 0;
            // Splits at line feeds and drops one carriage return at the end of each line. For
            // "a\r\n\r\nb" the lines are a, an empty one and b; a final line feed leaves start at
            // the size, so no extra line follows.
            while (start < text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                std::string line = text.substr(start, end - start);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                page.add("line", line);
                start = end + 1;
            }
            return done();
        } };
    }
    if (!c.startsWith({ "CONFIG", "PROXY" }) || head.size() < 3)
        return std::nullopt;
    std::string words;
    // Only the leading words are joined, without the pairs, so "CONFIG PROXY HTTP SHOW" in the
    // refuse record applies to whichever profile config= names. Reads can be refused too, as this
    // comes before they are answered.
    for (const auto& word : head)
        words += (words.empty() ? "" : " ") + word;
    for (const std::string& refusedWords : record(area, { "refuse" }).all("words"))
        if (sameWord(words, refusedWords))
            return refused(kCodeError, "Refused: " + words);
    // Handled before keepProxyActivated below, so an activation does not start a new copy itself.
    if (sameWord(head[2], "ACTIVATE")) {
        if (!request.holdsModify)
            return needsModify();
        Area& undo = store.area("proxyundo");
        if (head.size() > 3 && sameWord(head[3], "CANCEL") && !undo.empty()) {
            // Starts one past the marker record. With no copy kept, CANCEL has nothing to restore
            // and is simply confirmed.
            area.assign(undo.begin() + 1, undo.end());
        }
        // Emptying the copy marks the present state as active, after a plain ACTIVATE as well as
        // after a CANCEL; the next command makes a new copy.
        undo.clear();
        return done();
    }
    // A read keeps the state of the last activation as well as a change would.
    keepProxyActivated(store);
    if (sameWord(head[2], "REDIRECT") && head.size() > 3)
        return answerRedirect(area, request, head[3]);
    // Lower case is needed because the record headers are compared exactly with it below and in
    // profileOf.
    const std::string protocol = lower(head[2]);
    if (std::find(kProtocols.begin(), kProtocols.end(), protocol) == kProtocols.end() || head.size() < 4)
        return refused(kCodeError, "Unknown command");
    const std::string& verb = head[3];
    if (sameWord(verb, "LIST")) {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 3 && r.header[0] == "profile" && r.header[1] == protocol) {
                body.push_back("[" + r.header[2] + "]");
                body.push_back("name=" + r.get("name"));
                body.push_back("lastMod=" + r.get("lastMod"));
            }
        return withBody(101, "Begin", body);
    }
    if (sameWord(verb, "STATE")) {
        const std::vector<std::string> state = bareWords(c);
        // The new state may stand before the pairs as the fifth word or after them as a bare word;
        // with neither, the command is a read.
        const std::string value = head.size() > 4 ? head[4] : state.empty() ? std::string() : state[0];
        if (value.empty())
            return withBody(101, "Begin",
                resultSection({ { "state", record(area, { "proxy", protocol }).get("state", "off") } }));
        if (!request.holdsModify)
            return needsModify();
        return setState(record(area, { "proxy", protocol }), "state", value);
    }
    // Looked up only now, after the calls that may add records such as "refuse", so the pointer
    // stays valid while the verb is answered.
    Record* profile = profileOf(area, protocol, c.value("config"));
    if (!profile)
        return refused(kCodeUnknownName, "No profile " + c.value("config"));
    return answerProfileVerb(*profile, protocol, request);
}

} // namespace appliance
