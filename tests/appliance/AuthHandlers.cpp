// The authentication settings in the store's "auth" area: one record
// "[auth]" whose fields are "<section>/<key>" as "CONFIG AUTH SHOW" answers
// them (sections CONFIG, RADIUS, ALTRADIUS, KERBEROS, SPNEGO, NTLM, ssl),
// the shared keys as "secret/key" and "secret/bkey" (stored, never
// answered), and an uploaded keytab as "file/keytab" in hexadecimal.
// "CONFIG AUTH STATE|METHOD|TIME|SSL|RADIUS|ALTRADIUS|KERBEROS|SPNEGO|NTLM|
// ADVANCED|ENROLMENT|TIMERANGE|DEFAULT|ACTIVATE" in the form of command
// versions 1 and 2, and "CONFIG UPLOAD keytab".

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

const std::vector<std::string> kSections{"CONFIG", "RADIUS", "ALTRADIUS", "KERBEROS", "SPNEGO", "NTLM", "ssl"};
const std::vector<std::string> kMethods{"plain", "ssl", "srp", "radius", "kerberos", "ntlm", "spnego"};

Record defaults()
{
    Record r{{"auth"}, {}};
    r.add("CONFIG/state", "off");
    for (const std::string& m : kMethods)
        r.add("CONFIG/" + m, "off");
    for (const char* key : {"usedns", "updpwd", "realbind", "anonymised", "userpriority", "EnrolFormMail"})
        r.add(std::string("CONFIG/") + key, "off");
    r.add("CONFIG/mintime", "900");
    r.add("CONFIG/maxtime", "3600");
    r.add("CONFIG/default", "none");
    r.add("CONFIG/EnrolFormType", "None");
    r.add("CONFIG/Timerange", "pass");
    r.add("CONFIG/CalendarId", "");
    r.add("RADIUS/host", "");
    r.add("RADIUS/port", "radius");
    r.add("ALTRADIUS/host", "");
    r.add("ALTRADIUS/port", "");
    r.add("KERBEROS/pkdc_host", "");
    r.add("KERBEROS/pkdc_port", "kerberos");
    r.add("KERBEROS/domain", "");
    r.add("KERBEROS/bkdc_host", "");
    r.add("KERBEROS/bkdc_port", "");
    r.add("SPNEGO/principal", "");
    r.add("SPNEGO/domain", "");
    for (const char* key : {"ip_phost", "netbios_phost", "domain", "ip_bhost", "netbios_bhost"})
        r.add(std::string("NTLM/") + key, "");
    r.add("ssl/crltimeout", "0");
    return r;
}

Record& settings(Area& area)
{
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "auth")
            return r;
    area.insert(area.begin(), defaults());
    return area.front();
}

bool onOff(const std::string& value)
{
    return same(value, "on") || same(value, "off");
}

std::string hex(const std::string& bytes)
{
    std::string text;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        text += two;
    }
    return text;
}

AnswerLines show(Record& r)
{
    std::vector<std::string> body;
    for (const std::string& section : kSections) {
        body.push_back("[" + section + "]");
        const std::string prefix = section + "/";
        for (const auto& [key, value] : r.fields)
            if (key.rfind(prefix, 0) == 0)
                body.push_back(key.substr(prefix.size()) + "=" + value);
    }
    return withBody(101, "Begin", body);
}

// Sets section/key from the pairs of the command whose keys are given.
std::optional<AnswerLines> assign(Record& r, const CommandLine& c, const std::string& section,
                                  const std::vector<std::pair<std::string, std::string>>& keys)
{
    std::vector<std::string> known;
    for (const auto& k : keys)
        known.push_back(k.first);
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    for (const auto& [key, field] : keys)
        if (c.has(key))
            r.set(field.rfind("secret/", 0) == 0 ? field : section + "/" + field, c.value(key));
    return std::nullopt;
}

AnswerLines method(Record& r, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"allowed", "default"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    std::vector<std::string> allowed;
    std::string list = c.value("allowed");
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        allowed.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    bool priority = false;
    for (const std::string& word : allowed) {
        if (word == "userpriority")
            priority = true;
        else if (word != "none" && std::find(kMethods.begin(), kMethods.end(), word) == kMethods.end())
            return refused(kCodeBadValue, "Invalid method " + word);
    }
    const std::string byDefault = c.value("default", "none");
    if (!same(byDefault, "none") && !same(byDefault, "radius") && !same(byDefault, "kerberos") &&
        !same(byDefault, "ntlm"))
        return refused(kCodeBadValue, "Invalid default method " + byDefault);
    for (const std::string& m : kMethods)
        r.set("CONFIG/" + m, std::find(allowed.begin(), allowed.end(), m) != allowed.end() ? "on" : "off");
    r.set("CONFIG/userpriority", priority ? "on" : "off");
    r.set("CONFIG/default", byDefault);
    return done();
}

