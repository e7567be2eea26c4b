// The vulnerability-management service in the store's "pvm" area:
//
//   [pvm]                   state=on|off, EventTTL= (seconds), activations=, cancels=
//   [vuln 12]               name=, family=, severity=, date=, remote=, targetclient=, targetserver=
//   [family 3]              name=            [severity 2]  name=
//   [excluded]              host= (one per object)
//   [included 1]            host=, profile= (one record per line, numbered from 1)
//   [profile <name>]        comment=
//   [line <profile> <n>]    the rule's keys as "LINE ADD" gives them; vuln= per chosen id
//
// "CONFIG PVM DATA VULN|FAMILY|SEVERITY", "STATE [on|off]", "TIMEOUT
// [EventTTL=]", "HOST SHOW|CLEAR|ADD", "PROFILE LIST|CREATE|UPDATE|REMOVE|
// SHOW", "PROFILE LINE ADD|UPDATE|REMOVE" (a removed line renumbers those
// after it), "PROFILE VULN ADD|CLEAR|SHOW" and "ACTIVATE [CANCEL]". A change
// without the modify right, an unknown profile or line and a value that is
// no number where one is due are refused.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

// Holds for one or more decimal digits and nothing else, so "", "-1" and "1.5" fail. Line numbers
// pass through here before they are stored or given to std::stoi, which throws on text without
// leading digits.
bool isNumber(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Compares the whole header, word for word and with case: {"profile", "A"} doesn't match a record
// headed {"line", "A", "1"}. Gives the first match or null. The pointer leads into the area
// itself, so use it before records are added or erased.
Record* find(Area& area, const std::vector<std::string>& header)
{
    for (auto& r : area)
        if (r.header == header)
            return &r;
    return nullptr;
}

// Kept records close up over the erased ones and stay in order. They may move in doing so, so a
// Record* taken before this call must be looked up again afterwards.
void eraseWhere(Area& area, const std::function<bool(const Record&)>& matches)
{
    area.erase(std::remove_if(area.begin(), area.end(), matches), area.end());
}

// The lines of a profile by number.
std::vector<Record*> linesOf(Area& area, const std::string& profile)
{
    std::vector<Record*> lines;
    for (auto& r : area)
        if (r.header.size() == 3 && r.header[0] == "line" && r.header[1] == profile)
            lines.push_back(&r);
    // Sorted as numbers, since as text "10" would come before "2". The header's third word must
    // therefore be numeric, which lineChange() checks before it stores a line.
    std::sort(lines.begin(), lines.end(),
              [](const Record* a, const Record* b) { return std::stoi(a->header[2]) < std::stoi(b->header[2]); });
    return lines;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Answers one command. answer() picks the branch from the words of the command; the handlers
// behind it read or change the "pvm" area in place and give back either a body, a plain success or
// a refusal. It holds only references, so the store and the request must outlive it.
class PvmAnswer {
public:
    PvmAnswer(Store& store, const Request& request)
        : area(store.area("pvm"))
        , request(request)
        , c(request.command)
        , head(c.head())
    {
    }

    // The order of the tests matters: all branches that only read come first and need no modify
    // right, then the right is checked once for everything that changes the area. A new command
    // that writes belongs below that check.
    HandlerAnswer answer()
    {
        // Needs at least three head words, which answerPvmCommand() has made sure of. The fourth
        // is optional and becomes an empty string.
        const std::string& verb = head[2];
        const std::string what = head.size() > 3 ? head[3] : std::string();
        if (sameWord(verb, "DATA"))
            return data(what);
        // STATE and TIMEOUT each serve as query and as change: without a word or an EventTTL they
        // report the current value, or "off" and "0" when none is set, and otherwise fall through
        // to the branches below.
        if (sameWord(verb, "STATE") && what.empty())
            return withBody(101, "Begin", {"[Result]", "state=" + settings().get("state", "off")});
        if (sameWord(verb, "TIMEOUT") && !c.has("EventTTL"))
            return withBody(101, "Begin", {"[Result]", "EventTTL=" + settings().get("EventTTL", "0")});
        if (sameWord(verb, "HOST") && sameWord(what, "SHOW"))
            return hosts();
        if (sameWord(verb, "PROFILE") && sameWord(what, "LIST"))
            return profileList();
        if (sameWord(verb, "PROFILE") && sameWord(what, "SHOW"))
            return profileShow();
        if (sameWord(verb, "PROFILE") && sameWord(what, "VULN") && head.size() > 4 && sameWord(head[4], "SHOW"))
            return vulnShow();
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(verb, "ACTIVATE")) {
            // Nothing is really activated; the command is only counted. With activations=2 stored,
            // ACTIVATE writes "3", and a counter not yet set starts from "0".
            const char* counter = sameWord(what, "CANCEL") ? "cancels" : "activations";
            settings().set(counter, std::to_string(std::stoi(settings().get(counter, "0")) + 1));
            return done();
        }
        if (sameWord(verb, "STATE")) {
            const std::optional<std::string> word = onOffWord(what);
            if (!word)
                return refused(kCodeBadValue, "Invalid state " + what);
            settings().set("state", *word);
            return done();
        }
        if (sameWord(verb, "TIMEOUT")) {
            if (!isNumber(c.value("EventTTL")))
                return refused(kCodeBadValue, "Invalid EventTTL");
            settings().set("EventTTL", c.value("EventTTL"));
            return done();
        }
        if (sameWord(verb, "HOST"))
            return hostChange(what);
        if (sameWord(verb, "PROFILE"))
            return profileChange(what);
        return refused(kCodeError, "Unknown command");
    }

private:
    Record& settings() { return recordOf(area, {"pvm"}); }

    // Only headers of two words are table rows, so the longer [line ...] records are passed over.
    // [vuln 12] comes out as one line, such as id=12 name="Abc" severity=2, while [family 3] gives
    // 3="Abc". A table name that matches none of the three gives an empty body, not a refusal.
    HandlerAnswer data(const std::string& what)
    {
        std::vector<std::string> body;
        for (const auto& r : area) {
            if (r.header.size() != 2)
                continue;
            if (sameWord(what, "VULN") && r.header[0] == "vuln") {
                std::string line = "id=" + r.header[1];
                for (const auto& [key, value] : r.fields)
                    line += " " + key + "=" + (key == "name" ? quoted(value) : value);
                body.push_back(line);
            } else if ((sameWord(what, "FAMILY") && r.header[0] == "family")
                       || (sameWord(what, "SEVERITY") && r.header[0] == "severity")) {
                body.push_back(r.header[1] + "=" + quoted(r.get("name")));
            }
        }
        return withBody(101, "Begin", body);
    }

    HandlerAnswer hosts()
    {
        // Both headings are written even when there are no hosts under them.
        std::vector<std::string> body{"[excluded]"};
        if (Record* excluded = find(area, {"excluded"}))
            for (const std::string& host : excluded->all("host"))
                body.push_back("host=" + host);
        body.push_back("[included]");
        for (const auto& r : area)
            if (r.header.size() == 2 && r.header[0] == "included")
                body.push_back("host=" + r.get("host") + " profile=" + quoted(r.get("profile")));
        return withBody(101, "Begin", body);
    }

    HandlerAnswer hostChange(const std::string& what)
    {
        // The type is checked before the operation is looked at, so CLEAR needs a valid one too.
        const std::string type = c.value("type");
        if (!sameWord(type, "included") && !sameWord(type, "excluded"))
            return refused(kCodeBadValue, "Invalid type " + type);
        const bool included = sameWord(type, "included");
        if (sameWord(what, "CLEAR")) {
            // The two kinds are stored differently: included hosts have a numbered record each, so
            // all of those go, while excluded hosts are fields of one record, which goes as a
            // whole.
            eraseWhere(area, [&](const Record& r) {
                return included ? r.header.size() == 2 && r.header[0] == "included" : r.header == std::vector<std::string>{"excluded"};
            });
            return done();
        }
        if (!sameWord(what, "ADD") || c.value("host").empty())
            return refused(kCodeError, "Unknown command");
        if (!included) {
            recordOf(area, {"excluded"}).add("host", c.value("host"));
            return done();
        }
        // An included host must name an existing profile; an excluded one returned above and needs
        // none.
        if (!find(area, {"profile", c.value("profile")}))
            return refused(kCodeUnknownName, "No profile " + c.value("profile"));
        // The next number is the count plus one: with [included 1] and [included 2] present the
        // new record is [included 3]. This gives unused numbers as long as included records are
        // only ever cleared together, as CLEAR does. Removing single ones would call for
        // renumbering.
        size_t lines = 0;
        for (const auto& r : area)
            lines += r.header.size() == 2 && r.header[0] == "included";
        Record line{{"included", std::to_string(lines + 1)}, {}};
        line.add("host", c.value("host"));
        line.add("profile", c.value("profile"));
        area.push_back(std::move(line));
        return done();
    }

    HandlerAnswer profileList()
    {
        std::vector<std::string> body;
        for (const auto& r : area)
            if (r.header.size() == 2 && r.header[0] == "profile")
                body.push_back("profile=" + quoted(r.header[1]) + " comment=" + quoted(r.get("comment")));
        return withBody(101, "Begin", body);
    }

    HandlerAnswer profileShow()
    {
        const std::string name = c.value("profile");
        if (!find(area, {"profile", name}))
            return refused(kCodeUnknownName, "No profile " + name);
        std::vector<std::string> body;
        // Each line is a [number] heading followed by its keys, in numeric order. The chosen ids
        // are left out here; vulnShow() lists them.
        for (Record* line : linesOf(area, name)) {
            body.push_back("[" + line->header[2] + "]");
            for (const auto& [key, value] : line->fields)
                if (key != "vuln")
                    body.push_back(key + "=" + value);
        }
        return withBody(101, "Begin", body);
    }

    // Finds the line that the command's profile and LineId name. On failure it returns null and
    // puts the reason of the first failed check in refusal; on success refusal is left untouched.
    Record* line(std::string& refusal)
    {
        const std::string name = c.value("profile"), number = c.value("LineId");
        if (!find(area, {"profile", name}))
            refusal = "No profile " + name;
        else if (!isNumber(number))
            refusal = "Invalid LineId " + number;
        else if (Record* r = find(area, {"line", name, number}))
            return r;
        else
            refusal = "No line " + number;
        return nullptr;
    }

    HandlerAnswer vulnShow()
    {
        std::string refusal;
        Record* r = line(refusal);
        if (!r)
            return refused(kCodeUnknownName, refusal);
        return withBody(101, "Begin", r->all("vuln"));
    }

    HandlerAnswer profileChange(const std::string& what)
    {
        // A copy, so the REMOVE predicate below can go on comparing with it while records are
        // being moved.
        const std::string name = c.value("profile");
        if (sameWord(what, "CREATE")) {
            if (name.empty() || find(area, {"profile", name}))
                return refused(kCodeNameTaken, "Profile exists: " + name);
            Record profile{{"profile", name}, {}};
            profile.add("comment", c.value("comment"));
            area.push_back(std::move(profile));
            return done();
        }
        // From here on the profile must exist, which is why CREATE is handled before.
        Record* profile = find(area, {"profile", name});
        if (!profile)
            return refused(kCodeUnknownName, "No profile " + name);
        if (sameWord(what, "UPDATE")) {
            profile->set("comment", c.value("comment"));
            return done();
        }
        if (sameWord(what, "REMOVE")) {
            // The profile's lines go with it; otherwise a later profile of the same name would
            // take them over.
            eraseWhere(area, [&](const Record& r) {
                return (r.header.size() == 2 && r.header[0] == "profile" && r.header[1] == name)
                    || (r.header.size() == 3 && r.header[0] == "line" && r.header[1] == name);
            });
            return done();
        }
        const std::string sub = head.size() > 4 ? head[4] : std::string();
        if (sameWord(what, "LINE"))
            return lineChange(sub, name);
        if (sameWord(what, "VULN"))
            return vulnChange(sub);
        return refused(kCodeError, "Unknown command");
    }

    // All values are checked before the area is touched, so a refused command leaves the line as
    // it was.
    HandlerAnswer lineChange(const std::string& sub, const std::string& profile)
    {
        const std::string number = c.value("LineId");
        if (!isNumber(number))
            return refused(kCodeBadValue, "Invalid LineId " + number);
        // A key that is absent passes; one that is given must be all digits, so an empty value is
        // refused.
        for (const char* key : {"family", "severity", "remote", "targetclient", "targetserver", "VulnList", "state"})
            if (c.has(key) && !isNumber(c.value(key)))
                return refused(kCodeBadValue, std::string("Invalid ") + key);
        Record* existing = find(area, {"line", profile, number});
        if (sameWord(sub, "REMOVE")) {
            if (!existing)
                return refused(kCodeUnknownName, "No line " + number);
            const int removed = std::stoi(number);
            // Matching by address removes exactly this record. After it, existing must not be used
            // again, and linesOf() collects fresh pointers for the renumbering.
            eraseWhere(area, [&](const Record& r) { return &r == existing; });
            for (Record* later : linesOf(area, profile))
                if (std::stoi(later->header[2]) > removed)
                    later->header[2] = std::to_string(std::stoi(later->header[2]) - 1);
            return done();
        }
        // Refuses both mismatches at once: ADD for a line that exists, and anything else for a
        // line that doesn't. Past this point a null existing means ADD.
        if (sameWord(sub, "ADD") == bool(existing))
            return refused(existing ? kCodeNameTaken : kCodeUnknownName, "Line " + number);
        if (!sameWord(sub, "ADD") && !sameWord(sub, "UPDATE"))
            return refused(kCodeError, "Unknown command");
        // Built from the command's key=value tokens alone, so an UPDATE replaces the rule and
        // doesn't merge: a key it leaves out is gone afterwards. The profile and LineId are
        // skipped because the header already carries them.
        Record fresh{{"line", profile, number}, {}};
        for (const auto& token : c.tokens())
            if (token.pair && !sameWord(token.key, "profile") && !sameWord(token.key, "LineId"))
                fresh.add(token.key, token.value);
        if (existing) {
            // The chosen vulnerabilities stay until they are cleared.
            for (const std::string& id : existing->all("vuln"))
                fresh.add("vuln", id);
            *existing = std::move(fresh);
        } else {
            area.push_back(std::move(fresh));
        }
        return done();
    }

    HandlerAnswer vulnChange(const std::string& sub)
    {
        std::string refusal;
        Record* r = line(refusal);
        if (!r)
            return refused(kCodeUnknownName, refusal);
        // Tested first, so CLEAR needs no PvmId.
        if (sameWord(sub, "CLEAR")) {
            r->erase("vuln");
            return done();
        }
        if (sameWord(sub, "ADD") && isNumber(c.value("PvmId"))) {
            r->add("vuln", c.value("PvmId"));
            return done();
        }
        return refused(kCodeBadValue, "Invalid PvmId");
    }

    // Keep c declared before head: members are initialised in this order, and head is taken from
    // c.
    Area& area;
    const Request& request;
    const CommandLine& c;
    const std::vector<std::string>& head;
};

} // namespace

std::optional<HandlerAnswer> answerPvmCommand(Store& store, const Request& request)
{
    // An empty optional means the command isn't one for this service. A bare CONFIG PVM counts as
    // such too, which lets answer() read the third word unchecked.
    if (!request.command.startsWith({"CONFIG", "PVM"}) || request.command.head().size() < 3)
        return std::nullopt;
    return PvmAnswer(store, request).answer();
}

} // namespace appliance
