// The rule slots in the store's "slots" area: one record "<type> <number>"
// per slot (name, comment, lastmod, and one "line" per line of its text)
// and one record "<type>" whose "active" is the active slot (0: none).
// Types: filter, globalfilter, nat, vpn, url. Command version 1 names the
// type and number as words ("CONFIG SLOT DOWNLOAD \"filter\" 3"), later
// versions as pairs ("type=filter config=3"; activation from version 8
// "slot=3", and "type=filter global=1" for the global filter slots).
// A record "held" whose "types" lists some of them ("filter,nat") makes an
// appliance without the others: it refuses them as unknown types.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <strings.h>

namespace appliance {

namespace {

// Carries out the slot commands on the "slots" area. answerSlotCommand checks the verb, the type
// and, except for LIST, the number; it asks for the modification right after LIST and DOWNLOAD are
// answered, so reading needs none. targetOf brings the word and pair forms to one Target, and
// Slots works on the records of one type. Record pointers point into the area, so a call that may
// add or erase a record, state() and active() included, must come before a pointer is fetched or
// after its last use. Verbs compare without regard to case, types exactly.
bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// At most two digits, so std::stoi cannot overflow and the result lies between low and 99. "07"
// gives 7; "100", "-1" and "" give nothing.
std::optional<int> slotNumber(const std::string& text, int low)
{
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return std::nullopt;
    int n = std::stoi(text);
    return n >= low ? std::optional<int>(n) : std::nullopt;
}

// A view of the slots of one type: area is a reference, so a copy of Slots still changes the same
// store.
struct Slots {
    Area& area;
    std::string type;

    Record* find(int number)
    {
        for (auto& r : area)
            if (r.header.size() == 2 && r.header[0] == type && r.header[1] == std::to_string(number))
                return &r;
        return nullptr;
    }
    std::vector<Record*> all()
    {
        std::vector<Record*> out;
        for (auto& r : area)
            if (r.header.size() == 2 && r.header[0] == type)
                out.push_back(&r);
        // Sorted as numbers, since as text "10" would come before "2".
        std::sort(out.begin(), out.end(), [](Record* a, Record* b) { return std::stoi(a->header[1]) < std::stoi(b->header[1]); });
        return out;
    }
    // Adds the record when the type has none, so even a LIST can grow the area and move its
    // records.
    Record& state()
    {
        for (auto& r : area)
            if (r.header.size() == 1 && r.header[0] == type)
                return r;
        area.push_back(Record{{type}, {}});
        return area.back();
    }
    int active() { return std::stoi(state().get("active", "0")); }
};

// The type and number of a command (number -1 when the command names none).
struct Target {
    std::string type;
    // Kept as text, so slotNumber can reject it and the refusal can repeat it as typed.
    std::string number;
};

// The pair that holds the number depends on verb and version: "ACTIVATE type=filter global=1
// slot=3" gives globalfilter and "3" from version 8, while version 7 reads config instead of slot.
Target targetOf(const Request& request, const std::string& verb)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    if (request.commandVersion() == 1)
        return {head.size() > 3 ? head[3] : std::string(), head.size() > 4 ? head[4] : std::string()};
    std::string type = c.value("type");
    if (same(verb, "ACTIVATE") && c.value("global") == "1" && type == "filter")
        type = "globalfilter";
    const bool slotKey = same(verb, "ACTIVATE") && request.commandVersion() >= 8;
    return {type, c.value(slotKey ? "slot" : "config")};
}

AnswerLines list(Slots slots, const Request& request)
{
    std::vector<std::string> body;
    const bool v1 = request.commandVersion() == 1;
    if (!v1)
        body.push_back("[Global]");
    // active() may add a record, so it runs before all() collects its pointers.
    body.push_back("active=" + std::to_string(slots.active()));
    body.push_back("sync=0");
    for (Record* r : slots.all()) {
        const std::string& n = r->header[1];
        if (v1) {
            body.push_back("id=" + n + " name=\"" + r->get("name") + "\" lastmod=\"" + r->get("lastmod") + "\"");
            continue;
        }
        body.push_back("[" + n + "]");
        body.push_back("name=\"" + r->get("name") + "\"");
        body.push_back("Comment=\"" + r->get("comment") + "\"");
        body.push_back("lastmod=" + r->get("lastmod"));
    }
    return withBody(101, "Begin", body);
}

HandlerAnswer upload(Slots slots, int number, const Request& request)
{
    const CommandLine& c = request.command;
    const bool v1 = request.commandVersion() == 1;
    const std::string name = v1 ? (c.head().size() > 5 ? c.head()[5] : std::string()) : c.value("name");
    if (name.empty())
        return refused(kCodeBadValue, "No slot name");
    if (!v1)
        if (auto unknown = c.unknownKeys({"type", "config", "name", "comment"}); !unknown.empty())
            return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // Runs once the file's text is there, so it captures values and looks the slot up again in the
    // store it is given instead of keeping a Record pointer.
    return UploadAnswer{[type = slots.type, number, name, comment = c.value("comment")](Store& store, const std::string& text) {
        Slots target{store.area("slots"), type};
        Record* record = target.find(number);
        if (!record) {
            target.area.push_back(Record{{type, std::to_string(number)}, {}});
            record = &target.area.back();
        }
        record->fields.clear();
        record->add("name", name);
        record->add("comment", comment);
        record->add("lastmod", timestampNow());
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline drops the "\n", this the "\r" before it: "a\r\nb" is stored as the lines "a"
            // and "b".
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            record->add("line", line);
        }
        return done();
    }};
}

} // namespace