AnswerLines change(Store& store, const CommandLine& c)
{
    Record& r = settings(store.area("auth"));
    const std::vector<std::string>& h = c.head();
    const std::string verb = h.size() > 2 ? h[2] : std::string();
    std::optional<AnswerLines> refusal;
    if (same(verb, "STATE") && h.size() == 4 && onOff(h[3])) {
        r.set("CONFIG/state", same(h[3], "ON") ? "on" : "off");
    } else if (same(verb, "METHOD")) {
        return method(r, c);
    } else if (same(verb, "TIME") && h.size() == 5) {
        r.set("CONFIG/mintime", h[3]);
        r.set("CONFIG/maxtime", h[4]);
    } else if (same(verb, "SSL")) {
        refusal = assign(r, c, "ssl", {{"crltimeout", "crltimeout"}});
    } else if (same(verb, "RADIUS")) {
        if (c.value("host").empty() || c.value("port").empty())
            return refused(kCodeBadValue, "Host and port needed");
        refusal = assign(r, c, "RADIUS", {{"host", "host"}, {"port", "port"}, {"key", "secret/key"}});
    } else if (same(verb, "ALTRADIUS")) {
        refusal = assign(r, c, "ALTRADIUS", {{"host", "host"}, {"port", "port"}, {"key", "secret/bkey"}});
        if (!refusal && c.value("host").empty())
            r.set("ALTRADIUS/port", "");
    } else if (same(verb, "KERBEROS")) {
        refusal = assign(r, c, "KERBEROS", {{"host", "pkdc_host"}, {"port", "pkdc_port"}, {"domain", "domain"},
                                            {"bhost", "bkdc_host"}, {"bport", "bkdc_port"}});
    } else if (same(verb, "SPNEGO")) {
        refusal = assign(r, c, "SPNEGO", {{"principal", "principal"}, {"domain", "domain"}});
    } else if (same(verb, "NTLM")) {
        refusal = assign(r, c, "NTLM", {{"host", "ip_phost"}, {"netbios", "netbios_phost"}, {"domain", "domain"},
                                        {"bhost", "ip_bhost"}, {"bnetbios", "netbios_bhost"}});
    } else if (same(verb, "ADVANCED")) {
        for (const auto& token : c.tokens())
            if (token.pair && !onOff(token.value))
                return refused(kCodeBadValue, "Invalid value " + token.value);
        refusal = assign(r, c, "CONFIG", {{"usedns", "usedns"}, {"updpwd", "updpwd"}, {"realbind", "realbind"},
                                          {"anonymised", "anonymised"}});
    } else if (same(verb, "ENROLMENT")) {
        const std::string type = c.value("type", "none");
        if (!same(type, "none") && !same(type, "ldap") && !same(type, "pki"))
            return refused(kCodeBadValue, "Invalid enrolment type " + type);
        refusal = assign(r, c, "CONFIG", {{"type", "EnrolFormType"}, {"mail", "EnrolFormMail"}});
    } else if (same(verb, "TIMERANGE")) {
        const std::string action = c.value("action");
        if (!same(action, "pass") && !same(action, "block") && !same(action, "default"))
            return refused(kCodeBadValue, "Invalid action " + action);
        refusal = assign(r, c, "CONFIG", {{"action", "Timerange"}, {"DefaultCal", "CalendarId"}});
    } else if (same(verb, "DEFAULT")) {
        r = defaults();
    } else if (same(verb, "ACTIVATE")) {
        r.set("activated", timestampNow());
    } else {
        return refused(kCodeError, "Unknown command");
    }
    return refusal ? *refusal : done();
}

} // namespace

std::optional<HandlerAnswer> answerAuthCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const int version = request.commandVersion();
    if (version != 1 && version != 2)
        return std::nullopt;
    if (c.startsWith({"CONFIG", "UPLOAD", "keytab"})) {
        if (!request.holdsModify)
            return needsModify();
        return UploadAnswer{[](Store& s, const std::string& content) {
            settings(s.area("auth")).set("file/keytab", hex(content));
            return done();
        }};
    }
    if (!c.startsWith({"CONFIG", "AUTH"}))
        return std::nullopt;
    if (c.startsWith({"CONFIG", "AUTH", "SHOW"}))
        return show(settings(store.area("auth")));
    if (!request.holdsModify)
        return needsModify();
    return change(store, c);
}

} // namespace appliance
