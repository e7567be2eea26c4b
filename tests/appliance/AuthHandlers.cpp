// The authentication settings in the store's "auth" area: one record
// "[auth]" whose fields are "<section>/<key>" as "CONFIG AUTH SHOW" answers
// them (sections CONFIG, RADIUS, ALTRADIUS, KERBEROS, SPNEGO, NTLM, ssl),
// the shared keys as "secret/key" and "secret/bkey" (stored, never
// answered), and an uploaded keytab as "file/keytab" in hexadecimal.
// "CONFIG AUTH STATE|METHOD|TIME|SSL|RADIUS|ALTRADIUS|KERBEROS|SPNEGO|NTLM|
// ADVANCED|ENROLMENT|TIMERANGE|DEFAULT|ACTIVATE" in the form of command
// versions 1 and 2, and "CONFIG UPLOAD keytab".
//
// From command version 3 on (and without one) the current form: a record
// "[global]" with the fields of the global "CONFIG AUTH SHOW" (sections
// CONFIG, radius, ssl, ntlm, kerberos, spnego; the CA lists as
// "list/CACustomlist" and "list/CAVerifyList", names joined by ","), one
// record "[interface <n>]" per category (0 internal, 1 external) with the
// keys of "CONFIG AUTH INTERFACE SHOW config=<n>", the same secret and
// keytab fields in "[global]", and an uploaded "wpad.dat" (command version
// 7 on) as "file/wpad.dat", served again by "CONFIG DOWNLOAD wpad.dat".

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <strings.h>