// A "held" record decides alone: with types "filter,nat", "vpn" is unknown although the built-in
// list below has it. Blanks count, so "filter, nat" would not hold "nat".
bool knownSlotType(const Store& store, const std::string& type)
{
    static const Area none;
    const auto found = store.areas().find("slots");
    for (const Record& r : found == store.areas().end() ? none : found->second)
        if (r.header == std::vector<std::string>{"held"}) {
            std::istringstream types(r.get("types"));
            std::string held;
            while (std::getline(types, held, ','))
                if (held == type)
                    return true;
            return false;
        }
    for (const char* t : {"filter", "globalfilter", "nat", "vpn", "url"})
        if (type == t)
            return true;
    return false;
}

// Nothing means the command is not for this handler; PROGRAM is left to answerSlotProgramCommand.
std::optional<HandlerAnswer> answerSlotCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "SLOT"}) || c.head().size() < 3 || same(c.head()[2], "PROGRAM"))
        return std::nullopt;
    const std::string& verb = c.head()[2];
    if (!same(verb, "LIST") && !same(verb, "DOWNLOAD") && !same(verb, "UPLOAD") && !same(verb, "ACTIVATE") &&
        !same(verb, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    Target target = targetOf(request, verb);
    if (!knownSlotType(store, target.type))
        return refused(kCodeBadValue, "Unknown slot type " + target.type);
    Slots slots{store.area("slots"), target.type};
    if (same(verb, "LIST"))
        return list(slots, request);
    // ACTIVATE accepts 0, which means no active slot and needs no record of that number.
    std::optional<int> number = slotNumber(target.number, same(verb, "ACTIVATE") ? 0 : 1);
    if (!number)
        return refused(kCodeBadValue, "Invalid slot number " + target.number);
    if (same(verb, "DOWNLOAD")) {
        Record* slot = slots.find(*number);
        if (!slot)
            return refused(kCodeUnknownName, "No slot " + target.number);
        return withBody(101, "Begin", slot->all("line"));
    }
    if (!request.holdsModify)
        return needsModify();
    if (same(verb, "UPLOAD"))
        return upload(slots, *number, request);
    if (same(verb, "ACTIVATE")) {
        if (*number != 0 && !slots.find(*number))
            return refused(kCodeUnknownName, "No slot " + target.number);
        slots.state().set("active", std::to_string(*number));
        return done();
    }
    Record* slot = slots.find(*number);
    if (!slot)
        return refused(kCodeUnknownName, "No slot " + target.number);
    // The distance from data() is the index to erase; slot must not be used after this.
    slots.area.erase(slots.area.begin() + (slot - slots.area.data()));
    // Removing the active slot, say 3 with active=3, sets active to 0, so it does not go on naming
    // a removed slot.
    if (slots.active() == *number)
        slots.state().set("active", "0");
    return done();
}

} // namespace appliance
