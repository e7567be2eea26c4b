// The time objects in the store's "calendars" area: one record
// "[calendar <name>]" per time object in order, with its directory
// identifier (dn), its week (hours) and its description. "CONFIG CALENDAR
// LIST|SHOW|CREATE|UPDATE|REMOVE": the list gives one identifier per line,
// at command version 1 one "TavrikIdCalendar=<name>" run per line; SHOW takes
// the identifier or the name; UPDATE sets "TavrikAuth-hour <week>" (seven
// day fields) or "Description [text]" (none: cleared). A name taken, an
// unknown identifier or a name longer than 32 characters is refused.

#include "tests/appliance/Handlers.h"

#include <algorithm>

namespace appliance {

namespace {

constexpr size_t kLongestName = 32;

Record* find(Area& area, const std::string& key)
{
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "calendar" && (sameWord(r.header[1], key) || sameWord(r.get("dn"), key)))
            return &r;
    return nullptr;
}

bool weekText(const std::string& hours)
{
    return std::count(hours.begin(), hours.end(), ';') == 6
           && hours.find_first_not_of("0123456789:;,-") == std::string::npos;
}

AnswerLines list(Area& area, const Request& request)
{
    std::vector<std::string> body;
    for (const auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "calendar")
            body.push_back(request.commandVersion() == 1 ? "TavrikIdCalendar=" + r.header[1] : r.get("dn"));
    return withBody(101, "Begin", body);
}

AnswerLines update(Record& calendar, const std::vector<std::string>& head)
{
    const std::string attribute = head.size() > 4 ? head[4] : std::string();
    if (sameWord(attribute, "TavrikAuth-hour")) {
        if (head.size() != 6 || !weekText(head[5]))
            return refused(kCodeBadValue, "Invalid hours");
        calendar.set("hours", head[5]);
        return done();
    }
    if (sameWord(attribute, "Description") && head.size() <= 6) {
        calendar.erase("description");
        if (head.size() == 6)
            calendar.set("description", head[5]);
        return done();
    }
    return refused(kCodeBadValue, "Unknown attribute " + attribute);
}

} // namespace

std::optional<HandlerAnswer> answerCalendarCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    if (!c.startsWith({"CONFIG", "CALENDAR"}))
        return std::nullopt;
    const auto& head = c.head();
    const std::string verb = head.size() > 2 ? head[2] : std::string();
    const std::string key = head.size() > 3 ? head[3] : std::string();
    Area& area = store.area("calendars");
    if (sameWord(verb, "LIST"))
        return list(area, request);
    if (sameWord(verb, "SHOW")) {
        const Record* calendar = find(area, key);
        if (!calendar)
            return refused(kCodeUnknownName, "Unknown calendar " + key);
        return withBody(101, "Begin",
                        {"[Calendar]", "TavrikIdCalendar=" + calendar->header[1],
                         "TavrikAuth-hour=" + calendar->get("hours"), "Description=" + calendar->get("description")});
    }
    if (!sameWord(verb, "CREATE") && !sameWord(verb, "UPDATE") && !sameWord(verb, "REMOVE"))
        return refused(kCodeBadValue, "Unknown verb " + verb);
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(verb, "CREATE")) {
        if (key.empty() || key.size() > kLongestName || key.find(' ') != std::string::npos)
            return refused(kCodeBadValue, "Invalid calendar name " + key);
        if (find(area, key))
            return refused(kCodeNameTaken, "Calendar exists: " + key);
        const std::string dn = "cn=" + key + ",ou=calendars,o=corp";
        Record calendar{{"calendar", key}, {}};
        calendar.add("dn", dn);
        area.push_back(std::move(calendar));
        return withBody(101, "Begin", resultSection({{"DN", dn}}));
    }
    Record* calendar = find(area, key);
    if (!calendar)
        return refused(kCodeUnknownName, "Unknown calendar " + key);
    if (sameWord(verb, "UPDATE"))
        return update(*calendar, head);
    area.erase(area.begin() + (calendar - area.data()));
    return done();
}

} // namespace appliance
