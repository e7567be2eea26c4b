// The appliance's PPTP server in the store's "pptp" area (answered only when
// the state folder has one): one record "[pptp]" with state, pool,
// cryptorequired, MPPE40, MPPE56, MPPE128, MPPESL (1 or 0), DNS and NBDNS,
// and "activations", the count of ACTIVATE. "CONFIG PPTP SHOW" answers them
// in [Global]; STATE ON|OFF, ADVANCED DNS=<host> NBDNS=<host> (either may be
// empty), METHOD allowed=none|<MPPE40,MPPE56,MPPE128,MPPESL in any subset>,
// POOL <name> (an object of the "objects" area, "Global_" before a global
// one's name) and ACTIVATE change it.

#include "tests/appliance/Handlers.h"

#include <algorithm>

namespace appliance {

namespace {

const std::vector<std::string> kMethods{"MPPE40", "MPPE56", "MPPE128", "MPPESL"};

// A local object by its name, a global one by its name after "Global_".
bool knownObject(Store& store, const std::string& name)
{
    const Area& objects = store.area("objects");
    const bool global = name.rfind("Global_", 0) == 0;
    const std::string plain = global ? name.substr(7) : name;
    return std::any_of(objects.begin(), objects.end(), [&](const Record& r) {
        return r.header.size() >= 2 && (r.header[0] == "global") == global && sameWord(r.header.back(), plain);
    });
}

AnswerLines method(Record& pptp, const CommandLine& c)
{
    const std::string allowed = c.value("allowed");
    if (!c.has("allowed") || !c.unknownKeys({"allowed"}).empty())
        return refused(kCodeBadValue, "Invalid parameter");
    std::vector<std::string> chosen;
    if (!sameWord(allowed, "none") && !allowed.empty()) {
        size_t from = 0;
        while (from <= allowed.size()) {
            const size_t comma = std::min(allowed.find(',', from), allowed.size());
            const std::string word = allowed.substr(from, comma - from);
            if (std::find(kMethods.begin(), kMethods.end(), word) == kMethods.end())
                return refused(kCodeBadValue, "Unknown method " + word);
            chosen.push_back(word);
            from = comma + 1;
        }
    }
    pptp.set("cryptorequired", sameWord(allowed, "none") ? "0" : "1");
    if (!sameWord(allowed, "none"))
        for (const std::string& m : kMethods)
            pptp.set(m, std::find(chosen.begin(), chosen.end(), m) != chosen.end() ? "1" : "0");
    return done();
}

} // namespace

std::optional<HandlerAnswer> answerPptpCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!store.areas().count("pptp") || !c.startsWith({"CONFIG", "PPTP"}) || c.head().size() < 3)
        return std::nullopt;
    Record& pptp = recordOf(store.area("pptp"), {"pptp"});
    const std::string& verb = c.head()[2];
    if (sameWord(verb, "SHOW")) {
        std::vector<std::string> body{"[Global]"};
        for (const char* flag : {"state", "cryptorequired", "MPPE40", "MPPE56", "MPPE128", "MPPESL"})
            body.push_back(std::string(flag) + "=" + pptp.get(flag, "0"));
        for (const char* name : {"pool", "DNS", "NBDNS"})
            body.push_back(std::string(name) + "=" + pptp.get(name));
        return withBody(101, "Begin", body);
    }
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "STATE") && c.head().size() == 4 && (sameWord(c.head()[3], "ON") || sameWord(c.head()[3], "OFF"))) {
        pptp.set("state", sameWord(c.head()[3], "ON") ? "1" : "0");
        return done();
    }
    if (sameWord(verb, "ADVANCED")) {
        if (!c.has("DNS") || !c.has("NBDNS") || !c.unknownKeys({"DNS", "NBDNS"}).empty())
            return refused(kCodeBadValue, "Invalid parameter");
        for (const char* key : {"DNS", "NBDNS"}) {
            if (!c.value(key).empty() && !knownObject(store, c.value(key)))
                return refused(kCodeUnknownName, "No host " + c.value(key));
            pptp.set(key, c.value(key));
        }
        return done();
    }
    if (sameWord(verb, "METHOD"))
        return method(pptp, c);
    if (sameWord(verb, "POOL")) {
        const std::string name = c.headFrom(3);
        if (name.empty() || !knownObject(store, name))
            return refused(kCodeUnknownName, "No pool " + name);
        pptp.set("pool", name);
        return done();
    }
    if (sameWord(verb, "ACTIVATE") && c.head().size() == 3) {
        pptp.set("activations", std::to_string(std::stoi(pptp.get("activations", "0")) + 1));
        return done();
    }
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