namespace appliance {

namespace {

// Ignores case. Where a word passes a check through it, the value is often stored as it was sent,
// so a field may hold ON as well as on.
bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The sections in the order show prints them. A field outside these prefixes, such as a shared
// key, the keytab or the activation time, stays out of the answer.
const std::vector<std::string> kSections{"CONFIG", "RADIUS", "ALTRADIUS", "KERBEROS", "SPNEGO", "NTLM", "ssl"};
const std::vector<std::string> kMethods{"plain", "ssl", "srp", "radius", "kerberos", "ntlm", "spnego"};

// Holds a value for each field that show can print, so a fresh store answers complete sections.
// The shared keys and the keytab are left out and are absent until a command stores them.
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

// Finds the record of versions 1 and 2 or puts a default one at the front, so even a SHOW creates
// it. The reference points into the area and must not be kept across an insertion or removal.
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

AnswerLines show(Record& r)
{
    std::vector<std::string> body;
    for (const std::string& section : kSections) {
        body.push_back("[" + section + "]");
        const std::string prefix = section + "/";
        // The prefix has to match at position 0 with its slash, so RADIUS/ doesn't pick up
        // ALTRADIUS/host, and CONFIG/state is printed as state=off.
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
    // Checked before the first write, so a refused command leaves the record as it was.
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // Keys missing from the command keep their stored value. A field that begins with secret/ is
    // stored without the section before it, which is what keeps it out of show.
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
    // Cuts the list at its commas, taking the end of the text as the last one: ssl,srp gives two
    // words. An empty list still gives one empty word, which the check below refuses, so turning
    // the methods off takes the word none.
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        allowed.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    bool priority = false;
    // userpriority travels in the same list but is a flag of its own. The words are compared with
    // exact case here, unlike the default method below.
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
    // Writes each known method, on or off, so the list replaces the earlier choice instead of
    // adding to it. It runs after the checks, so a bad word changes nothing.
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
    // The form is part of the condition: a wrong word or a missing one falls through to the
    // unknown command answer at the end.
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
        // An empty host clears the port as well, even one that assign has just stored from the
        // same command.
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
        // Looks at the value of each pair whatever its key, so an unknown key with a value other
        // than on or off is refused for its value first.
        for (const auto& token : c.tokens())
            if (token.pair && !onOff(token.value))
                return refused(kCodeBadValue, "Invalid value " + token.value);
        refusal = assign(r, c, "CONFIG", {{"usedns", "usedns"}, {"updpwd", "updpwd"}, {"realbind", "realbind"},
                                          {"anonymised", "anonymised"}});
    } else if (same(verb, "ENROLMENT")) {
        // A missing type passes as none for this check alone; assign writes just the keys that are
        // present, so the stored type then stays.
        const std::string type = c.value("type", "none");
        if (!same(type, "none") && !same(type, "ldap") && !same(type, "pki"))
            return refused(kCodeBadValue, "Invalid enrolment type " + type);
        refusal = assign(r, c, "CONFIG", {{"type", "EnrolFormType"}, {"mail", "EnrolFormMail"}});
    } else if (same(verb, "TIMERANGE")) {
        // There is no fallback here as there is for the enrolment type, so the action must be
        // given even to change just the calendar.
        const std::string action = c.value("action");
        if (!same(action, "pass") && !same(action, "block") && !same(action, "default"))
            return refused(kCodeBadValue, "Invalid action " + action);
        refusal = assign(r, c, "CONFIG", {{"action", "Timerange"}, {"DefaultCal", "CalendarId"}});
    } else if (same(verb, "DEFAULT")) {
        // Replaces the whole record, which also drops the shared keys, the keytab and the
        // activation time.
        r = defaults();
    } else if (same(verb, "ACTIVATE")) {
        r.set("activated", timestampNow());
    } else {
        return refused(kCodeError, "Unknown command");
    }
    return refusal ? *refusal : done();
}

// The current form.

const std::vector<std::string> kCurrentMethods{"ssl", "transparentssl", "srp", "radius", "ntlm", "kerberos",
                                               "spnego", "plain"};
const std::vector<std::string> kOnOff{"on", "off"};

// A key of a command, the field it sets and the words it takes (any text when
// empty, "#" for a number).
struct Setting {
    std::string key;
    std::string field;
    std::vector<std::string> words;
    // The versions that know the key, from the first up to but not including the second. Two
    // settings with ranges that don't overlap can share one field, as mail and mailgroup do.
    int fromVersion = 0;
    int belowVersion = 100;
};

// The two CA lists sit under list/ because showGlobal prints them as numbered sections of their
// own rather than through the prefix of a section.
Record globalDefaults()
{
    Record r{{"global"}, {}};
    for (const char* key : {"anonymised", "realbind", "usedns", "userpriority"})
        r.add(std::string("CONFIG/") + key, "off");
    r.add("CONFIG/SslCertificate", "");
    r.add("list/CACustomlist", "");
    r.add("list/CAVerifyList", "");
    for (const char* key : {"host", "port", "bhost", "bport"})
        r.add(std::string("radius/") + key, "");
    r.add("ssl/crltimeout", "0");
    for (const char* key : {"ip_phost", "netbios_phost", "domain", "ip_bhost", "netbios_bhost"})
        r.add(std::string("ntlm/") + key, "");
    for (const char* key : {"domain", "pkdc_host", "pkdc_port", "bkdc_host", "bkdc_port"})
        r.add(std::string("kerberos/") + key, "");
    r.add("spnego/principal", "");
    r.add("spnego/domain", "");
    return r;
}

// Keys have no section prefix, as the whole record is printed under one heading. The version
// matters for EnrolFormMail alone, and just when the record is made: a later request in another
// version finds the value already there.
Record interfaceDefaults(const std::string& category, int version)
{
    Record r{{"interface", category}, {}};
    r.add("state", "off");
    r.add("EnrolFormType", "none");
    r.add("EnrolFormMail", version >= 6 ? "" : "off");
    r.add("MultipleUser", "off");
    r.add("UseCookie", "None");
    r.add("onlyonelogin", "off");
    r.add("updpwd", "Can");
    r.add("PwdExpire", "0");
    r.add("mintime", "900");
    r.add("maxtime", "3600");
    r.add("ssotime", "0");
    r.add("Timerange", "Block");
    r.add("calendarId", "");
    r.add("wpad", "off");
    for (const std::string& m : kCurrentMethods)
        r.add(m, "off");
    r.add("default", "none");
    r.add("proxyredirect", "");
    return r;
}

// Compares the whole header and calls make when no record matches. Appending can move the records,
// so a reference from an earlier call is good only until the next record is added.
Record& record(Area& area, const std::vector<std::string>& header, const std::function<Record()>& make)
{
    for (auto& r : area)
        if (r.header == header)
            return r;
    area.push_back(make());
    return area.back();
}

Record& global(Store& store)
{
    return record(store.area("auth"), {"global"}, globalDefaults);
}

Record& category(Store& store, const std::string& n, int version)
{
    return record(store.area("auth"), {"interface", n}, [&] { return interfaceDefaults(n, version); });
}

// An empty list gives no names, so the two CA lists start with number=0. Empty parts are kept
// otherwise: a,b gives two names, and a trailing comma adds an empty one.
std::vector<std::string> splitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; !list.empty() && start <= list.size();) {
        size_t end = std::min(list.find(',', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

void addListSection(std::vector<std::string>& body, const std::string& section, const std::string& list)
{
    const std::vector<std::string> names = splitNames(list);
    body.push_back("[" + section + "]");
    body.push_back("number=" + std::to_string(names.size()));
    char key[32];
    for (size_t i = 0; i < names.size(); ++i) {
        // Two digits at least, counted from 0: CA_00, CA_01 and, past 99, CA_100.
        std::snprintf(key, sizeof key, "CA_%.2zu", i);
        body.push_back(std::string(key) + "=" + names[i]);
    }
}

AnswerLines showGlobal(Store& store, int version)
{
    Record& g = global(store);
    std::vector<std::string> body;
    for (const char* section : {"CONFIG", "radius", "ssl", "ntlm", "kerberos", "spnego"}) {
        body.push_back(std::string("[") + section + "]");
        const std::string prefix = std::string(section) + "/";
        for (const auto& [key, value] : g.fields)
            if (key.rfind(prefix, 0) == 0)
                body.push_back(key.substr(prefix.size()) + "=" + value);
        // These two lines aren't fields of the global record; they repeat the state of the
        // internal and external interface records.
        if (same(section, "CONFIG")) {
            body.push_back("InternalConfig=" + category(store, "0", version).get("state"));
            body.push_back("ExternalConfig=" + category(store, "1", version).get("state"));
        }
    }
    addListSection(body, "CACustomlist", g.get("list/CACustomlist"));
    addListSection(body, "CAVerifyList", g.get("list/CAVerifyList"));
    return withBody(101, "Begin", body);
}

// Works in three passes over a command: unknown keys, then values, then the writes, so a refusal
// from here leaves the record unchanged. Keys in alsoKnown are accepted without a check or a
// write, and the caller deals with them.
std::optional<AnswerLines> apply(Record& r, const CommandLine& c, int version, const std::vector<Setting>& settings,
                                 const std::vector<std::string>& alsoKnown = {})
{
    std::vector<std::string> known = alsoKnown;
    // A key outside its versions counts as unknown: wpad is refused for version 6 and taken from
    // version 7 on.
    for (const Setting& s : settings)
        if (version >= s.fromVersion && version < s.belowVersion)
            known.push_back(s.key);
    if (auto unknown = c.unknownKeys(known); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    for (const Setting& s : settings) {
        if (!c.has(s.key))
            continue;
        const std::string value = c.value(s.key);
        // The lone # asks for digits and refuses an empty value. Other word lists are matched
        // without regard to case, and an empty list lets any text through.
        if (s.words == std::vector<std::string>{"#"}) {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos)
                return refused(kCodeBadValue, "Invalid value " + value);
        } else if (!s.words.empty() &&
                   std::none_of(s.words.begin(), s.words.end(), [&](const std::string& w) { return same(w, value); })) {
            return refused(kCodeBadValue, "Invalid value " + value);
        }
    }
    for (const Setting& s : settings)
        if (c.has(s.key))
            r.set(s.field, c.value(s.key));
    return std::nullopt;
}

std::optional<AnswerLines> methods(Record& r, const CommandLine& c)
{
    std::vector<std::string> allowed = splitNames(c.value("allowed"));
    // The word none counts just when it stands alone; together with a method it is looked up below
    // and refused.
    if (allowed == std::vector<std::string>{"none"})
        allowed.clear();
    for (const std::string& word : allowed)
        if (std::find(kCurrentMethods.begin(), kCurrentMethods.end(), word) == kCurrentMethods.end())
            return refused(kCodeBadValue, "Invalid method " + word);
    // Without the key the methods stay as they are; with it each one is set, so an empty list or
    // none switches them all off.
    if (c.has("allowed"))
        for (const std::string& m : kCurrentMethods)
            r.set(m, std::find(allowed.begin(), allowed.end(), m) != allowed.end() ? "on" : "off");
    return std::nullopt;
}

AnswerLines changeCurrent(Store& store, const CommandLine& c, int version)
{
    const std::vector<std::string>& h = c.head();
    const std::string verb = h.size() > 2 ? h[2] : std::string();
    std::optional<AnswerLines> refusal;
    // changeCurrent depends on the records answerCurrent makes first, as category would otherwise
    // append and move the one g refers to.
    Record& g = global(store);
    if (same(verb, "ADVANCED")) {
        refusal = apply(g, c, version, {{"anonymised", "CONFIG/anonymised", kOnOff}, {"realbind", "CONFIG/realbind", kOnOff},
                                        {"usedns", "CONFIG/usedns", kOnOff}, {"userpriority", "CONFIG/userpriority", kOnOff}});
    } else if (same(verb, "HTTPS")) {
        refusal = apply(g, c, version, {{"certificate", "CONFIG/SslCertificate", {}}, {"ca_custom", "list/CACustomlist", {}}});
    } else if (same(verb, "RADIUS")) {
        // Both shared keys go under secret/ and not radius/, so showGlobal doesn't print them.
        refusal = apply(g, c, version, {{"host", "radius/host", {}}, {"port", "radius/port", {}}, {"key", "secret/key", {}},
                                        {"bhost", "radius/bhost", {}}, {"bport", "radius/bport", {}},
                                        {"bkey", "secret/bkey", {}}});
    } else if (same(verb, "SSL")) {
        refusal = apply(g, c, version, {{"crltimeout", "ssl/crltimeout", {"#"}}, {"ca_verify", "list/CAVerifyList", {}}});
    } else if (same(verb, "NTLM")) {
        refusal = apply(g, c, version, {{"host", "ntlm/ip_phost", {}}, {"netbios", "ntlm/netbios_phost", {}},
                                        {"domain", "ntlm/domain", {}}, {"bhost", "ntlm/ip_bhost", {}},
                                        {"bnetbios", "ntlm/netbios_bhost", {}}});
    } else if (same(verb, "KERBEROS")) {
        refusal = apply(g, c, version, {{"domain", "kerberos/domain", {}}, {"host", "kerberos/pkdc_host", {}},
                                        {"port", "kerberos/pkdc_port", {}}, {"bhost", "kerberos/bkdc_host", {}},
                                        {"bport", "kerberos/bkdc_port", {}}});
    } else if (same(verb, "SPNEGO")) {
        refusal = apply(g, c, version, {{"principal", "spnego/principal", {}}, {"domain", "spnego/domain", {}}});
    } else if (same(verb, "INTERFACE") && h.size() == 4) {
        const std::string n = c.value("config");
        // The category becomes part of a record header, so other values are refused before
        // category could create a record for them.
        if (n != "0" && n != "1")
            return refused(kCodeBadValue, "Invalid interface category " + n);
        Record& r = category(store, n, version);
        const std::string& what = h[3];
        const std::vector<std::string> config{"config"};
        if (same(what, "ADVANCED")) {
            refusal = apply(r, c, version, {{"multipleuser", "MultipleUser", kOnOff},
                                            {"usecookie", "UseCookie", {"None", "Session", "Time"}},
                                            {"onlyonelogin", "onlyonelogin", kOnOff},
                                            {"wpad", "wpad", kOnOff, 7}}, config);
        } else if (same(what, "ENROLMENT")) {
            // Both mail keys write the same field: version 5 takes mail with on or off, version 6
            // takes mailgroup with any text.
            refusal = apply(r, c, version, {{"type", "EnrolFormType", {"none", "ldap", "pki"}},
                                            {"mailgroup", "EnrolFormMail", {}, 6},
                                            {"mail", "EnrolFormMail", kOnOff, 0, 6}}, config);
        } else if (same(what, "METHOD")) {
            std::vector<std::string> defaults{"none", "srp", "radius", "ntlm", "kerberos", "plain"};
            // allowed is named as known so that apply lets it pass; methods then checks and stores
            // it.
            refusal = apply(r, c, version, {{"default", "default", defaults},
                                            {"proxyredirect", "proxyredirect",
                                             {"transparentssl", "srp", "spnego", "other"}}},
                            {"config", "allowed"});
            if (!refusal)
                refusal = methods(r, c);
        } else if (same(what, "PASSWORD")) {
            refusal = apply(r, c, version, {{"updpwd", "updpwd", {"No", "Can", "Must"}}, {"pwdexpire", "PwdExpire", {"#"}}},
                            config);
        } else if (same(what, "STATE")) {
            refusal = apply(r, c, version, {{"state", "state", kOnOff}}, config);
        } else if (same(what, "TIME")) {
            refusal = apply(r, c, version, {{"min", "mintime", {"#"}}, {"max", "maxtime", {"#"}},
                                            {"ssotime", "ssotime", {"#"}}}, config);
        } else if (same(what, "TIMERANGE")) {
            refusal = apply(r, c, version, {{"action", "Timerange", {"Pass", "Block", "Default"}},
                                            {"defaultcal", "calendarId", {}}}, config);
        } else {
            return refused(kCodeError, "Unknown command");
        }
    } else if (same(verb, "DEFAULT")) {
        Area& area = store.area("auth");
        // Removes the global and interface records and keeps the one of versions 1 and 2. The next
        // request in the current form makes them again from the defaults. From here g refers to a
        // removed record and must not be used.
        area.erase(std::remove_if(area.begin(), area.end(),
                                  [](const Record& r) { return !r.header.empty() && r.header[0] != "auth"; }),
                   area.end());
    } else if (same(verb, "ACTIVATE")) {
        g.set("activated", timestampNow());
    } else {
        return refused(kCodeError, "Unknown command");
    }
    return refusal ? *refusal : done();
}

std::optional<HandlerAnswer> answerCurrent(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const int version = request.commandVersion();
    // Every record made before any is held, as adding one moves the others.
    global(store);
    category(store, "0", version);
    category(store, "1", version);
    // wpad.dat is known from version 7 on, for upload and download alike; in earlier versions the
    // flag is false and such lines get no answer here.
    const bool pac = version > 6 && c.head().size() == 3 && same(c.head()[2], "wpad.dat");
    if (pac && c.startsWith({"CONFIG", "DOWNLOAD"})) {
        const Record& g = global(store);
        if (!g.has("file/wpad.dat"))
            return refused(kCodeUnknownName, "No file wpad.dat");
        return withBody(101, "Download", encodePayload(bytesOfHex(g.get("file/wpad.dat")), payloadBlockSize(request.config.generation)));
    }
    if (c.startsWith({"CONFIG", "UPLOAD", "keytab"}) || (pac && c.startsWith({"CONFIG", "UPLOAD"}))) {
        if (!request.holdsModify)
            return needsModify();
        // The answer carries a function that stores the content once it is there. The field name
        // is copied into it, and the store is passed in at the call, so it holds no reference to
        // this request.
        return UploadAnswer{[field = "file/" + c.head()[2]](Store& s, const std::string& content) {
            global(s).set(field, hexOf(content));
            return done();
        }};
    }
    if (!c.startsWith({"CONFIG", "AUTH"}))
        return std::nullopt;
    if (c.startsWith({"CONFIG", "AUTH", "SHOW"}))
        return showGlobal(store, version);
    if (c.startsWith({"CONFIG", "AUTH", "INTERFACE", "SHOW"})) {
        const std::string n = c.value("config");
        if (n != "0" && n != "1")
            return refused(kCodeBadValue, "Invalid interface category " + n);
        std::vector<std::string> body{"[CONFIG]"};
        // Prints the record whole, which works because shared keys and files go to the global
        // record and never to an interface one.
        for (const auto& [key, value] : category(store, n, version).fields)
            body.push_back(key + "=" + value);
        return withBody(101, "Begin", body);
    }
    // Reading needs no right, so SHOW and the download are answered above this line and the
    // changes below it.
    if (!request.holdsModify)
        return needsModify();
    return changeCurrent(store, c, version);
}

} // namespace

// Versions 1 and 2 work on the [auth] record and other versions on [global] and the interface
// records. Both live in one area but share no record, so a setting made in one form isn't seen in
// the other.
std::optional<HandlerAnswer> answerAuthCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const int version = request.commandVersion();
    if (version != 1 && version != 2)
        return answerCurrent(store, request);
    if (c.startsWith({"CONFIG", "UPLOAD", "keytab"})) {
        if (!request.holdsModify)
            return needsModify();
        return UploadAnswer{[](Store& s, const std::string& content) {
            // Looks the record up again when the content arrives, as one found earlier could have
            // moved by then.
            settings(s.area("auth")).set("file/keytab", hexOf(content));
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
